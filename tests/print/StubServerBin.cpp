/*
 * Builds a ServerBin folder for the private server: writes stub usb and socket backends, links
 * every entry of the system's CUPS folder that does not already exist there, and sets permissions
 * cupsd accepts, returning the cups-files.conf line that names the folder.
 */
#include "StubServerBin.h"

#include <fstream>

namespace {

const std::filesystem::path kSystemServerBin = "/usr/lib/cups";

// Lists no device when asked; swallows a job it is given.
const char* const kStubBackend =
    "#!/bin/sh\n"
    "[ $# -eq 0 ] && exit 0\n"
    "[ $# -ge 6 ] && exit 0\n"
    "cat > /dev/null\n"
    "exit 0\n";

}  // namespace

std::string MakeStubServerBin(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  // Owner may write, group and others only read and execute, so none of these paths is group- or
  // world-writable.
  const fs::perms open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                         fs::perms::others_read | fs::perms::others_exec;
  fs::create_directories(folder / "backend");
  for (const char* scheme : {"usb", "socket"}) {
    const fs::path script = folder / "backend" / scheme;
    std::ofstream(script) << kStubBackend;
    fs::permissions(script, open);
  }
  for (const auto& entry : fs::directory_iterator(kSystemServerBin)) {
    const fs::path link = folder / entry.path().filename();
    // The exists check keeps the stub backend folder from being replaced by a link to the system's
    // backend folder.
    if (!fs::exists(link)) fs::create_directory_symlink(entry.path(), link);
  }
  fs::permissions(folder, open);
  fs::permissions(folder / "backend", open);
  return "ServerBin " + folder.string() + "\n";
}
