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

#include "platform/paths/FileContent.h"
#include "platform/paths/FileLinks.h"
#include "platform/paths/HiddenFiles.h"

using namespace hidden_files;

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Refuses to replace a file the user may not write (a job marked read-only),
// as the system refuses a write into it; a file that is not there passes.
void CheckWritable(const std::filesystem::path& fileName, const std::filesystem::path& target) {
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0 || errno == ENOENT) return;
  Fail(fileName, std::string(), errno);
}

}  // namespace

std::filesystem::path ReplacedFile(const std::filesystem::path& fileName) {
  int error = 0;
  std::filesystem::path file = FollowFileLinks(fileName, error);
  if (error != 0) Fail(fileName, std::string(), error);
  return file;
}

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

int CopyContent(int in, int out, bool& readFailed) {
  constexpr size_t kBlock = 65536;
  std::vector<char> block(kBlock);
  readFailed = false;
  for (;;) {
    const ssize_t n = ::read(in, block.data(), block.size());
    if (n == 0) return 0;
    if (n < 0) {
      if (errno == EINTR) continue;
      readFailed = true;
      return errno;
    }
    try {
      WriteAllToFile(out, std::string_view(block.data(), static_cast<size_t>(n)));
    } catch (const TFileWriteError& e) {
      return e.Error();
    }
  }
}

void WriteFileAtomically(const std::filesystem::path& fileName, std::string_view bytes) {
  WriteFileAtomically(fileName, [bytes](int fd) { WriteAllToFile(fd, bytes); });
}

void WriteFileAtomically(const std::filesystem::path& fileName, const std::function<void(int fd)>& fill) {
  TFileReplacement replacement(fileName, fill);
  replacement.Commit();
}

void CopyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target) {
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) ThrowReadError(source, errno);
  try {
    WriteFileAtomically(target, [&](int out) {
      bool readFailed = false;
      const int error = CopyContent(in, out, readFailed);
      if (readFailed) ThrowReadError(source, error);
      if (error != 0) throw TFileWriteError(error);
    });
  } catch (...) {
    ::close(in);
    throw;
  }
  ::close(in);
}

// The new content's hidden file is made and locked before anything is
// written to it, and stays locked until it is renamed or removed: a sweep of
// leftovers by another running copy leaves it alone. A file made private or
// shared with a group stays so: the hidden file has the replaced file's
// group and bits before a byte is written to it; a new one has the mode an
// ordinary new file gets from its making.
TFileReplacement::TFileReplacement(std::filesystem::path fileName, const std::function<void(int fd)>& fill)
    : fileName_(std::move(fileName)), target_(ReplacedFile(fileName_)) {
  struct stat replaced {};
  const bool replacing = ::stat(target_.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode);
  CheckWritable(fileName_, target_);
  fd_ = MakeReplacementFile(fileName_, target_, replacing ? &replaced : nullptr, tmp_);
  try {
    fill(fd_);
  } catch (const TFileWriteError& e) {
    Drop();
    Fail(fileName_, std::string(), e.Error());
  } catch (...) {
    Drop();
    throw;
  }
  // fsync reports what the writes failed with (a network share's too), so
  // the descriptor, whose lock must last until the rename, closes after it.
  if (::fsync(fd_) != 0) {
    const int error = errno;
    Drop();
    Fail(fileName_, std::string(), error);
  }
}

TFileReplacement::~TFileReplacement() { Drop(); }

void TFileReplacement::Drop() {
  if (!tmp_.empty()) ::unlink(tmp_.c_str());
  tmp_.clear();
  Close();
}

void TFileReplacement::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void TFileReplacement::Commit() {
  Rename();
  SyncFolder();
}

void TFileReplacement::Rename() {
  if (tmp_.empty()) throw std::logic_error("The new content of \"" + fileName_.string() + "\" is gone");
  if (RenameCall(tmp_.c_str(), target_.c_str()) != 0) Fail(fileName_, std::string(), errno);
  tmp_.clear();
  Close();
}

void TFileReplacement::Leave() {
  tmp_.clear();
  Close();
}

void TFileReplacement::SyncFolder() const {
  if (const int error = FolderSyncError(Folder()); error != 0) Fail(fileName_, std::string(), error);
}

std::filesystem::path TFileReplacement::Folder() const { return FolderOf(target_); }

bool IsReplacementOf(const std::string& name, const std::filesystem::path& fileName) {
  if (IsShortHiddenName(name, fileName, kReplacementMark)) return true;
  const std::filesystem::path target = fileName.filename();
  const std::string stem = target.stem().string();
  const std::string extension = target.extension().string();
  const size_t size = 1 + stem.size() + extension.size() + std::strlen(kReplacementMark) + kUniqueChars;
  if (name.size() != size || name[0] != '.' || name.compare(1, stem.size(), stem) != 0) return false;
  const std::string_view ext = std::string_view(name).substr(1 + stem.size(), extension.size());
  for (size_t i = 0; i < ext.size(); ++i) {
    if (AsciiLower(ext[i]) != AsciiLower(extension[i])) return false;
  }
  return HasMarkedTail(name, kReplacementMark);
}

std::vector<std::filesystem::path> ReplacementsOf(const std::filesystem::path& fileName) {
  return FilesBeside(fileName, [&](const std::string& name) { return IsReplacementOf(name, fileName); });
}

void RemoveStaleReplacements(const std::filesystem::path& fileName) {
  for (const std::filesystem::path& stale : ReplacementsOf(SweptFile(fileName))) RemoveUnlessHeld(stale);
}

void RemoveStaleReplacementsIn(const std::filesystem::path& folder,
                               const std::function<bool(const std::string& name)>& owned) {
  const std::vector<std::filesystem::path> found = FilesBeside(folder / ".", [&](const std::string& name) {
    const std::string replaced = ReplacedName(name);
    return !replaced.empty() && owned(replaced);
  });
  for (const std::filesystem::path& stale : found) RemoveUnlessHeld(stale);
}
