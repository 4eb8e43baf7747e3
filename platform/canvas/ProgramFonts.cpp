/*
 * Adds the program's font files from its folder to the font system and removes them again, both
 * walking one fixed list of names.
 */
#include "platform/canvas/ProgramFonts.h"

#include "platform/canvas/FontFiles.h"

const std::vector<std::string>& ProgramFontFileNames() {
  static const std::vector<std::string> names = {"trvldn.ttf", "SymbolsElec.TTF", "trvldn0.ttf", "trvldnr.ttf"};
  return names;
}

int AddProgramFontFiles(const std::filesystem::path& programFolder) {
  int added = 0;
  for (const auto& name : ProgramFontFileNames()) {
    std::error_code error;
    std::filesystem::path file = programFolder / name;
    // The error_code form makes an unreadable path count as missing instead of throwing.
    if (std::filesystem::is_regular_file(file, error) && AddFontFile(file)) ++added;
  }
  return added;
}

void RemoveProgramFontFiles(const std::filesystem::path& programFolder) {
  for (const auto& name : ProgramFontFileNames()) RemoveFontFile(programFolder / name);
}
