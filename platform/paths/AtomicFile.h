// Replacing a file's content in one step.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/paths/FileSeams.h"

// Writes bytes to a new temporary file beside fileName, flushes it to disk
// and renames it over fileName, then puts the folder's new entry on disk
// too. The new file has its mode from its making: a file that is there
// gives its group and then its permission bits before a byte is written
// (its group's bits go where the group cannot be given: the user is not in
// it), a new file gets the ordinary mode. A file the user may not write (marked read-only) is refused and
// stays as it is; where fileName is a symbolic link, the file it points to
// is replaced in its own folder, so the link stays, unless the system's
// rule for links in shared folders forbids to follow it (FollowFileLinks):
// the save is refused then. Raises std::runtime_error naming fileName and
// the reason when any step fails; the temporary file is removed then, but
// a rename that happened stays (a failed sync of the folder is reported
// after it).
void WriteFileAtomically(const std::filesystem::path& fileName, std::string_view bytes);

// Writes the file through fill, which gets the descriptor of the new
// temporary file and writes at its position (WriteAllToFile), then flushes and
// renames it as above. A TFileWriteError from fill fails the same way as a
// failed write above; any other exception removes the temporary file and
// propagates.
void WriteFileAtomically(const std::filesystem::path& fileName, const std::function<void(int fd)>& fill);

// Copies source over target as WriteFileAtomically writes it. A source that
// cannot be opened or read raises std::runtime_error naming source and the
// reason ("Cannot read file"); a failed write fails as a save of target.
void CopyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target);

// A file's new content waiting beside it: written and flushed to disk under
// a hidden temporary name in the same folder (the file's name with a dot
// before it and "~torlenapp." and six characters after it; for a name too
// long for that, a dot, its stem cut short between two characters, "~" and
// eight hex digits of the whole name before the mark and six characters),
// with the replaced file's group and mode before a byte is written to it,
// put in place by Commit (or by Rename and SyncFolder). The hidden file is
// locked (flock, through the descriptor that writes it) from before it is
// written until it is renamed or removed, so that no sweep of leftovers
// takes it away while it is written; where the folder gives no lock, it is
// written without one. A replacement that is not committed removes its
// temporary file. The constructor fails like WriteFileAtomically.
class TFileReplacement {
 public:
  TFileReplacement(std::filesystem::path fileName, const std::function<void(int fd)>& fill);
  ~TFileReplacement();
  TFileReplacement(const TFileReplacement&) = delete;
  TFileReplacement& operator=(const TFileReplacement&) = delete;

  // Rename, then SyncFolder.
  void Commit();
  // Renames the temporary file over the file; raises std::runtime_error
  // with the reason (the temporary file stays until this goes).
  void Rename();
  // Leaves the temporary file when this goes, unlocked: a pair whose second
  // rename failed and whose first could not be taken back keeps it, so that
  // the next open of the pair sees the pair was cut there.
  void Leave();
  // Puts the renames in Folder on disk; raises std::runtime_error naming
  // the file when that fails (the rename stays: it may not be on disk).
  void SyncFolder() const;
  const std::filesystem::path& FileName() const { return fileName_; }
  // The folder of the file renamed over.
  std::filesystem::path Folder() const;

 private:
  void Drop();
  void Close();

  std::filesystem::path fileName_;
  std::filesystem::path target_;  // the file renamed over: fileName_ or what its links point to
  std::string tmp_;  // empty once committed or removed
  int fd_ = -1;      // the descriptor writing the hidden file and holding its lock
};

// The file a save of fileName replaces: fileName, or where it is a symbolic
// link, the file at the end of its links. Its folder is the one whose lock
// and leftovers count for the save. Raises std::runtime_error as a failed
// save does when a link cannot be followed (a loop of links, or a link that
// FollowFileLinks may not follow).
std::filesystem::path ReplacedFile(const std::filesystem::path& fileName);

// Whether name is one of the temporary names TFileReplacement gives to a
// new content of fileName; the extension may differ in case.
bool IsReplacementOf(const std::string& name, const std::filesystem::path& fileName);

// The hidden files of replacements of fileName waiting in its folder.
std::vector<std::filesystem::path> ReplacementsOf(const std::filesystem::path& fileName);

// Removes from fileName's folder the temporary files that replacements of
// fileName left behind when the program ended before they were committed;
// one that a running replacement (of this or another process) still holds
// stays, and so does one that cannot be locked at all (a share without
// locks). Only names with the program's mark are taken.
void RemoveStaleReplacements(const std::filesystem::path& fileName);

// Removes from folder the temporary files that replacements of its files
// left behind, as RemoveStaleReplacements does, for the files whose names
// owned accepts ("torlenapp.ini"); shortened hidden names, which do not tell
// the file's name, stay.
void RemoveStaleReplacementsIn(const std::filesystem::path& folder,
                               const std::function<bool(const std::string& name)>& owned);

// A write to a descriptor that failed, with the errno it failed with.
class TFileWriteError : public std::runtime_error {
 public:
  explicit TFileWriteError(int error);
  int Error() const { return error_; }

 private:
  int error_;
};

// Writes all bytes at the descriptor's position; raises TFileWriteError.
void WriteAllToFile(int fd, std::string_view bytes);

// Copies what is left to read of in to out: 0, or the reason it failed;
// readFailed tells whether it was the read that failed.
int CopyContent(int in, int out, bool& readFailed);
