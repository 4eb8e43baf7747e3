// Writing a running copy's keys into an INI file that other running copies
// of the program write too.
#pragma once

#include <filesystem>

#include "platform/ini/IniFile.h"

// Writes into fileName the keys of wanted whose value differs from what
// before (the file as this copy read it) holds, and those the file lacks
// now. The file is read again under its folder's lock just before it is
// written, so the keys another copy wrote since, and the keys this copy did
// not change, keep what the file holds. Raises std::runtime_error when the
// write fails; nothing is written when nothing changed.
void WriteChangedKeys(const std::filesystem::path& fileName, const TIniFile& wanted, const TIniFile& before);
