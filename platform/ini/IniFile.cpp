/*
 * Reads a profile-format file into lines kept as they stand, so that writing it back changes only
 * the lines a write touched. Parse sorts lines into a preamble and sections and marks key lines
 * with their trimmed key and value. Lookups go through FindSection and FindKey, which take the
 * first case-insensitive match. Every change ends in WriteThrough, which writes the whole
 * Serialize output at once for immediate writes; held writes reach disk only through UpdateFile.
 */
#include "platform/ini/IniFile.h"

#include <charconv>

#include "platform/paths/AtomicFile.h"
#include "platform/paths/FileContent.h"
#include "platform/text/AsciiCase.h"

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string_view Unquote(std::string_view value) {
  // Only one pair is removed, and only when both ends use the same quote character, so 'a" stays
  // as it is.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

bool ParseInteger(std::string_view text, int32_t& result) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  // Hexadecimal is accepted with either prefix, and with a sign before it, as in "-$10".
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  // A sign after the prefix, as in "$-5", is refused.
  if (text.empty() || text.front() == '-' || text.front() == '+') return false;
  uint64_t magnitude = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  // Trailing text such as "12abc" fails; the value must be the whole string.
  if (ec != std::errc() || ptr != text.data() + text.size()) return false;
  // Hexadecimal may give all 32 bits (as "$FFFFFFFF" = -1); decimal must fit.
  const uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  if (magnitude > limit) return false;
  const auto bits = static_cast<uint32_t>(magnitude);
  // Negation runs in unsigned 32-bit arithmetic. "-2147483648" has magnitude 0x80000000, which
  // becomes the smallest int32_t.
  result = static_cast<int32_t>(negative ? 0u - bits : bits);
  return true;
}

// A line break inside a written name or value would start a line of its own
// (another key or section) when the file is read again; it becomes a blank.
std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return line;
}

// Reading trims blanks and removes one pair of enclosing quotes; a value that
// would not read back as it stands (blanks at an end, its own enclosing
// quotes) is written in quotes, so that it does.
std::string StoredValue(const std::string& value) {
  // Example: a value with a leading blank is written inside double quotes. A value that already
  // has enclosing quotes is given a second pair, and reading strips one pair, which gives the
  // quoted value back.
  return Unquote(Trim(value)) == value ? value : "\"" + value + "\"";
}

}  // namespace

TIniFile::TIniFile(std::filesystem::path fileName, TIniWrites writes)
    : fileName_(std::move(fileName)), writes_(writes) {
  // No file is read, and holding writes keeps UpdateFile from ever running with an empty path.
  if (fileName_.empty()) {
    writes_ = TIniWrites::Held;
    return;
  }
  const TFileContent content = ReadFileContent(fileName_);
  readError_ = content.Error;
  // Whatever bytes came back are still parsed; readError_ then blocks UpdateFile.
  Parse(content.Bytes);
}

void TIniFile::Parse(std::string_view content) {
  // Lines before the first header belong to the preamble and are written back unchanged.
  std::vector<Line>* target = &preamble_;
  while (!content.empty()) {
    const size_t end = content.find('\n');
    std::string_view raw = content.substr(0, end);
    // The last line may lack a line feed. A trailing line feed adds no empty line.
    content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const std::string_view text = Trim(raw);
    if (!text.empty() && text.front() == '[') {
      const size_t close = text.find(']');
      // The name runs to the first ']', or to the end of the line when there is none, so "[ Main ]
      // x" names Main.
      const std::string_view name = Trim(text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
      // The raw header is kept, so a rewrite keeps its spelling and anything after ']'.
      sections_.push_back({std::string(name), std::string(raw), {}});
      target = &sections_.back().lines;
      continue;
    }
    Line line{std::string(raw)};
    const size_t eq = text.find('=');
    // Lines beginning with ';', and lines with no key before '=', stay plain lines and are written
    // back as they are.
    if (!text.empty() && text.front() != ';' && eq != std::string_view::npos && eq > 0) {
      line.isKey = true;
      line.key = std::string(Trim(text.substr(0, eq)));
      line.value = std::string(Unquote(Trim(text.substr(eq + 1))));
    }
    target->push_back(std::move(line));
  }
}

std::string TIniFile::Serialize() const {
  std::string out;
  // Every line is written with CR LF, whatever its line end was on reading.
  for (const Line& line : preamble_) out += line.raw + "\r\n";
  for (const Section& section : sections_) {
    out += section.header + "\r\n";
    for (const Line& line : section.lines) out += line.raw + "\r\n";
  }
  return out;
}

const TIniFile::Section* TIniFile::FindSection(std::string_view name) const {
  for (const Section& section : sections_) {
    if (EqualsIgnoringAsciiCase(section.name, name)) return &section;
  }
  return nullptr;
}

TIniFile::Section* TIniFile::FindSection(std::string_view name) {
  // The non-const lookup reuses the const one. This object is not const here, so removing const
  // from the result is allowed.
  return const_cast<Section*>(static_cast<const TIniFile*>(this)->FindSection(name));
}

const TIniFile::Line* TIniFile::FindKey(const Section& section, std::string_view key) {
  for (const Line& line : section.lines) {
    if (line.isKey && EqualsIgnoringAsciiCase(line.key, key)) return &line;
  }
  return nullptr;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  const Section* s = FindSection(section);
  const Line* line = s != nullptr ? FindKey(*s, key) : nullptr;
  // A key that is present with an empty value gives an empty string, not def.
  return std::string(line != nullptr ? std::string_view(line->value) : def);
}

int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key, int32_t def) const {
  int32_t value = 0;
  // A missing key reads as empty text, which fails to parse and so gives def.
  return ParseInteger(ReadString(section, key, ""), value) ? value : def;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view sectionName, std::string_view keyName, std::string_view valueText) {
  const std::string section = OneLine(sectionName);
  const std::string key = OneLine(keyName);
  const std::string value = StoredValue(OneLine(valueText));
  Section* s = FindSection(section);
  if (s == nullptr) {
    // A new section goes after all others, with its header spelled as given.
    sections_.push_back({section, "[" + section + "]", {}});
    s = &sections_.back();
  }
  Line* line = const_cast<Line*>(FindKey(*s, key));
  if (line != nullptr) {
    // The line is rebuilt with the key as spelled in the file; blanks around '=' and the rest of
    // the old line are dropped.
    line->raw = line->key + "=" + value;
    // Removing StoredValue's quotes again leaves the caller's text, with its line breaks turned
    // into blanks.
    line->value = std::string(Unquote(Trim(value)));
  } else {
    // After the section's last key, so that blank lines before the next
    // section stay where they are.
    size_t at = 0;
    for (size_t i = 0; i < s->lines.size(); ++i) {
      // With no key in the section, at stays 0 and the key goes first, before any comment lines.
      if (s->lines[i].isKey) at = i + 1;
    }
    Line added{key + "=" + value, true, key, std::string(Unquote(Trim(value)))};
    s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(added));
  }
  WriteThrough();
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

bool TIniFile::SectionExists(std::string_view section) const { return FindSection(section) != nullptr; }

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  return s != nullptr && FindKey(*s, key) != nullptr;
}

std::vector<std::string> TIniFile::ReadSections() const {
  std::vector<std::string> names;
  for (const Section& section : sections_) {
    // Only the first section of each name (ignoring case) is listed, since reads see only that
    // one.
    if (FindSection(section.name) == &section) names.push_back(section.name);
  }
  return names;
}

std::vector<std::string> TIniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : ReadSectionValues(section)) keys.push_back(key);
  return keys;
}

std::vector<std::pair<std::string, std::string>> TIniFile::ReadSectionValues(std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> values;
  const Section* s = FindSection(section);
  if (s == nullptr) return values;
  for (const Line& line : s->lines) {
    // A later duplicate of a key is skipped, matching what ReadString finds.
    if (line.isKey && FindKey(*s, line.key) == &line) values.emplace_back(line.key, line.value);
  }
  return values;
}

void TIniFile::EraseSection(std::string_view section) {
  const size_t erased =
      std::erase_if(sections_, [&](const Section& s) { return EqualsIgnoringAsciiCase(s.name, section); });
  // Nothing is written when no section matched.
  if (erased > 0) WriteThrough();
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key) {
  Section* s = FindSection(section);
  if (s == nullptr) return;
  const Line* line = FindKey(*s, key);
  if (line == nullptr) return;
  // Only the first matching line is removed. A later line with the same key, if any, is found from
  // then on.
  s->lines.erase(s->lines.begin() + (line - s->lines.data()));
  WriteThrough();
}

// A file that is there but could not be read would lose every key this
// content never saw: it is not written over.
void TIniFile::UpdateFile() {
  if (readError_ != 0) ThrowReadError(fileName_, readError_);
  WriteFileAtomically(fileName_, Serialize());
}

void TIniFile::WriteThrough() {
  // With held writes, the change stays in memory until UpdateFile.
  if (writes_ == TIniWrites::Immediate) UpdateFile();
}
