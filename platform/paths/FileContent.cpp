/*
 * Reads a file's bytes, up to a limit, in blocks of at most 64 KiB, retrying reads a signal
 * interrupts; a missing file reads as empty, any other failure gives its errno and no bytes, and
 * ReadFileToMerge raises that errno through ThrowReadError.
 */
#include "platform/paths/FileContent.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace {

constexpr size_t kBlock = 65536;

// Reads up to limit bytes of fd into bytes; 0, or the errno of a failed read.
int ReadAll(int fd, size_t limit, std::string& bytes) {
  while (bytes.size() < limit) {
    const size_t at = bytes.size();
    // With limit 100000 the first pass asks for 65536 bytes and the second for 34464.
    const size_t want = std::min(kBlock, limit - at);
    bytes.resize(at + want);
    const ssize_t n = ::read(fd, bytes.data() + at, want);
    if (n < 0 && errno == EINTR) {
      // Drops the grown but unfilled tail before the read is tried again.
      bytes.resize(at);
      continue;
    }
    if (n < 0) return errno;
    bytes.resize(at + static_cast<size_t>(n));
    if (n == 0) break;
  }
  return 0;
}

}  // namespace

TFileContent ReadFileContent(const std::filesystem::path& fileName, size_t limit) {
  TFileContent content;
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) content.Error = errno;
    return content;
  }
  content.Error = ReadAll(fd, limit, content.Bytes);
  ::close(fd);
  // The partial bytes go, so that no caller merges a half-read file.
  if (content.Error != 0) content.Bytes.clear();
  return content;
}

void ThrowReadError(const std::filesystem::path& fileName, int error) {
  throw std::runtime_error("Cannot read file \"" + fileName.string() + "\". " + std::strerror(error));
}

std::string ReadFileToMerge(const std::filesystem::path& fileName, size_t limit) {
  TFileContent content = ReadFileContent(fileName, limit);
  if (content.Error != 0) ThrowReadError(fileName, content.Error);
  return std::move(content.Bytes);
}
