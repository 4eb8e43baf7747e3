// The job analysis's list of paths, "cbfiles.def" in the program folder:
// plain text, one path a line, each ended by CR LF. The paths are those of
// the file system (UTF-8); a list written by hand in a Windows code page is
// read through the language's code page and written back in it.
#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <vector>

struct TPathList {
  std::vector<QString> Paths;
  // The file was read as UTF-8 and is written so again.
  bool Utf8 = false;
  // Why a file that is there could not be read (the list is empty then),
  // or 0: such a list is not written over the paths it never saw.
  int Error = 0;
};

// The lines of the file as paths, a CR at a line's end dropped: a valid
// UTF-8 file as UTF-8, any other through codePage; a missing file is an
// empty list, and so is one that cannot be read, with Error set.
TPathList ReadPathList(const std::filesystem::path& file, int codePage);
// The file's bytes for the list, in the form it was read in; a list read
// in a code page that cannot hold one of the paths is written as UTF-8, so
// that no path loses its characters.
std::string PathListBytes(const TPathList& list, int codePage);
