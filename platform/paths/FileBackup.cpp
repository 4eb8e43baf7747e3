#include "platform/paths/FileBackup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "platform/paths/AtomicFile.h"
#include "platform/paths/FileContent.h"
#include "platform/paths/FileLinks.h"
#include "platform/paths/HiddenFiles.h"

using namespace hidden_files;

std::function<int(const char* from, const char* to)> FileLinkSeam;

namespace {

// A descriptor closed when this goes.
struct TDescriptor {
  int fd = -1;
  ~TDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

int LinkCall(const char* from, const char* to) { return FileLinkSeam ? FileLinkSeam(from, to) : ::link(from, to); }

// A hard link to file under a new hidden name from pattern, so that nothing
// is copied; empty where the folder refuses hard links (a FAT stick, some
// shares).
std::string KeptByLink(const std::filesystem::path& file, const std::string& pattern) {
  for (int attempt = 0; attempt < kUniqueAttempts; ++attempt) {
    std::string kept = UniqueName(pattern);
    if (LinkCall(file.c_str(), kept.c_str()) == 0) return kept;
    if (errno != EEXIST) return std::string();
  }
  return std::string();
}

// Renames from to a name from pattern that no file of the folder has; the
// name goes to to. 0, or the reason it failed.
int RenameToUnique(const std::string& from, const std::string& pattern, std::string& to) {
  for (int attempt = 0; attempt < kUniqueAttempts; ++attempt) {
    to = UniqueName(pattern);
    struct stat taken {};
    if (::lstat(to.c_str(), &taken) == 0) continue;
    if (errno != ENOENT) return errno;
    return RenameCall(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }
  return EEXIST;
}

// A copy of file (described by info) under a new kept name from pattern.
// It is written under a replacement's hidden name, locked as one, so that a
// copy cut short by the program's end is swept as a replacement's leftover
// and never taken for the kept content; its lock holds until it has its
// kept name.
std::string KeptByCopy(const std::filesystem::path& file, const std::string& pattern, const struct stat& info) {
  const TDescriptor in{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
  if (in.fd < 0) ThrowReadError(file, errno);
  std::string copy;
  const TDescriptor out{MakeReplacementFile(file, file, &info, copy)};
  bool readFailed = false;
  int error = CopyContent(in.fd, out.fd, readFailed);
  if (error == 0 && ::fsync(out.fd) != 0) error = errno;
  std::string kept;
  if (error == 0) error = RenameToUnique(copy, pattern, kept);
  if (error == 0) return kept;
  ::unlink(copy.c_str());
  if (readFailed) ThrowReadError(file, error);
  Fail(file, std::string(), error);
}

// The kept copies of fileName in its folder (the form TFileBackup gives).
std::vector<std::filesystem::path> KeptCopiesOf(const std::filesystem::path& fileName) {
  const std::string prefix = "." + fileName.filename().string() + kKeptMark;
  return FilesBeside(fileName, [&](const std::string& name) {
    return (name.size() == prefix.size() + kUniqueChars && name.compare(0, prefix.size(), prefix) == 0) ||
           IsShortHiddenName(name, fileName, kKeptMark);
  });
}

bool AnyHeld(const std::vector<std::filesystem::path>& files) {
  for (const std::filesystem::path& file : files) {
    if (IsHeld(file)) return true;
  }
  return false;
}

}  // namespace

// The old content is kept by a hard link, which copies nothing; a folder
// that refuses those gets a copy, so that it too can be put back.
TFileBackup::TFileBackup(const std::filesystem::path& fileName) : fileName_(SweptFile(fileName)) {
  struct stat info {};
  existed_ = ::stat(fileName_.c_str(), &info) == 0;
  if (!existed_ || !S_ISREG(info.st_mode)) return;
  const std::string pattern = HiddenPattern(fileName_, kKeptMark);
  kept_ = KeptByLink(fileName_, pattern);
  if (kept_.empty()) kept_ = KeptByCopy(fileName_, pattern, info);
}

TFileBackup::~TFileBackup() {
  if (!kept_.empty()) ::unlink(kept_.c_str());
}

bool TFileBackup::Restore() {
  if (!existed_) {
    if (::unlink(fileName_.c_str()) != 0 && errno != ENOENT) return false;
  } else {
    if (kept_.empty() || RenameCall(kept_.c_str(), fileName_.c_str()) != 0) return false;
    kept_.clear();
  }
  FolderSyncError(FolderOf(fileName_));
  return true;
}

void TFileBackup::Leave() { kept_.clear(); }

void RecoverInterruptedPair(const std::filesystem::path& firstName, const std::filesystem::path& secondName) {
  const std::filesystem::path first = SweptFile(firstName);
  const std::vector<std::filesystem::path> kept = KeptCopiesOf(first);
  if (kept.empty()) return;
  const std::vector<std::filesystem::path> firstWaiting = ReplacementsOf(first);
  const std::vector<std::filesystem::path> secondWaiting = ReplacementsOf(SweptFile(secondName));
  // A running copy is saving the pair: its kept copy is its own to use.
  if (AnyHeld(firstWaiting) || AnyHeld(secondWaiting)) return;
  if (firstWaiting.empty() && !secondWaiting.empty()) {
    // The first file took its new content and the second did not: the
    // first goes back to the content it had, so that the two stay a pair.
    if (RenameCall(kept.front().c_str(), first.c_str()) != 0) Fail(first, std::string(), errno);
    FolderSyncError(FolderOf(first));
  }
  std::error_code ec;
  for (const std::filesystem::path& copy : kept) std::filesystem::remove(copy, ec);
}
