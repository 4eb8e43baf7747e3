#include "platform/canvas/SfntFaceInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t Tag(const char (&name)[5]) {
  return (uint32_t(uint8_t(name[0])) << 24) | (uint32_t(uint8_t(name[1])) << 16) | (uint32_t(uint8_t(name[2])) << 8) |
         uint32_t(uint8_t(name[3]));
}

// The OS/2 fields FreeType reads for each version: the version 0 table, then
// the code page ranges (version 1), five more fields (version 2) and two
// more (version 5). A table the file ends inside is taken as missing.
constexpr long kOs2Version0Size = 78;
constexpr long kOs2Version1Extra = 8;
constexpr long kOs2Version2Extra = 10;
constexpr long kOs2Version5Extra = 4;

// The character map formats FreeType knows.
bool KnownCharMapFormat(uint16_t format) {
  switch (format) {
    case 0: case 2: case 4: case 6: case 8: case 10: case 12: case 13: case 14: return true;
    default: return false;
  }
}

class TFontFile {
 public:
  explicit TFontFile(const std::string& name) : file_(std::fopen(name.c_str(), "rb"), &std::fclose) {
    if (file_ != nullptr && std::fseek(file_.get(), 0, SEEK_END) == 0) size_ = std::ftell(file_.get());
  }

  bool Open() const { return file_ != nullptr && size_ > 0; }
  long Size() const { return size_; }

  // count bytes at offset, or false when the file ends before them.
  bool Read(long offset, long count, std::vector<uint8_t>& bytes) {
    if (offset < 0 || count < 0 || offset > size_ || count > size_ - offset) return false;
    bytes.resize(static_cast<size_t>(count));
    if (count == 0) return true;
    return std::fseek(file_.get(), offset, SEEK_SET) == 0 &&
           std::fread(bytes.data(), 1, bytes.size(), file_.get()) == bytes.size();
  }

 private:
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
  long size_ = -1;
};

uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return uint16_t((b[at] << 8) | b[at + 1]); }
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | uint32_t(b[at + 3]);
}

struct TTableRecord {
  long offset = 0;
  long length = 0;
};

// The face's table directory: where its font starts in the file.
std::optional<long> FaceOffset(TFontFile& file, int index) {
  std::vector<uint8_t> head;
  if (!file.Read(0, 12, head)) return std::nullopt;
  const uint32_t signature = U32(head, 0);
  const int face = index & 0xFFFF;
  if (signature == Tag("ttcf")) {
    const uint32_t faces = U32(head, 8);
    std::vector<uint8_t> offset;
    if (uint32_t(face) >= faces || !file.Read(12 + 4L * face, 4, offset)) return std::nullopt;
    return long(U32(offset, 0));
  }
  if (face != 0) return std::nullopt;
  if (signature == 0x00010000u || signature == Tag("OTTO") || signature == Tag("true")) return 0L;
  return std::nullopt;
}

// The face's 'OS/2' and 'cmap' records, or nothing when the directory, or
// a table FreeType needs to open the face, lies outside the file. A table of
// length 0 counts as missing, as in FreeType.
std::optional<std::pair<std::optional<TTableRecord>, TTableRecord>> FaceTables(TFontFile& file, long start) {
  std::vector<uint8_t> bytes;
  if (!file.Read(start, 12, bytes)) return std::nullopt;
  const uint32_t signature = U32(bytes, 0);
  if (signature != 0x00010000u && signature != Tag("OTTO") && signature != Tag("true")) return std::nullopt;
  const long tables = U16(bytes, 4);
  if (!file.Read(start + 12, tables * 16, bytes)) return std::nullopt;
  std::optional<TTableRecord> os2;
  std::optional<TTableRecord> cmap;
  bool head = false;
  bool maxp = false;
  for (long i = 0; i < tables; ++i) {
    const size_t at = size_t(i) * 16;
    const TTableRecord record{long(U32(bytes, at + 8)), long(U32(bytes, at + 12))};
    if (record.length == 0) continue;
    const bool inside = record.offset <= file.Size() && record.length <= file.Size() - record.offset;
    const uint32_t tag = U32(bytes, at);
    if (tag == Tag("OS/2")) {
      if (!inside) return std::nullopt;
      os2 = record;
    } else if (tag == Tag("cmap")) {
      if (!inside) return std::nullopt;
      cmap = record;
    } else if (tag == Tag("head")) {
      head = inside;
    } else if (tag == Tag("maxp")) {
      maxp = inside;
    }
  }
  if (!head || !maxp || !cmap) return std::nullopt;
  return std::make_pair(os2, *cmap);
}

// Whether the character maps hold a Windows symbol map of a known format;
// nothing when the table's own directory is cut short.
std::optional<bool> HasSymbolCharMap(TFontFile& file, const TTableRecord& cmap) {
  std::vector<uint8_t> bytes;
  if (cmap.length < 4 || !file.Read(cmap.offset, 4, bytes)) return std::nullopt;
  const long maps = U16(bytes, 2);
  if (maps * 8 > cmap.length - 4 || !file.Read(cmap.offset + 4, maps * 8, bytes)) return std::nullopt;
  std::vector<uint8_t> format;
  for (long i = 0; i < maps; ++i) {
    const size_t at = size_t(i) * 8;
    if (U16(bytes, at) != 3 || U16(bytes, at + 2) != 0) continue;
    const long offset = long(U32(bytes, at + 4));
    if (offset + 4 > cmap.length || !file.Read(cmap.offset + offset, 2, format)) continue;
    if (KnownCharMapFormat(U16(format, 0))) return true;
  }
  return false;
}

void ReadOs2(TFontFile& file, const TTableRecord& os2, TSfntFaceInfo& info) {
  std::vector<uint8_t> bytes;
  if (!file.Read(os2.offset, kOs2Version0Size, bytes)) return;
  const uint16_t version = U16(bytes, 0);
  long size = kOs2Version0Size;
  if (version >= 1) size += kOs2Version1Extra;
  if (version >= 2) size += kOs2Version2Extra;
  if (version >= 5) size += kOs2Version5Extra;
  if (!file.Read(os2.offset, size, bytes)) return;
  info.HasOs2 = true;
  info.Os2Version = version;
  if (version >= 1) info.CodePageRange1 = U32(bytes, kOs2Version0Size);
}

// A PostScript Type 1 font, as a binary (PFB) or text file: FreeType makes
// only Unicode and Adobe encodings of it, and it has no OS/2 table.
bool IsType1(TFontFile& file) {
  std::vector<uint8_t> bytes;
  if (!file.Read(0, std::min<long>(file.Size(), 32), bytes)) return false;
  const std::string text(bytes.begin(), bytes.end());
  const size_t start = text.size() >= 6 && bytes[0] == 0x80 && bytes[1] == 0x01 ? 6 : 0;
  for (const char* signature : {"%!PS-AdobeFont", "%!FontType1"}) {
    if (text.compare(start, std::strlen(signature), signature) == 0) return true;
  }
  return false;
}

}  // namespace

std::optional<TSfntFaceInfo> ReadSfntFaceInfo(const std::string& name, int index) {
  TFontFile file(name);
  if (!file.Open() || index < 0) return std::nullopt;
  if (IsType1(file)) {
    if (index != 0) return std::nullopt;
    return TSfntFaceInfo{};
  }
  const std::optional<long> start = FaceOffset(file, index);
  if (!start) return std::nullopt;
  const auto tables = FaceTables(file, *start);
  if (!tables) return std::nullopt;
  const std::optional<bool> symbol = HasSymbolCharMap(file, tables->second);
  if (!symbol) return std::nullopt;
  TSfntFaceInfo info;
  info.SymbolCharMap = *symbol;
  if (tables->first) ReadOs2(file, *tables->first, info);
  return info;
}
