// Value types of the drawing layer: colours, pens, brushes, device values
// and the numeric constants the drawing code of the program uses.
#pragma once

#include <QColor>
#include <cstdint>

#include "platform/canvas/DeviceMetrics.h"

// A colour value $00BBGGRR (red in the low byte), as the model stores it.
using ColorRef = uint32_t;

constexpr ColorRef MakeColorRef(int red, int green, int blue) {
  return static_cast<ColorRef>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int RedOf(ColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }

inline QColor ColorRefToQColor(ColorRef c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
inline ColorRef QColorToColorRef(const QColor& c) { return MakeColorRef(c.red(), c.green(), c.blue()); }

// Kind of device behind a canvas (the values of the TECHNOLOGY device value).
using Technology = TDeviceTechnology;

// What a program asks a device about: resolution, size and kind.
struct DeviceCaps {
  int logPixelsX = 96;   // dots per inch along x
  int logPixelsY = 96;   // dots per inch along y
  int horzRes = 0;       // width in pixels
  int vertRes = 0;       // height in pixels
  int horzSizeMm = 0;    // width in millimetres
  int vertSizeMm = 0;    // height in millimetres
  Technology technology = Technology::RasterDisplay;
  bool paletteDevice = false;  // raster capability bit $0100
};

// Indexes of Canvas::GetDeviceCaps, numbered as the drawing code knows them.
enum DeviceCapIndex : int {
  kCapTechnology = 2,
  kCapHorzSize = 4,
  kCapVertSize = 6,
  kCapHorzRes = 8,
  kCapVertRes = 10,
  kCapRasterCaps = 38,
  kCapLogPixelsX = 88,
  kCapLogPixelsY = 90,
};
constexpr int kRasterCapPalette = 0x0100;

enum PenStyle : int {
  kPenSolid = 0,
  kPenDash = 1,
  kPenDot = 2,
  kPenDashDot = 3,
  kPenDashDotDot = 4,
  kPenNull = 5,
  kPenInsideFrame = 6,
};

// A logical pen: width in logical units (0 = one device pixel).
struct LogPen {
  int style = kPenSolid;
  int width = 0;
  ColorRef color = 0;
  bool operator==(const LogPen&) const = default;
};

enum BrushStyle : int {
  kBrushSolid = 0,
  kBrushNull = 1,
  kBrushHatched = 2,
};

enum HatchStyle : int {
  kHatchHorizontal = 0,
  kHatchVertical = 1,
  kHatchFDiagonal = 2,
  kHatchBDiagonal = 3,
  kHatchCross = 4,
  kHatchDiagCross = 5,
};

struct LogBrush {
  int style = kBrushSolid;
  ColorRef color = 0xFFFFFF;
  int hatch = 0;
  bool operator==(const LogBrush&) const = default;
};

// Background mode: how the gaps of text, hatches and dashed lines are filled.
enum BackgroundMode : int { kTransparent = 1, kOpaque = 2 };

// Text alignment flags; the reference point of a text output is its
// left, right or centre along the baseline direction and its top, bottom or
// baseline across it.
enum TextAlignFlags : int {
  kTaNoUpdateCp = 0,
  kTaUpdateCp = 1,
  kTaLeft = 0,
  kTaRight = 2,
  kTaCenter = 6,
  kTaTop = 0,
  kTaBottom = 8,
  kTaBaseline = 24,
};
constexpr int kTaHorizontalMask = 6;
constexpr int kTaVerticalMask = 24;

// Options of ExtTextOut.
enum TextOutOptions : int {
  kEtoOpaque = 2,
  kEtoClipped = 4,
};

enum PolyFillMode : int { kAlternate = 1, kWinding = 2 };

// Map modes: logical units per device unit.
enum MapMode : int {
  kMmText = 1,        // one logical unit is one device pixel, y down
  kMmLoMetric = 2,    // 0.1 mm, y up
  kMmHiMetric = 3,    // 0.01 mm, y up
  kMmLoEnglish = 4,   // 0.01 inch, y up
  kMmHiEnglish = 5,   // 0.001 inch, y up
  kMmTwips = 6,       // 1/1440 inch, y up
  kMmIsotropic = 7,   // window and viewport, equal scale on both axes
  kMmAnisotropic = 8, // window and viewport, free scale per axis
};

// Raster operation of a bitmap transfer.
constexpr uint32_t kRopSrcCopy = 0x00CC0020;

// Combination of regions.
enum RegionCombine : int {
  kRgnAnd = 1,
  kRgnOr = 2,
  kRgnXor = 3,
  kRgnDiff = 4,
  kRgnCopy = 5,
};
