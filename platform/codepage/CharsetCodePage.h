// Windows character sets and their ANSI code pages, both ways.
#pragma once

#include <stdexcept>

// The code page of a character set: 0 1252, 238 1250, 204 1251, 161 1253,
// 162 1254, 177 1255, 178 1256, 186 1257, 163 1258, 2 (symbol) 42. Any
// other character set raises TCharsetError.
int CharsetCodePage(int charset);
// The character set of a code page; raises TCharsetError for a code page
// no character set has.
int CodePageCharset(int codePage);

class TCharsetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
