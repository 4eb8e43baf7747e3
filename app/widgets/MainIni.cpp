/*
 * Reads and writes the main window's INI keys, the recent-files list under numbered keys, and
 * window placement. Flags are stored as integers, and only 1 reads as true. The recent-file
 * functions take a section and key prefix, so the same list logic serves other sections.
 * AddRecentFileToIni hands the list edit as a callback to WriteChangedKeys rather than writing a
 * whole INI object.
 */
#include "app/widgets/MainIni.h"

#include "app/widgets/ProgramFiles.h"
#include "core/settings/GlobalSettings.h"
#include "platform/ini/IniChanges.h"
#include "platform/text/AsciiCase.h"

namespace {

constexpr char kRecentSection[] = "RecentFiles";
// Only the first five command-line arguments are searched for a job file.
constexpr size_t kCommandLineSlots = 5;

// Any stored value but 1 reads false, including 0, 2 or -1; the default counts only when the key
// is absent.
bool IsOne(const TIniFile& ini, const char* key, int32_t def) { return ini.ReadInteger(kPropertiesSection, key, def) == 1; }

void WriteFlag(TIniFile& ini, const char* key, bool value) { ini.WriteInteger(kPropertiesSection, key, value ? 1 : 0); }

// Keys are 1-based: index 0 with prefix "File" gives "File1".
std::string RecentKey(std::string_view prefix, size_t index) { return std::string(prefix) + std::to_string(index + 1); }

}  // namespace

std::filesystem::path ProgramIniName() { return ProgramFileWithExtension(".ini"); }

int32_t ReadLanguageKey(const TIniFile& ini) { return ini.ReadInteger(kPropertiesSection, "LanguageID", -1); }

TDockState ReadDockingKeys(const TIniFile& ini) {
  TDockState dock;
  dock.PropDocked = IsOne(ini, "FormPropDocked", 1);
  dock.PropLeftDocked = IsOne(ini, "FormPropLeftDocked", 0);
  dock.TreeDocked = IsOne(ini, "FormTreeDocked", 1);
  dock.TreeLeftDocked = IsOne(ini, "FormTreeLeftDocked", 0);
  dock.GenDocked = IsOne(ini, "FormGenDocked", 1);
  dock.GenTopDocked = IsOne(ini, "FormGenTopDocked", 0);
  return dock;
}

void ReadProgramSwitches(const TIniFile& ini) {
  JobsFolderSetting = ini.ReadString(kPropertiesSection, "PathPrj", kDefaultJobsFolder);
  UseNewGen = IsOne(ini, "UseNewGen", 1) ? 1 : 0;
  AutoOpenNewTabGen = IsOne(ini, "AutoOpenNewTabGen", 0) ? 1 : 0;
}

void WriteCloseKeys(TIniFile& ini, int32_t language, const TDockState& dock, bool propFloating, bool genFloating) {
  ini.WriteInteger(kPropertiesSection, "LanguageID", language);
  // Each window's pair is written only when its docking is known; otherwise the keys already in
  // the file stay as they were.
  if (dock.PropDockKnown) {
    WriteFlag(ini, "FormPropDocked", !propFloating);
    WriteFlag(ini, "FormPropLeftDocked", dock.PropLeftDocked);
  }
  WriteFlag(ini, "UseNewGen", UseNewGen != 0);
  WriteFlag(ini, "AutoOpenNewTabGen", AutoOpenNewTabGen != 0);
  if (dock.GenDockKnown) {
    WriteFlag(ini, "FormGenDocked", !genFloating);
    WriteFlag(ini, "FormGenTopDocked", dock.GenTopDocked);
  }
  ini.WriteString(kPropertiesSection, "PathPrj", JobsFolderSetting);
}

std::string CsvFileFromArguments(const std::vector<std::string>& arguments) {
  std::string csv;
  for (size_t i = 0; i < arguments.size() && i < kCommandLineSlots; ++i) {
    const std::string& argument = arguments[i];
    // The match may lie anywhere in the argument, and a later match replaces an earlier one. For
    // example, {"a.csv", "b.CSV"} gives "b.CSV".
    if (!argument.empty() && AsciiUpperCase(argument).find(".CSV") != std::string::npos) csv = argument;
  }
  return csv;
}

std::vector<std::string> ReadRecentFiles(const TIniFile& ini) { return ReadRecentFiles(ini, kRecentSection, "File"); }

void AddRecentFile(TIniFile& ini, const std::string& fileName) { AddRecentFile(ini, fileName, kRecentSection, "File"); }

void AddRecentFileToIni(const std::filesystem::path& iniName, const std::string& fileName) {
  const TIniFile none{std::filesystem::path()};
  WriteChangedKeys(iniName, none, none, [&fileName](TIniFile& ini) { AddRecentFile(ini, fileName); });
}

std::vector<std::string> ReadRecentFiles(const TIniFile& ini, std::string_view section, std::string_view keyPrefix) {
  std::vector<std::string> files;
  for (size_t i = 0; i < kRecentFilesMax; ++i) {
    std::string file = ini.ReadString(section, RecentKey(keyPrefix, i), "");
    // Empty keys are skipped, so gaps close up: File1 and File3 with no File2 read as two entries.
    if (!file.empty()) files.push_back(std::move(file));
  }
  return files;
}

// Only the list's own keys are rewritten; the section may hold others.
void AddRecentFile(TIniFile& ini, const std::string& fileName, std::string_view section,
                   std::string_view keyPrefix) {
  // The new file goes first, followed by the old entries in order, without the same name and cut
  // at kRecentFilesMax. For example, [B, A, C] plus A gives [A, B, C].
  std::vector<std::string> files{fileName};
  for (std::string& file : ReadRecentFiles(ini, section, keyPrefix)) {
    if (file != fileName && files.size() < kRecentFilesMax) files.push_back(std::move(file));
  }
  // Every slot is deleted before writing, so a shorter list leaves no old keys after its end.
  for (size_t i = 0; i < kRecentFilesMax; ++i) ini.DeleteKey(section, RecentKey(keyPrefix, i));
  for (size_t i = 0; i < files.size(); ++i) ini.WriteString(section, RecentKey(keyPrefix, i), files[i]);
}

TWindowPlacement ReadWindowPlacement(const TIniFile& ini, const char* section) {
  TWindowPlacement p;
  // Placement is known only when both width and height are stored; a missing left or top reads as
  // 0.
  p.Known = ini.ValueExists(section, "Width") && ini.ValueExists(section, "Height");
  p.Left = ini.ReadInteger(section, "Left", 0);
  p.Top = ini.ReadInteger(section, "Top", 0);
  p.Width = ini.ReadInteger(section, "Width", 0);
  p.Height = ini.ReadInteger(section, "Height", 0);
  // Only the value 1 means maximized.
  p.Maximized = ini.ReadInteger(section, "Maximized", 0) == 1;
  return p;
}

void WriteWindowPlacement(TIniFile& ini, const TWindowPlacement& p, const char* section) {
  WriteWindowPosition(ini, p.Left, p.Top, section);
  ini.WriteInteger(section, "Width", p.Width);
  ini.WriteInteger(section, "Height", p.Height);
  ini.WriteInteger(section, "Maximized", p.Maximized ? 1 : 0);
}

void WriteWindowPosition(TIniFile& ini, int32_t left, int32_t top, const char* section) {
  ini.WriteInteger(section, "Left", left);
  ini.WriteInteger(section, "Top", top);
}

void WriteWindowPosition(TIniFile& ini, const TWindowPlacement& p, const char* section) {
  WriteWindowPosition(ini, p.Left, p.Top, section);
}
