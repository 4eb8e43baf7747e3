#include "core/model/Commessa.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "core/model/TrPrj.h"
#include "core/settings/DamagedFile.h"
#include "platform/ini/IniFile.h"
#include "platform/paths/AtomicFile.h"
#include "platform/paths/StoredPath.h"
#include "platform/text/AsciiCase.h"

namespace {

constexpr std::string_view kDefault = "Default";
constexpr std::string_view kProjects = "Projects";
constexpr std::string_view kPrjCount = "PrjCount";
constexpr std::string_view kPrj = "Prj";

std::string PrjKey(int32_t index) { return std::string(kPrj) + std::to_string(index); }

// The number i of a key spelled "Prj<i>" as PrjKey writes it (the settings
// file finds keys ignoring case, so "PRJ3" is the same key).
std::optional<int32_t> PrjKeyIndex(std::string_view key) {
  if (key.size() <= kPrj.size() || !EqualsIgnoringAsciiCase(key.substr(0, kPrj.size()), kPrj)) return std::nullopt;
  const std::string_view digits = key.substr(kPrj.size());
  if (digits.size() > 1 && digits.front() == '0') return std::nullopt;
  int32_t index = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (error != std::errc() || end != digits.data() + digits.size() || index < 0) return std::nullopt;
  return index;
}

// A line a settings file can hold: blank, a comment, a section or a key
// with its value.
bool IsIniLine(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return true;
  const size_t last = line.find_last_not_of(" \t");
  const std::string_view text = line.substr(first, last - first + 1);
  if (text.front() == ';') return true;
  if (text.front() == '[') return text.back() == ']';
  return text.find('=') != std::string_view::npos && text.front() != '=';
}

bool IsIniText(std::string_view bytes) {
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) bytes.remove_prefix(kUtf8Mark.size());
  const auto control = [](char c) {
    return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n';
  };
  if (std::any_of(bytes.begin(), bytes.end(), control)) return false;
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!IsIniLine(line)) return false;
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return true;
}

std::string ReadWholeFile(const std::filesystem::path& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw EFOpenError("Cannot open file \"" + fileName.string() + "\"");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw EFOpenError("Cannot read file \"" + fileName.string() + "\"");
  return bytes;
}

}  // namespace

void TCommessa::LoadCheckedFromFile(const std::filesystem::path& fileName) {
  // The hidden files of saves that ended before their rename go, as a save
  // would take them; that of a save still running stays.
  RemoveStaleReplacements(fileName);
  if (!IsIniText(ReadWholeFile(fileName))) throw EDamagedFile(fileName, TFileKind::JobOrder);
  if (TIniFile(fileName).ReadInteger(kDefault, kPrjCount, -1) < 0) throw EDamagedFile(fileName, TFileKind::JobOrder);
  LoadFromFile(fileName);
}

// The whole order goes to disk in one replacement of the file, so a save cut
// short leaves the old order or the new one, never a mix of both.
void TCommessa::SaveToFile(const std::filesystem::path& fileName) const {
  RemoveStaleReplacements(fileName);
  TIniFile ini(fileName, TIniWrites::Held);
  ini.WriteString(kDefault, "Client", Client);
  ini.WriteString(kDefault, "RefClient", RefClient);
  ini.WriteString(kDefault, "Resp", Resp);
  ini.WriteString(kDefault, "Descr", Descr);
  ini.WriteString(kDefault, "DateInit", DateInit);
  ini.WriteString(kDefault, "DateEnd", DateEnd);
  ini.WriteString(kDefault, "Note1", Note1);
  ini.WriteString(kDefault, "Note2", Note2);
  ini.WriteInteger(kDefault, kPrjCount, static_cast<int32_t>(Jobs.size()));
  for (size_t i = 0; i < Jobs.size(); ++i) ini.WriteString(kProjects, PrjKey(static_cast<int32_t>(i)), Jobs[i]->FilePath);
  ini.UpdateFile();
}

void TCommessa::LoadFromFile(const std::filesystem::path& fileName) {
  FileName = fileName.string();
  const TIniFile ini(fileName);
  Client = ini.ReadString(kDefault, "Client", "");
  RefClient = ini.ReadString(kDefault, "RefClient", "");
  Resp = ini.ReadString(kDefault, "Resp", "");
  Descr = ini.ReadString(kDefault, "Descr", "");
  DateInit = ini.ReadString(kDefault, "DateInit", "");
  DateEnd = ini.ReadString(kDefault, "DateEnd", "");
  Note1 = ini.ReadString(kDefault, "Note1", "");
  Note2 = ini.ReadString(kDefault, "Note2", "");
  Jobs.clear();
  JobFiles.clear();
  // Keys past the highest "Prj" key present read as absent, so a damaged
  // count costs no more than the keys the file holds.
  int64_t present = 0;
  for (const std::string& key : ini.ReadSection(kProjects)) {
    if (const std::optional<int32_t> index = PrjKeyIndex(key)) present = std::max(present, int64_t{*index} + 1);
  }
  const int64_t count = std::min(int64_t{ini.ReadInteger(kDefault, kPrjCount, 0)}, present);
  for (int64_t i = 0; i < count; ++i) {
    std::string file = ini.ReadString(kProjects, PrjKey(static_cast<int32_t>(i)), "");
    if (file.find_first_not_of(" \t") != std::string::npos) JobFiles.push_back(std::move(file));
  }
}

std::filesystem::path TCommessa::JobFilePath(size_t index) const {
  return FreeStoredPath(std::filesystem::path(FileName).parent_path(), JobFiles.at(index));
}
