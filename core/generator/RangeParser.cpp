/*
 * Splits a start and an end text into constant parts and up to two counters. TRangeWalk walks both
 * texts with one state per part, CountersValid checks the counters it found, and Finish copies the
 * parts into the row. ParseGeneratorRange clears the row's parts, runs these steps in that order
 * and stops at the first failure. Blanks become character 160 first; TrimGeneratorText only trims
 * characters up to ' ', so these blanks survive trimming until the engine turns them back.
 */
#include "core/generator/RangeParser.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "core/generator/GenBridge.h"
#include "core/generator/GenTextFunctions.h"

namespace {

constexpr char kHardSpace = static_cast<char>(160);

// The states are taken in numeric order and NextState adds one, so the values must stay
// consecutive.
enum TParseState { kPrefix = 0, kCounter1 = 1, kMiddle = 2, kCounter2 = 3, kSuffix = 4 };

struct TParts {
  std::string prefix, from1, to1, middle, from2, to2, suffix;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string BlanksToHardSpaces(std::string text) {
  for (char& c : text) {
    if (c == ' ') c = kHardSpace;
  }
  return text;
}

std::string DigitRun(const std::string& text, ptrdiff_t from) {
  ptrdiff_t end = from;
  while (end < static_cast<ptrdiff_t>(text.size()) && IsDigit(text[end])) ++end;
  return text.substr(from, end - from);
}

// Appends the number that starts at text[p] to part: digits with at most one
// "." that has a digit on each side. Leaves p on the number's last character,
// or past the end of text when the number reaches it.
void CollectNumber(const std::string& text, ptrdiff_t& p, std::string& part) {
  const auto size = static_cast<ptrdiff_t>(text.size());
  part.push_back(text[p]);
  ++p;
  while (p < size) {
    const char c = text[p];
    // A "." is taken only once and only before a digit, so "1.5." collects "1.5" and "3." collects
    // "3".
    const bool takenDot =
        c == '.' && part.find('.') == std::string::npos && p + 1 < size && IsDigit(text[p + 1]);
    if (!takenDot && !IsDigit(c)) {
      // Stepping back one leaves p on the number's last character, because the caller then
      // advances past it.
      --p;
      return;
    }
    part.push_back(c);
    ++p;
  }
}

class TRangeWalk {
 public:
  TRangeWalk(const std::string& s, const std::string& e, const TBaseTabChar& table) : s_(s), e_(e), table_(table) {}

  // False when the texts do not form a range.
  bool Run() {
    for (;;) {
      if (i_ >= Size(s_)) return false;
      const uint8_t cls = table_.CharClass(s_[i_]);
      if (cls == kCharClassNone) return false;
      const bool ok = (state_ == kPrefix || state_ == kMiddle)     ? ConstantStep(cls)
                      : (state_ == kCounter1 || state_ == kCounter2) ? CounterStep(cls)
                                                                      : SuffixStep();
      if (!ok) return false;
      ++i_;
      ++j_;
      if (i_ >= Size(s_) && j_ >= Size(e_)) return true;
    }
  }

  const TParts& Parts() const { return parts_; }

 private:
  static ptrdiff_t Size(const std::string& text) { return static_cast<ptrdiff_t>(text.size()); }
  bool JInE() const { return j_ < Size(e_); }

  // The same characters are looked at again in the next state.
  void NextState() {
    // Backing both indices up by one cancels Run's increment, so the character that ended one part
    // starts the next.
    ++state_;
    --i_;
    --j_;
  }

  std::string& Constant() { return state_ == kPrefix ? parts_.prefix : parts_.middle; }
  std::string& From() { return state_ == kCounter1 ? parts_.from1 : parts_.from2; }
  std::string& To() { return state_ == kCounter1 ? parts_.to1 : parts_.to2; }

  bool ConstantStep(uint8_t cls) {
    const char c = s_[i_];
    if (cls == kCharClassOther) {
      Constant().push_back(c);
      return JInE() && e_[j_] == c;
    }
    if (cls == kCharClassLetter) {
      if (!JInE()) return false;
      if (e_[j_] == c) {
        Constant().push_back(c);
      } else {
        // Example: from "xa" to "xc", "x" goes to the prefix; then 'a' against 'c' starts a letter
        // counter that collects "a" and "c".
        NextState();
        letterCounter_ = true;
      }
      return true;
    }
    if (!JInE() || !IsDigit(e_[j_])) return false;
    const std::string runS = DigitRun(s_, i_);
    const std::string runE = DigitRun(e_, j_);
    // Digits are compared as whole runs. Example: "A12" to "A15" gives runs "12" and "15", which
    // differ, so the whole number becomes counter 1 rather than "1" staying constant. Equal runs
    // are copied, and the indices move to the run's last digit because Run adds one.
    if (runS == runE) {
      Constant() += runS;
      i_ += Size(runS) - 1;
      j_ += Size(runS) - 1;
    } else {
      NextState();
      letterCounter_ = false;
    }
    return true;
  }

  bool CounterStep(uint8_t cls) {
    const char c = s_[i_];
    // A character of the other class ends the counter and is looked at again as part of the middle
    // or the suffix.
    if (cls == kCharClassOther) {
      NextState();
      return true;
    }
    if (cls == kCharClassLetter) {
      if (!JInE() || table_.CharClass(e_[j_]) != kCharClassLetter) return false;
      if (e_[j_] == c) {
        NextState();
      } else {
        From().push_back(c);
        To().push_back(e_[j_]);
      }
      return true;
    }
    // A digit after a letter counter also ends that counter.
    if (letterCounter_) {
      NextState();
      return true;
    }
    CollectNumber(s_, i_, From());
    if (!JInE()) return false;
    CollectNumber(e_, j_, To());
    // No NextState here, because i_ and j_ sit on the numbers' last characters, which Run then
    // steps past. Example: "A1" to "A5" gives from1 "1" and to1 "5", and both texts end together.
    ++state_;
    return true;
  }

  bool SuffixStep() {
    parts_.suffix.push_back(s_[i_]);
    return JInE() && e_[j_] == s_[i_];
  }

  const std::string& s_;
  const std::string& e_;
  const TBaseTabChar& table_;
  TParts parts_;
  ptrdiff_t i_ = 0;
  ptrdiff_t j_ = 0;
  int state_ = kPrefix;
  bool letterCounter_ = false;
};

bool StartsWithLetter(const std::string& text, const TBaseTabChar& table) {
  return !text.empty() && table.CharClass(text[0]) == kCharClassLetter;
}

// A letter counter is one letter and only ascends.
bool LetterCounterValid(const std::string& from, const std::string& to, const TBaseTabChar& table) {
  if (!StartsWithLetter(from, table)) return true;
  // A counter from "c" to "a", or one with two letters, is rejected.
  return from.size() == 1 && from <= to;
}

bool Descends(const std::string& from, const std::string& to) {
  // Both values are narrowed to float before comparing, so values that are equal at float
  // precision do not count as descending.
  return static_cast<float>(TextToValue(from)) > static_cast<float>(TextToValue(to));
}

// Checks the counters; sets direction to -1 when counter 1 descends.
bool CountersValid(const TParts& parts, const TBaseTabChar& table, int32_t& direction) {
  if (!LetterCounterValid(parts.from1, parts.to1, table)) return false;
  if (!LetterCounterValid(parts.from2, parts.to2, table)) return false;
  if (!parts.from1.empty() && IsDigit(parts.from1[0]) && Descends(parts.from1, parts.to1)) direction = -1;
  if (!parts.from2.empty() && IsDigit(parts.from2[0])) {
    if (direction == -1) return false;
    if (Descends(parts.from2, parts.to2)) direction = -1;
  }
  // Two counters with either one descending are refused; this also covers a descending counter 1
  // paired with a letter counter 2.
  return !(!parts.from1.empty() && !parts.from2.empty() && direction == -1);
}

void Finish(TParts parts, TGenRec& row, int32_t direction) {
  const std::array<std::string*, 7> source = {&parts.prefix, &parts.from1,  &parts.to1,   &parts.middle,
                                              &parts.from2,  &parts.to2,    &parts.suffix};
  const std::array<std::string*, 7> target = {&row.Prefix,       &row.Counter1From, &row.Counter1To, &row.Middle,
                                              &row.Counter2From, &row.Counter2To,   &row.Suffix};
  // Each empty part is stored as " ", so after Finish no part of the row is empty.
  for (size_t k = 0; k < source.size(); ++k) *target[k] = source[k]->empty() ? std::string(" ") : *source[k];
  // Example: Step 2 with direction -1 gives -2, and Step -2 with direction 1 gives 2.
  row.Step = std::fabs(row.Step) * direction;
}

}  // namespace

void ParseGeneratorRange(const std::string& startText, const std::string& endText, TGenRec& row,
                         const TBaseTabChar& charTable) {
  const std::string s = BlanksToHardSpaces(startText);
  const std::string e = BlanksToHardSpaces(endText);
  row.ClearParts();
  if (s.empty() || e.empty()) return;
  if (s == e) {
    TParts parts;
    parts.prefix = s;
    // Equal texts form one constant prefix with no counter, and Step becomes positive.
    Finish(std::move(parts), row, 1);
    return;
  }
  TRangeWalk walk(s, e, charTable);
  if (!walk.Run()) return;
  int32_t direction = 1;
  if (!CountersValid(walk.Parts(), charTable, direction)) return;
  // GenDirection is set only after the counters pass their checks.
  GenDirection = direction;
  Finish(walk.Parts(), row, direction);
}
