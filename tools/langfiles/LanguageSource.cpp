/*
 * Parses "number = text" language sources. ParseLanguageSource walks the content line by line and
 * skips blank and comment lines. It then splits each line at its first "=", checks the number and
 * rejects repeats within the file, and unquotes the text through Unquote. ReadLanguageSources
 * collects the folder's own file and the same-named files below it, parses each, and rejects a
 * number found in two files.
 */
#include "langfiles/LanguageSource.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Only a trailing '\r' is dropped, so a CRLF line end vanishes while a '\r' inside the line stays.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string Unquote(std::string_view quoted, const std::string& where) {
  std::string text;
  // The caller has checked that quoted starts and ends with a double quote. Only those two are cut
  // off, and a quote inside is kept as written.
  const std::string_view inner = quoted.substr(1, quoted.size() - 2);
  for (size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] != '\\') {
      text += inner[i];
      continue;
    }
    // A backslash as the last inner character, as in "abc\", is an error, not an escaped closing
    // quote.
    if (++i == inner.size()) throw ELanguageSource(where + ": \\ at the end of a quoted text");
    switch (inner[i]) {
      case 'n': text += '\n'; break;
      case 'r': text += '\r'; break;
      case 't': text += '\t'; break;
      case '"': text += '"'; break;
      case '\\': text += '\\'; break;
      default: throw ELanguageSource(where + ": unknown escape \\" + std::string(1, inner[i]));
    }
  }
  return text;
}

}  // namespace

std::vector<TLanguageSourceText> ParseLanguageSource(std::string_view content, const std::string& sourceName) {
  // A UTF-8 byte order mark is skipped so that it cannot stick to the first number.
  if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
  std::vector<TLanguageSourceText> texts;
  std::set<int32_t> seen;
  int lineNumber = 0;
  while (!content.empty()) {
    const size_t end = content.find('\n');
    std::string_view line = content.substr(0, end);
    content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    ++lineNumber;
    // Every line is counted, blank and comment lines included, so messages give the file's own
    // line numbers.
    const std::string where = sourceName + ":" + std::to_string(lineNumber);
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed.front() == '#') continue;
    // The split is at the first "=", so the text itself may contain "=".
    const size_t eq = trimmed.find('=');
    if (eq == std::string_view::npos) throw ELanguageSource(where + ": expected \"number = text\"");
    const std::string_view numberText = TrimBlanks(trimmed.substr(0, eq));
    int32_t number = 0;
    const auto [ptr, ec] = std::from_chars(numberText.data(), numberText.data() + numberText.size(), number);
    // The end check rejects "12a". from_chars takes "-5" but not "+5".
    if (ec != std::errc() || ptr != numberText.data() + numberText.size() || numberText.empty()) {
      throw ELanguageSource(where + ": \"" + std::string(numberText) + "\" is not a number");
    }
    if (!seen.insert(number).second) throw ELanguageSource(where + ": number " + std::to_string(number) + " given twice");
    const std::string_view value = TrimBlanks(trimmed.substr(eq + 1));
    // A value such as "  hi  " keeps its blanks. A lone double quote has size 1 and stays literal
    // text.
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    texts.push_back({number, quoted ? Unquote(value, where) : std::string(value)});
  }
  return texts;
}

std::vector<TLanguageSourceText> ReadLanguageSources(const std::filesystem::path& folder, const std::string& fileName) {
  std::vector<std::filesystem::path> files;
  if (std::filesystem::is_regular_file(folder / fileName)) files.push_back(folder / fileName);
  std::vector<std::filesystem::path> nested;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().filename() == fileName && entry.path().parent_path() != folder) {
      nested.push_back(entry.path());
    }
  }
  // Directory iteration order is unspecified, so sorting keeps the sub-folders' order, and with it
  // the text order, the same on every run.
  std::sort(nested.begin(), nested.end());
  files.insert(files.end(), nested.begin(), nested.end());
  if (files.empty()) throw ELanguageSource("no source " + fileName + " in " + folder.string());

  std::vector<TLanguageSourceText> texts;
  std::map<int32_t, std::string> origin;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ELanguageSource("cannot read " + file.string());
    std::ostringstream content;
    content << in.rdbuf();
    const std::string name = std::filesystem::relative(file, folder).string();
    for (TLanguageSourceText& t : ParseLanguageSource(content.str(), name)) {
      // ParseLanguageSource has already stopped repeats within one file. This map catches a number
      // reused across files and names the file that gave it first.
      const auto [it, added] = origin.emplace(t.number, name);
      if (!added) {
        throw ELanguageSource(name + ": number " + std::to_string(t.number) + " is also in " + it->second);
      }
      texts.push_back(std::move(t));
    }
  }
  return texts;
}
