// Function numbers and fixed layouts of the Windows metafile (WMF) format.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace wmf {

// Parse stops at this record and does not add it to the list. TWmfWriter::Finish appends it as a
// bare 3-word record.
inline constexpr uint16_t kEof = 0x0000;
inline constexpr uint16_t kSaveDC = 0x001E;
inline constexpr uint16_t kRealizePalette = 0x0035;
inline constexpr uint16_t kSetPalEntries = 0x0037;
inline constexpr uint16_t kCreatePalette = 0x00F7;
inline constexpr uint16_t kSetBkMode = 0x0102;
inline constexpr uint16_t kSetMapMode = 0x0103;
inline constexpr uint16_t kSetRop2 = 0x0104;
inline constexpr uint16_t kSetRelAbs = 0x0105;
inline constexpr uint16_t kSetPolyFillMode = 0x0106;
inline constexpr uint16_t kSetStretchBltMode = 0x0107;
inline constexpr uint16_t kSetTextCharExtra = 0x0108;
inline constexpr uint16_t kRestoreDC = 0x0127;
inline constexpr uint16_t kSelectClipRegion = 0x012C;
// TWmfWriter writes this with one parameter, the slot number, as it also does for kDeleteObject.
inline constexpr uint16_t kSelectObject = 0x012D;
inline constexpr uint16_t kSetTextAlign = 0x012E;
inline constexpr uint16_t kDibCreatePatternBrush = 0x0142;
inline constexpr uint16_t kDeleteObject = 0x01F0;
inline constexpr uint16_t kCreatePatternBrush = 0x01F9;
inline constexpr uint16_t kSetBkColor = 0x0201;
inline constexpr uint16_t kSetTextColor = 0x0209;
inline constexpr uint16_t kSetTextJustification = 0x020A;
inline constexpr uint16_t kSetWindowOrg = 0x020B;
inline constexpr uint16_t kSetWindowExt = 0x020C;
inline constexpr uint16_t kSetViewportOrg = 0x020D;
inline constexpr uint16_t kSetViewportExt = 0x020E;
inline constexpr uint16_t kOffsetWindowOrg = 0x020F;
inline constexpr uint16_t kOffsetViewportOrg = 0x0211;
inline constexpr uint16_t kLineTo = 0x0213;
inline constexpr uint16_t kMoveTo = 0x0214;
inline constexpr uint16_t kOffsetClipRgn = 0x0220;
inline constexpr uint16_t kFillRegion = 0x0228;
inline constexpr uint16_t kSetMapperFlags = 0x0231;
inline constexpr uint16_t kSelectPalette = 0x0234;
// Object-creating records like these take the lowest free slot of the object table in
// TWmfWriter::CreateObject.
inline constexpr uint16_t kCreatePenIndirect = 0x02FA;
inline constexpr uint16_t kCreateFontIndirect = 0x02FB;
inline constexpr uint16_t kCreateBrushIndirect = 0x02FC;
inline constexpr uint16_t kPolygon = 0x0324;
inline constexpr uint16_t kPolyline = 0x0325;
inline constexpr uint16_t kScaleWindowExt = 0x0410;
inline constexpr uint16_t kScaleViewportExt = 0x0412;
inline constexpr uint16_t kExcludeClipRect = 0x0415;
inline constexpr uint16_t kIntersectClipRect = 0x0416;
inline constexpr uint16_t kEllipse = 0x0418;
inline constexpr uint16_t kFloodFill = 0x0419;
// ClearFrameRectangles looks for records with this number. Their first four parameter words are
// bottom, right, top and left, in that order.
inline constexpr uint16_t kRectangle = 0x041B;
inline constexpr uint16_t kSetPixel = 0x041F;
inline constexpr uint16_t kFrameRegion = 0x0429;
inline constexpr uint16_t kAnimatePalette = 0x0436;
inline constexpr uint16_t kTextOut = 0x0521;
inline constexpr uint16_t kPolyPolygon = 0x0538;
inline constexpr uint16_t kExtFloodFill = 0x0548;
inline constexpr uint16_t kRoundRect = 0x061C;
inline constexpr uint16_t kPatBlt = 0x061D;
inline constexpr uint16_t kEscape = 0x0626;
inline constexpr uint16_t kCreateRegion = 0x06FF;
inline constexpr uint16_t kArc = 0x0817;
inline constexpr uint16_t kPie = 0x081A;
inline constexpr uint16_t kChord = 0x0830;
inline constexpr uint16_t kBitBlt = 0x0922;
inline constexpr uint16_t kDibBitBlt = 0x0940;
inline constexpr uint16_t kExtTextOut = 0x0A32;
inline constexpr uint16_t kStretchBlt = 0x0B23;
inline constexpr uint16_t kDibStretchBlt = 0x0B41;
inline constexpr uint16_t kSetDibToDev = 0x0D33;
inline constexpr uint16_t kStretchDib = 0x0F43;

// Sizes of the fixed parts of a file.
inline constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
// Ten words covered by the checksum, then the checksum word at byte 20.
inline constexpr size_t kPlaceableSize = 22;
// Nine words. FromBytes requires the header's second word to equal kHeaderSize / 2, records begin
// right after it, and ObjectCount reads its word at byte 10.
inline constexpr size_t kHeaderSize = 18;
// Three words is also the smallest size Parse accepts for a record, and the size of the end record
// the writer appends.
inline constexpr size_t kRecordHeaderSize = 6;  // u32 size in words, u16 function

// The placeable header put in front of a metafile file: the picture's
// bounding box in its own logical units and their number per inch.
struct TPlaceableHeader {
  // The four box coordinates sit at bytes 6, 8, 10 and 12 as signed words. PlaceableBytes writes
  // them back as their 16-bit patterns.
  int16_t left = 0;
  int16_t top = 0;
  int16_t right = 0;
  int16_t bottom = 0;
  // Stored at byte 14.
  uint16_t unitsPerInch = 0;
  // Filled from the file when reading. PlaceableBytes ignores it and computes the value afresh.
  uint16_t checksum = 0;
};

// The exclusive or of the ten 16-bit words before the checksum.
uint16_t PlaceableChecksum(const TPlaceableHeader& header);
// The 22 bytes of the header, with the checksum computed.
std::array<uint8_t, kPlaceableSize> PlaceableBytes(const TPlaceableHeader& header);

}  // namespace wmf
