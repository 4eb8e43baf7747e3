#include "genlib/CharClass.h"

namespace vorivuva {

CharClass ClassAt(std::string_view text, std::size_t i) {
  const char c = text[i];
  if (IsDecimalDigit(c)) return CharClass::Digit;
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
  if (text.empty()) {
    runs.emplace_back();
    return runs;
  }
  std::size_t begin = 0;
  for (std::size_t i = 1; i <= text.size(); ++i) {
    if (i == text.size() || ClassAt(text, i) != ClassAt(text, begin)) {
      runs.emplace_back(text.substr(begin, i - begin));
      begin = i;
    }
  }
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
