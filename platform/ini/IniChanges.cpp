/*
 * Merges this running copy's settings into a shared INI file without overwriting keys it did not
 * change. TIniChanges keeps in asRead_ the keys as last read or written. Write builds the wanted
 * keys with the same put function and passes both to WriteChangedKeys, which reads the file again
 * under a folder lock and writes only the differences.
 */
#include "platform/ini/IniChanges.h"

#include <string>
#include <utility>

#include "platform/paths/AtomicFile.h"
#include "platform/paths/FolderLock.h"

namespace {

bool Changed(const TIniFile& before, const std::string& section, const std::string& key, const std::string& value) {
  return !before.ValueExists(section, key) || before.ReadString(section, key, "") != value;
}

// The keys put puts, in a content that lives in memory only.
TIniFile PutKeys(const TPutIniKeys& put) {
  TIniFile keys{std::filesystem::path()};
  put(keys);
  return keys;
}

}  // namespace

void WriteChangedKeys(const std::filesystem::path& fileName, const TIniFile& wanted, const TIniFile& before,
                      const TPutIniKeys& merge) {
  const TFolderLock lock(ReplacedFile(fileName).parent_path());
  // Held writes keep every change in memory until the single UpdateFile below.
  TIniFile now(fileName, TIniWrites::Held);
  bool written = false;
  for (const std::string& section : wanted.ReadSections()) {
    for (const auto& [key, value] : wanted.ReadSectionValues(section)) {
      // Example: this copy read Width=800 and still wants 800, but another copy has since written
      // 1024. The key is skipped and 1024 stays. Wanting 900, or the file no longer having Width,
      // writes it.
      if (!Changed(before, section, key, value) && now.ValueExists(section, key)) continue;
      now.WriteString(section, key, value);
      written = true;
    }
  }
  if (merge) {
    merge(now);
    // merge counts as a change even when it alters nothing.
    written = true;
  }
  if (written) now.UpdateFile();
}

TIniChanges::TIniChanges(std::filesystem::path fileName) : fileName_(std::move(fileName)) {}

void TIniChanges::RememberAsRead(const TPutIniKeys& put) { asRead_ = PutKeys(put); }

void TIniChanges::Write(const TPutIniKeys& put, const TPutIniKeys& merge) {
  TIniFile wanted = PutKeys(put);
  WriteChangedKeys(fileName_, wanted, asRead_, merge);
  // Reached only when the write did not throw, so after a failure the next Write compares against
  // the old state and tries again in full.
  asRead_ = std::move(wanted);
}
