// Reading a language source: UTF-8 lines "number = text".
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct TLanguageSourceText {
  int32_t number;
  std::string text;  // UTF-8
};

// A malformed source; the text names the line.
class ELanguageSource : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The texts of a source in file order. Blank lines and lines whose first
// non-blank character is "#" are skipped. A text is taken as written (blanks
// at its end dropped) unless it is enclosed in double quotes; then it keeps
// its blanks and \n, \r, \t, \" and \\ stand for their characters. A number
// given twice, a missing "=" or a bad escape raises ELanguageSource.
std::vector<TLanguageSourceText> ParseLanguageSource(std::string_view content, const std::string& sourceName);

// The texts of one language from every source file named fileName in folder
// and its sub-folders (each area of the program may keep its texts in a
// sub-folder of its own), folder's own file first, then the sub-folders'
// in path order. A number in two files raises ELanguageSource.
std::vector<TLanguageSourceText> ReadLanguageSources(const std::filesystem::path& folder, const std::string& fileName);
