// The byte streams under an object stream: a file, or the framework's own
// growable memory block.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

class TStream {
 public:
  virtual ~TStream() = default;
  // Copies up to count bytes; returns how many were copied.
  virtual int32_t Read(void* buffer, int32_t count) = 0;
  // Writes count bytes; returns how many were written.
  virtual int32_t Write(const void* buffer, int32_t count) = 0;
  // Origin 0 from the start, 1 from the position, 2 from the end; returns the position.
  virtual int32_t Seek(int32_t offset, uint16_t origin) = 0;
  virtual int32_t Size() const = 0;
  int32_t Position() { return Seek(0, 1); }
};

class TMemoryStream : public TStream {
 public:
  static constexpr int32_t kCapacityStep = 262144;

  TMemoryStream() = default;
  TMemoryStream(const TMemoryStream&) = delete;
  TMemoryStream& operator=(const TMemoryStream&) = delete;
  ~TMemoryStream() override;

  int32_t Read(void* buffer, int32_t count) override;
  int32_t Write(const void* buffer, int32_t count) override;
  int32_t Seek(int32_t offset, uint16_t origin) override;
  int32_t Size() const override { return size_; }
  void SetSize(int32_t newSize);
  void Clear();
  // Empties the stream and goes back to 0, keeping its memory for reuse.
  void Rewind();

  int32_t Capacity() const { return capacity_; }
  const uint8_t* Memory() const { return memory_; }

  // Read and Write for the common case of a record read or written value by
  // value: they copy count bytes when those lie within the size (to read) or
  // the capacity (to write) and answer true; false leaves everything as it
  // was, for Read and Write.
  bool ReadInPlace(void* buffer, int32_t count) {
    if (position_ < 0 || count <= 0 || count > size_ - position_) return false;
    std::memcpy(buffer, memory_ + position_, static_cast<size_t>(count));
    position_ += count;
    return true;
  }
  bool WriteInPlace(const void* buffer, int32_t count) {
    if (position_ < 0 || count <= 0 || count > capacity_ - position_) return false;
    std::memcpy(memory_ + position_, buffer, static_cast<size_t>(count));
    position_ += count;
    if (position_ > size_) size_ = position_;
    return true;
  }

 private:
  void SetCapacity(int32_t requested);

  uint8_t* memory_ = nullptr;
  int32_t size_ = 0;
  int32_t position_ = 0;
  int32_t capacity_ = 0;
};

// Modes of TFileStream and TObjectStream over a file.
enum : uint16_t {
  fmOpenRead = 0,       // an existing file, for reading
  fmOpenReadWrite = 2,  // an existing file, for reading and writing
  fmCreate = 0xFFFF,    // create the file, or empty it when it exists
};

// Reads go through a buffer of the stream's own, so that reading a stored
// value costs a copy, and seeking within the buffered bytes or asking the
// size keeps the buffer. The size is taken from the file once and again only
// after a write.
class TFileStream : public TStream {
 public:
  static constexpr size_t kReadBufferSize = 65536;

  TFileStream(const std::filesystem::path& fileName, uint16_t mode);
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;
  ~TFileStream() override;

  int32_t Read(void* buffer, int32_t count) override;
  int32_t Write(const void* buffer, int32_t count) override;
  int32_t Seek(int32_t offset, uint16_t origin) override;
  int32_t Size() const override;

  // Copies count bytes when the read buffer holds them all (the common case
  // while reading a stored record value by value) and answers true; false
  // leaves everything as it was, for Read.
  bool ReadBuffered(void* buffer, int32_t count) {
    const auto wanted = static_cast<size_t>(count);
    if (count <= 0 || wanted > bufferLength_ - bufferPos_) return false;
    std::memcpy(buffer, buffer_.get() + bufferPos_, wanted);
    bufferPos_ += wanted;
    return true;
  }

 private:
  enum class LastOp { None, Read, Write };
  void SwitchTo(LastOp op);
  int32_t ReadPastBuffer(uint8_t* out, size_t count);
  // Puts the file's position back to the stream's and forgets the buffer.
  void DropBuffer();

  std::FILE* file_ = nullptr;
  LastOp last_ = LastOp::None;
  // While buffered_, the file's position is bufferStart_ + bufferLength_ and
  // the stream's position bufferStart_ + bufferPos_.
  std::unique_ptr<uint8_t[]> buffer_;
  bool buffered_ = false;
  int64_t bufferStart_ = 0;
  size_t bufferPos_ = 0;
  size_t bufferLength_ = 0;
  mutable int32_t size_ = -1;  // -1: not known
};
