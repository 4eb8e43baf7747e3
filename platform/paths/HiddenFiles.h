// The program's hidden files beside a saved file (a new content waiting for
// its rename, an old content kept aside): their names, their making with
// the right mode and a lock, and the tests a sweep of leftovers makes. The
// replacement of a file and the keeping of its old content share them.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hidden_files {

// The marks of the program's hidden files, put between the file's name and
// the unique characters: "~" and the program's own word, which no user's
// file beside a job plausibly carries, so that a sweep never takes a file
// the user made (".Job.tlv.backup"). A replacement's and a kept copy's
// marks differ, and neither ends the other.
inline constexpr char kReplacementMark[] = "~torlenapp.";
inline constexpr char kKeptMark[] = "~torlenapp-kept.";
// How many characters at a hidden name's end make it unique.
inline constexpr size_t kUniqueChars = 6;
// How many unique names are tried before a folder is taken to be full of them.
inline constexpr int kUniqueAttempts = 100;

// Raises the failed save's error, naming fileName and the reason; removes
// tmp first when it is not empty.
[[noreturn]] void Fail(const std::filesystem::path& fileName, const std::string& tmp, int error);

// The pattern of fileName's hidden names with mark, in fileName's folder:
// "." and the file's name, the mark and kUniqueChars characters that
// UniqueName makes random; for a name too long for that, "." and its stem
// cut short between two characters, "~" and eight hex digits of the whole
// name before the mark. So every name the folder takes has a hidden name
// it takes too.
std::string HiddenPattern(const std::filesystem::path& fileName, std::string_view mark);
// pattern with its last kUniqueChars characters made random.
std::string UniqueName(const std::string& pattern);
// Whether name ends with the mark and the unique characters.
bool HasMarkedTail(std::string_view name, std::string_view mark);
// Whether name is a shortened hidden name of fileName with that mark.
bool IsShortHiddenName(std::string_view name, const std::filesystem::path& fileName, std::string_view mark);
// The name of the file that a replacement's hidden name is for, or empty
// when name is none or is shortened (the name cannot be told then).
std::string ReplacedName(std::string_view name);

// Makes a new hidden file from pattern (its name goes to path) with mode
// (narrowed by the umask) and locks it through the descriptor it is written
// with, which it answers. A folder that gives no lock gives the file
// without one. Fails like a save of fileName.
int MakeLockedFile(const std::filesystem::path& fileName, const std::string& pattern, mode_t mode,
                   std::string& path);
// Makes the hidden file of a new content of target (the file fileName
// names, or the file its links point to), locked as MakeLockedFile makes
// it; its name goes to path. Where replaced describes the file there, the
// new file has that file's group and then its permission bits before a
// byte is written to it: it is made without the group's bits unless it
// gets that group at its making (the user's own group, or the folder's
// where it passes its group on), so that no other group reads, even for a
// moment, what only the file's own group may; a group that cannot be given
// takes the group's bits with it, and a share that keeps no modes does not
// stop the save. A new file has the ordinary mode. Fails like a save of
// fileName.
int MakeReplacementFile(const std::filesystem::path& fileName, const std::filesystem::path& target,
                        const struct stat* replaced, std::string& path);
// Removes a hidden file that no running save holds; true when it went.
bool RemoveUnlessHeld(const std::filesystem::path& file);
// Whether a running save may hold the hidden file: it does when its lock
// is held, and may when no lock can be taken there (a share without
// locks). A file gone meanwhile is not held.
bool IsHeld(const std::filesystem::path& file);

// Puts the renames in folder on disk: 0, or the reason it failed. A folder
// that cannot be opened for it, or a share that does not sync folders, is
// no error.
int FolderSyncError(const std::filesystem::path& folder);
// rename, or what a test put in FileRenameSeam: 0, or -1 with errno set.
int RenameCall(const char* from, const char* to);

// The regular files of fileName's folder whose names `wanted` accepts.
std::vector<std::filesystem::path> FilesBeside(const std::filesystem::path& fileName,
                                               const std::function<bool(const std::string&)>& wanted);
// The file a save of fileName replaces where it can be told; fileName
// otherwise, so that a sweep looks beside the name as given.
std::filesystem::path SweptFile(const std::filesystem::path& fileName);

}  // namespace hidden_files
