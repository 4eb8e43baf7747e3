/*
 * Parses the calibration file line by line into X and Y lists, and picks a language's name from a
 * bar-separated text. Each data line reads as axis letter, two numbers and a trimmed name; one bad
 * line ends the whole read with an exception.
 */
#include "output/setup/CalibrationArticles.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <fstream>
#include <stdexcept>

#include "platform/codepage/CodePage.h"
#include "platform/text/AsciiCase.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Every byte at or below the space, control characters included, counts as blank.
std::string Trim(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return text.substr(begin, end - begin);
}

// The next blank-separated number from pos on; false when it does not read.
bool ReadNumber(const std::string& line, size_t& pos, float& value) {
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  size_t end = pos;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  if (end == pos) return false;
  // from_chars reads "." decimals whatever the locale and must use the whole token, so "1.5mm"
  // fails; pos moves only on success.
  const auto [ptr, ec] = std::from_chars(line.data() + pos, line.data() + end, value);
  if (ec != std::errc() || ptr != line.data() + end) return false;
  pos = end;
  return true;
}

// A distance in millimetres whose hundredths fit the page's 32-bit
// coordinates; NaN and the infinities do not.
bool OnPage(long double millimetres) {
  // The limit is about 21474836.47 mm, the largest int32_t hundredths.
  return std::isfinite(millimetres) &&
         std::fabs(millimetres) * 100.0L <= static_cast<long double>(std::numeric_limits<int32_t>::max());
}

// The marks go at the start and at start plus length.
bool Placeable(const TInfoCal& article) {
  // The end is summed in long double, so adding the two floats does not round before the check.
  return OnPage(article.Start) && OnPage(article.Length) &&
         OnPage(static_cast<long double>(article.Start) + article.Length);
}

}  // namespace

TCalibrationArticles ReadCalibrationArticles(const std::filesystem::path& file) {
  TCalibrationArticles articles;
  std::error_code ec;
  // The error_code form does not throw, so a missing path or a directory gives two empty lists.
  if (!std::filesystem::is_regular_file(file, ec)) return articles;
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot open " + file.string() + ".");
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A comment needs ";" in the very first column; blank and whitespace-only lines are skipped.
    if (Trim(line).empty() || line[0] == ';') continue;
    TInfoCal article;
    // Column 0 holds the axis letter, so "X 10 200 Name|Nome" gives Start 10, Length 200 and Text
    // "Name|Nome".
    size_t pos = 1;
    if (!ReadNumber(line, pos, article.Start) || !ReadNumber(line, pos, article.Length) || !Placeable(article)) {
      throw std::runtime_error("Invalid number in " + file.string() + ", line " + std::to_string(lineNumber) + ".");
    }
    article.Text = Trim(line.substr(pos));
    const bool xAxis = AsciiUpperCase(line.substr(0, 1)) == "X";
    (xAxis ? articles.X : articles.Y).push_back(std::move(article));
  }
  return articles;
}

std::vector<std::string> SplitLanguageTexts(const std::string& text) {
  std::vector<std::string> names;
  std::string rest = Trim(text);
  // Each bar ends a name and the text after a final bar is dropped when empty, e.g. "A|B|" gives
  // "A" and "B".
  for (size_t bar = rest.find('|'); bar != std::string::npos; bar = rest.find('|')) {
    names.push_back(rest.substr(0, bar));
    rest = Trim(rest.substr(bar + 1));
  }
  if (!rest.empty()) names.push_back(rest);
  return names;
}

QString CalibrationDisplayName(const std::string& text, int32_t language) {
  const std::vector<std::string> names = SplitLanguageTexts(text);
  if (names.empty()) return QString();
  size_t index = 0;
  // E.g. three names with language 2 give index 1, language 5 gives index 0, and a single name
  // always gives index 0. The code page follows the name's own position, so a fallback name is
  // decoded as language 1.
  if (names.size() >= 2 && language >= 1 && names.size() >= static_cast<size_t>(language)) {
    index = static_cast<size_t>(language) - 1;
  }
  return ToQString(names[index], CodePageOfLanguage(static_cast<int>(index) + 1));
}
