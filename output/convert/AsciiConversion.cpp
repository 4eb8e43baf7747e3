/*
 * Converts fixed-column text into the generator's fixed-width lines. ConvertText splits the input
 * into lines, skips a header line if the preset asks, and cuts each remaining line with
 * CutFixedColumns into a TRecToConv. TRecColl collects the records in reading order and turns
 * sorting on only once all of them are in. Each record is then written by FormatConvLine with CR
 * LF after it. ConvertTextFile wraps this with a whole-file read and an atomic write.
 */
#include "output/convert/AsciiConversion.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/paths/AtomicFile.h"

namespace {

constexpr size_t kGroupWidth = 11;
constexpr size_t kHeadWidth = 12;
constexpr size_t kRepeatWidth = 4;

// Every byte up to blank counts, so tabs and other control characters are trimmed as well; bytes
// above 127 are kept.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string Trimmed(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlankOrControl(text[begin])) ++begin;
  while (end > begin && IsBlankOrControl(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Characters from..to (from 1, both included) of line, as many as it has.
// A from position below 1 counts as 1, so no position reaches before the
// line.
std::string Cut(std::string_view line, const TConvColumn& column) {
  if (!column.On) return {};
  const int64_t from = std::max<int64_t>(column.From, 1);
  // Example: From 3, To 5 on "abcdefg" gives start 2 and count 3, so "cde" before trimming. A To
  // past the line's end is clamped by substr, and To below From gives empty.
  if (column.To < from || from > static_cast<int64_t>(line.size())) return {};
  const size_t start = static_cast<size_t>(from - 1);
  const size_t count = static_cast<size_t>(column.To - from + 1);
  return Trimmed(line.substr(start, count));
}

std::vector<std::string_view> SplitLines(std::string_view input) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < input.size()) {
    size_t end = input.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = input.size();
    lines.push_back(input.substr(start, end - start));
    start = end;
    // CR LF counts as one line end; an input ending in a line end yields no empty last line.
    // "a\r\n\nb" gives "a", "", "b".
    if (start < input.size() && input[start] == '\r') ++start;
    if (start < input.size() && input[start] == '\n') ++start;
  }
  return lines;
}

std::string ReadWholeFile(const std::filesystem::path& file) {
  // Read in binary so the CR bytes reach SplitLines unchanged.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw std::runtime_error("Cannot open file \"" + file.string() + "\": " +
                             std::generic_category().message(errno));
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) throw std::runtime_error("Cannot read file \"" + file.string() + "\"");
  return bytes.str();
}

}  // namespace

TRecColl::TRecColl() : TSortedCollection(kCapacity) {
  // Equal marker texts are all kept, and lines stay in reading order until ConvertText sets
  // sorting.
  SetDuplicates(true);
  SetSorted(false);
}

int TRecColl::Compare(const void* key1, const void* key2) const {
  const auto* a = static_cast<const TRecToConv*>(key1);
  const auto* b = static_cast<const TRecToConv*>(key2);
  // A null item sorts before any real item, and two null items are equal.
  if (a == nullptr || b == nullptr) return (a == nullptr ? 0 : 1) - (b == nullptr ? 0 : 1);
  const size_t common = std::min(a->Text.size(), b->Text.size());
  for (size_t i = 0; i < common; ++i) {
    const auto ca = static_cast<unsigned char>(UpperAscii(a->Text[i]));
    const auto cb = static_cast<unsigned char>(UpperAscii(b->Text[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // When one text is a prefix of the other, the shorter one sorts first: "AB" before "ABC".
  if (a->Text.size() == b->Text.size()) return 0;
  return a->Text.size() < b->Text.size() ? -1 : 1;
}

std::unique_ptr<TRecToConv> CutFixedColumns(std::string_view line, const TConvInfo& preset) {
  // Only a truly empty line is dropped here; a line of blanks yields a record whose texts are all
  // empty.
  if (line.empty()) return nullptr;
  auto record = std::make_unique<TRecToConv>();
  record->Text = Cut(line, preset.Text);
  record->Head1 = Cut(line, preset.Head1);
  record->Head2 = Cut(line, preset.Head2);
  record->Group = Cut(line, preset.Group);
  // The group is upper-cased after trimming, a-z only.
  std::transform(record->Group.begin(), record->Group.end(), record->Group.begin(), UpperAscii);
  record->Repeat = Cut(line, preset.Repeat);
  // The test runs on the trimmed text, so a marker column of blanks counts as empty.
  if (preset.DropEmpty && record->Text.empty()) return nullptr;
  return record;
}

std::string PadToWidth(std::string_view text, size_t width) {
  std::string padded(text.substr(0, width));
  padded.resize(width, ' ');
  return padded;
}

std::string FormatConvLine(const TRecToConv& line) {
  // 42 characters of padded fields come before the marker text; a field longer than its width is
  // cut, while the marker text is never cut or padded.
  return PadToWidth(line.Group, kGroupWidth) + PadToWidth(line.Head1, kHeadWidth) +
         PadToWidth(line.Head2, kHeadWidth) + "   " + PadToWidth(line.Repeat, kRepeatWidth) + line.Text;
}

std::string ConvertText(std::string_view input, const TConvInfo& preset) {
  TRecColl lines;
  const std::vector<std::string_view> inputLines = SplitLines(input);
  // The header is the first split line, even when that line is empty.
  for (size_t i = preset.HeaderLine ? 1 : 0; i < inputLines.size(); ++i) {
    std::unique_ptr<TRecToConv> record = CutFixedColumns(inputLines[i], preset);
    if (record) lines.Insert(std::move(record));
  }
  lines.SetSorted(preset.Sort);
  std::string output;
  for (int32_t i = 0; i < lines.Count(); ++i) output += FormatConvLine(*lines.Line(i)) + "\r\n";
  return output;
}

void ConvertTextFile(const std::filesystem::path& input, const std::filesystem::path& output, const TConvInfo& preset) {
  WriteFileAtomically(output, ConvertText(ReadWholeFile(input), preset));
}
