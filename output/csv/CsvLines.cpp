/*
 * Splits text into lines, reads whole files as bytes, and turns line breaks into the "||" used
 * inside one value and back.
 */
#include "output/csv/CsvLines.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

std::vector<std::string> SplitTextLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c != '\r' && c != '\n') {
      ++pos;
      continue;
    }
    lines.emplace_back(text.substr(start, pos - start));
    // CR LF counts as one break but CR CR as two, so "a\r\rb" gives "a", "", "b".
    pos += (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
    start = pos;
  }
  // Text without a final break still yields its last line; empty text yields no lines.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string ReadFileBytes(const std::filesystem::path& fileName) {
  // Binary mode keeps the CR bytes, so SplitTextLines sees every line break.
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot open file " + fileName.string());
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Only bad() counts as a read error; stopping at end of file is expected.
  if (in.bad()) throw std::runtime_error("Cannot read file " + fileName.string());
  return bytes;
}

std::vector<std::string> ReadTextLines(const std::filesystem::path& fileName) {
  return SplitTextLines(ReadFileBytes(fileName));
}

// A file that is not UTF-8 decodes and encodes through the same code page,
// which gives back every byte as it was.
std::string ExpandLineBreaks(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Pairs match from the left: "|||" becomes CR LF followed by "|".
    if (text[i] == '|' && i + 1 < text.size() && text[i + 1] == '|') {
      result += "\r\n";
      ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

std::string JoinLineBreaks(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      result += "||";
      // CR LF becomes one "||", but LF CR becomes two.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      result += c;
    }
  }
  return result;
}
