/*
 * Builds and walks the texts of one counter. The constructor counts numbers when from begins with
 * a digit and sets up a fixed-point walk (first_, increment_, count_); otherwise it fills texts_
 * up front. Next either formats value_ and advances it or reads texts_ by position, with produced_
 * shared by both paths. A second pass needs Restart, which TotalLength calls before and after
 * summing.
 */
#include "genlib/CounterValues.h"

#include "genlib/CharClass.h"
#include "genlib/ResultList.h"

#include <algorithm>

namespace vorivuva {

namespace {

// How many characters after the differing one a letter counter keeps from the from text; the rest
// are cut.
constexpr std::size_t kMaxTrailingLetters = 30;

// Left-pads with "0" to the length of from: upwards when from begins with
// "0", downwards when to begins with "0".
void Pad(std::string& text, const std::string& from, const std::string& to, bool up) {
  const std::string& zeroSource = up ? from : to;
  // Padding always reaches the length of from: from "007" up to "12" turns the text "8" into
  // "008", while a text already that long is left alone.
  if (!zeroSource.empty() && zeroSource.front() == '0' && text.size() < from.size()) {
    text.insert(0, from.size() - text.size(), '0');
  }
}

// The decimal text of a whole number of units, as UnitsText gives it at
// scale 0.
void WholeText(Units value, std::string& text) {
  char digits[48];
  char* end = digits + sizeof digits;
  char* p = end;
  const bool negative = value < 0;
  auto magnitude = static_cast<unsigned __int128>(negative ? -value : value);
  do {
    *--p = static_cast<char>('0' + static_cast<int>(magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) *--p = '-';
  text.assign(p, static_cast<std::size_t>(end - p));
}

}  // namespace

CounterRun::CounterRun(const std::string& from, const std::string& to, const DecimalNumber& step, CounterMode mode)
    : from_(from), to_(to) {
  if (!from.empty() && IsDecimalDigit(from.front())) {
    SetUpNumbers(step, mode);
  } else {
    SetUpLetters();
  }
}

void CounterRun::SetUpNumbers(const DecimalNumber& step, CounterMode mode) {
  const DecimalNumber first = LeadingNumber(from_);
  const DecimalNumber last = LeadingNumber(to_);
  const int order = CompareNumbers(first, last);
  // With equal ends, an Alone counter keeps count_ 0 and yields nothing, while a Nested one holds
  // its single padded value.
  if (order == 0) {
    if (mode == CounterMode::Alone) return;
    std::string text = NumberText(first);
    Pad(text, from_, to_, true);
    texts_.push_back(std::move(text));
    count_ = 1;
    return;
  }
  up_ = order < 0;
  const int stepSign = step.IsZero() ? 0 : (step.negative ? -1 : 1);
  // The step must point from first towards last, so 1 to 5 with a step of 0 or -1 leaves count_ 0.
  if (stepSign != (up_ ? 1 : -1)) return;

  // One scale serves all three numbers: 1 to 2 by 0.25 gives scale 2 and units 100, 200 and 25, so
  // count_ is 100 / 25 + 1 = 5.
  scale_ = static_cast<int>(std::max({first.fraction.size(), last.fraction.size(), step.fraction.size()}));
  const auto begin = ToUnits(first, scale_);
  const auto end = ToUnits(last, scale_);
  const auto increment = ToUnits(step, scale_);
  if (!begin || !end || !increment) return;
  // Refuse a range too large to hold before making any of it.
  const Units span = up_ ? *end - *begin : *begin - *end;
  const Units stride = up_ ? *increment : -*increment;
  if (span / stride >= static_cast<Units>(kMaxResults)) throw ResultLimitExceeded();
  held_ = false;
  first_ = *begin;
  increment_ = *increment;
  value_ = first_;
  count_ = static_cast<std::uint64_t>(span / stride) + 1;
}

void CounterRun::SetUpLetters() {
  std::size_t p = 0;
  while (p < from_.size() && p < to_.size() && from_[p] == to_[p]) ++p;
  if (p >= from_.size() || p >= to_.size()) {
    texts_.push_back(TrimBlanks(from_));
  } else {
    const std::string leading = from_.substr(0, p);
    const std::string trailing = from_.substr(p + 1, kMaxTrailingLetters);
    const int lowest = static_cast<unsigned char>(from_[p]);
    const int highest = static_cast<unsigned char>(to_[p]);
    for (int code = lowest; code <= highest; ++code) {
      texts_.push_back(TrimBlanks(leading + static_cast<char>(code) + trailing));
    }
  }
  count_ = texts_.size();
}

void CounterRun::Restart() {
  produced_ = 0;
  value_ = first_;
}

void CounterRun::NumberAt(Units value, std::string& text) const {
  if (scale_ == 0) {
    WholeText(value, text);
  } else {
    text = UnitsText(value, scale_);
  }
  Pad(text, from_, to_, up_);
}

bool CounterRun::Next(std::string& text) {
  if (produced_ >= count_) return false;
  if (held_) {
    text = texts_[static_cast<std::size_t>(produced_)];
  } else {
    NumberAt(value_, text);
    value_ += increment_;
  }
  ++produced_;
  return true;
}

std::uint64_t CounterRun::MaxLength() const {
  // A counted number: a sign, at most 39 digits and a point, or the zeros
  // it is padded with to the length of from.
  constexpr std::uint64_t kLongestNumber = 41;
  // Counted texts are not scanned; the bound of 41 characters, or the length of from that padding
  // reaches, stands in for them.
  std::uint64_t longest = held_ ? 0 : std::max<std::uint64_t>(kLongestNumber, from_.size());
  for (const std::string& text : texts_) longest = std::max<std::uint64_t>(longest, text.size());
  return longest;
}

std::uint64_t CounterRun::TotalLength() {
  Restart();
  std::uint64_t total = 0;
  std::string text;
  while (Next(text)) total += text.size();
  Restart();
  return total;
}

}  // namespace vorivuva
