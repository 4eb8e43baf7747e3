/*
 * Reads a WMF file into memory, checks the placeable and standard headers against the bytes
 * actually present, and splits the standard metafile into records. FromBytes strips any placeable
 * header, copies exactly the declared number of words into bytes_, and calls Parse. Each
 * TWmfRecord holds a raw pointer into bytes_, so a copy re-parses its own buffer instead of
 * copying the record list. SetParam patches bytes_ in place at a record's offset;
 * ClearFrameRectangles uses it before FileBytes or SaveToFile write the file back.
 */
#include "platform/metafile/WmfMetafile.h"

#include <fstream>
#include <iterator>

#include "platform/metafile/LeBytes.h"

using namespace wmf;

uint16_t TWmfRecord::U16(size_t word) const {
  // The check is against this record's own parameter size, not the whole buffer, so reading past
  // the last word throws even when later records follow.
  NeedBytes(word * 2, 2);
  return static_cast<uint16_t>(params_[word * 2] | (params_[word * 2 + 1] << 8));
}

uint32_t TWmfRecord::U32(size_t word) const {
  return static_cast<uint32_t>(U16(word)) | (static_cast<uint32_t>(U16(word + 1)) << 16);
}

void TWmfRecord::NeedBytes(size_t offset, size_t count) const {
  // Checking the offset first and then comparing count with paramBytes_ - offset avoids
  // overflowing offset + count. For example, with paramBytes_ 8 and word 4, offset 8 and count 2
  // give 2 > 0, which throws.
  if (offset > paramBytes_ || count > paramBytes_ - offset) {
    throw EMetafileError("Metafile record too short for its parameters");
  }
}

bool TWmfMetafile::LooksPlaceable(std::string_view bytes) {
  if (bytes.size() < kPlaceableSize) return false;
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  return le::U32(p, bytes.size(), 0) == kPlaceableKey;
}

bool TWmfMetafile::LooksStandard(std::string_view bytes) {
  if (bytes.size() < kHeaderSize) return false;
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  uint16_t type = le::U16(p, bytes.size(), 0);
  return type == 1 || type == 2;
}

TWmfMetafile TWmfMetafile::FromBytes(const std::vector<uint8_t>& bytes) {
  return FromBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

TWmfMetafile TWmfMetafile::FromBytes(std::string_view bytes) {
  TWmfMetafile mf;
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t size = bytes.size();
  size_t start = 0;
  bool checksumOk = true;
  // A placeable header is recognised only by its key at byte 0. A wrong checksum is recorded in
  // checksumOk_, and the file is still read.
  if (LooksPlaceable(bytes)) {
    TPlaceableHeader h;
    h.left = le::I16(p, size, 6);
    h.top = le::I16(p, size, 8);
    h.right = le::I16(p, size, 10);
    h.bottom = le::I16(p, size, 12);
    h.unitsPerInch = le::U16(p, size, 14);
    h.checksum = le::U16(p, size, 20);
    uint16_t sum = 0;
    // The same XOR as PlaceableChecksum, but over the file's real bytes, including whatever handle
    // and reserved words the file holds.
    for (size_t at = 0; at < 20; at += 2) sum ^= le::U16(p, size, at);
    checksumOk = sum == h.checksum;
    mf.placeable_ = h;
    start = kPlaceableSize;
  }
  // start is 0 or 22, and LooksPlaceable has already required at least 22 bytes, so the
  // subtraction cannot wrap.
  if (size - start < kHeaderSize) throw EMetafileError("Metafile header incomplete");
  uint16_t type = le::U16(p, size, start);
  uint16_t headerWords = le::U16(p, size, start + 2);
  uint32_t totalWords = le::U32(p, size, start + 6);
  if (type != 1 && type != 2) throw EMetafileError("Not a Windows metafile");
  if (headerWords != kHeaderSize / 2) throw EMetafileError("Metafile header size invalid");
  // Sizes are in words. With 100 bytes after start, at most 50 words are accepted. Bytes beyond
  // the declared size are dropped by the assign below.
  if (totalWords < kHeaderSize / 2 || totalWords > (size - start) / 2) {
    throw EMetafileError("Metafile size larger than the data present");
  }
  mf.bytes_.assign(p + start, p + start + static_cast<size_t>(totalWords) * 2);
  mf.Parse();
  mf.checksumOk_ = checksumOk;
  return mf;
}

void TWmfMetafile::Parse() {
  records_.clear();
  const uint8_t* p = bytes_.data();
  size_t size = bytes_.size();
  size_t at = kHeaderSize;
  // Each pass advances by the record's declared size, which is at least 3 words, so the loop
  // always moves forward and cannot run past size.
  while (at < size) {
    if (size - at < kRecordHeaderSize) throw EMetafileError("Metafile record truncated");
    uint32_t words = le::U32(p, size, at);
    uint16_t function = le::U16(p, size, at + 4);
    if (words < kRecordHeaderSize / 2) throw EMetafileError("Metafile record size invalid");
    if (words > (size - at) / 2) throw EMetafileError("Metafile record reaches past the end");
    // Parsing ends at the end record even when more bytes follow it.
    if (function == kEof) break;
    size_t bytes = static_cast<size_t>(words) * 2;
    // Records point into bytes_. Anything that reallocates bytes_ must call Parse again, as the
    // copy operations do.
    records_.emplace_back(function, at, p + at + kRecordHeaderSize, bytes - kRecordHeaderSize);
    at += bytes;
  }
}

// Copying other's records would leave them pointing into other's buffer, so they are rebuilt
// against this copy.
TWmfMetafile::TWmfMetafile(const TWmfMetafile& other)
    : placeable_(other.placeable_), checksumOk_(other.checksumOk_), bytes_(other.bytes_) {
  Parse();
}

TWmfMetafile& TWmfMetafile::operator=(const TWmfMetafile& other) {
  if (this != &other) {
    placeable_ = other.placeable_;
    checksumOk_ = other.checksumOk_;
    bytes_ = other.bytes_;
    Parse();
  }
  return *this;
}

TWmfMetafile TWmfMetafile::LoadFromFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw EMetafileError("Cannot open metafile " + file.string());
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromBytes(bytes);
}

void TWmfMetafile::SetPlaceable(const std::optional<TPlaceableHeader>& header) {
  placeable_ = header;
  // Setting a header always marks the checksum as right, because it is computed here. checksumOk_
  // becomes true even when the header is dropped.
  if (placeable_) placeable_->checksum = PlaceableChecksum(*placeable_);
  checksumOk_ = true;
}

// The object-table size is the 16-bit word at byte 10 of the standard header. TWmfWriter::Finish
// stores its slot count there.
uint16_t TWmfMetafile::ObjectCount() const { return le::U16(bytes_.data(), bytes_.size(), 10); }

void TWmfMetafile::SetParam(size_t index, size_t word, uint16_t value) {
  const TWmfRecord& r = records_.at(index);
  // Validates the word against the record's size before writing. The byte lands at the record
  // offset, plus 6 header bytes, plus word * 2.
  r.NeedBytes(word * 2, 2);
  size_t at = r.Offset() + kRecordHeaderSize + word * 2;
  bytes_[at] = static_cast<uint8_t>(value);
  bytes_[at + 1] = static_cast<uint8_t>(value >> 8);
}

std::vector<uint8_t> TWmfMetafile::FileBytes(bool withPlaceable) const {
  std::vector<uint8_t> out;
  // PlaceableBytes recomputes the checksum, so a file read with a wrong checksum is written back
  // with the right one.
  if (withPlaceable && placeable_) {
    auto head = PlaceableBytes(*placeable_);
    out.assign(head.begin(), head.end());
  }
  out.insert(out.end(), bytes_.begin(), bytes_.end());
  return out;
}

void TWmfMetafile::SaveToFile(const std::filesystem::path& file, bool withPlaceable) const {
  std::vector<uint8_t> out = FileBytes(withPlaceable);
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  // The stream state is checked once after the write, which covers both a failed open and a failed
  // write.
  if (!f) throw EMetafileError("Cannot write metafile " + file.string());
}

size_t ClearFrameRectangles(TWmfMetafile& metafile, const TPlaceableHeader& box) {
  size_t cleared = 0;
  for (size_t i = 0; i < metafile.Records().size(); ++i) {
    const TWmfRecord& r = metafile.Records()[i];
    if (r.Function() != kRectangle || r.ParamWords() < 4) continue;
    // Parameters: bottom, right, top, left.
    if (r.I16(3) == box.left && r.I16(2) == box.top && r.I16(1) == box.right + 1 && r.I16(0) == box.bottom + 1) {
      // The record stays in place, so every offset and the total size are unchanged. Only its
      // coordinates become zero.
      for (size_t word = 0; word < 4; ++word) metafile.SetParam(i, word, 0);
      ++cleared;
    }
  }
  return cleared;
}
