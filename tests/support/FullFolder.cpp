#include "support/FullFolder.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace testing_support {

namespace {

namespace fs = std::filesystem;

constexpr char kFiller[] = "filler";

// Writes into the file until the file system has no room left, not even
// for one more byte.
void FillUp(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (fd < 0) return;
  const std::string block(4096, 'f');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  while (::write(fd, "f", 1) == 1) {
  }
  ::close(fd);
}

}  // namespace

FullFolder::FullFolder() : folder_(dir_ / "full") {
  fs::create_directory(folder_);
  if (::geteuid() != 0) {
    Fill();
    return;
  }
  // A file system of a few pages: full once the filler has taken them.
  if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k,mode=0777") != 0) {
    why_ = std::string("cannot mount a small file system: ") + std::strerror(errno);
    return;
  }
  mounted_ = true;
  Fill();
}

FullFolder::~FullFolder() {
  if (mounted_) {
    ::umount2(folder_.c_str(), MNT_DETACH);
  } else {
    std::error_code ec;
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ec);
  }
}

void FullFolder::MakeRoom() {
  std::error_code ec;
  if (mounted_) {
    fs::remove(folder_ / kFiller, ec);
  } else {
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ec);
  }
}

void FullFolder::Fill() {
  if (mounted_) {
    FillUp(folder_ / kFiller);
  } else {
    fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::remove);
  }
}

}  // namespace testing_support
