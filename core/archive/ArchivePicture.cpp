#include "core/archive/ArchivePicture.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "platform/paths/StoredPath.h"

namespace {

const char kPictureFolder[] = "imgs\\";
const char kMissingPicture[] = "imgs\\sys\\noimgvarnhel.jpg";
const char kNoArticlePicture[] = "imgs\\sys\\noimg.jpg";

std::filesystem::path InProgramFolder(const std::filesystem::path& programFolder, const char* stored) {
  // The fixed names hold no "..", so they always map.
  return *ConfinedStoredPath(programFolder, stored);
}

}  // namespace

std::filesystem::path ArchivePictureFile(const std::filesystem::path& programFolder, const std::string& pictureName) {
  std::string name = pictureName;
  name.erase(std::remove(name.begin(), name.end(), '/'), name.end());
  if (!name.empty()) {
    // Every component is matched inside the program folder, and the stored
    // form starts with "imgs\": a ".." is refused, so the file stays in "imgs".
    std::optional<std::filesystem::path> file = ConfinedStoredPath(programFolder, kPictureFolder + name + ".jpg");
    std::error_code ec;
    if (file && std::filesystem::is_regular_file(*file, ec)) return *file;
  }
  return InProgramFolder(programFolder, kMissingPicture);
}

std::filesystem::path NoPictureFile(const std::filesystem::path& programFolder) {
  return InProgramFolder(programFolder, kNoArticlePicture);
}
