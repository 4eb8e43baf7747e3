// The program's text files that people also write with other tools (the
// semicolon-separated job files, the job analysis's path list): a file that
// is valid UTF-8 and holds a byte above 127 was written as UTF-8; any other
// file holds 8-bit text in a code page. A file is written back in the form
// it was read in.
#pragma once

#include <QString>
#include <string>
#include <string_view>

struct TFileText {
  QString Text;
  // True when the file was read as UTF-8.
  bool Utf8 = false;
};

// True for bytes that are valid UTF-8 and hold at least one byte above 127
// (a file of plain ASCII reads the same either way and stays 8-bit).
bool IsUtf8FileText(std::string_view bytes);

// The text of a file's bytes: UTF-8 when IsUtf8FileText, else through
// codePage.
TFileText DecodeFileText(std::string_view bytes, int codePage);
// The bytes of text for a file: UTF-8 when utf8, else in codePage
// (characters the code page cannot hold become "?").
std::string EncodeFileText(const QString& text, bool utf8, int codePage);
