// What the kernel saw happen to the files of one folder, through inotify:
// how often a name was put in place by a rename, and how often a file was
// written to while it had that name.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace testing_support {

class FolderWrites {
 public:
  // Watches folder from now on.
  explicit FolderWrites(const std::filesystem::path& folder);
  ~FolderWrites();
  FolderWrites(const FolderWrites&) = delete;
  FolderWrites& operator=(const FolderWrites&) = delete;

  // Renames onto name since the watch began.
  int Renamed(const std::string& name);
  // Writes to a file while it had that name, since the watch began (a file
  // written under a hidden name and renamed to name has none).
  int WrittenInPlace(const std::string& name);

 private:
  void Drain();

  int fd_ = -1;
  std::map<std::string, int> renamed_;
  std::map<std::string, int> written_;
};

}  // namespace testing_support
