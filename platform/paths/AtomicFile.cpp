#include "platform/paths/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void Fail(const std::filesystem::path& fileName, const std::string& tmp, int error) {
  if (!tmp.empty()) ::unlink(tmp.c_str());
  throw std::runtime_error("Cannot write file \"" + fileName.string() + "\". " + std::strerror(error));
}

}  // namespace

TFileWriteError::TFileWriteError(int error) : std::runtime_error(std::strerror(error)), error_(error) {}

void WriteAllToFile(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw TFileWriteError(errno);
    }
    done += static_cast<size_t>(n);
  }
}

void WriteFileAtomically(const std::filesystem::path& fileName, std::string_view bytes) {
  WriteFileAtomically(fileName, [bytes](int fd) { WriteAllToFile(fd, bytes); });
}

void WriteFileAtomically(const std::filesystem::path& fileName, const std::function<void(int fd)>& fill) {
  const std::filesystem::path folder = fileName.has_parent_path() ? fileName.parent_path() : ".";
  std::string tmp = (folder / ("." + fileName.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) Fail(fileName, std::string(), errno);
  try {
    fill(fd);
  } catch (const TFileWriteError& e) {
    ::close(fd);
    Fail(fileName, tmp, e.Error());
  } catch (...) {
    ::close(fd);
    ::unlink(tmp.c_str());
    throw;
  }
  // Keep the permissions an ordinary new file would get.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  const int syncError = ::fsync(fd) == 0 ? 0 : errno;
  if (::close(fd) != 0 && syncError == 0) Fail(fileName, tmp, errno);
  if (syncError != 0) Fail(fileName, tmp, syncError);
  if (::rename(tmp.c_str(), fileName.c_str()) != 0) Fail(fileName, tmp, errno);
}
