// Writing a running copy's keys into an INI file that other running copies
// of the program write too.
#pragma once

#include <filesystem>
#include <functional>

#include "platform/ini/IniFile.h"

// Puts keys with their values into an INI content.
using TPutIniKeys = std::function<void(TIniFile&)>;

// Writes into fileName the keys of wanted whose value differs from what
// before (the file as this copy read it) holds, and those the file lacks
// now. The file is read again under its folder's lock just before it is
// written, so the keys another copy wrote since, and the keys this copy did
// not change, keep what the file holds. merge, when given, then changes the
// file as read again (a list this copy adds entries to), under the same
// lock (the folder of the file a link points to). Raises std::runtime_error
// when the write fails, or when the file is there but cannot be read;
// nothing is written then, nor when nothing changed and there is nothing to
// merge.
void WriteChangedKeys(const std::filesystem::path& fileName, const TIniFile& wanted, const TIniFile& before,
                      const TPutIniKeys& merge = {});

// The keys one writer of the program (a window's settings, its position)
// keeps in an INI file. The writer tells once what it read, by putting its
// keys from the values just read; each write then puts in only the keys
// whose values changed since it read or last wrote them.
class TIniChanges {
 public:
  explicit TIniChanges(std::filesystem::path fileName);

  // Remembers the keys as put puts them from the values just read.
  void RememberAsRead(const TPutIniKeys& put);
  // Writes through WriteChangedKeys the keys as put puts them now; they are
  // remembered as written once the write succeeded.
  void Write(const TPutIniKeys& put, const TPutIniKeys& merge = {});

 private:
  std::filesystem::path fileName_;
  TIniFile asRead_{std::filesystem::path()};
};
