/*
 * Draws the printer centring pages: a placeable metafile target centred on the page and moved by
 * the placement, and a calibration page with 10 mm marks at the start and end of an X and a Y
 * article. Positions are worked in hundredths of a millimetre (2540 to the inch) and turned into
 * device units just before drawing.
 */
#include "output/setup/CentringPrints.h"

#include <cmath>
#include <optional>

#include "core/settings/Units.h"
#include "output/setup/CalibrationArticles.h"
#include "platform/canvas/Canvas.h"
#include "platform/metafile/MetafilePlayer.h"
#include "platform/metafile/WmfMetafile.h"

namespace {

struct TXY {
  int32_t X = 0;
  int32_t Y = 0;
};

// nearbyint in the default rounding mode rounds halves to even: 2.5 gives 2, 3.5 gives 4.
int32_t RoundHalfEven(long double value) { return static_cast<int32_t>(std::nearbyint(value)); }

TXY PageSizeInModelUnits(const Canvas& canvas) {
  TXY page{canvas.HorzRes(), canvas.VertRes()};
  DeviceToModelPoint(canvas, page, 1.0L);
  return page;
}

TXY ToDevice(const Canvas& canvas, int32_t x, int32_t y) {
  TXY p{x, y};
  ModelToDevicePoint(canvas, p, 1.0L);
  return p;
}

// A load error, a file without a placeable header or 0 units per inch gives nullopt, and the page
// stays empty.
std::optional<TWmfMetafile> ReadPlaceable(const std::filesystem::path& file) {
  try {
    TWmfMetafile metafile = TWmfMetafile::LoadFromFile(file);
    if (metafile.Placeable() && metafile.Placeable()->unitsPerInch > 0) return metafile;
  } catch (const std::exception&) {
    // Not a placeable metafile: the page stays empty.
  }
  return std::nullopt;
}

// Size in model units of the placeable header's box (units per inch above 0).
TXY TargetSize(const wmf::TPlaceableHeader& header) {
  // E.g. a box 1440 wide at 1440 units per inch gives 2540, one inch.
  const long double inch = header.unitsPerInch;
  return {RoundHalfEven((header.right - header.left) / inch * 2540.0L),
          RoundHalfEven((header.bottom - header.top) / inch * 2540.0L)};
}

void DrawMark(Canvas& canvas, TXY from, TXY to) {
  const TXY a = ToDevice(canvas, from.X, from.Y);
  const TXY b = ToDevice(canvas, to.X, to.Y);
  canvas.MoveTo(a.X, a.Y);
  canvas.LineTo(b.X, b.Y);
}

constexpr int32_t kHalfMark = 500;   // marks are 10 mm long
constexpr int32_t kLetterGap = 5;    // device pixels between a mark and its letter

}  // namespace

void PlayCentringTarget(Canvas& canvas, const std::filesystem::path& file, const TCentringPlacement& placement) {
  // SaveDC and RestoreDC bracket the map mode and viewport changes, also when no target is drawn.
  const int saved = canvas.SaveDC();
  canvas.SetMapMode(kMmAnisotropic);
  if (const std::optional<TWmfMetafile> metafile = ReadPlaceable(file)) {
    const TXY size = TargetSize(*metafile->Placeable());
    const TXY page = PageSizeInModelUnits(canvas);
    // E.g. a page 21000 wide and a target 5080 wide give origin.X 7960.
    TXY origin{RoundHalfEven(page.X / 2.0L - size.X / 2.0L), RoundHalfEven(page.Y / 2.0L - size.Y / 2.0L)};
    if (placement.Thermal) {
      // edge works out to 5000 minus half the target, which centres the target 50 mm from the page
      // start, e.g. a 2000-high target spans 4000 to 6000, on X in landscape and on Y otherwise.
      const int32_t g = RoundHalfEven(page.Y / 2.0L - 5000);
      const int32_t edge = RoundHalfEven(page.Y / 2.0L - size.Y / 2.0L - g);
      (placement.Landscape ? origin.X : origin.Y) = edge;
    }
    origin.X += placement.OffsetX;
    // A positive OffsetY lowers origin.Y, while a positive OffsetX raises origin.X.
    origin.Y -= placement.OffsetY;
    const TXY deviceOrigin = ToDevice(canvas, origin.X, origin.Y);
    const TXY deviceSize = ToDevice(canvas, size.X, size.Y);
    canvas.SetViewportOrg(deviceOrigin.X, deviceOrigin.Y);
    canvas.SetViewportExt(deviceSize.X, deviceSize.Y);
    MetafilePlayer::PlayWmf(*metafile, canvas);
  }
  canvas.RestoreDC(saved);
}

void DrawCalibrationPage(Canvas& canvas, const TInfoCal* xArticle, const TInfoCal* yArticle) {
  // A solid pen 4 wide in colour 0; the previous pen is selected again at the end.
  const LogPen previous = canvas.SelectPen(LogPen{kPenSolid, 4, 0});
  const TXY page = PageSizeInModelUnits(canvas);
  const int32_t midX = RoundHalfEven(page.X / 2.0L);
  const int32_t midY = RoundHalfEven(page.Y / 2.0L);
  // A missing article or a length of 0 or less draws nothing for that axis.
  if (xArticle != nullptr && xArticle->Length > 0) {
    // E.g. Start 10.5 mm gives x1 1050, a vertical mark from midY - 500 to midY + 500; the letter
    // X goes 5 device pixels below its lower end.
    const int32_t x1 = RoundHalfEven(xArticle->Start * 100.0L);
    const int32_t x2 = RoundHalfEven((static_cast<long double>(xArticle->Start) + xArticle->Length) * 100.0L);
    DrawMark(canvas, {x1, midY - kHalfMark}, {x1, midY + kHalfMark});
    DrawMark(canvas, {x2, midY - kHalfMark}, {x2, midY + kHalfMark});
    const TXY end = ToDevice(canvas, x1, midY + kHalfMark);
    canvas.TextOut(end.X, end.Y + kLetterGap, "X");
  }
  if (yArticle != nullptr && yArticle->Length > 0) {
    const int32_t y1 = RoundHalfEven(yArticle->Start * 100.0L);
    const int32_t y2 = RoundHalfEven((static_cast<long double>(yArticle->Start) + yArticle->Length) * 100.0L);
    DrawMark(canvas, {midX - kHalfMark, y1}, {midX + kHalfMark, y1});
    DrawMark(canvas, {midX - kHalfMark, y2}, {midX + kHalfMark, y2});
    // The letter Y goes 5 device pixels right of the first mark's right end.
    const TXY end = ToDevice(canvas, midX + kHalfMark, y1);
    canvas.TextOut(end.X + kLetterGap, end.Y, "Y");
  }
  canvas.SelectPen(previous);
}
