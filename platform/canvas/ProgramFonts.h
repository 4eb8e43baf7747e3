// The font files the program brings in its folder: added for the run of the
// program, so that its own faces can be made, and removed at its end.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The file names, in the order they are added.
const std::vector<std::string>& ProgramFontFileNames();
// Adds each file of the program folder that exists; a missing file is
// skipped without a message. Returns the number of files added.
int AddProgramFontFiles(const std::filesystem::path& programFolder);
void RemoveProgramFontFiles(const std::filesystem::path& programFolder);
