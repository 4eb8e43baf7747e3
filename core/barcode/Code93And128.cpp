/*
 * Encodes Code 93 and Code 128 texts into symbol values and draws each value as a pattern of
 * module counts. Both decode "##ddd" escapes first. Code 93 maps characters through the full-ASCII
 * table and appends its two checks. Code 128 picks its start code and code sets as it walks the
 * text, and DrawSymbol adds the check value and the stop. DrawModules draws for both, each pattern
 * digit being that many narrow units, and EAN/UCC 128 reuses the Code 128 values with FNC1 after
 * the start.
 */
#include "core/barcode/Code93And128.h"

#include "core/barcode/BarcodeTables.h"

namespace {

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsControl(unsigned char c) { return c < 32; }
bool IsLower(unsigned char c) { return c >= 'a' && c <= 'z'; }

enum : uint8_t {
  kValueFnc3 = 96,
  kValueFnc2 = 97,
  kValueShift = 98,
  kValueCodeC = 99,
  kValueCodeB = 100,  // FNC4 in set B
  kValueCodeA = 101,  // FNC4 in set A
  kValueFnc1 = 102,
  kValueStartA = 103,
  kValueStartB = 104,
  kValueStartC = 105,
};

constexpr std::string_view kStopPattern = "233111";

// The digit run that begins at i starts set C when it holds at least four
// digits and an even number of them.
bool RunStartsSetC(std::string_view text, size_t i) {
  size_t n = 0;
  while (i + n < text.size() && IsDigit(static_cast<unsigned char>(text[i + n]))) ++n;
  // "1234" and "123456" qualify and "12345" does not, since set C holds digits only in pairs.
  return n >= 4 && n % 2 == 0;
}

// A control character immediately followed by a lower-case letter somewhere
// from i on.
bool ControlBeforeLower(std::string_view text, size_t i) {
  for (size_t k = i; k + 1 < text.size(); ++k) {
    if (IsControl(static_cast<unsigned char>(text[k])) && IsLower(static_cast<unsigned char>(text[k + 1]))) {
      return true;
    }
  }
  return false;
}

// The value of a function character in set 'A', 'B' or 'C'; -1 when it has none.
int FunctionValue(unsigned char c, char set) {
  switch (c) {
    case kCharFnc1:
      return kValueFnc1;
    case kCharFnc2:
      return set == 'C' ? -1 : kValueFnc2;
    case kCharFnc3:
      return set == 'C' ? -1 : kValueFnc3;
    case kCharFnc4:
      // FNC4 shares its value with the code change to the current set, as the enum notes, and has
      // none in set C.
      return set == 'A' ? kValueCodeA : set == 'B' ? kValueCodeB : -1;
    case kCharShift:
      return set == 'C' ? -1 : kValueShift;
    case kCharCodeA:
      // A code change to the set already in use has no value, so the character is refused.
      return set == 'A' ? -1 : kValueCodeA;
    case kCharCodeB:
      return set == 'B' ? -1 : kValueCodeB;
    case kCharCodeC:
      return set == 'C' ? -1 : kValueCodeC;
    default:
      return -1;
  }
}

}  // namespace

// ---- Code 93

TCode93::TCode93() { TCode93::SetDefaults(); }

void TCode93::SetDefaults() {
  TCode39_o::SetDefaults();
  Block.ModuleWidth = 0.4;
  Block.BarHeight = 15.0;
}

void TCode93::DrawModules(TBarcodeSurface* dc, std::string_view pattern, int32_t& x, bool draw, int extraBar) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (ErrorPending()) return;
    const int32_t x0 = x;
    // Each digit is a width in narrow units: "3" moves x by 3 * Narrow, and even positions are
    // bars.
    if (!Advance(x, static_cast<int64_t>(pattern[i] - '0') * Narrow)) return;
    if (i % 2 == 0) FamilyBar(dc, x0, x, draw);
  }
  if (extraBar > 0 && !ErrorPending()) {
    const int32_t x0 = x;
    // The extra bar follows the pattern directly, as a terminating bar after a stop.
    if (Advance(x, static_cast<int64_t>(extraBar) * Narrow)) FamilyBar(dc, x0, x, draw);
  }
}

bool TCode93::Code93Values(std::string_view decoded, std::vector<int>& values) {
  values.clear();
  for (char c : decoded) {
    const auto code = static_cast<uint8_t>(c);
    if (code >= kCode39AsciiTable.size()) {
      BarcodeError = kBarcodeBadText;
      return false;
    }
    const std::string_view part = kCode39AsciiTable[code];
    for (size_t k = 0; k < part.size(); ++k) {
      const char ch = part[k];
      // A two-character entry starts with "$", "%", "/" or "+", which becomes one of the four Code
      // 93 shift values; the second character is looked up in kCode93Chars.
      if (part.size() == 2 && k == 0) {
        values.push_back(ch == '$' ? kCode93ShiftDollar
                         : ch == '%' ? kCode93ShiftPercent
                         : ch == '/' ? kCode93ShiftSlash
                                     : kCode93ShiftPlus);
      } else {
        values.push_back(static_cast<int>(kCode93Chars.find(ch)));
      }
    }
  }
  // The first pass gives C with weights 1 to 20 from the right, the second gives K with weights 1
  // to 15 over the values including C. For values 5 and 7, C is 7*1 + 5*2 = 17 and K is 17 + 14 +
  // 15 = 46.
  for (int maxWeight : {20, 15}) {
    int sum = 0;
    int weight = 1;
    for (size_t i = values.size(); i-- > 0;) {
      sum += values[i] * weight;
      weight = weight == maxWeight ? 1 : weight + 1;
    }
    values.push_back(sum % 47);
  }
  return true;
}

void TCode93::DrawSymbol(TBarcodeSurface* dc, std::string_view text, int32_t& x, bool draw) {
  std::vector<int> values;
  if (!Code93Values(DecodeEscapes(text), values)) return;
  DrawModules(dc, kCode93Patterns[kCode93StartStop], x, draw, 0);
  for (int v : values) DrawModules(dc, kCode93Patterns[static_cast<size_t>(v)], x, draw, 0);
  // The stop pattern is followed by a one-module termination bar.
  DrawModules(dc, kCode93Patterns[kCode93StartStop], x, draw, 1);
}

TBarcodeCharSet TCode93::GetCharSet() const {
  TBarcodeCharSet rules;
  rules.MaxLength = 70;
  AllowRange(rules.Allowed, 0, 127);
  return rules;
}

// ---- Code 128

TCode128::TCode128() { TCode128::SetDefaults(); }

void TCode128::SetDefaults() {
  TCode39_o::SetDefaults();
  Block.ModuleWidth = 0.4;
  Block.BarHeight = 20.0;
}

std::vector<uint8_t> TCode128::EncodeValues(std::string_view text) {
  std::vector<uint8_t> values;
  char set = 'B';
  // Texts shorter than four characters never start in set C, even when they are all digits; longer
  // ones start in C only when their first four characters are digits.
  if (text.size() < 4) {
    set = ControlBeforeLower(text, 0) ? 'A' : 'B';
  } else if (IsDigit(static_cast<unsigned char>(text[0])) && IsDigit(static_cast<unsigned char>(text[1])) &&
             IsDigit(static_cast<unsigned char>(text[2])) && IsDigit(static_cast<unsigned char>(text[3]))) {
    set = 'C';
  }
  values.push_back(set == 'A' ? kValueStartA : set == 'B' ? kValueStartB : kValueStartC);

  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 128) {
      // Function characters keep the current set; other codes have no value.
      const int value = FunctionValue(c, set);
      if (value >= 0) {
        values.push_back(static_cast<uint8_t>(value));
        ++i;
        continue;
      }
      // In set C the set is changed first, below, and the next pass reports the error in A or B.
      if (set != 'C') {
        BarcodeError = kBarcodeBadText;
        return values;
      }
    }
    if (set == 'C') {
      if (i + 1 < text.size() && IsDigit(c) && IsDigit(static_cast<unsigned char>(text[i + 1]))) {
        values.push_back(static_cast<uint8_t>((c - '0') * 10 + (text[i + 1] - '0')));
        i += 2;
        continue;
      }
      // A lone digit or a non-digit leaves set C; the character is not consumed, so the next pass
      // encodes it in the new set.
      set = ControlBeforeLower(text, i) ? 'A' : 'B';
      values.push_back(set == 'A' ? kValueCodeA : kValueCodeB);
      continue;
    }
    // A qualifying digit run latches to set C, whose branch then pairs the digits.
    if (IsDigit(c) && RunStartsSetC(text, i)) {
      values.push_back(kValueCodeC);
      set = 'C';
      continue;
    }
    if (set == 'B') {
      // Set B has no control characters, so it latches to set A rather than shifting.
      if (IsControl(c)) {
        values.push_back(kValueCodeA);
        set = 'A';
        continue;
      }
      // Set B values are the ASCII code minus 32: "A" gives 33.
      values.push_back(static_cast<uint8_t>(c - 32));
      ++i;
      continue;
    }
    // Set A.
    if (c >= 96) {
      const bool controlFollows = i + 1 < text.size() && IsControl(static_cast<unsigned char>(text[i + 1]));
      // A lower-case letter followed by a control character is shifted into set B for that letter
      // only, and encoding stays in set A.
      if (IsLower(c) && controlFollows) {
        values.push_back(kValueShift);
        values.push_back(static_cast<uint8_t>(c - 32));
        ++i;
        continue;
      }
      // A lower-case letter, and the other characters above 95, which set A
      // does not hold: go on in set B.
      values.push_back(kValueCodeB);
      set = 'B';
      continue;
    }
    // Controls use the set A layout: 13 becomes 77, while a space becomes 0.
    values.push_back(static_cast<uint8_t>(c < 32 ? c + 64 : c - 32));
    ++i;
  }
  return values;
}

int TCode128::CheckValue(const std::vector<uint8_t>& values) {
  if (values.empty()) return 0;
  int sum = values[0];
  // The start value weighs 1 and each later value its position; start B 104 and "A" 33 give 137 %
  // 103 = 34.
  for (size_t i = 1; i < values.size(); ++i) sum += static_cast<int>(values[i] * i);
  return sum % 103;
}

void TCode128::DrawSymbol(TBarcodeSurface* dc, std::string_view text, int32_t& x, bool draw) {
  const std::vector<uint8_t> values = EncodeValues(DecodeEscapes(text));
  if (ErrorPending()) return;
  for (uint8_t v : values) DrawModules(dc, kCode128Patterns[v], x, draw, 0);
  DrawModules(dc, kCode128Patterns[static_cast<size_t>(CheckValue(values))], x, draw, 0);
  // The stop pattern's widths add up to 11 modules and it is closed by a 2-module bar.
  DrawModules(dc, kStopPattern, x, draw, 2);
}

TBarcodeCharSet TCode128::GetCharSet() const {
  TBarcodeCharSet rules;
  rules.MaxLength = 70;
  AllowRange(rules.Allowed, 32, 126);
  return rules;
}

// ---- EAN/UCC 128

std::vector<uint8_t> TCodeEANUCC::EncodeValues(std::string_view text) {
  std::vector<uint8_t> values = TCode128::EncodeValues(text);
  // FNC1 goes right after the start code, so the drawn symbol and CheckValue both include it.
  values.insert(values.begin() + 1, kValueFnc1);
  return values;
}
