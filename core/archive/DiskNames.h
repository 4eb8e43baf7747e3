// Names that travel from the model to the file system: the model keeps
// 8-bit texts in the current language's code page, the file system names
// files in UTF-8. Names found on disk are shown as the file system has
// them.
#pragma once

#include <string>
#include <string_view>

// A name of the model (current language's code page) as the file system
// spells it.
std::string NameToDisk(std::string_view name);
