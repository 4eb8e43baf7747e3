#include "platform/paths/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/paths/FileContent.h"
#include "platform/paths/FileLinks.h"

std::function<int(int fd, int operation)> FileLockSeam;
std::function<int(int fd, mode_t mode)> FileModeSeam;
std::function<int(const char* from, const char* to)> FileLinkSeam;
std::function<int(int fd)> FolderSyncSeam;

namespace {

// The marks of the program's hidden files, put between the file's name and
// the unique characters: "~" and the program's own word, which no user's
// file beside a job plausibly carries, so that a sweep never takes a file
// the user made (".Job.tlv.backup"). A replacement's and a kept copy's
// marks differ, and neither ends the other.
constexpr char kReplacementMark[] = "~torlenapp.";
constexpr char kKeptMark[] = "~torlenapp-kept.";
// The characters mkstemp makes unique.
constexpr char kUniquePattern[] = "XXXXXX";
constexpr size_t kUniqueChars = sizeof(kUniquePattern) - 1;
// Joins a shortened hidden name's cut stem to the hash of the whole name.
constexpr char kShortMark = '~';
constexpr size_t kHashDigits = 8;
constexpr long kCommonNameMax = 255;

[[noreturn]] void Fail(const std::filesystem::path& fileName, const std::string& tmp, int error) {
  if (!tmp.empty()) ::unlink(tmp.c_str());
  throw std::runtime_error("Cannot write file \"" + fileName.string() + "\". " + std::strerror(error));
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::filesystem::path FolderOf(const std::filesystem::path& fileName) {
  return fileName.has_parent_path() ? fileName.parent_path() : ".";
}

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

// The hidden name before its mark: "." and the file's name, or, when that
// with the mark and the unique characters would be longer than the folder
// takes, "." and the stem cut short, "~" and the hash of the whole name. So
// every name the folder takes has a hidden name it takes too.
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

// Whether name ends with the mark and the unique characters.
bool HasMarkedTail(std::string_view name, std::string_view mark) {
  if (name.size() < mark.size() + kUniqueChars) return false;
  const size_t markAt = name.size() - kUniqueChars - mark.size();
  return name.substr(markAt, mark.size()) == mark && IsUniqueTail(name.substr(markAt + mark.size()));
}

// Whether name is a shortened hidden name of fileName with that mark.
bool IsShortHiddenName(std::string_view name, const std::filesystem::path& fileName, std::string_view mark) {
  const size_t tail = kHashDigits + mark.size() + kUniqueChars;
  if (name.size() < 2 + tail || name[0] != '.' || !HasMarkedTail(name, mark)) return false;
  const size_t hashAt = name.size() - tail;
  if (name[hashAt - 1] != kShortMark || name.substr(hashAt, kHashDigits) != NameHash(fileName)) return false;
  const std::string stem = fileName.filename().stem().string();
  return stem.compare(0, hashAt - 2, name.substr(1, hashAt - 2)) == 0;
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

// pattern with its last characters (kUniquePattern) made random, as a name
// that no file of the folder is likely to have.
std::string UniqueName(const std::string& pattern) {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, sizeof(kChars) - 2);
  std::string name = pattern;
  for (size_t i = name.size() - kUniqueChars; i < name.size(); ++i) name[i] = kChars[pick(random)];
  return name;
}

// How many unique names are tried before a folder is taken to be full of them.
constexpr int kUniqueAttempts = 100;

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

// Makes a new hidden file from pattern (its name goes to path) with mode and
// locks it through the descriptor it is written with, which it answers. A
// folder that gives no lock (a network share without a lock service, or one
// that takes exclusive locks only through other descriptors) gives the file
// without one: the save goes on as an unlocked one. A file that a sweep took
// away before its lock was held is made again; an attempt that cannot go on
// leaves no file of its own. Fails like a save.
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

// Removes a hidden file that no running save holds; true when it went.
bool RemoveUnlessHeld(const std::filesystem::path& file) {
  const int fd = LockedDescriptor(file.string());
  if (fd < 0) return false;
  const bool removed = ::unlink(file.c_str()) == 0;
  ::close(fd);
  return removed;
}

// Whether a running save may hold the hidden file: it does when its lock
// is held, and may when no lock can be taken there (a share without
// locks), as the sweep takes it too. A file gone meanwhile is not held.
bool IsHeld(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return errno != ENOENT;
  const bool held = LockError(fd, false) != 0;
  ::close(fd);
  return held;
}

// The bits of a replaced file's mode that its replacement takes over: read,
// write and run for the owner, the group and others.
constexpr mode_t kKeptModeBits = 0777;
// The mode an ordinary new file is made with, before the umask.
constexpr mode_t kNewFileMode = 0666;

// Refuses to replace a file the user may not write (a job marked read-only),
// as the system refuses a write into it; a file that is not there passes.
void CheckWritable(const std::filesystem::path& fileName, const std::filesystem::path& target) {
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0 || errno == ENOENT) return;
  Fail(fileName, std::string(), errno);
}

// Whether the user may give a file the group gid: root may give any, others
// only a group they are in.
bool MayGiveGroup(gid_t gid) {
  if (::geteuid() == 0 || ::getegid() == gid) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<size_t>(count));
  const int got = ::getgroups(count, groups.data());
  for (int i = 0; i < got; ++i) {
    if (groups[static_cast<size_t>(i)] == gid) return true;
  }
  return false;
}

// The mode a replacement of the file described by replaced is made with:
// that file's permission bits, without the group's where its group cannot
// be given to the new file, so that the user's own group never reads,
// even for a moment, what only the old group could.
mode_t CreationMode(const struct stat& replaced) {
  const mode_t bits = replaced.st_mode & kKeptModeBits;
  return MayGiveGroup(replaced.st_gid) ? bits : bits & ~static_cast<mode_t>(S_IRWXG);
}

int ChangeMode(int fd, mode_t mode) { return FileModeSeam ? FileModeSeam(fd, mode) : ::fchmod(fd, mode); }

// Gives the new content the group and the permission bits of the file it
// replaces, the bits the umask took at its making among them. The group may
// be refused (the user is not in it): the group's bits go then, since they
// would now be another group's. A share may keep no modes: that does not
// stop the save, and the new file keeps the mode it was made with.
void KeepModeOf(const struct stat& replaced, int fd) {
  if (::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid) != 0) {
    // The new file keeps the group it was made with.
  }
  struct stat made {};
  mode_t bits = replaced.st_mode & kKeptModeBits;
  if (::fstat(fd, &made) != 0 || made.st_gid != replaced.st_gid) bits &= ~static_cast<mode_t>(S_IRWXG);
  ChangeMode(fd, bits);
}

// Puts the renames that replaced files in folder on disk, so that a save
// reported done is not lost to a power cut: 0, or the reason it failed. A
// folder that cannot be opened for it, or a share that does not sync
// folders, is no error.
int FolderSyncError(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  int error = 0;
  const int synced = FolderSyncSeam ? FolderSyncSeam(fd) : ::fsync(fd);
  if (synced != 0 && errno != EINVAL && errno != ENOTSUP && errno != EROFS && errno != EBADF) error = errno;
  ::close(fd);
  return error;
}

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

// Copies what is left to read of in to out: 0, or the reason it failed;
// reading tells whether the read or the write failed.
int CopyContent(int in, int out, bool& reading) {
  constexpr size_t kBlock = 65536;
  std::vector<char> block(kBlock);
  for (;;) {
    reading = true;
    const ssize_t n = ::read(in, block.data(), block.size());
    if (n == 0) return 0;
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    reading = false;
    try {
      WriteAllToFile(out, std::string_view(block.data(), static_cast<size_t>(n)));
    } catch (const TFileWriteError& e) {
      return e.Error();
    }
  }
}

// A copy of file (described by info) under a new hidden name from pattern,
// with its mode and group as a replacement takes them, written and flushed
// to disk as a replacement is. Fails like a save of file.
std::string KeptByCopy(const std::filesystem::path& file, const std::string& pattern, const struct stat& info) {
  const int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) Fail(file, std::string(), errno);
  std::string kept;
  const int out = CreateUniqueFile(pattern, CreationMode(info), kept);
  bool reading = false;
  int error = out < 0 ? errno : CopyContent(in, out, reading);
  ::close(in);
  if (out < 0) Fail(file, std::string(), error);
  KeepModeOf(info, out);
  if (error == 0 && ::fsync(out) != 0) error = errno;
  ::close(out);
  if (error != 0) Fail(file, kept, error);
  return kept;
}

// The replaced file where it can be told; a sweep looks beside the name as
// given otherwise.
std::filesystem::path SweptFile(const std::filesystem::path& fileName) {
  int error = 0;
  return FollowFileLinks(fileName, error);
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
      bool reading = false;
      const int error = CopyContent(in, out, reading);
      if (error != 0 && reading) ThrowReadError(source, error);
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
// leftovers by another running copy leaves it alone.
TFileReplacement::TFileReplacement(std::filesystem::path fileName, const std::function<void(int fd)>& fill)
    : fileName_(std::move(fileName)), target_(ReplacedFile(fileName_)) {
  struct stat replaced {};
  const bool replacing = ::stat(target_.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode);
  CheckWritable(fileName_, target_);
  const std::string pattern =
      (FolderOf(target_) / (HiddenStem(target_, kReplacementMark) + kReplacementMark + kUniquePattern)).string();
  fd_ = MakeLockedFile(fileName_, pattern, replacing ? CreationMode(replaced) : kNewFileMode, tmp_);
  try {
    fill(fd_);
  } catch (const TFileWriteError& e) {
    Drop();
    Fail(fileName_, std::string(), e.Error());
  } catch (...) {
    Drop();
    throw;
  }
  // A file made private or shared with a group stays so; a new one has the
  // mode an ordinary new file gets from its making.
  if (replacing) KeepModeOf(replaced, fd_);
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
  if (::rename(tmp_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    Drop();
    Fail(fileName_, std::string(), error);
  }
  tmp_.clear();
  Close();
}

void TFileReplacement::SyncFolder() const {
  if (const int error = FolderSyncError(Folder()); error != 0) Fail(fileName_, std::string(), error);
}

std::filesystem::path TFileReplacement::Folder() const { return FolderOf(target_); }

// The old content is kept by a hard link, which copies nothing; a folder
// that refuses those gets a copy, so that it too can be put back.
TFileBackup::TFileBackup(const std::filesystem::path& fileName) : fileName_(SweptFile(fileName)) {
  struct stat info {};
  existed_ = ::stat(fileName_.c_str(), &info) == 0;
  if (!existed_ || !S_ISREG(info.st_mode)) return;
  const std::string pattern =
      (FolderOf(fileName_) / (HiddenStem(fileName_, kKeptMark) + kKeptMark + kUniquePattern)).string();
  kept_ = KeptByLink(fileName_, pattern);
  if (kept_.empty()) kept_ = KeptByCopy(fileName_, pattern, info);
}

TFileBackup::~TFileBackup() {
  if (!kept_.empty()) ::unlink(kept_.c_str());
}

bool TFileBackup::Restore() {
  if (!existed_) {
    const bool removed = ::unlink(fileName_.c_str()) == 0;
    return FolderSyncError(FolderOf(fileName_)) == 0 && removed;
  }
  if (kept_.empty() || ::rename(kept_.c_str(), fileName_.c_str()) != 0) return false;
  kept_.clear();
  return FolderSyncError(FolderOf(fileName_)) == 0;
}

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

namespace {

// The regular files of fileName's folder whose names `wanted` accepts.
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

std::vector<std::filesystem::path> ReplacementsOf(const std::filesystem::path& fileName) {
  return FilesBeside(fileName, [&](const std::string& name) { return IsReplacementOf(name, fileName); });
}

// The kept copies of fileName in its folder (the form TFileBackup gives).
std::vector<std::filesystem::path> KeptCopiesOf(const std::filesystem::path& fileName) {
  const std::string prefix = "." + fileName.filename().string() + kKeptMark;
  return FilesBeside(fileName, [&](const std::string& name) {
    return (name.size() == prefix.size() + kUniqueChars && name.compare(0, prefix.size(), prefix) == 0) ||
           IsShortHiddenName(name, fileName, kKeptMark);
  });
}

}  // namespace

void RemoveStaleReplacements(const std::filesystem::path& fileName) {
  for (const std::filesystem::path& stale : ReplacementsOf(SweptFile(fileName))) RemoveUnlessHeld(stale);
}

namespace {

// Whether text is a shortened hidden name's end: "~" and the hash's digits.
bool EndsWithNameHash(std::string_view text) {
  if (text.size() <= kHashDigits || text[text.size() - kHashDigits - 1] != kShortMark) return false;
  for (const char c : text.substr(text.size() - kHashDigits)) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// The name of the file that a replacement's hidden name is for, or empty
// when name is none or is shortened (the name cannot be told then).
std::string ReplacedName(std::string_view name) {
  const size_t tail = std::strlen(kReplacementMark) + kUniqueChars;
  if (name.size() <= 1 + tail || name[0] != '.' || !HasMarkedTail(name, kReplacementMark)) return std::string();
  const std::string_view replaced = name.substr(1, name.size() - 1 - tail);
  return EndsWithNameHash(replaced) ? std::string() : std::string(replaced);
}

}  // namespace

void RemoveStaleReplacementsIn(const std::filesystem::path& folder,
                               const std::function<bool(const std::string& name)>& owned) {
  const std::vector<std::filesystem::path> found = FilesBeside(folder / ".", [&](const std::string& name) {
    const std::string replaced = ReplacedName(name);
    return !replaced.empty() && owned(replaced);
  });
  for (const std::filesystem::path& stale : found) RemoveUnlessHeld(stale);
}

void RecoverInterruptedPair(const std::filesystem::path& firstName, const std::filesystem::path& secondName) {
  const std::filesystem::path first = SweptFile(firstName);
  const std::vector<std::filesystem::path> kept = KeptCopiesOf(first);
  if (kept.empty()) return;
  const std::vector<std::filesystem::path> replacements = ReplacementsOf(SweptFile(secondName));
  // A running copy is saving the pair: its kept copy is its own to use.
  for (const std::filesystem::path& replacement : replacements) {
    if (IsHeld(replacement)) return;
  }
  std::error_code ec;
  if (!replacements.empty()) {
    // The second file never took its new content: the first goes back to
    // the content it had, so that the two stay a pair.
    std::filesystem::rename(kept.front(), first, ec);
    if (!ec) FolderSyncError(FolderOf(first));
  }
  for (const std::filesystem::path& copy : kept) std::filesystem::remove(copy, ec);
}
