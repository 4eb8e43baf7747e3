// Lock calls that act as the locks of a network share do, put in place of
// flock for the hidden files of saves (FileLockSeam).
#pragma once

#include <string>

namespace testing_support {

enum class TShareLocks {
  Local,          // flock itself
  NfsRule,        // an exclusive lock through a read-only descriptor fails with EBADF
  NoLockService,  // every lock fails with ENOLCK
};

std::string ShareLocksName(TShareLocks kind);

// While it lives, the hidden files are locked the share's way; it counts
// the lock calls made.
class ShareLocks {
 public:
  explicit ShareLocks(TShareLocks kind);
  ~ShareLocks();
  ShareLocks(const ShareLocks&) = delete;
  ShareLocks& operator=(const ShareLocks&) = delete;

  int Calls() const { return calls_; }

 private:
  int calls_ = 0;
};

}  // namespace testing_support
