// Record types and fixed layouts of the enhanced metafile (EMF) format.
#pragma once

#include <cstddef>
#include <cstdint>

namespace emf {

// Record type numbers, each stored in the first field of a record. Types that are not listed leave
// gaps in the numbering.
inline constexpr uint32_t kHeader = 1;
inline constexpr uint32_t kPolyBezier = 2;
inline constexpr uint32_t kPolygon = 3;
inline constexpr uint32_t kPolyline = 4;
inline constexpr uint32_t kPolyBezierTo = 5;
inline constexpr uint32_t kPolylineTo = 6;
inline constexpr uint32_t kPolyPolyline = 7;
inline constexpr uint32_t kPolyPolygon = 8;
// Window and viewport extents and origins together set the page-to-device mapping of the records
// that follow.
inline constexpr uint32_t kSetWindowExtEx = 9;
inline constexpr uint32_t kSetWindowOrgEx = 10;
inline constexpr uint32_t kSetViewportExtEx = 11;
inline constexpr uint32_t kSetViewportOrgEx = 12;
inline constexpr uint32_t kSetBrushOrgEx = 13;
inline constexpr uint32_t kEof = 14;
inline constexpr uint32_t kSetPixelV = 15;
inline constexpr uint32_t kSetMapperFlags = 16;
inline constexpr uint32_t kSetMapMode = 17;
inline constexpr uint32_t kSetBkMode = 18;
inline constexpr uint32_t kSetPolyFillMode = 19;
inline constexpr uint32_t kSetRop2 = 20;
inline constexpr uint32_t kSetStretchBltMode = 21;
inline constexpr uint32_t kSetTextAlign = 22;
// Type 23 is not listed, so text colour follows text alignment with a gap.
inline constexpr uint32_t kSetTextColor = 24;
inline constexpr uint32_t kSetBkColor = 25;
inline constexpr uint32_t kMoveToEx = 27;
inline constexpr uint32_t kExcludeClipRect = 29;
inline constexpr uint32_t kIntersectClipRect = 30;
// Saved states are restored by RestoreDC records.
inline constexpr uint32_t kSaveDC = 33;
inline constexpr uint32_t kRestoreDC = 34;
inline constexpr uint32_t kSetWorldTransform = 35;
inline constexpr uint32_t kModifyWorldTransform = 36;
// Selects a created object by its index, or a stock object when the kStockObject bit is set.
inline constexpr uint32_t kSelectObject = 37;
inline constexpr uint32_t kCreatePen = 38;
inline constexpr uint32_t kCreateBrushIndirect = 39;
inline constexpr uint32_t kDeleteObject = 40;
inline constexpr uint32_t kEllipse = 42;
inline constexpr uint32_t kRectangle = 43;
inline constexpr uint32_t kRoundRect = 44;
inline constexpr uint32_t kArc = 45;
inline constexpr uint32_t kChord = 46;
inline constexpr uint32_t kPie = 47;
inline constexpr uint32_t kLineTo = 54;
// BeginPath to EndPath gathers a path, and the fill and stroke records further down then draw it.
inline constexpr uint32_t kBeginPath = 59;
inline constexpr uint32_t kEndPath = 60;
inline constexpr uint32_t kCloseFigure = 61;
inline constexpr uint32_t kFillPath = 62;
inline constexpr uint32_t kStrokeAndFillPath = 63;
inline constexpr uint32_t kStrokePath = 64;
// Carries data for the application that reads the metafile and draws nothing.
inline constexpr uint32_t kGdiComment = 70;
inline constexpr uint32_t kExtSelectClipRgn = 75;
inline constexpr uint32_t kBitBlt = 76;
inline constexpr uint32_t kStretchBlt = 77;
inline constexpr uint32_t kStretchDiBits = 81;
inline constexpr uint32_t kExtCreateFontIndirectW = 82;
inline constexpr uint32_t kExtTextOutA = 83;
inline constexpr uint32_t kExtTextOutW = 84;
// Types 85 to 91 repeat the shapes of types 2 to 8, with each point stored as a pair of 16-bit
// numbers.
inline constexpr uint32_t kPolyBezier16 = 85;
inline constexpr uint32_t kPolygon16 = 86;
inline constexpr uint32_t kPolyline16 = 87;
inline constexpr uint32_t kPolyBezierTo16 = 88;
inline constexpr uint32_t kPolylineTo16 = 89;
inline constexpr uint32_t kPolyPolyline16 = 90;
inline constexpr uint32_t kPolyPolygon16 = 91;
inline constexpr uint32_t kExtCreatePen = 95;

// Compared with the 32-bit number at byte 40 of the header record.
inline constexpr uint32_t kSignature = 0x464D4520;  // " EMF"
// Written into every header by TEmfWriter.
inline constexpr uint32_t kVersion = 0x00010000;
// The header fields every enhanced metafile has, up to and with the device
// size in millimetres; later versions extend it.
inline constexpr size_t kMinHeaderSize = 88;
// Measured from the start of the header record, including its type and size fields.
inline constexpr size_t kOffsetBytes = 48;  // total size field of the header
// Bit of an object index that names a stock object.
inline constexpr uint32_t kStockObject = 0x80000000u;

}  // namespace emf
