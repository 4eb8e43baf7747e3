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
// The code page of a text script's character set: 1250 Central European
// (238), 1251 Cyrillic (204), 1253 Greek (161), 1254 Turkish (162), 1255
// Hebrew (177), 1256 Arabic (178), 1257 Baltic (186), 1258 Vietnamese (163);
// 1252 for Western (0), the default character set (1) and any other.
int CodePageOfCharset(int charset);

// Bytes in one of the code pages 1250 to 1258 (any other reads as 1252) to UTF-8. Bytes that the code page
// leaves undefined become the control character of the same value.
std::string DecodeCodePage(std::string_view bytes, int codePage);
// UTF-8 to bytes of the code page; characters it cannot hold become "?".
std::string EncodeCodePage(std::string_view utf8, int codePage);

QString ToQString(std::string_view bytes, int codePage);
std::string FromQString(const QString& text, int codePage);
