// Little-endian access to metafile bytes. Reads are bounds-checked and raise
// EMetafileError; a metafile is untrusted input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/metafile/MetafileError.h"

namespace le {

// Throws unless `count` bytes starting at `offset` lie inside `size`. It first checks that offset
// <= size, so comparing count with size - offset cannot wrap, which offset + count could. For
// example, size 10, offset 8 and count 4 throw because 4 > 2.
inline void Need(size_t size, size_t offset, size_t count) {
  if (offset > size || count > size - offset) {
    throw EMetafileError("Metafile record reaches past its end");
  }
}

// The low byte comes first, so the bytes 0x34, 0x12 read as 0x1234.
inline uint16_t U16(const uint8_t* p, size_t size, size_t offset) {
  Need(size, offset, 2);
  return static_cast<uint16_t>(p[offset] | (p[offset + 1] << 8));
}
// The 16-bit pattern is reinterpreted as two's complement, so 0xFFFF reads as -1.
inline int16_t I16(const uint8_t* p, size_t size, size_t offset) {
  return static_cast<int16_t>(U16(p, size, offset));
}
inline uint32_t U32(const uint8_t* p, size_t size, size_t offset) {
  Need(size, offset, 4);
  // Each byte is widened to 32 bits before it is shifted, so the shift by 24 stays in unsigned
  // 32-bit arithmetic.
  return static_cast<uint32_t>(p[offset]) | (static_cast<uint32_t>(p[offset + 1]) << 8) |
         (static_cast<uint32_t>(p[offset + 2]) << 16) | (static_cast<uint32_t>(p[offset + 3]) << 24);
}
inline int32_t I32(const uint8_t* p, size_t size, size_t offset) {
  return static_cast<int32_t>(U32(p, size, offset));
}

// Appends little-endian values to a byte vector.
class TLeWriter {
 public:
  void U8(uint8_t v) { bytes_.push_back(v); }
  void U16(uint16_t v) {
    bytes_.push_back(static_cast<uint8_t>(v));
    bytes_.push_back(static_cast<uint8_t>(v >> 8));
  }
  void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
  // Writes the low half and then the high half, which gives four bytes, least significant first.
  void U32(uint32_t v) {
    U16(static_cast<uint16_t>(v));
    U16(static_cast<uint16_t>(v >> 16));
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void Bytes(const void* data, size_t count) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + count);
  }
  void Zeros(size_t count) { bytes_.insert(bytes_.end(), count, 0); }
  // Overwrites bytes that were already appended, for example to fill in a size once the rest of
  // the record is written. offset + 1 must be below Size(), because vector indexing is unchecked.
  void PutU16At(size_t offset, uint16_t v) {
    bytes_[offset] = static_cast<uint8_t>(v);
    bytes_[offset + 1] = static_cast<uint8_t>(v >> 8);
  }
  void PutU32At(size_t offset, uint32_t v) {
    PutU16At(offset, static_cast<uint16_t>(v));
    PutU16At(offset + 2, static_cast<uint16_t>(v >> 16));
  }
  size_t Size() const { return bytes_.size(); }
  std::vector<uint8_t>& Data() { return bytes_; }
  // Moves the buffer out. The writer's vector is then in a valid but unspecified state, so it is
  // not reused for contents.
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace le
