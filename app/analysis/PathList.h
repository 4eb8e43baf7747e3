// The job analysis's list of paths, "cbfiles.def" in the program folder:
// plain text, one path a line, each ended by CR LF.
#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <vector>

// The lines of the file as paths (UTF-8), a CR at a line's end dropped; a
// missing file is an empty list.
std::vector<QString> ReadPathList(const std::filesystem::path& file);
// The file's bytes for paths.
std::string PathListBytes(const std::vector<QString>& paths);
