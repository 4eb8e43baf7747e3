#include "platform/paths/HiddenFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <stdexcept>
#include <system_error>

#include "platform/paths/FileSeams.h"
#include "platform/paths/FileLinks.h"

std::function<int(int fd, int operation)> FileLockSeam;
std::function<int(int fd, mode_t mode)> FileModeSeam;
std::function<int(int fd)> FolderSyncSeam;
std::function<int(const char* from, const char* to)> FileRenameSeam;

namespace hidden_files {

namespace {

// Joins a shortened hidden name's cut stem to the hash of the whole name.
constexpr char kShortMark = '~';
constexpr size_t kHashDigits = 8;
constexpr long kCommonNameMax = 255;

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

size_t NameMax(const std::filesystem::path& folder) {
  const long max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return static_cast<size_t>(max > 0 ? max : kCommonNameMax);
}

// FNV-1a over the stem and the extension in lower case (the extension of a
// name may be found in another case later), as eight hex digits.
std::string NameHash(const std::filesystem::path& fileName) {
  const std::filesystem::path target = fileName.filename();
  std::string key = target.stem().string();
  for (const char c : target.extension().string()) key += AsciiLower(c);
  uint32_t hash = 2166136261u;
  for (const char c : key) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  char digits[kHashDigits + 1];
  std::snprintf(digits, sizeof(digits), "%08x", hash);
  return digits;
}

// The first at most `room` bytes of text, cut between two characters: a
// cut that would fall inside a UTF-8 sequence moves back to its start.
std::string CutAtCharacter(const std::string& text, size_t room) {
  if (room >= text.size()) return text;
  size_t cut = room;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) --cut;
  return text.substr(0, cut);
}

// The hidden name before its mark (HiddenPattern).
std::string HiddenStem(const std::filesystem::path& fileName, std::string_view mark) {
  const std::string name = fileName.filename().string();
  const size_t max = NameMax(FolderOf(fileName));
  if (1 + name.size() + mark.size() + kUniqueChars <= max) return "." + name;
  const size_t fixed = 1 + 1 + kHashDigits + mark.size() + kUniqueChars;
  const size_t room = max > fixed ? max - fixed : 0;
  return "." + CutAtCharacter(fileName.filename().stem().string(), room) + kShortMark + NameHash(fileName);
}

bool IsUniqueTail(std::string_view tail) {
  if (tail.size() != kUniqueChars) return false;
  for (const char ch : tail) {
    const char c = AsciiLower(ch);
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// Whether text is a shortened hidden name's end: "~" and the hash's digits.
bool EndsWithNameHash(std::string_view text) {
  if (text.size() <= kHashDigits || text[text.size() - kHashDigits - 1] != kShortMark) return false;
  for (const char c : text.substr(text.size() - kHashDigits)) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// The lock call: flock, or what a test put in its place.
int LockCall(int fd, int operation) { return FileLockSeam ? FileLockSeam(fd, operation) : ::flock(fd, operation); }

// Takes the exclusive lock on fd (waiting for it when wait is set): 0 once
// it is held, else the reason it was not taken (EWOULDBLOCK while another
// descriptor holds it).
int LockError(int fd, bool wait) {
  int locked = 0;
  do {
    locked = LockCall(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
  } while (locked != 0 && errno == EINTR);
  return locked == 0 ? 0 : errno;
}

bool SameFile(const struct stat& one, const struct stat& other) {
  return one.st_ino == other.st_ino && one.st_dev == other.st_dev;
}

// Whether the name path shows the file described by held.
bool NameShows(const std::string& path, const struct stat& held) {
  struct stat named {};
  return ::lstat(path.c_str(), &named) == 0 && SameFile(held, named);
}

// A descriptor of the file at path holding its lock, or -1: when another
// descriptor holds the lock, or none can be taken there. The lock is taken
// through a descriptor open for writing, as a network share's emulated
// locks need, and on what the name still shows once it is held, so that a
// file removed or replaced in between is not taken for it.
int LockedDescriptor(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return -1;
  struct stat held {};
  if (LockError(fd, false) != 0 || ::fstat(fd, &held) != 0 || !NameShows(path, held)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Makes a new file named from pattern (UniqueName); its name goes to path.
// The file has mode (narrowed by the umask) from the moment it is there, so
// a share that refuses to change a mode afterwards still gives the file the
// mode it should have. Answers the descriptor, open for reading and
// writing, or -1 with errno set.
int CreateUniqueFile(const std::string& pattern, mode_t mode, std::string& path) {
  for (int attempt = 0; attempt < kUniqueAttempts; ++attempt) {
    path = UniqueName(pattern);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The bits of a replaced file's mode that its replacement takes over: read,
// write and run for the owner, the group and others.
constexpr mode_t kKeptModeBits = 0777;

// The group a new file in folder gets at its making: the folder's where it
// passes its group on (its set-group-ID bit), else the user's.
gid_t MakingGroup(const std::filesystem::path& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0 && (info.st_mode & S_ISGID) != 0) return info.st_gid;
  return ::getegid();
}

int ChangeMode(int fd, mode_t mode) { return FileModeSeam ? FileModeSeam(fd, mode) : ::fchmod(fd, mode); }

// The mode an ordinary new file is made with, before the umask.
constexpr mode_t kNewFileMode = 0666;

// The mode a new content of the file described by replaced is made with in
// folder: that file's permission bits, without the group's unless the new
// file gets the replaced file's group at its making (the user's own group,
// or the folder's where it passes its group on), so that no other group
// reads, even for a moment, what only the file's own group may.
mode_t CreationMode(const struct stat& replaced, const std::filesystem::path& folder) {
  const mode_t bits = replaced.st_mode & kKeptModeBits;
  return MakingGroup(folder) == replaced.st_gid ? bits : bits & ~static_cast<mode_t>(S_IRWXG);
}

// Gives the new file fd the group, then the permission bits, of the file
// described by replaced. The group may be refused (the user is not in it):
// the group's bits go then, since they would now be another group's. A
// share that keeps no modes does not stop the save.
void KeepModeOf(const struct stat& replaced, int fd) {
  if (::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid) != 0) {
    // The new file keeps the group it was made with.
  }
  struct stat made {};
  mode_t bits = replaced.st_mode & kKeptModeBits;
  if (::fstat(fd, &made) != 0 || made.st_gid != replaced.st_gid) bits &= ~static_cast<mode_t>(S_IRWXG);
  ChangeMode(fd, bits);
}

}  // namespace

[[noreturn]] void Fail(const std::filesystem::path& fileName, const std::string& tmp, int error) {
  if (!tmp.empty()) ::unlink(tmp.c_str());
  throw std::runtime_error("Cannot write file \"" + fileName.string() + "\". " + std::strerror(error));
}

std::string HiddenPattern(const std::filesystem::path& fileName, std::string_view mark) {
  return (FolderOf(fileName) / (HiddenStem(fileName, mark) + std::string(mark) + std::string(kUniqueChars, 'X')))
      .string();
}

std::string UniqueName(const std::string& pattern) {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, sizeof(kChars) - 2);
  std::string name = pattern;
  for (size_t i = name.size() - kUniqueChars; i < name.size(); ++i) name[i] = kChars[pick(random)];
  return name;
}

bool HasMarkedTail(std::string_view name, std::string_view mark) {
  if (name.size() < mark.size() + kUniqueChars) return false;
  const size_t markAt = name.size() - kUniqueChars - mark.size();
  return name.substr(markAt, mark.size()) == mark && IsUniqueTail(name.substr(markAt + mark.size()));
}

bool IsShortHiddenName(std::string_view name, const std::filesystem::path& fileName, std::string_view mark) {
  const size_t tail = kHashDigits + mark.size() + kUniqueChars;
  if (name.size() < 2 + tail || name[0] != '.' || !HasMarkedTail(name, mark)) return false;
  const size_t hashAt = name.size() - tail;
  if (name[hashAt - 1] != kShortMark || name.substr(hashAt, kHashDigits) != NameHash(fileName)) return false;
  const std::string stem = fileName.filename().stem().string();
  return stem.compare(0, hashAt - 2, name.substr(1, hashAt - 2)) == 0;
}

std::string ReplacedName(std::string_view name) {
  const size_t tail = std::strlen(kReplacementMark) + kUniqueChars;
  if (name.size() <= 1 + tail || name[0] != '.' || !HasMarkedTail(name, kReplacementMark)) return std::string();
  const std::string_view replaced = name.substr(1, name.size() - 1 - tail);
  return EndsWithNameHash(replaced) ? std::string() : std::string(replaced);
}

// A folder that gives no lock (a network share without a lock service, or
// one that takes exclusive locks only through other descriptors) gives the
// file without one: the save goes on as an unlocked one. A file that a
// sweep took away before its lock was held is made again; an attempt that
// cannot go on leaves no file of its own.
int MakeLockedFile(const std::filesystem::path& fileName, const std::string& pattern, mode_t mode,
                   std::string& path) {
  constexpr int kAttempts = 16;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const int fd = CreateUniqueFile(pattern, mode, path);
    if (fd < 0) Fail(fileName, std::string(), errno);
    LockError(fd, true);
    struct stat held {};
    struct stat named {};
    const bool there = ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0;
    if (!there && errno != ENOENT) {
      // Whether the name still shows this file cannot be told: the attempt
      // ends, its file with it.
      const int error = errno;
      ::close(fd);
      Fail(fileName, path, error);
    }
    if (there && SameFile(held, named)) return fd;
    // The name no longer shows this attempt's file: it is gone already.
    ::close(fd);
  }
  Fail(fileName, std::string(), ENOENT);
}

int MakeReplacementFile(const std::filesystem::path& fileName, const std::filesystem::path& target,
                        const struct stat* replaced, std::string& path) {
  const mode_t mode = replaced != nullptr ? CreationMode(*replaced, FolderOf(target)) : kNewFileMode;
  const int fd = MakeLockedFile(fileName, HiddenPattern(target, kReplacementMark), mode, path);
  if (replaced != nullptr) KeepModeOf(*replaced, fd);
  return fd;
}

bool RemoveUnlessHeld(const std::filesystem::path& file) {
  const int fd = LockedDescriptor(file.string());
  if (fd < 0) return false;
  const bool removed = ::unlink(file.c_str()) == 0;
  ::close(fd);
  return removed;
}

bool IsHeld(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return errno != ENOENT;
  const bool held = LockError(fd, false) != 0;
  ::close(fd);
  return held;
}

int FolderSyncError(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  int error = 0;
  const int synced = FolderSyncSeam ? FolderSyncSeam(fd) : ::fsync(fd);
  if (synced != 0 && errno != EINVAL && errno != ENOTSUP && errno != EROFS && errno != EBADF) error = errno;
  ::close(fd);
  return error;
}

int RenameCall(const char* from, const char* to) {
  return FileRenameSeam ? FileRenameSeam(from, to) : ::rename(from, to);
}

std::vector<std::filesystem::path> FilesBeside(const std::filesystem::path& fileName,
                                               const std::function<bool(const std::string&)>& wanted) {
  const std::filesystem::path folder = FolderOf(fileName);
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError) && wanted(it->path().filename().string())) found.push_back(it->path());
  }
  return found;
}

std::filesystem::path SweptFile(const std::filesystem::path& fileName) {
  int error = 0;
  return FollowFileLinks(fileName, error);
}

}  // namespace hidden_files
