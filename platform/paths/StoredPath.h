// Mapping the paths that files and settings store ("Projects\", "imgs\sys\noimg.jpg")
// onto the file system, and the program folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The folder that holds the running program; SetProgramFolder overrides it
// (tests, a program folder laid out elsewhere).
std::filesystem::path ProgramFolder();
void SetProgramFolder(const std::filesystem::path& folder);

// A path stored in data maps onto base: "\" and "/" both separate, and each
// component is matched case-insensitively (ASCII) against what exists, so
// "ARTDB.DBO" finds "artdb.dbo". Components that match nothing are kept as
// written (a file about to be created).
//
// The result always lies inside base: a drive letter or a leading separator
// is dropped, "." components are skipped, and a ".." component makes the
// whole path refused (std::nullopt).
std::optional<std::filesystem::path> ConfinedStoredPath(const std::filesystem::path& base, std::string_view stored);

// A full file name stored by the user's own choice (a job order's jobs): the
// separators are mapped and components matched as above, but the path is
// not confined; a relative one is taken from base.
std::filesystem::path FreeStoredPath(const std::filesystem::path& base, std::string_view stored);

// The existing file a stored path names: the path itself (as FreeStoredPath
// maps it), else the file of the same name in the program folder's
// sub-folder `folder`; an empty path when neither exists.
std::filesystem::path FindStoredFile(std::string_view stored, std::string_view folder);

// The name of an existing entry of folder that equals name ignoring ASCII
// case, preferring the exact spelling; std::nullopt when none exists.
std::optional<std::string> FindNameIgnoringCase(const std::filesystem::path& folder, std::string_view name);

// Stored form of a path relative to a base: components joined with "\".
std::string ToStoredForm(const std::filesystem::path& relative);
