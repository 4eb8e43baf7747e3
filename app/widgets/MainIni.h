// The main window's keys in the program's INI file (section "Properties"),
// the window placement and the recent-files list kept in the same file, and
// the command-line rule for a semicolon-separated job file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini/IniFile.h"

constexpr char kPropertiesSection[] = "Properties";

// The program's file name with ".ini", beside the program.
std::filesystem::path ProgramIniName();

// Docking of the tool windows: where they dock at start, on which side, and
// whether they were docked at least once since start-up.
struct TDockState {
  bool PropDocked = true;
  bool PropLeftDocked = false;
  bool PropDockKnown = false;
  bool TreeDocked = true;
  bool TreeLeftDocked = false;
  bool TreeDockKnown = false;
  bool GenDocked = true;
  bool GenTopDocked = false;
  bool GenDockKnown = false;
};

// "LanguageID"; -1 when absent (first start).
int32_t ReadLanguageKey(const TIniFile& ini);

// The six docking keys; a flag is set only by the value 1. The known flags
// are cleared.
TDockState ReadDockingKeys(const TIniFile& ini);

// "PathPrj", "UseNewGen" and "AutoOpenNewTabGen" into the program-wide
// settings.
void ReadProgramSwitches(const TIniFile& ini);

// The close-time keys in their order: "LanguageID"; the properties window's
// pair when its docking is known; the two switches; the generator window's
// pair when known; "PathPrj". The article tree's keys are never written.
void WriteCloseKeys(TIniFile& ini, int32_t language, const TDockState& dock, bool propFloating, bool genFloating);

// Of the first five arguments, the last one whose upper-case form contains
// ".CSV", as given; empty when none.
std::string CsvFileFromArguments(const std::vector<std::string>& arguments);

// The recent-files list: newest first, each file once, at most
// kRecentFilesMax entries, kept in section "RecentFiles".
constexpr int kRecentFilesMax = 10;
std::vector<std::string> ReadRecentFiles(const TIniFile& ini);
void AddRecentFile(TIniFile& ini, const std::string& fileName);
// AddRecentFile into the INI file iniName, read again under its folder's
// lock and replaced once: the keys other running copies wrote stay. Raises
// std::runtime_error when the write fails.
void AddRecentFileToIni(const std::filesystem::path& iniName, const std::string& fileName);
// The same list under keys keyPrefix + 1 ... in another section.
std::vector<std::string> ReadRecentFiles(const TIniFile& ini, std::string_view section, std::string_view keyPrefix);
void AddRecentFile(TIniFile& ini, const std::string& fileName, std::string_view section, std::string_view keyPrefix);

// Window placement of a window, section "MainWindow" for the main window.
constexpr char kMainWindowSection[] = "MainWindow";
// The properties window's position.
constexpr char kPropsPlacementSection[] = "WinProps";
struct TWindowPlacement {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  bool Maximized = false;
  bool Known = false;
};
TWindowPlacement ReadWindowPlacement(const TIniFile& ini, const char* section = kMainWindowSection);
void WriteWindowPlacement(TIniFile& ini, const TWindowPlacement& placement, const char* section = kMainWindowSection);
// The position alone ("Left", "Top"), for the tool windows.
void WriteWindowPosition(TIniFile& ini, int32_t left, int32_t top, const char* section);
void WriteWindowPosition(TIniFile& ini, const TWindowPlacement& placement, const char* section);
