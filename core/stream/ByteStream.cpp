#include "core/stream/ByteStream.h"

#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/stream/StreamErrors.h"

namespace {

// Large blocks are mapped from the system in whole huge pages, aligned to
// them, so that every page of the block is a huge page and growing it moves
// page tables instead of copying bytes (and never holds two copies).
constexpr int64_t kHugePage = int64_t{2} << 20;

// From this capacity on (a saved job is tens of megabytes, grown a step at
// a time).
constexpr int64_t kMappedFrom = 8 * TMemoryStream::kCapacityStep;

bool IsMapped(int64_t capacity) { return capacity >= kMappedFrom; }

int64_t MappedLength(int64_t capacity) { return (capacity + kHugePage - 1) / kHugePage * kHugePage; }

// A free range of length bytes starting on a huge page, reserved by a
// mapping of its own; nullptr when there is no room.
void* MapAligned(int64_t length) {
  const auto size = static_cast<size_t>(length + kHugePage);
  void* area = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<uintptr_t>(area);
  const uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
  if (aligned > start) ::munmap(area, aligned - start);
  const uintptr_t end = start + size;
  const uintptr_t used = aligned + static_cast<uintptr_t>(length);
  if (end > used) ::munmap(reinterpret_cast<void*>(used), end - used);
  void* block = reinterpret_cast<void*>(aligned);
  // Huge pages where the system offers them on request: fewer faults.
  ::madvise(block, static_cast<size_t>(length), MADV_HUGEPAGE);
  return block;
}

void ReleaseBlock(void* block, int64_t capacity) {
  if (block == nullptr) return;
  if (IsMapped(capacity)) {
    ::munmap(block, static_cast<size_t>(MappedLength(capacity)));
  } else {
    std::free(block);
  }
}

// The mapped block grown or shrunk from length from to length to: in place
// where the range after it is free, else moved onto a new aligned range.
void* RemapBlock(void* block, int64_t from, int64_t to) {
  if (from == to) return block;
  void* same = ::mremap(block, static_cast<size_t>(from), static_cast<size_t>(to), 0);
  if (same != MAP_FAILED) return same;
  void* target = MapAligned(to);
  if (target == nullptr) return nullptr;
  void* moved = ::mremap(block, static_cast<size_t>(from), static_cast<size_t>(to), MREMAP_MAYMOVE | MREMAP_FIXED,
                         target);
  if (moved == MAP_FAILED) {
    ::munmap(target, static_cast<size_t>(to));
    return nullptr;
  }
  return moved;
}

// The block of capacity from given capacity to (> 0), keeping the bytes the
// two have in common; nullptr (with block untouched) when memory runs out.
void* ResizeBlock(void* block, int64_t from, int64_t to) {
  if (!IsMapped(from) && !IsMapped(to)) return std::realloc(block, static_cast<size_t>(to));
  if (IsMapped(from) && IsMapped(to)) return RemapBlock(block, MappedLength(from), MappedLength(to));
  void* fresh = IsMapped(to) ? MapAligned(MappedLength(to)) : std::malloc(static_cast<size_t>(to));
  if (fresh == nullptr) return nullptr;
  if (block != nullptr) std::memcpy(fresh, block, static_cast<size_t>(std::min(from, to)));
  ReleaseBlock(block, from);
  return fresh;
}

}  // namespace

TMemoryStream::~TMemoryStream() { ReleaseBlock(memory_, capacity_); }

void TMemoryStream::SetCapacity(int32_t requested) {
  int64_t rounded = 0;
  if (requested > 0) {
    rounded = (static_cast<int64_t>(requested) + kCapacityStep - 1) / kCapacityStep * kCapacityStep;
  }
  if (rounded > INT32_MAX) throw EStreamError("Out of memory while expanding memory stream");
  if (rounded == capacity_) return;
  if (rounded == 0) {
    ReleaseBlock(memory_, capacity_);
    memory_ = nullptr;
    capacity_ = 0;
    return;
  }
  void* block = ResizeBlock(memory_, capacity_, rounded);
  if (block == nullptr) throw EStreamError("Out of memory while expanding memory stream");
  memory_ = static_cast<uint8_t*>(block);
  capacity_ = static_cast<int32_t>(rounded);
}

int32_t TMemoryStream::Write(const void* buffer, int32_t count) {
  if (position_ < 0 || count < 0) return 0;
  const int64_t end = static_cast<int64_t>(position_) + count;
  if (end <= 0) return 0;
  if (end > INT32_MAX) throw EStreamError("Out of memory while expanding memory stream");
  if (end > size_) {
    if (end > capacity_) SetCapacity(static_cast<int32_t>(end));
    size_ = static_cast<int32_t>(end);
  }
  std::memcpy(memory_ + position_, buffer, static_cast<size_t>(count));
  position_ = static_cast<int32_t>(end);
  return count;
}

int32_t TMemoryStream::Read(void* buffer, int32_t count) {
  if (position_ < 0 || count < 0) return 0;
  const int32_t available = size_ - position_;
  if (available <= 0) return 0;
  const int32_t n = count < available ? count : available;
  std::memcpy(buffer, memory_ + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

int32_t TMemoryStream::Seek(int32_t offset, uint16_t origin) {
  switch (origin) {
    case 0: position_ = offset; break;
    case 1: position_ += offset; break;
    case 2: position_ = size_ + offset; break;
    default: break;
  }
  return position_;
}

void TMemoryStream::SetSize(int32_t newSize) {
  if (newSize < 0) newSize = 0;
  const int32_t oldPosition = position_;
  SetCapacity(newSize);
  size_ = newSize;
  if (oldPosition > newSize) Seek(0, 2);
}

void TMemoryStream::Rewind() {
  size_ = 0;
  position_ = 0;
}

void TMemoryStream::Clear() {
  SetCapacity(0);
  size_ = 0;
  position_ = 0;
}

TFileStream::TFileStream(const std::filesystem::path& fileName, uint16_t mode) {
  const char* how = mode == fmCreate ? "w+b" : (mode == fmOpenReadWrite ? "r+b" : "rb");
  file_ = std::fopen(fileName.c_str(), how);
  if (file_ == nullptr) {
    const char* reason = std::strerror(errno);
    if (mode == fmCreate) {
      throw EFCreateError(FormatText("Cannot create file \"%s\". %s", fileName.c_str(), reason));
    }
    throw EFOpenError(FormatText("Cannot open file \"%s\". %s", fileName.c_str(), reason));
  }
}

TFileStream::~TFileStream() {
  if (file_ != nullptr) std::fclose(file_);
}

void TFileStream::SwitchTo(LastOp op) {
  // stdio needs a positioning call between a read and a following write.
  if (last_ != op && last_ != LastOp::None) std::fseek(file_, 0, SEEK_CUR);
  last_ = op;
}

void TFileStream::DropBuffer() {
  if (!buffered_) return;
  if (bufferPos_ != bufferLength_) {
    std::fseek(file_, static_cast<long>(bufferStart_ + static_cast<int64_t>(bufferPos_)), SEEK_SET);
    last_ = LastOp::None;
  }
  buffered_ = false;
  bufferPos_ = 0;
  bufferLength_ = 0;
}

int32_t TFileStream::Read(void* buffer, int32_t count) {
  if (count <= 0) return 0;
  const auto wanted = static_cast<size_t>(count);
  if (wanted <= bufferLength_ - bufferPos_) {
    std::memcpy(buffer, buffer_.get() + bufferPos_, wanted);
    bufferPos_ += wanted;
    return count;
  }
  return ReadPastBuffer(static_cast<uint8_t*>(buffer), wanted);
}

int32_t TFileStream::ReadPastBuffer(uint8_t* out, size_t count) {
  size_t done = bufferLength_ - bufferPos_;
  if (done > 0) std::memcpy(out, buffer_.get() + bufferPos_, done);
  SwitchTo(LastOp::Read);
  if (buffered_) {
    bufferStart_ += static_cast<int64_t>(bufferLength_);
  } else {
    bufferStart_ = std::ftell(file_);
    buffered_ = true;
  }
  bufferPos_ = 0;
  bufferLength_ = 0;
  const size_t left = count - done;
  if (left >= kReadBufferSize) {
    // A large block goes straight to the caller.
    const size_t n = std::fread(out + done, 1, left, file_);
    bufferStart_ += static_cast<int64_t>(n);
    return static_cast<int32_t>(done + n);
  }
  if (!buffer_) buffer_ = std::make_unique<uint8_t[]>(kReadBufferSize);
  bufferLength_ = std::fread(buffer_.get(), 1, kReadBufferSize, file_);
  const size_t taken = left < bufferLength_ ? left : bufferLength_;
  std::memcpy(out + done, buffer_.get(), taken);
  bufferPos_ = taken;
  return static_cast<int32_t>(done + taken);
}

int32_t TFileStream::Write(const void* buffer, int32_t count) {
  if (count <= 0) return 0;
  DropBuffer();
  SwitchTo(LastOp::Write);
  size_ = -1;
  return static_cast<int32_t>(std::fwrite(buffer, 1, static_cast<size_t>(count), file_));
}

int32_t TFileStream::Seek(int32_t offset, uint16_t origin) {
  if (buffered_ && origin <= 2) {
    int64_t target = offset;
    if (origin == 1) target += bufferStart_ + static_cast<int64_t>(bufferPos_);
    if (origin == 2) target += Size();
    if (target >= bufferStart_ && target <= bufferStart_ + static_cast<int64_t>(bufferLength_)) {
      bufferPos_ = static_cast<size_t>(target - bufferStart_);
      return static_cast<int32_t>(target);
    }
  }
  DropBuffer();
  const int whence = origin == 1 ? SEEK_CUR : (origin == 2 ? SEEK_END : SEEK_SET);
  if (origin <= 2) std::fseek(file_, offset, whence);
  last_ = LastOp::None;
  return static_cast<int32_t>(std::ftell(file_));
}

int32_t TFileStream::Size() const {
  if (size_ >= 0) return size_;
  std::fflush(file_);
  const long here = std::ftell(file_);
  std::fseek(file_, 0, SEEK_END);
  const long end = std::ftell(file_);
  std::fseek(file_, here, SEEK_SET);
  size_ = static_cast<int32_t>(end);
  return size_;
}
