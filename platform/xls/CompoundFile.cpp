/*
 * Lays out a compound file holding one stream in 512-byte sectors, in this order: header, stream
 * sectors, one directory sector, FAT sectors, then DIFAT sectors. Sector numbers start after the
 * header. Plan sizes the FAT and DIFAT. Header, Fat and Difat each work out the same sector
 * numbers from that TLayout, with the FAT right after the directory and the DIFAT after the FAT.
 * The stream is padded to at least kMiniStreamCutoff, so it lies in regular sectors and no mini
 * stream is written.
 */
#include "platform/xls/CompoundFile.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

constexpr uint32_t kSectorSize = 512;
constexpr uint32_t kEntriesPerSector = kSectorSize / 4;
constexpr uint32_t kHeaderDifat = 109;
constexpr uint32_t kMiniStreamCutoff = 4096;
constexpr uint32_t kFreeSect = 0xFFFFFFFF;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFatSect = 0xFFFFFFFD;
constexpr uint32_t kDifSect = 0xFFFFFFFC;
constexpr uint32_t kNoStream = 0xFFFFFFFF;

void Put16(std::string& out, size_t at, uint16_t value) {
  out[at] = static_cast<char>(value & 0xFF);
  out[at + 1] = static_cast<char>(value >> 8);
}

void Put32(std::string& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct TLayout {
  uint32_t streamSectors = 0;
  uint32_t directorySector = 0;
  uint32_t fatSectors = 0;
  uint32_t difatSectors = 0;
  // Stream, the directory sector, FAT and DIFAT; the header is not counted.
  uint32_t Total() const { return streamSectors + 1 + fatSectors + difatSectors; }
};

// FAT and DIFAT sectors count themselves: grown until every sector has its
// FAT entry and every FAT sector beyond the header's 109 its DIFAT slot.
TLayout Plan(uint32_t streamSectors) {
  TLayout layout;
  layout.streamSectors = streamSectors;
  layout.directorySector = streamSectors;
  for (;;) {
    const uint32_t fat = (layout.Total() + kEntriesPerSector - 1) / kEntriesPerSector;
    // Each DIFAT sector lists 127 FAT sectors, since its last slot chains to the next one; 110 FAT
    // sectors give (1 + 126) / 127 = 1.
    const uint32_t difat = fat > kHeaderDifat ? (fat - kHeaderDifat + kEntriesPerSector - 2) / (kEntriesPerSector - 1) : 0;
    // This repeats until stable. For 8 stream sectors, Total 9 gives 1 FAT sector, then Total 10
    // still gives 1, so the layout is returned.
    if (fat == layout.fatSectors && difat == layout.difatSectors) return layout;
    layout.fatSectors = fat;
    layout.difatSectors = difat;
  }
}

void PutDirectoryEntry(std::string& out, size_t at, std::u16string_view name, uint8_t type, uint32_t child,
                       uint32_t start, uint32_t size) {
  for (size_t i = 0; i < name.size(); ++i) Put16(out, at + 2 * i, static_cast<uint16_t>(name[i]));
  // The length is in bytes including the terminating null, so "Workbook" gives 18; the empty
  // entries get 0.
  Put16(out, at + 64, static_cast<uint16_t>(name.empty() ? 0 : 2 * (name.size() + 1)));
  out[at + 66] = static_cast<char>(type);
  out[at + 67] = 1;  // black
  // No siblings; the tree's one link is the root's child.
  Put32(out, at + 68, kNoStream);
  Put32(out, at + 72, kNoStream);
  Put32(out, at + 76, child);
  Put32(out, at + 116, start);
  Put32(out, at + 120, size);
}

std::string Header(const TLayout& layout) {
  std::string header(kSectorSize, '\0');
  const uint8_t signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  for (size_t i = 0; i < sizeof signature; ++i) header[i] = static_cast<char>(signature[i]);
  Put16(header, 24, 0x003E);
  Put16(header, 26, 0x0003);
  Put16(header, 28, 0xFFFE);
  Put16(header, 30, 9);
  Put16(header, 32, 6);
  Put32(header, 44, layout.fatSectors);
  Put32(header, 48, layout.directorySector);
  Put32(header, 56, kMiniStreamCutoff);
  Put32(header, 60, kEndOfChain);
  const uint32_t firstFat = layout.directorySector + 1;
  const uint32_t firstDifat = firstFat + layout.fatSectors;
  // The DIFAT starts right after the FAT sectors, or end-of-chain when the header's slots hold
  // every FAT sector.
  Put32(header, 68, layout.difatSectors > 0 ? firstDifat : kEndOfChain);
  Put32(header, 72, layout.difatSectors);
  for (uint32_t i = 0; i < kHeaderDifat; ++i) {
    // The header lists the first 109 FAT sector numbers and marks unused slots free.
    Put32(header, 76 + 4 * i, i < layout.fatSectors ? firstFat + i : kFreeSect);
  }
  return header;
}

std::vector<uint32_t> Fat(const TLayout& layout) {
  std::vector<uint32_t> fat(static_cast<size_t>(layout.fatSectors) * kEntriesPerSector, kFreeSect);
  // Stream sectors chain in order, 0 to 1 and so on, with the last ending the chain.
  for (uint32_t i = 0; i < layout.streamSectors; ++i) fat[i] = i + 1 < layout.streamSectors ? i + 1 : kEndOfChain;
  fat[layout.directorySector] = kEndOfChain;
  const uint32_t firstFat = layout.directorySector + 1;
  // FAT and DIFAT sectors carry marker values instead of chains.
  for (uint32_t i = 0; i < layout.fatSectors; ++i) fat[firstFat + i] = kFatSect;
  for (uint32_t i = 0; i < layout.difatSectors; ++i) fat[firstFat + layout.fatSectors + i] = kDifSect;
  return fat;
}

std::string Difat(const TLayout& layout) {
  std::string sectors(static_cast<size_t>(layout.difatSectors) * kSectorSize, '\0');
  const uint32_t firstFat = layout.directorySector + 1;
  const uint32_t firstDifat = firstFat + layout.fatSectors;
  // DIFAT sectors continue the FAT sector list from index 109.
  uint32_t fatIndex = kHeaderDifat;
  for (uint32_t d = 0; d < layout.difatSectors; ++d) {
    const size_t base = static_cast<size_t>(d) * kSectorSize;
    for (uint32_t i = 0; i < kEntriesPerSector - 1; ++i, ++fatIndex) {
      Put32(sectors, base + 4 * i, fatIndex < layout.fatSectors ? firstFat + fatIndex : kFreeSect);
    }
    // Each sector's last 4 bytes name the next DIFAT sector, or end the chain.
    Put32(sectors, base + kSectorSize - 4, d + 1 < layout.difatSectors ? firstDifat + d + 1 : kEndOfChain);
  }
  return sectors;
}

}  // namespace

std::string BuildCompoundFile(std::u16string_view name, std::string_view stream) {
  if (name.empty() || name.size() > 31) throw std::invalid_argument("stream name of 1 to 31 characters");
  if (stream.size() > 0x7FFFFFFFU) throw std::length_error("stream too large for a compound file");
  std::string padded(stream);
  // The recorded size includes this padding but not the sector rounding. A 1000-byte stream
  // records 4096 bytes in 8 sectors; a 5000-byte stream records 5000 bytes in 10 sectors.
  if (padded.size() < kMiniStreamCutoff) padded.resize(kMiniStreamCutoff, '\0');
  const auto size = static_cast<uint32_t>(padded.size());
  padded.resize((padded.size() + kSectorSize - 1) / kSectorSize * kSectorSize, '\0');
  const TLayout layout = Plan(static_cast<uint32_t>(padded.size() / kSectorSize));

  std::string out = Header(layout);
  out += padded;
  std::string directory(kSectorSize, '\0');
  // The root entry names entry 1 as its child and, with no mini stream, has end-of-chain as its
  // start and size 0.
  PutDirectoryEntry(directory, 0, u"Root Entry", 5, 1, kEndOfChain, 0);
  PutDirectoryEntry(directory, 128, name, 2, kNoStream, 0, size);
  // The other two of the sector's four 128-byte slots are empty entries.
  PutDirectoryEntry(directory, 256, u"", 0, kNoStream, 0, 0);
  PutDirectoryEntry(directory, 384, u"", 0, kNoStream, 0, 0);
  out += directory;
  std::string fatBytes(static_cast<size_t>(layout.fatSectors) * kSectorSize, '\0');
  const std::vector<uint32_t> fat = Fat(layout);
  // The FAT vector holds fatSectors times 128 entries, so its bytes fill the FAT sectors exactly.
  for (size_t i = 0; i < fat.size(); ++i) Put32(fatBytes, 4 * i, fat[i]);
  out += fatBytes;
  out += Difat(layout);
  return out;
}
