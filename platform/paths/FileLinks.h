// Following the symbolic links a save goes through to the file it replaces.
#pragma once

#include <filesystem>

// The folder that holds fileName: its parent, or "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& fileName);

// The file at the end of fileName's links, or fileName itself when it is no
// link. error tells why a link could not be followed (0 when none failed):
// ELOOP after more links in turn than the system follows, EACCES for a link
// the system's rule for shared folders forbids to follow. That rule is
// applied whatever the machine's own setting: in a sticky folder that
// others may write (such as /tmp), a link is followed only when it belongs
// to the user or to the folder's owner, so that a link another user planted
// there cannot send a save to a file of the user's elsewhere. fileName is
// answered when a link could not be followed.
std::filesystem::path FollowFileLinks(const std::filesystem::path& fileName, int& error);
