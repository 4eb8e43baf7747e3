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

// Every "||" becomes CR LF.
std::string ExpandLineBreaks(std::string_view text);
// Every line break (CR LF, a lone CR, a lone LF) becomes "||", so that a
// written value never splits its line.
std::string JoinLineBreaks(std::string_view text);
