/*
 * Maps paths stored in data, which use "\" or "/" as separators and may carry a drive letter, onto
 * the file system, and tells the program folder. SplitComponents and HasDriveLetter take the
 * stored text apart. Resolve then walks the components from a starting folder and asks
 * FindNameIgnoringCase for each name's existing spelling. ConfinedStoredPath refuses any ".."
 * before resolving, while FreeStoredPath starts a drive-lettered or separator-led path at "/"
 * instead of base. FindStoredFile tries both in turn.
 */
#include "platform/paths/StoredPath.h"

#include <unistd.h>

#include <system_error>
#include <vector>

#include "platform/text/AsciiCase.h"

namespace {

// A function-local static, so the override is ready on first call; an empty path means no override
// is set.
std::filesystem::path& ProgramFolderOverride() {
  static std::filesystem::path folder;
  return folder;
}

// Runs of separators give no empty components, so "\\a//b\\" and "a\b" both split to {"a", "b"}. A
// leading separator leaves no trace here, so callers must judge whether a path is absolute before
// splitting.
std::vector<std::string> SplitComponents(std::string_view stored) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : stored) {
    if (c == '\\' || c == '/') {
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) parts.push_back(current);
  return parts;
}

// Only an ASCII letter followed by a colon counts: "C:x" and "c:" do, "1:" and "C" do not.
bool HasDriveLetter(std::string_view stored) {
  return stored.size() >= 2 && stored[1] == ':' &&
         ((stored[0] >= 'A' && stored[0] <= 'Z') || (stored[0] >= 'a' && stored[0] <= 'z'));
}

// Each name is looked up in the path built so far. Once a folder does not exist, later names find
// nothing and keep their spelling as written.
std::filesystem::path Resolve(std::filesystem::path path, const std::vector<std::string>& parts) {
  for (const std::string& part : parts) {
    if (part == ".") continue;
    if (part == "..") {
      path = path.parent_path();
      continue;
    }
    const std::optional<std::string> found = FindNameIgnoringCase(path, part);
    path /= found ? *found : part;
  }
  return path;
}

}  // namespace

std::filesystem::path ProgramFolder() {
  if (!ProgramFolderOverride().empty()) return ProgramFolderOverride();
  std::error_code error;
  // On failure, such as where /proc is not mounted, the current working directory stands in for
  // the program's folder.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : exe.parent_path();
}

void SetProgramFolder(const std::filesystem::path& folder) { ProgramFolderOverride() = folder; }

std::optional<std::string> FindNameIgnoringCase(const std::filesystem::path& folder, std::string_view name) {
  std::error_code error;
  // The exact spelling wins without a scan; a failed exists() check simply falls through to the
  // scan.
  if (std::filesystem::exists(folder / std::string(name), error)) return std::string(name);
  std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error);
  if (error) return std::nullopt;
  std::optional<std::string> best;
  for (const auto& entry : it) {
    const std::string candidate = entry.path().filename().string();
    // Among several case variants the smallest by byte order wins, so "ArtDB" beats "artdb" ('A' <
    // 'a') whatever order the folder lists them in.
    if (EqualsIgnoringAsciiCase(candidate, name) && (!best || candidate < *best)) best = candidate;
  }
  return best;
}

std::optional<std::filesystem::path> ConfinedStoredPath(const std::filesystem::path& base, std::string_view stored) {
  // With the drive letter dropped and leading separators lost in the split, every component is
  // appended under base.
  if (HasDriveLetter(stored)) stored.remove_prefix(2);
  const std::vector<std::string> parts = SplitComponents(stored);
  for (const std::string& part : parts) {
    // Any ".." refuses the whole path, even one that would stay inside, such as "a\..\b".
    if (part == "..") return std::nullopt;
  }
  return Resolve(base, parts);
}

std::filesystem::path FreeStoredPath(const std::filesystem::path& base, std::string_view stored) {
  // Absoluteness is judged before the drive letter is stripped, so "C:x" maps to "/x", not base/x.
  const bool absolute = HasDriveLetter(stored) || (!stored.empty() && (stored[0] == '\\' || stored[0] == '/'));
  if (HasDriveLetter(stored)) stored.remove_prefix(2);
  return Resolve(absolute ? std::filesystem::path("/") : base, SplitComponents(stored));
}

std::filesystem::path FindStoredFile(std::string_view stored, std::string_view folder) {
  std::error_code ec;
  const std::filesystem::path direct = FreeStoredPath(ProgramFolder(), stored);
  if (std::filesystem::is_regular_file(direct, ec)) return direct;
  // The colon is a cut point too, so "C:noimg.jpg" still yields "noimg.jpg".
  const size_t cut = stored.find_last_of("\\/:");
  const std::string_view fileName = cut == std::string_view::npos ? stored : stored.substr(cut + 1);
  if (fileName.empty()) return {};
  // Example: stored "D:\old\noimg.jpg" with folder "imgs\sys" looks for
  // ProgramFolder()/imgs/sys/noimg.jpg. The folder's own separators are split along with the name,
  // and a ".." in folder makes this lookup fail.
  const auto inFolder = ConfinedStoredPath(ProgramFolder(), std::string(folder) + "\\" + std::string(fileName));
  if (inFolder && std::filesystem::is_regular_file(*inFolder, ec)) return *inFolder;
  return {};
}

std::string ToStoredForm(const std::filesystem::path& relative) {
  std::string out;
  for (const auto& part : relative) {
    const std::string text = part.string();
    // The root directory element "/" and the empty element left by a trailing separator are
    // skipped, so "/a/b/" gives "a\b".
    if (text.empty() || text == "/") continue;
    if (!out.empty()) out += '\\';
    out += text;
  }
  return out;
}
