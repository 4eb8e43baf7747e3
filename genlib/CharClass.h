// Character classes of marker texts and their cutting into runs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorivuva {

enum class CharClass { Digit, Letter, Other };

inline bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Class of the character at index i: a digit, or a "." followed by a digit,
// is Digit; an ASCII letter is Letter; everything else (blanks, punctuation,
// codes above 127) is Other.
CharClass ClassAt(std::string_view text, std::size_t i);

// True when some character of the text is of the Digit class.
bool HasDigitClass(std::string_view text);

// Calls visit with each longest sequence of characters of one class, in text
// order, as a view into the text. An empty text is one empty run.
template <typename Visit>
void ForEachRun(std::string_view text, Visit&& visit) {
  if (text.empty()) {
    visit(text);
    return;
  }
  std::size_t begin = 0;
  CharClass runClass = ClassAt(text, 0);
  for (std::size_t i = 1; i <= text.size(); ++i) {
    if (i == text.size()) {
      visit(text.substr(begin));
    } else if (const CharClass current = ClassAt(text, i); current != runClass) {
      visit(text.substr(begin, i - begin));
      begin = i;
      runClass = current;
    }
  }
}

// Longest sequences of characters of one class, in text order. An empty text
// is one empty run.
std::vector<std::string> SplitRuns(std::string_view text);

// The text without blanks (code 32) at either end; character 160 stays.
std::string TrimBlanks(std::string_view text);
// The same as a view into text.
std::string_view TrimmedBlanks(std::string_view text);

// True when the text is empty or holds only blanks.
bool IsBlankOrEmpty(std::string_view text);

}  // namespace vorivuva
