/*
 * Takes an exclusive flock on a folder's descriptor, retrying while a signal interrupts the wait,
 * and holds it until destruction closes the descriptor; any failure leaves it unheld.
 */
#include "platform/paths/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

TFolderLock::TFolderLock(const std::filesystem::path& folder) {
  const std::filesystem::path path = folder.empty() ? std::filesystem::path(".") : folder;
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  int locked = 0;
  do {
    locked = ::flock(fd, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    ::close(fd);
    return;
  }
  fd_ = fd;
}

TFolderLock::~TFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}
