#include "genlib/CounterValues.h"

#include "genlib/CharClass.h"
#include "genlib/ResultList.h"

#include <algorithm>

namespace vorivuva {

namespace {

constexpr std::size_t kMaxTrailingLetters = 30;

void CheckLimit(const std::vector<std::string>& texts) {
  if (texts.size() > kMaxResults) throw ResultLimitExceeded();
}

// Left-pads with "0" to the length of from: upwards when from begins with
// "0", downwards when to begins with "0".
std::string Padded(std::string text, const std::string& from, const std::string& to, bool up) {
  const std::string& zeroSource = up ? from : to;
  if (!zeroSource.empty() && zeroSource.front() == '0' && text.size() < from.size()) {
    text.insert(0, from.size() - text.size(), '0');
  }
  return text;
}

std::vector<std::string> NumericTexts(const std::string& from, const std::string& to,
                                      const DecimalNumber& step, CounterMode mode) {
  const DecimalNumber first = LeadingNumber(from);
  const DecimalNumber last = LeadingNumber(to);
  const int order = CompareNumbers(first, last);
  if (order == 0) {
    if (mode == CounterMode::Alone) return {};
    return {Padded(NumberText(first), from, to, true)};
  }
  const bool up = order < 0;
  const int stepSign = step.IsZero() ? 0 : (step.negative ? -1 : 1);
  if (stepSign != (up ? 1 : -1)) return {};

  const int scale = static_cast<int>(std::max({first.fraction.size(), last.fraction.size(), step.fraction.size()}));
  const auto begin = ToUnits(first, scale);
  const auto end = ToUnits(last, scale);
  const auto increment = ToUnits(step, scale);
  if (!begin || !end || !increment) return {};
  // Refuse a range too large to hold before building any of it.
  const Units span = up ? *end - *begin : *begin - *end;
  const Units stride = up ? *increment : -*increment;
  if (span / stride >= static_cast<Units>(kMaxResults)) throw ResultLimitExceeded();

  std::vector<std::string> texts;
  for (Units v = *begin; up ? v <= *end : v >= *end; v += *increment) {
    texts.push_back(Padded(UnitsText(v, scale), from, to, up));
    CheckLimit(texts);
  }
  return texts;
}

std::vector<std::string> LetterTexts(const std::string& from, const std::string& to) {
  std::size_t p = 0;
  while (p < from.size() && p < to.size() && from[p] == to[p]) ++p;
  if (p >= from.size() || p >= to.size()) return {TrimBlanks(from)};
  const std::string leading = from.substr(0, p);
  const std::string trailing = from.substr(p + 1, kMaxTrailingLetters);
  std::vector<std::string> texts;
  const int lowest = static_cast<unsigned char>(from[p]);
  const int highest = static_cast<unsigned char>(to[p]);
  for (int code = lowest; code <= highest; ++code) {
    texts.push_back(TrimBlanks(leading + static_cast<char>(code) + trailing));
  }
  return texts;
}

}  // namespace

std::vector<std::string> CounterTexts(const std::string& from, const std::string& to,
                                      const DecimalNumber& step, CounterMode mode) {
  if (!from.empty() && IsDecimalDigit(from.front())) return NumericTexts(from, to, step, mode);
  return LetterTexts(from, to);
}

}  // namespace vorivuva
