// A Windows metafile (WMF) held in memory: the standard metafile (header and
// records) and, when the file had one, its placeable header.
//
// FromBytes checks every stored size against the bytes present: a size field
// larger than the data, a record of fewer than three words or a record that
// runs past the end raises EMetafileError, so the record list is always safe
// to walk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/metafile/MetafileError.h"
#include "platform/metafile/WmfFormat.h"

// One record of a metafile; its parameters are the 16-bit words that follow
// the record's function number. Parameter access is checked against the
// record's own size.
class TWmfRecord {
 public:
  TWmfRecord(uint16_t function, size_t offset, const uint8_t* params, size_t paramBytes)
      : function_(function), offset_(offset), params_(params), paramBytes_(paramBytes) {}

  uint16_t Function() const { return function_; }
  // Byte offset of the record within the standard metafile.
  size_t Offset() const { return offset_; }
  size_t ParamWords() const { return paramBytes_ / 2; }
  size_t ParamBytes() const { return paramBytes_; }
  const uint8_t* ParamData() const { return params_; }

  uint16_t U16(size_t word) const;
  int16_t I16(size_t word) const { return static_cast<int16_t>(U16(word)); }
  // Two words, low word first (colour references, raster operations).
  uint32_t U32(size_t word) const;
  // Raises EMetafileError unless `count` bytes exist from byte `offset` on.
  void NeedBytes(size_t offset, size_t count) const;

 private:
  uint16_t function_;
  size_t offset_;
  const uint8_t* params_;
  size_t paramBytes_;
};

class TWmfMetafile {
 public:
  // A metafile file's bytes, with or without the placeable header.
  static TWmfMetafile FromBytes(std::string_view bytes);
  static TWmfMetafile FromBytes(const std::vector<uint8_t>& bytes);
  static TWmfMetafile LoadFromFile(const std::filesystem::path& file);

  // True when the bytes begin with the placeable key / with a standard
  // header of type 1 or 2 (nothing else is checked).
  static bool LooksPlaceable(std::string_view bytes);
  static bool LooksStandard(std::string_view bytes);

  const std::optional<wmf::TPlaceableHeader>& Placeable() const { return placeable_; }
  // Sets or drops the placeable header; its checksum is computed.
  void SetPlaceable(const std::optional<wmf::TPlaceableHeader>& header);
  // False when the placeable header read had a wrong checksum. Such files
  // are still read; a file written from here always has the right one.
  bool ChecksumOk() const { return checksumOk_; }

  // The standard metafile: 18-byte header and records.
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  // The records in order, up to and without the end record.
  const std::vector<TWmfRecord>& Records() const { return records_; }
  uint16_t ObjectCount() const;

  // Overwrites parameter word `word` of record `index` (frame removal).
  void SetParam(size_t index, size_t word, uint16_t value);

  // The file form: placeable header (when present and wanted) and metafile.
  std::vector<uint8_t> FileBytes(bool withPlaceable = true) const;
  void SaveToFile(const std::filesystem::path& file, bool withPlaceable = true) const;

  TWmfMetafile(const TWmfMetafile& other);
  TWmfMetafile& operator=(const TWmfMetafile& other);
  TWmfMetafile(TWmfMetafile&&) = default;
  TWmfMetafile& operator=(TWmfMetafile&&) = default;

 private:
  TWmfMetafile() = default;
  void Parse();

  std::optional<wmf::TPlaceableHeader> placeable_;
  bool checksumOk_ = true;
  std::vector<uint8_t> bytes_;
  std::vector<TWmfRecord> records_;
};

// Sets to 0 the four coordinates of every rectangle record that frames the
// placeable bounding box: left and top on the box's, right and bottom one
// unit beyond it (a frame drawn round the whole picture). Answers the
// number of rectangles cleared.
size_t ClearFrameRectangles(TWmfMetafile& metafile, const wmf::TPlaceableHeader& box);
