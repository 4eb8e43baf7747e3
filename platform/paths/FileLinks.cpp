#include "platform/paths/FileLinks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace {

// Links followed in turn before a save gives up, as the system does.
constexpr int kMostLinks = 40;

// 0 when the user may follow link (described by info), else why not: a
// link in a sticky folder that others may write is followed only when it
// is the user's own or the folder owner's.
int FollowError(const std::filesystem::path& link, const struct stat& info) {
  struct stat folder {};
  if (::stat(FolderOf(link).c_str(), &folder) != 0) return errno;
  constexpr mode_t kShared = S_ISVTX | S_IWOTH;
  if ((folder.st_mode & kShared) != kShared) return 0;
  return info.st_uid == ::geteuid() || info.st_uid == folder.st_uid ? 0 : EACCES;
}

}  // namespace

std::filesystem::path FolderOf(const std::filesystem::path& fileName) {
  return fileName.has_parent_path() ? fileName.parent_path() : ".";
}

std::filesystem::path FollowFileLinks(const std::filesystem::path& fileName, int& error) {
  error = 0;
  std::filesystem::path file = fileName;
  for (int links = 0; links <= kMostLinks; ++links) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return file;
    error = FollowError(file, info);
    if (error != 0) return fileName;
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::read_symlink(file, ec);
    if (ec) {
      error = ec.value();
      return fileName;
    }
    file = target.is_absolute() ? target : FolderOf(file) / target;
  }
  error = ELOOP;
  return fileName;
}
