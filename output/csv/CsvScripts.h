// The texts of semicolon-separated job files and imported text files as the
// characters they hold: read as UTF-8 (a code-page file through the window
// language's code page), each row then written in the script of the markers
// it fills or in one their face offers, and written back without loss.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

class TGenMng;

// The file's text as UTF-8: a UTF-8 file as it is (utf8 set), any other
// read in the code page of the window language.
std::string FileUnicodeText(std::string_view fileBytes, bool& utf8);
// The text in the code page of the window language, as the model keeps
// names and codes.
std::string LanguageText(std::string_view utf8Text);

// Writes the texts of the generator's rows first to end - 1, read as UTF-8,
// in the script each row takes. When no script holds a row's texts, answers
// those characters and leaves every row as it was; empty when all were
// written.
QString WriteRowsInScripts(TGenMng& generator, int32_t first, int32_t end);

// The bytes of a job file's UTF-8 text: UTF-8 when utf8, else the window
// language's code page; a text that code page cannot hold is written as
// UTF-8 instead, and utf8 is set.
std::string CsvJobFileBytes(const std::string& utf8Text, bool& utf8);
