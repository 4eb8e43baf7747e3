#include "platform/paths/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Marks the hidden name of a kept copy apart from a replacement's.
constexpr char kKeptMark[] = ".kept.";

[[noreturn]] void Fail(const std::filesystem::path& fileName, const std::string& tmp, int error) {
  if (!tmp.empty()) ::unlink(tmp.c_str());
  throw std::runtime_error("Cannot write file \"" + fileName.string() + "\". " + std::strerror(error));
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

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
  TFileReplacement replacement(fileName, fill);
  replacement.Commit();
}

TFileReplacement::TFileReplacement(std::filesystem::path fileName, const std::function<void(int fd)>& fill)
    : fileName_(std::move(fileName)) {
  const std::filesystem::path folder = fileName_.has_parent_path() ? fileName_.parent_path() : ".";
  std::string tmp = (folder / ("." + fileName_.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) Fail(fileName_, std::string(), errno);
  try {
    fill(fd);
  } catch (const TFileWriteError& e) {
    ::close(fd);
    Fail(fileName_, tmp, e.Error());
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
  if (::close(fd) != 0 && syncError == 0) Fail(fileName_, tmp, errno);
  if (syncError != 0) Fail(fileName_, tmp, syncError);
  tmp_ = std::move(tmp);
}

TFileReplacement::~TFileReplacement() {
  if (!tmp_.empty()) ::unlink(tmp_.c_str());
}

void TFileReplacement::Commit() {
  if (tmp_.empty()) throw std::logic_error("The new content of \"" + fileName_.string() + "\" is gone");
  std::string tmp = std::move(tmp_);
  tmp_.clear();
  if (::rename(tmp.c_str(), fileName_.c_str()) != 0) Fail(fileName_, tmp, errno);
}

TFileBackup::TFileBackup(std::filesystem::path fileName) : fileName_(std::move(fileName)) {
  struct stat info {};
  existed_ = ::stat(fileName_.c_str(), &info) == 0;
  if (!existed_ || !S_ISREG(info.st_mode)) return;
  const std::filesystem::path folder = fileName_.has_parent_path() ? fileName_.parent_path() : ".";
  std::string kept = (folder / ("." + fileName_.filename().string() + kKeptMark + "XXXXXX")).string();
  const int fd = ::mkstemp(kept.data());
  if (fd < 0) return;
  ::close(fd);
  // The reserved name is taken over by the link; should another file take
  // it in between, the link fails and nothing is kept.
  ::unlink(kept.c_str());
  if (::link(fileName_.c_str(), kept.c_str()) == 0) kept_ = std::move(kept);
}

TFileBackup::~TFileBackup() {
  if (!kept_.empty()) ::unlink(kept_.c_str());
}

bool TFileBackup::Restore() {
  if (!existed_) return ::unlink(fileName_.c_str()) == 0;
  if (kept_.empty() || ::rename(kept_.c_str(), fileName_.c_str()) != 0) return false;
  kept_.clear();
  return true;
}

bool IsReplacementOf(const std::string& name, const std::filesystem::path& fileName) {
  constexpr size_t kUniqueChars = 6;
  const std::filesystem::path target = fileName.filename();
  const std::string stem = target.stem().string();
  const std::string extension = target.extension().string();
  const size_t size = 1 + stem.size() + extension.size() + 1 + kUniqueChars;
  if (name.size() != size || name[0] != '.' || name.compare(1, stem.size(), stem) != 0) return false;
  const std::string_view ext = std::string_view(name).substr(1 + stem.size(), extension.size());
  for (size_t i = 0; i < ext.size(); ++i) {
    if (AsciiLower(ext[i]) != AsciiLower(extension[i])) return false;
  }
  if (name[size - kUniqueChars - 1] != '.') return false;
  for (size_t i = size - kUniqueChars; i < size; ++i) {
    const char c = AsciiLower(name[i]);
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

namespace {

// The regular files of fileName's folder whose names `wanted` accepts.
std::vector<std::filesystem::path> FilesBeside(const std::filesystem::path& fileName,
                                               const std::function<bool(const std::string&)>& wanted) {
  const std::filesystem::path folder = fileName.has_parent_path() ? fileName.parent_path() : ".";
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError) && wanted(it->path().filename().string())) found.push_back(it->path());
  }
  return found;
}

std::vector<std::filesystem::path> ReplacementsOf(const std::filesystem::path& fileName) {
  return FilesBeside(fileName, [&](const std::string& name) { return IsReplacementOf(name, fileName); });
}

// The kept copies of fileName in its folder (the form TFileBackup gives).
std::vector<std::filesystem::path> KeptCopiesOf(const std::filesystem::path& fileName) {
  const std::string prefix = "." + fileName.filename().string() + kKeptMark;
  return FilesBeside(fileName, [&](const std::string& name) {
    return name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0;
  });
}

}  // namespace

void RemoveStaleReplacements(const std::filesystem::path& fileName) {
  std::error_code ec;
  for (const std::filesystem::path& stale : ReplacementsOf(fileName)) std::filesystem::remove(stale, ec);
}

void RecoverInterruptedPair(const std::filesystem::path& first, const std::filesystem::path& second) {
  const std::vector<std::filesystem::path> kept = KeptCopiesOf(first);
  if (kept.empty()) return;
  std::error_code ec;
  if (!ReplacementsOf(second).empty()) {
    // The second file never took its new content: the first goes back to
    // the content it had, so that the two stay a pair.
    std::filesystem::rename(kept.front(), first, ec);
  }
  for (const std::filesystem::path& copy : kept) std::filesystem::remove(copy, ec);
}
