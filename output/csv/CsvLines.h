// Lines of the text files the generator imports and the semicolon-separated
// job files are made of, and the "||" that stands for a line break inside a
// marker text.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The lines of text: a line ends at CR, LF or CR LF; a final line break adds
// no empty line.
std::vector<std::string> SplitTextLines(std::string_view text);
// The lines of a file; raises std::runtime_error when it cannot be read.
std::vector<std::string> ReadTextLines(const std::filesystem::path& fileName);

// The bytes of a file; raises std::runtime_error when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& fileName);

// A semicolon-separated file's text as the model holds it (8-bit in
// codePage): the characters of a UTF-8 file (utf8 set) in codePage, the
// bytes of any other file as they are.
std::string CsvModelText(std::string_view fileBytes, int codePage, bool& utf8);
// The file's bytes of model text in codePage: UTF-8 when utf8, else the
// text's own bytes.
std::string CsvFileBytes(std::string_view modelText, int codePage, bool utf8);

// Every "||" becomes CR LF.
std::string ExpandLineBreaks(std::string_view text);
// Every line break (CR LF, a lone CR, a lone LF) becomes "||", so that a
// written value never splits its line.
std::string JoinLineBreaks(std::string_view text);
