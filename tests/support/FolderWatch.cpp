/*
 * Counts inotify events for one folder. The constructor opens a non-blocking, close-on-exec
 * inotify descriptor that watches renames into the folder, modifications and opens, and it throws
 * if either step fails. Each query first drains every queued event into the counters, so a count
 * covers the time from construction to the call. The destructor closes the descriptor.
 */
#include "support/FolderWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace testing_support {

FolderWatch::FolderWatch(const std::filesystem::path& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  if (fd_ < 0 || ::inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_MODIFY | IN_OPEN) < 0) {
    throw std::runtime_error("inotify: " + std::string(std::strerror(errno)));
  }
}

FolderWatch::~FolderWatch() {
  if (fd_ >= 0) ::close(fd_);
}

int FolderWatch::Renamed(const std::string& name) {
  Drain();
  // A name with no events yet is entered with 0, so it reads as 0.
  return renamed_[name];
}

int FolderWatch::WrittenInPlace(const std::string& name) {
  Drain();
  return written_[name];
}

int FolderWatch::Opens() {
  Drain();
  return opens_;
}

// Reads the events queued so far; the calls that made them have returned,
// so every one of them is queued already.
void FolderWatch::Drain() {
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
    // A read of zero, or EAGAIN from the non-blocking descriptor, means the queue is empty. Any
    // other error throws.
    if (got <= 0) {
      if (got < 0 && errno != EAGAIN) throw std::runtime_error("inotify: " + std::string(std::strerror(errno)));
      return;
    }
    for (ssize_t at = 0; at < got;) {
      inotify_event event{};
      std::memcpy(&event, buffer.data() + at, sizeof event);
      // event.len can include padding after the name's terminating null, so the string is read
      // only up to that null.
      const std::string name = event.len > 0 ? std::string(buffer.data() + at + sizeof event) : std::string();
      // Lost events throw rather than return counts that would be too low.
      if ((event.mask & IN_Q_OVERFLOW) != 0) throw std::runtime_error("inotify: events were lost");
      if ((event.mask & IN_MOVED_TO) != 0) ++renamed_[name];
      if ((event.mask & IN_MODIFY) != 0) ++written_[name];
      if ((event.mask & IN_OPEN) != 0) ++opens_;
      at += static_cast<ssize_t>(sizeof event + event.len);
    }
  }
}

}  // namespace testing_support
