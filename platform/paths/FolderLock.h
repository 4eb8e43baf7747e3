// An exclusive lock on a folder, held by a running copy of the program while
// it reads a file the copies share and writes it again, so that two copies
// never interleave there.
#pragma once

#include <filesystem>

// Waits for the lock (flock on the folder). A folder that cannot be opened
// or locked is used without it: the write goes on as a single copy's would.
// One process never holds two of these on one folder at a time.
class TFolderLock {
 public:
  explicit TFolderLock(const std::filesystem::path& folder);
  ~TFolderLock();
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;

  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};
