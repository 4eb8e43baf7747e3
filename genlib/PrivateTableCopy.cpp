/*
 * Makes a working copy of a file in a new folder: Make finds the temporary directory and creates a
 * folder there with mkdtemp. It builds the object before copying, so the destructor removes the
 * copy and then the folder whether or not CopyFrom succeeded. CopyFrom reads and writes through
 * raw descriptors that FileDescriptor closes, with CopyBytes and WriteAll doing the reading and
 * writing.
 */
#include "genlib/PrivateTableCopy.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <system_error>

namespace vorivuva {

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Marks the descriptor closed before closing it, so the destructor never closes it a second
  // time; the result reports errors that only show up at close.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    // A write that returns zero counts as failure, so the loop cannot spin without making
    // progress.
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool CopyBytes(int from, int to) {
  std::array<char, 65536> chunk;
  for (;;) {
    const ssize_t got = ::read(from, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (!WriteAll(to, chunk.data(), static_cast<std::size_t>(got))) return false;
  }
}

}  // namespace

std::unique_ptr<PrivateTableCopy> PrivateTableCopy::Make(const std::string& source) {
  std::error_code error;
  if (source.empty() || !std::filesystem::is_regular_file(source, error)) return nullptr;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) base = "/tmp";  // TMPDIR names no folder
  std::string pattern = (base / "vorivuva-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in pattern's own buffer, so pattern then names the folder it
  // created.
  if (::mkdtemp(pattern.data()) == nullptr) return nullptr;
  // Built before the copy, so returning null after a failed copy still removes the folder.
  std::unique_ptr<PrivateTableCopy> copy(new PrivateTableCopy(pattern));
  if (!copy->CopyFrom(source)) return nullptr;
  return copy;
}

PrivateTableCopy::PrivateTableCopy(std::filesystem::path folder)
    : folder_(std::move(folder)), file_(folder_ / "Tmp.dbf") {}

// The file goes first because rmdir removes only an empty folder; an unlink with no copy present
// just fails and is ignored.
PrivateTableCopy::~PrivateTableCopy() {
  ::unlink(file_.c_str());
  ::rmdir(folder_.c_str());
}

bool PrivateTableCopy::CopyFrom(const std::string& source) {
  FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) return false;
  struct stat info {};
  // Checked again on the opened descriptor, because the name may point elsewhere since the
  // is_regular_file test in Make.
  if (::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  FileDescriptor out(::open(file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (out.get() < 0) return false;
  if (!CopyBytes(in.get(), out.get())) return false;
  // An early return leaves both descriptors to their destructors; only this path reports the
  // result of closing the copy.
  return out.Close();
}

}  // namespace vorivuva
