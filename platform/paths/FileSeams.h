// The system calls of a save that tests replace with ones that fail as some
// shares and sticks do. Empty in the program: the system's own calls.
#pragma once

#include <sys/types.h>

#include <functional>

// The call that locks the hidden files, in flock's form; tests put one here
// that fails as a network share's locks do.
extern std::function<int(int fd, int operation)> FileLockSeam;
// The calls that give a new file its mode (fchmod's form), sync a folder
// (fsync's form, given the folder's descriptor) and rename the hidden files
// (rename's form).
extern std::function<int(int fd, mode_t mode)> FileModeSeam;
extern std::function<int(int fd)> FolderSyncSeam;
extern std::function<int(const char* from, const char* to)> FileRenameSeam;
