/*
 * Finds the files of a folder, or of a whole folder tree, that match a file mask and attribute
 * options. Execute clears the result list, then either searches one folder or hands the root to
 * WalkTree, which visits folders breadth first and searches each one. SearchFolder lists a folder
 * with ListFolder, filters the entries by the hidden and directory options and by MatchesFileMask,
 * and appends full names to files_. The abort flag is shared by the OnNewPath handler,
 * SearchFolder and WalkTree, and Execute does not reset it.
 */
#include "core/archive/FindFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <set>
#include <utility>

#include "platform/text/AsciiCase.h"

namespace fs = std::filesystem;

namespace {

// A hidden entry is one whose name begins with "."; directory is false when the type cannot be
// read.
struct TFolderEntry {
  std::string name;
  bool directory;
  bool hidden;
};

// The entries of a folder, without "." and "..", in a fixed order.
std::vector<TFolderEntry> ListFolder(const std::string& folder) {
  std::vector<TFolderEntry> entries;
  std::error_code ec;
  // A folder that cannot be opened yields no entries, so it contributes nothing to the search.
  fs::directory_iterator it(folder, ec);
  if (ec) return entries;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    // An error while advancing ends the listing but keeps the entries read so far.
    if (ec) break;
    std::string name = it->path().filename().string();
    std::error_code typeError;
    // On error is_directory returns false, so the entry is treated as a file; typeError is not
    // looked at.
    const bool directory = it->is_directory(typeError);
    const bool hidden = !name.empty() && name[0] == '.';
    entries.push_back({std::move(name), directory, hidden});
  }
  // The case-blind compare comes first and bytes only break ties: "a" comes before "B", and "B"
  // (0x42) before "b" (0x62).
  std::sort(entries.begin(), entries.end(), [](const TFolderEntry& a, const TFolderEntry& b) {
    const int c = CompareIgnoringAsciiCase(a.name, b.name);
    return c != 0 ? c < 0 : a.name < b.name;
  });
  return entries;
}

// Each "*" records its position in both strings; on a mismatch the match restarts one name
// character later. For "ab.txt" against "*.txt" the star first takes nothing, then "a", then "ab",
// after which ".txt" matches.
bool WildcardMatch(std::string_view name, std::string_view mask) {
  // Iterative match with back-tracking to the last "*".
  size_t n = 0, m = 0, starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || AsciiUpper(mask[m]) == AsciiUpper(name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (starMask != std::string_view::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

// One trailing backslash is dropped and a "/" added unless one is already there: "dir" and "dir\"
// both become "dir/", and "" becomes "/".
std::string WithSeparator(std::string folder) {
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

bool MatchesFileMask(const std::string& name, const std::string& mask) {
  if (mask == "*.*" || mask == "*") return true;
  if (WildcardMatch(name, mask)) return true;
  // A mask ending in ".*" is tried again without that ending for names with no dot, so "data.*"
  // matches "data".
  return mask.size() >= 2 && mask.compare(mask.size() - 2, 2, ".*") == 0 && name.find('.') == std::string::npos &&
         WildcardMatch(name, std::string_view(mask).substr(0, mask.size() - 2));
}

void TFindFile::Execute() {
  files_.clear();
  // The list is already empty here, and Directory, Recurse and Filter are read only after the
  // handler returns, so it can still change them.
  if (BeforeExecute) BeforeExecute(*this);
  if (!Directory.empty()) {
    if (Recurse) {
      WalkTree(Directory);
    } else {
      SearchFolder(WithSeparator(Directory));
    }
  }
  if (AfterExecute) AfterExecute(*this);
}

bool TFindFile::SearchFolder(const std::string& folder) {
  if (OnNewPath) {
    // The handler may set abort; the folder is then not searched and false tells WalkTree to stop.
    OnNewPath(*this, folder, abort_);
    if (abort_) return false;
  }
  // Only the hidden and directory options filter entries; read-only, system and archive never
  // exclude a file.
  const bool withHidden = Attributes.Contains(ffHidden);
  const bool withFolders = Attributes.Contains(ffDirectory);
  for (const TFolderEntry& entry : ListFolder(folder)) {
    if (entry.hidden && !withHidden) continue;
    if (entry.directory && !withFolders) continue;
    // A matching sub-folder is listed like a file, with no trailing separator.
    if (MatchesFileMask(entry.name, Filter)) files_.push_back(folder + entry.name);
  }
  return true;
}

void TFindFile::WalkTree(const std::string& root) {
  // Folders already queued, by device and inode, so that a symbolic link
  // back up the tree is not entered a second time.
  std::set<std::pair<dev_t, ino_t>> seen;
  const auto firstVisit = [&](const std::string& folder) {
    struct stat st {};
    // A folder that cannot be stat'ed is always queued; ListFolder then gives nothing for it.
    if (::stat(folder.c_str(), &st) != 0) return true;  // searched anyway; contributes nothing
    return seen.insert({st.st_dev, st.st_ino}).second;
  };
  std::deque<std::string> queue;
  queue.push_back(WithSeparator(root));
  // The root is recorded so that a link pointing back to it is not queued.
  firstVisit(queue.front());
  while (!queue.empty()) {
    const std::string folder = queue.front();
    // is_directory follows symbolic links, so linked folders are queued as well; the device/inode
    // set lets each real folder in only once.
    for (const TFolderEntry& entry : ListFolder(folder)) {
      if (!entry.directory) continue;
      const std::string sub = folder + entry.name + "/";
      if (firstVisit(sub)) queue.push_back(sub);
    }
    // Sub-folders are queued before this folder's own files are searched, so files come root
    // first, then level by level in sorted folder order.
    const bool searched = SearchFolder(folder);
    queue.pop_front();
    // Stops after the current folder when OnNewPath aborted or when the abort flag is set by any
    // other handler.
    if (!searched || abort_) break;
  }
}
