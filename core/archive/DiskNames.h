// Names that travel between the model and the file system: the model keeps
// 8-bit texts in the current language's code page, the file system names
// files in UTF-8.
#pragma once

#include <string>
#include <string_view>

// A file or folder name as found on disk, in the current language's code
// page (characters it cannot hold become "?").
std::string NameFromDisk(std::string_view utf8Name);
// A name of the model (current language's code page) as the file system
// spells it.
std::string NameToDisk(std::string_view name);
