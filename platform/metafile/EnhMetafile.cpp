/*
 * Holds an enhanced metafile's bytes and splits them into records. FromBytes checks the header's
 * total size, cuts the bytes to that size, and Parse builds the record list. Each TEmfRecord
 * points into bytes_, so a copy reparses its own buffer, and reads through a record are checked
 * against that record's size. The header accessors read the first record, which FromBytes ensures
 * is an enhanced metafile header of at least 88 bytes.
 */
#include "platform/metafile/EnhMetafile.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/metafile/LeBytes.h"

using namespace emf;

void TEmfRecord::NeedBytes(size_t at, size_t count) const {
  // Written without computing at + count, so the check cannot overflow.
  if (at > dataBytes_ || count > dataBytes_ - at) {
    throw EMetafileError("Enhanced metafile record too short for its data");
  }
}

void TEmfRecord::NeedItems(size_t at, uint64_t count, size_t each) const {
  // Divides rather than multiplying count by each, so a huge count cannot overflow. each must be
  // nonzero. Example: 20 data bytes with at = 4 and each = 8 leave room for 2 items.
  if (at > dataBytes_ || count > (dataBytes_ - at) / each) {
    throw EMetafileError("Enhanced metafile record too short for its data");
  }
}

uint32_t TEmfRecord::U32(size_t at) const {
  NeedBytes(at, 4);
  return le::U32(data_, dataBytes_, at);
}

uint16_t TEmfRecord::U16(size_t at) const {
  NeedBytes(at, 2);
  return le::U16(data_, dataBytes_, at);
}

float TEmfRecord::F32(size_t at) const {
  uint32_t bits = U32(at);
  float f;
  // memcpy reads the 32 bits as a float without breaking aliasing rules.
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

uint32_t TEnhMetafile::TotalSizeFromHeader(std::string_view headerBytes) {
  const auto* p = reinterpret_cast<const uint8_t*>(headerBytes.data());
  size_t size = headerBytes.size();
  // Checked before any field is read, so every offset read below lies inside the first 88 bytes.
  if (size < kMinHeaderSize) throw EMetafileError("Enhanced metafile header incomplete");
  uint32_t type = le::U32(p, size, 0);
  uint32_t headerSize = le::U32(p, size, 4);
  uint32_t signature = le::U32(p, size, 40);
  uint32_t total = le::U32(p, size, kOffsetBytes);
  // The type must be the header type, and offset 40 must hold the signature.
  if (type != kHeader || signature != kSignature) throw EMetafileError("Not an enhanced metafile");
  // The total must at least cover the header record.
  if (headerSize < kMinHeaderSize || headerSize % 4 != 0 || total < headerSize) {
    throw EMetafileError("Enhanced metafile header size invalid");
  }
  return total;
}

TEnhMetafile TEnhMetafile::FromBytes(std::string_view bytes) {
  return FromBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

TEnhMetafile TEnhMetafile::FromBytes(std::vector<uint8_t> bytes) {
  std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  uint32_t total = TotalSizeFromHeader(view);
  if (total > bytes.size()) throw EMetafileError("Enhanced metafile size larger than the data present");
  // Bytes after the stated total are dropped.
  bytes.resize(total);
  TEnhMetafile mf;
  mf.bytes_ = std::move(bytes);
  mf.Parse();
  return mf;
}

void TEnhMetafile::Parse() {
  records_.clear();
  const uint8_t* p = bytes_.data();
  size_t size = bytes_.size();
  size_t at = 0;
  while (at < size) {
    // Each record needs at least its 8-byte type and size fields.
    if (size - at < 8) throw EMetafileError("Enhanced metafile record truncated");
    uint32_t type = le::U32(p, size, at);
    uint32_t recSize = le::U32(p, size, at + 4);
    if (recSize < 8 || recSize % 4 != 0) throw EMetafileError("Enhanced metafile record size invalid");
    if (recSize > size - at) throw EMetafileError("Enhanced metafile record reaches past the end");
    // A header record of at least 88 bytes means every header accessor below reads inside it; the
    // device millimetres at data offset 76 end at 80.
    if (at == 0 && recSize < kMinHeaderSize) throw EMetafileError("Enhanced metafile header size invalid");
    records_.emplace_back(type, at, p + at + 8, recSize - 8);
    at += recSize;
    // Records after EOF are kept in bytes_ but are not listed.
    if (type == kEof) break;
  }
}

// The other metafile's records point into its own buffer, so the copy parses its own bytes again.
// The defaulted moves keep the same buffer, so their pointers stay valid.
TEnhMetafile::TEnhMetafile(const TEnhMetafile& other) : bytes_(other.bytes_) { Parse(); }

TEnhMetafile& TEnhMetafile::operator=(const TEnhMetafile& other) {
  if (this != &other) {
    bytes_ = other.bytes_;
    Parse();
  }
  return *this;
}

TEnhMetafile TEnhMetafile::LoadFromFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw EMetafileError("Cannot open metafile " + file.string());
  // Reads the whole file; FromBytes then rejects anything that is not a complete metafile.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromBytes(std::string_view(bytes));
}

// Header data offsets (after type and size): bounds 0, frame 16, signature 32,
// version 36, bytes 40, records 44, handles 48, device pixels 64, device mm 72.
TEmfRect TEnhMetafile::Bounds() const { return Header().Rect(0); }
// The frame lies in 0.01 mm at data offset 16, after the bounds.
TEmfRect TEnhMetafile::Frame() const { return Header().Rect(16); }
namespace {
// The extent between two stored coordinates, held in range when a damaged
// header puts them further apart than a 32-bit number reaches.
int32_t Extent(int32_t from, int32_t to) {
  // Example: left INT32_MIN and right INT32_MAX give 2^32 - 1 in 64 bits, which is clamped to
  // INT32_MAX.
  const int64_t extent = static_cast<int64_t>(to) - from;
  return static_cast<int32_t>(std::clamp<int64_t>(extent, INT32_MIN, INT32_MAX));
}
}  // namespace

int32_t TEnhMetafile::Width() const { return Extent(Frame().left, Frame().right); }
int32_t TEnhMetafile::Height() const { return Extent(Frame().top, Frame().bottom); }
// Data-relative offsets, as listed above the Bounds accessor.
uint16_t TEnhMetafile::HandleCount() const { return Header().U16(48); }
int32_t TEnhMetafile::DevicePixelsX() const { return Header().I32(64); }
int32_t TEnhMetafile::DevicePixelsY() const { return Header().I32(68); }
int32_t TEnhMetafile::DeviceMillimetresX() const { return Header().I32(72); }
int32_t TEnhMetafile::DeviceMillimetresY() const { return Header().I32(76); }

void TEnhMetafile::SaveToFile(const std::filesystem::path& file) const {
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
  // One check after the write catches both a failed open and a failed write.
  if (!f) throw EMetafileError("Cannot write metafile " + file.string());
}
