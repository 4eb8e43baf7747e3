/*
 * Reads and writes the program's ini keys: the properties section holds the language, docking
 * flags, switches and jobs folder; a separate section holds the recent files as File1, File2 and
 * so on; window placements go to a section given by the caller. Flags are stored as 1 or 0 and
 * only 1 reads as set. A CSV file name is also picked from the command line.
 */
#include "app/lib/MainIni.h"

#include "app/lib/ProgramFiles.h"
#include "core/settings/GlobalSettings.h"
#include "platform/text/AsciiCase.h"

namespace {

constexpr char kRecentSection[] = "RecentFiles";
constexpr size_t kCommandLineSlots = 5;

// Any stored value other than 1, such as 2 or -1, reads as false; def is used when the key is
// missing, so a def of 1 means set by default.
bool IsOne(const TIniFile& ini, const char* key, int32_t def) { return ini.ReadInteger(kPropertiesSection, key, def) == 1; }

void WriteFlag(TIniFile& ini, const char* key, bool value) { ini.WriteInteger(kPropertiesSection, key, value ? 1 : 0); }

// Keys count from 1: index 0 is File1.
std::string RecentKey(size_t index) { return "File" + std::to_string(index + 1); }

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
  // The dock keys are written only when the state marks them known; otherwise the values already
  // in the file stay.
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
  // Only the first five arguments are looked at, and the last one with .CSV anywhere in it, in any
  // case, wins: {a.csv, b.CSV} gives b.CSV.
  for (size_t i = 0; i < arguments.size() && i < kCommandLineSlots; ++i) {
    const std::string& argument = arguments[i];
    if (!argument.empty() && AsciiUpperCase(argument).find(".CSV") != std::string::npos) csv = argument;
  }
  return csv;
}

std::vector<std::string> ReadRecentFiles(const TIniFile& ini) {
  std::vector<std::string> files;
  // Empty or missing slots are skipped, so the list has no gaps even if the file has.
  for (size_t i = 0; i < kRecentFilesMax; ++i) {
    std::string file = ini.ReadString(kRecentSection, RecentKey(i), "");
    if (!file.empty()) files.push_back(std::move(file));
  }
  return files;
}

void AddRecentFile(TIniFile& ini, const std::string& fileName) {
  std::vector<std::string> files{fileName};
  // The new name goes first, its earlier copy is dropped and the list is cut at kRecentFilesMax;
  // with a maximum of 4 and stored {A, B, C, D}, adding C gives {C, A, B, D}.
  for (std::string& file : ReadRecentFiles(ini)) {
    if (file != fileName && files.size() < kRecentFilesMax) files.push_back(std::move(file));
  }
  // Erasing first keeps slots past the new length from holding old names.
  ini.EraseSection(kRecentSection);
  for (size_t i = 0; i < files.size(); ++i) ini.WriteString(kRecentSection, RecentKey(i), files[i]);
}

TWindowPlacement ReadWindowPlacement(const TIniFile& ini, const char* section) {
  TWindowPlacement p;
  // Known needs both Width and Height; any missing key reads as 0.
  p.Known = ini.ValueExists(section, "Width") && ini.ValueExists(section, "Height");
  p.Left = ini.ReadInteger(section, "Left", 0);
  p.Top = ini.ReadInteger(section, "Top", 0);
  p.Width = ini.ReadInteger(section, "Width", 0);
  p.Height = ini.ReadInteger(section, "Height", 0);
  p.Maximized = ini.ReadInteger(section, "Maximized", 0) == 1;
  return p;
}

void WriteWindowPlacement(TIniFile& ini, const TWindowPlacement& p, const char* section) {
  ini.WriteInteger(section, "Left", p.Left);
  ini.WriteInteger(section, "Top", p.Top);
  ini.WriteInteger(section, "Width", p.Width);
  ini.WriteInteger(section, "Height", p.Height);
  ini.WriteInteger(section, "Maximized", p.Maximized ? 1 : 0);
}
