/*
 * Converts between character sets and code pages by a linear search of one table of pairs; each
 * value appears once, so either lookup inverts the other.
 */
#include "platform/codepage/CharsetCodePage.h"

#include <string>

namespace {

struct CharsetPage {
  int charset;
  int codePage;
};

constexpr CharsetPage kCharsetPages[] = {
    {0, 1252},   {238, 1250}, {204, 1251}, {161, 1253}, {162, 1254},
    {177, 1255}, {178, 1256}, {186, 1257}, {163, 1258}, {2, 42},
};

}  // namespace

int CharsetCodePage(int charset) {
  for (const CharsetPage& entry : kCharsetPages) {
    if (entry.charset == charset) return entry.codePage;
  }
  // An unlisted value throws rather than falling back to a default.
  throw TCharsetError("character set " + std::to_string(charset) + " has no code page");
}

int CodePageCharset(int codePage) {
  for (const CharsetPage& entry : kCharsetPages) {
    if (entry.codePage == codePage) return entry.charset;
  }
  throw TCharsetError("code page " + std::to_string(codePage) + " has no character set");
}
