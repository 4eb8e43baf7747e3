// 8-bit texts of the model and the files to and from Unicode.
//
// Texts stay bytes in the model; they become Unicode only for display, in
// the code page of the current language or of a font's character set.
#pragma once

#include <QString>
#include <string>
#include <string_view>

// 1252 for languages 1 to 5, 1251 for 6 (Russian), 1250 for 7 and 8 (Polish, Czech).
int CodePageOfLanguage(int language);
// 1251 for character set 204, 1250 for 238, 1252 otherwise.
int CodePageOfCharset(int charset);

// Bytes in code page 1250, 1251 or 1252 to UTF-8. Bytes that the code page
// leaves undefined become the control character of the same value.
std::string DecodeCodePage(std::string_view bytes, int codePage);
// UTF-8 to bytes of the code page; characters it cannot hold become "?".
std::string EncodeCodePage(std::string_view utf8, int codePage);

QString ToQString(std::string_view bytes, int codePage);
std::string FromQString(const QString& text, int codePage);
