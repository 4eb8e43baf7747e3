/*
 * Sorts each character of a marker text into Digit, Letter or Other through ClassAt, which
 * HasDigitClass and SplitRuns (by way of ForEachRun) apply position by position. The trimming
 * helpers treat only code 32 as a blank, and TrimBlanks copies the view TrimmedBlanks returns.
 */
#include "genlib/CharClass.h"

namespace vorivuva {

CharClass ClassAt(std::string_view text, std::size_t i) {
  const char c = text[i];
  if (IsDecimalDigit(c)) return CharClass::Digit;
  // A "." counts as a digit only when a digit follows it, so "1.5" stays one run while the "."
  // that ends "5." is Other.
  if (c == '.' && i + 1 < text.size() && IsDecimalDigit(text[i + 1])) return CharClass::Digit;
  if (IsAsciiLetter(c)) return CharClass::Letter;
  return CharClass::Other;
}

bool HasDigitClass(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (ClassAt(text, i) == CharClass::Digit) return true;
  }
  return false;
}

std::vector<std::string> SplitRuns(std::string_view text) {
  std::vector<std::string> runs;
  ForEachRun(text, [&runs](std::string_view run) { runs.emplace_back(run); });
  return runs;
}

std::string TrimBlanks(std::string_view text) { return std::string(TrimmedBlanks(text)); }

std::string_view TrimmedBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

bool IsBlankOrEmpty(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace vorivuva
