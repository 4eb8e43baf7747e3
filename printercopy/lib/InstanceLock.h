// One running instance per name: a lock file in the user's runtime folder,
// held with flock (a crashed holder leaves no stale lock), and a local
// server of the same hashed name through which a second start asks the
// holder to bring its window forward.
#pragma once

#include <QString>
#include <memory>

class QLocalServer;

class InstanceLock {
 public:
  InstanceLock();
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // The lock's path without extension: the runtime folder and the
  // hexadecimal SHA-1 of "Zorva <name> Copy Tool" in UTF-8. Empty when no
  // private runtime folder is available.
  static QString BasePath(const QString& name);

  bool Acquire(const QString& name);
  void Release();
  bool IsHeld() const { return fd_ >= 0; }

 private:
  void Listen(const QString& base);

  int fd_ = -1;
  std::unique_ptr<QLocalServer> server_;
};

// False when another process holds the lock of that name (or it cannot be
// made); else the lock is held and bring-forward requests are served.
bool CreateInstanceMutex(const QString& name, InstanceLock* handle);
void ReleaseInstanceMutex(InstanceLock* handle);

// Asks the holder of the name's lock to bring forward its window titled
// `title`; does nothing when nobody listens.
void BringInstanceForward(const QString& name, const QString& title);

// Restores the visible dialog or box titled `title` and activates the
// message box shown above it, else the window itself; false when none.
bool BringWindowForward(const QString& title);
