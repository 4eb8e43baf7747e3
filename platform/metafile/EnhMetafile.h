// An enhanced metafile (EMF) held in memory.
//
// FromBytes checks the header and every record size against the bytes
// present (a size larger than the data, a record of fewer than 8 bytes or
// not a multiple of 4, or one running past the end raises EMetafileError), so
// the record list is always safe to walk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/metafile/EmfFormat.h"
#include "platform/metafile/MetafileError.h"

struct TEmfRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// One record; its data are the bytes after the type and size fields.
// Access is checked against the record's own size.
class TEmfRecord {
 public:
  TEmfRecord(uint32_t type, size_t offset, const uint8_t* data, size_t dataBytes)
      : type_(type), offset_(offset), data_(data), dataBytes_(dataBytes) {}
  uint32_t Type() const { return type_; }
  size_t Offset() const { return offset_; }
  size_t DataBytes() const { return dataBytes_; }
  const uint8_t* Data() const { return data_; }

  uint32_t U32(size_t at) const;
  int32_t I32(size_t at) const { return static_cast<int32_t>(U32(at)); }
  uint16_t U16(size_t at) const;
  int16_t I16(size_t at) const { return static_cast<int16_t>(U16(at)); }
  float F32(size_t at) const;
  TEmfRect Rect(size_t at) const { return {I32(at), I32(at + 4), I32(at + 8), I32(at + 12)}; }
  // Raises EMetafileError unless `count` bytes exist from `at` on.
  void NeedBytes(size_t at, size_t count) const;
  // Checks that `count` items of `each` bytes fit from `at` on.
  void NeedItems(size_t at, uint64_t count, size_t each) const;

 private:
  uint32_t type_;
  size_t offset_;
  const uint8_t* data_;
  size_t dataBytes_;
};

class TEnhMetafile {
 public:
  static TEnhMetafile FromBytes(std::string_view bytes);
  static TEnhMetafile FromBytes(std::vector<uint8_t> bytes);
  static TEnhMetafile LoadFromFile(const std::filesystem::path& file);

  // The total size stored in a header, read from the first kMinHeaderSize
  // bytes of a metafile (for readers of streams that hold a metafile inline:
  // they check the size against what remains before reading the rest).
  // Raises EMetafileError when the bytes are no enhanced metafile header.
  static uint32_t TotalSizeFromHeader(std::string_view headerBytes);

  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  const std::vector<TEmfRecord>& Records() const { return records_; }

  // Bounds in device units and frame in 0.01 mm, as the header holds them.
  TEmfRect Bounds() const;
  TEmfRect Frame() const;
  // The picture's size in 0.01 mm: the frame's width and height.
  int32_t Width() const;
  int32_t Height() const;
  // Size of the reference device in pixels and in millimetres.
  int32_t DevicePixelsX() const;
  int32_t DevicePixelsY() const;
  int32_t DeviceMillimetresX() const;
  int32_t DeviceMillimetresY() const;
  uint16_t HandleCount() const;

  void SaveToFile(const std::filesystem::path& file) const;

  TEnhMetafile(const TEnhMetafile& other);
  TEnhMetafile& operator=(const TEnhMetafile& other);
  TEnhMetafile(TEnhMetafile&&) = default;
  TEnhMetafile& operator=(TEnhMetafile&&) = default;

 private:
  TEnhMetafile() = default;
  void Parse();
  const TEmfRecord& Header() const { return records_.front(); }

  std::vector<uint8_t> bytes_;
  std::vector<TEmfRecord> records_;
};
