/*
 * Saves a user's file through a TFileReplacement, whose callback gets a descriptor of a temporary
 * file. The callback wraps that descriptor in a buffered TDescriptorStream owned by a
 * TObjectStream, runs the caller's write, and writes out the remaining bytes. SaveStreamAtomically
 * commits at once, while PrepareStreamFile leaves the commit to its caller.
 */
#include "core/stream/AtomicSave.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

// The bytes go straight to the new file through a buffer of the stream's
// own, so that a large file is never held whole in memory. Moving the
// position (to fill in an offset written earlier) writes the buffer out first.
class TDescriptorStream : public TStream {
 public:
  static constexpr size_t kBufferSize = 262144;

  explicit TDescriptorStream(int fd) : fd_(fd), buffer_(std::make_unique<char[]>(kBufferSize)) {}
  TDescriptorStream(const TDescriptorStream&) = delete;
  TDescriptorStream& operator=(const TDescriptorStream&) = delete;

  // Buffered bytes go out first so the descriptor's position matches position_; short reads repeat
  // until count bytes, end of file or an error, and EINTR retries.
  int32_t Read(void* buffer, int32_t count) override {
    if (count <= 0) return 0;
    Flush();
    int32_t done = 0;
    while (done < count) {
      const ssize_t n = ::read(fd_, static_cast<char*>(buffer) + done, static_cast<size_t>(count - done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<int32_t>(n);
    }
    position_ += done;
    return done;
  }

  int32_t Write(const void* buffer, int32_t count) override {
    if (position_ < 0 || count <= 0) return 0;
    // Positions are 32-bit in TStream, so a write ending past INT32_MAX is refused with the memory
    // stream's error.
    const int64_t end = position_ + count;
    if (end > INT32_MAX) throw EStreamError("Out of memory while expanding memory stream");
    const auto size = static_cast<size_t>(count);
    // Example: with 262000 bytes held, a 200-byte write finds only 144 free, so the buffer is
    // written out and the 200 bytes start it afresh; within this branch a write of the buffer's
    // size or more goes to the file uncopied.
    if (size > kBufferSize - used_) {
      Flush();
      if (size >= kBufferSize) WriteAllToFile(fd_, std::string_view(static_cast<const char*>(buffer), size));
    }
    if (size < kBufferSize) {
      std::memcpy(buffer_.get() + used_, buffer, size);
      used_ += size;
    }
    position_ = end;
    if (end > size_) size_ = end;
    return count;
  }

  int32_t Seek(int32_t offset, uint16_t origin) override {
    int64_t target = position_;
    switch (origin) {
      case 0: target = offset; break;
      case 1: target = position_ + offset; break;
      case 2: target = size_ + offset; break;
      default: break;
    }
    // A seek to the current place, Position() included, keeps the buffer; a negative target only
    // moves position_, after which Write answers 0.
    if (target == position_) return static_cast<int32_t>(position_);
    Flush();
    if (target >= 0 && ::lseek(fd_, static_cast<off_t>(target), SEEK_SET) < 0) throw TFileWriteError(errno);
    position_ = target;
    return static_cast<int32_t>(position_);
  }

  int32_t Size() const override { return static_cast<int32_t>(size_); }

  void Flush() {
    if (used_ == 0) return;
    WriteAllToFile(fd_, std::string_view(buffer_.get(), used_));
    used_ = 0;
  }

 private:
  int fd_;
  // The used_ bytes just before position_, not yet written.
  std::unique_ptr<char[]> buffer_;
  size_t used_ = 0;
  int64_t position_ = 0;
  int64_t size_ = 0;
};

}  // namespace

std::unique_ptr<TFileReplacement> PrepareStreamFile(const std::filesystem::path& fileName,
                                                    const std::function<void(TObjectStream&)>& write) {
  return std::make_unique<TFileReplacement>(fileName, [&write](int fd) {
    auto bytes = std::make_unique<TDescriptorStream>(fd);
    TDescriptorStream& file = *bytes;
    TObjectStream stream(std::move(bytes));
    write(stream);
    // The stream's destructor does not write its buffer out, so the last bytes reach the temporary
    // file only through this call.
    file.Flush();
  });
}

void SaveStreamAtomically(const std::filesystem::path& fileName, const std::function<void(TObjectStream&)>& write) {
  PrepareStreamFile(fileName, write)->Commit();
}
