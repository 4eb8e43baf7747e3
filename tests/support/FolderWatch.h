// What the kernel saw happen to the files of one folder, through inotify:
// how often a name was put in place by a rename, how often a file was
// written to while it had that name, and how often the folder or a file in
// it was opened (listing the folder opens it).
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace testing_support {

class FolderWatch {
 public:
  // Watches folder from now on.
  explicit FolderWatch(const std::filesystem::path& folder);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // Renames onto name since the watch began.
  int Renamed(const std::string& name);
  // Writes to a file while it had that name, since the watch began (a file
  // written under a hidden name and renamed to name has none).
  int WrittenInPlace(const std::string& name);
  // Opens of the folder itself or of any file in it since the watch began.
  int Opens();

 private:
  void Drain();

  int fd_ = -1;
  std::map<std::string, int> renamed_;
  std::map<std::string, int> written_;
  int opens_ = 0;
};

}  // namespace testing_support
