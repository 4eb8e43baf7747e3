/*
 * Installs a counting lock function in FileLockSeam that behaves like the chosen kind of share
 * before passing the call on to flock. The destructor removes it again.
 */
#include "support/ShareLocks.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "platform/paths/AtomicFile.h"

namespace testing_support {

namespace {

int ShareLock(TShareLocks kind, int fd, int operation) {
  switch (kind) {
    case TShareLocks::Local: break;
    case TShareLocks::NfsRule:
      // This follows the NFS rule: LOCK_EX requested through a read-only descriptor is refused
      // with EBADF, while shared locks and writable descriptors go on to flock.
      if ((operation & LOCK_EX) != 0 && (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) {
        errno = EBADF;
        return -1;
      }
      break;
    case TShareLocks::NoLockService: errno = ENOLCK; return -1;
  }
  return ::flock(fd, operation);
}

}  // namespace

std::string ShareLocksName(TShareLocks kind) {
  switch (kind) {
    case TShareLocks::Local: return "local locks";
    case TShareLocks::NfsRule: return "NFS locks, exclusive only for writing";
    case TShareLocks::NoLockService: return "no lock service";
  }
  return {};
}

ShareLocks::ShareLocks(TShareLocks kind) {
  FileLockSeam = [this, kind](int fd, int operation) {
    ++calls_;
    return ShareLock(kind, fd, operation);
  };
}

ShareLocks::~ShareLocks() { FileLockSeam = nullptr; }

}  // namespace testing_support
