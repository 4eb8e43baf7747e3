#include "core/generator/SequenceEngine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/generator/GenBridge.h"
#include "core/generator/GenTextFunctions.h"

namespace {

// Slack, in steps, when finding a counter's last index, so that a value that
// decimal rounding puts a hair past the end still counts as the end: a
// billionth of a step plus the rounding of the quotient itself, never more
// than a thousandth of a step.
constexpr double kLastIndexSlack = 1e-9;
constexpr double kLastIndexMaxSlack = 1e-3;
// Digits of the octal and hexadecimal texts before their zeros are stripped.
constexpr int32_t kRadixDigits = 8;
constexpr char kHardSpaceChar = static_cast<char>(160);

bool IsOctalOrHex(const std::string& numbering) { return numbering == "H" || numbering == "O"; }

double ValueAt(const TGenVarCount& c, int64_t index) { return c.FromValue + static_cast<double>(index) * c.Step; }

// Index of the last value that does not go past ToValue; 0 when the step
// is 0, leads away from the end, or the end lies beyond what the number type
// holds (the first value is always given).
int64_t LastIndexOf(const TGenVarCount& c) {
  if (c.Step == 0.0) return 0;
  const double q = (c.ToValue - c.FromValue) / c.Step;
  if (!(q >= 0.0) || !std::isfinite(q)) return 0;
  const double slack =
      std::min(kLastIndexSlack + 4 * std::numeric_limits<double>::epsilon() * q, kLastIndexMaxSlack);
  const double last = std::floor(q + slack);
  constexpr double kMaxIndex = 4.0e18;
  return last >= kMaxIndex ? static_cast<int64_t>(kMaxIndex) : static_cast<int64_t>(last);
}

// Two's-complement bits of the value rounded half to even; 0 when not finite.
uint64_t RoundedBits(double value) {
  if (!std::isfinite(value)) return 0;
  const double rounded = std::nearbyint(value);
  constexpr double kLimit = 9.2e18;
  const double clamped = std::clamp(rounded, -kLimit, kLimit);
  return static_cast<uint64_t>(static_cast<int64_t>(clamped));
}

std::string HexText(uint64_t value, int32_t digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  do {
    out.insert(out.begin(), kDigits[value & 15]);
    value >>= 4;
  } while (value != 0);
  if (static_cast<int32_t>(out.size()) < digits) out.insert(0, static_cast<size_t>(digits) - out.size(), '0');
  return out;
}

// Whole numbers below this magnitude are written through the integer type,
// which gives the same digits as the fixed format without decimals.
constexpr double kWholeNumberLimit = 9.0e18;
// Room for the fixed format of any double: its integer digits, sign and point.
constexpr size_t kFixedRoom = 400;

void FixedText(double value, int32_t decimals, std::string& text) {
  if (value == 0.0) value = 0.0;  // no "-0"
  if (decimals == 0 && std::fabs(value) < kWholeNumberLimit && value == std::trunc(value)) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<int64_t>(value));
    text.assign(digits, result.ptr);
    return;
  }
  text.resize(static_cast<size_t>(decimals) + kFixedRoom);
  const auto result =
      std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
  text.resize(static_cast<size_t>(result.ptr - text.data()));
}

// Writes the text of value into text, reusing its memory.
void ValueText(const TGenVarCount& c, double value, std::string& text) {
  const char kind = c.Numbering.empty() ? '\0' : c.Numbering[0];
  if (kind == 'D') {
    FixedText(value, c.Decimals, text);
  } else if (kind == 'H') {
    text = StripLeadingZeros(HexText(RoundedBits(value), kRadixDigits));
  } else if (kind == 'O') {
    text = StripLeadingZeros(OctalText(RoundedBits(value), kRadixDigits));
  } else {
    text.clear();
  }
  if (c.LeadingZeros != 0 && static_cast<int32_t>(text.size()) < c.Width) {
    text.insert(0, static_cast<size_t>(c.Width) - text.size(), '0');
  }
}

void SetUpCounter(TGenVarCount& c, const std::string& from, const std::string& to, const std::string& stepText,
                  const std::string& numbering, const TBaseTabChar& table) {
  if (from.empty()) return;
  const uint8_t cls = table.CharClass(from[0]);
  if (cls == kCharClassLetter) {
    c.Kind = TGenVarCount::kLetter;
    c.FromText = from[0];
    c.ToText = to.empty() ? '\0' : to[0];
    c.CurrentText = c.FromText;
    c.Text = std::string(1, c.FromText);
  } else if (cls == kCharClassDigit) {
    c.Kind = TGenVarCount::kDigits;
    c.Decimals = std::max(DecimalPlaces(from), DecimalPlaces(stepText));
    c.LeadingZeros = LeadingZeroCount(from);
    c.FromValue = TextToValue(from);
    c.ToValue = TextToValue(to);
    c.Step = TextToValue(stepText);
    c.Text = from;
    c.Width = static_cast<int32_t>(from.size());
    c.Numbering = numbering;
  }
}

// Returns the Wrapped flag from before the step.
bool StepCounter(TGenVarCount& c, const TBaseTabChar& table) {
  const bool wrappedBefore = c.Wrapped;
  c.Wrapped = false;
  if (c.Kind == TGenVarCount::kLetter) {
    c.Text.assign(1, c.CurrentText);
    const char next = table.NextChar(c.CurrentText);
    // The end of the table ends the counter too.
    if (next == '\0' || table.IndexOfChar(next) > table.IndexOfChar(c.ToText)) {
      c.CurrentText = c.FromText;
      c.Wrapped = true;
    } else {
      c.CurrentText = next;
    }
    return wrappedBefore;
  }
  const double value = ValueAt(c, c.Index);
  ValueText(c, value, c.Text);
  const int64_t next = c.Index + 1;
  // A value that no longer changes with the step has reached the end of
  // what the number type can count.
  if (c.Step == 0.0 || next > c.LastIndex || ValueAt(c, next) == value) {
    c.Index = 0;
    c.Wrapped = true;
  } else {
    c.Index = next;
  }
  return wrappedBefore;
}

// Puts prefix, the two counter texts, middle and suffix together into one
// reused buffer, trimmed, with character 160 turned into a blank.
struct TComposer {
  const std::string& prefix;
  const std::string& middle;
  const std::string& suffix;

  const std::string& Compose(const std::string& first, const std::string& second, std::string& text) const {
    text.assign(prefix);
    text += first;
    text += middle;
    text += second;
    text += suffix;
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    size_t end = text.size();
    while (end > 0 && blank(text[end - 1])) --end;
    size_t begin = 0;
    while (begin < end && blank(text[begin])) ++begin;
    text.resize(end);
    text.erase(0, begin);
    for (char& c : text) {
      if (c == kHardSpaceChar) c = ' ';
    }
    return text;
  }
};

}  // namespace

void GenerateSequence(const std::string& prefix, const std::string& c1From, const std::string& c1To,
                      const std::string& middle, const std::string& c2From, const std::string& c2To,
                      const std::string& suffix, const std::string& stepText, const std::string& numbering,
                      int32_t copies, bool invertLeftRight, bool swap, const TBaseTabChar& charTable) {
  TGenTextSink* sink = GenActiveGenerator;
  if (sink == nullptr) return;
  const std::string p = TrimGeneratorText(prefix), f1 = TrimGeneratorText(c1From), t1 = TrimGeneratorText(c1To);
  const std::string m = TrimGeneratorText(middle), f2 = TrimGeneratorText(c2From), t2 = TrimGeneratorText(c2To);
  const std::string s = TrimGeneratorText(suffix);
  if (!p.empty() && f1.empty() && t1.empty() && m.empty() && f2.empty() && t2.empty() && s.empty()) {
    const std::string text = HardSpacesToBlanks(p);
    for (int32_t k = 0; k < copies; ++k) sink->FeedText(text);
    return;
  }

  const bool radix = IsOctalOrHex(numbering);
  const std::string step = radix ? IntegerPartText(stepText) : stepText;
  TGenVarCount c1;
  TGenVarCount c2;
  SetUpCounter(c1, f1, t1, step, numbering, charTable);
  SetUpCounter(c2, f2, t2, step, numbering, charTable);
  const bool both = c1.Kind != TGenVarCount::kNone && c2.Kind != TGenVarCount::kNone;
  if (radix) {
    // Only counter 2 is shown in octal or hexadecimal when both count digits;
    // the numbered counter's texts are read as octal for both numberings.
    if (c1.Kind == TGenVarCount::kDigits && c2.Kind == TGenVarCount::kDigits) c1.Numbering = "D";
    const bool second = c2.Kind == TGenVarCount::kDigits;
    if (second || c1.Kind == TGenVarCount::kDigits) {
      TGenVarCount& c = second ? c2 : c1;
      c.FromValue = static_cast<double>(OctalValue(ClampOctalDigits(second ? f2 : f1)));
      c.ToValue = static_cast<double>(OctalValue(ClampOctalDigits(second ? t2 : t1)));
    }
  }
  for (TGenVarCount* c : {&c1, &c2}) {
    if (c->Kind == TGenVarCount::kDigits) c->LastIndex = LastIndexOf(*c);
  }

  const TComposer composer{p, m, s};
  // The inner counter changes with every text, the outer one when the inner
  // one has gone through all its values. A single counter is the inner one.
  TGenVarCount* inner = nullptr;
  TGenVarCount* outer = nullptr;
  if (both) {
    inner = invertLeftRight ? &c1 : &c2;
    outer = invertLeftRight ? &c2 : &c1;
  } else if (c1.Kind != TGenVarCount::kNone) {
    inner = &c1;
  } else if (c2.Kind != TGenVarCount::kNone) {
    inner = &c2;
  }
  std::string text;
  std::string exchanged;
  if (inner == nullptr) {
    composer.Compose(c1.Text, c2.Text, text);
    for (int32_t k = 0; k < copies; ++k) sink->FeedText(text);
    return;
  }
  if (copies <= 0) return;  // nothing would be written
  if (outer != nullptr) StepCounter(*outer, charTable);
  for (;;) {
    if (StepCounter(*inner, charTable) && (outer == nullptr || StepCounter(*outer, charTable))) return;
    composer.Compose(c1.Text, c2.Text, text);
    if (both && swap) composer.Compose(c2.Text, c1.Text, exchanged);
    for (int32_t k = 0; k < copies; ++k) {
      sink->FeedText(text);
      if (both && swap) sink->FeedText(exchanged);
    }
  }
}
