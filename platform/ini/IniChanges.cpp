#include "platform/ini/IniChanges.h"

#include <string>

#include "platform/paths/FolderLock.h"

namespace {

bool Changed(const TIniFile& before, const std::string& section, const std::string& key, const std::string& value) {
  return !before.ValueExists(section, key) || before.ReadString(section, key, "") != value;
}

}  // namespace

void WriteChangedKeys(const std::filesystem::path& fileName, const TIniFile& wanted, const TIniFile& before) {
  const TFolderLock lock(fileName.parent_path());
  TIniFile now(fileName, TIniWrites::Held);
  bool written = false;
  for (const std::string& section : wanted.ReadSections()) {
    for (const auto& [key, value] : wanted.ReadSectionValues(section)) {
      if (!Changed(before, section, key, value) && now.ValueExists(section, key)) continue;
      now.WriteString(section, key, value);
      written = true;
    }
  }
  if (written) now.UpdateFile();
}
