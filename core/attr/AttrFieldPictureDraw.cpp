// Drawing of picture sets (bitmaps and metafiles) and barcode sets.
#include <QImage>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/attr/AttrField.h"
#include "core/attr/AttrState.h"
#include "core/attr/CoreMessages.h"
#include "core/attr/DrawBitmapDIB.h"
#include "core/attr/DrawFlags.h"
#include "core/barcode/BarcodeFile.h"
#include "core/barcode/RotateMetafile.h"
#include "core/settings/Units.h"
#include "core/stream/StreamErrors.h"
#include "platform/canvas/Canvas.h"
#include "platform/metafile/MetafilePlayer.h"
#include "platform/paths/StoredPath.h"

namespace {

// The model rectangle (left, top, width, height) in device units; in device
// mode 0 the origin is also taken from the canvas's logical coordinates to
// its device coordinates, since the viewport is set in device coordinates.
CanvasRect DeviceRect(Canvas& canvas, int32_t left, int32_t top, int32_t width, int32_t height, long double zoom,
                      uint8_t deviceMode, bool viewport) {
  const TDeviceMetrics& device = canvas;
  ModelToDeviceXY(device, left, top, zoom);
  ModelToDeviceXY(device, width, height, zoom);
  if (viewport && deviceMode == 0) {
    const QPoint at = canvas.LPtoDP(QPoint(left, top));
    left = at.x();
    top = at.y();
  }
  return CanvasRect{left, top, left + width, top + height};
}

// Plays metafile onto the viewport rect (device units) in the anisotropic mode.
void PlayIntoViewport(Canvas& canvas, const TWmfMetafile& metafile, int left, int top, int width, int height) {
  const int saved = canvas.SaveDC();
  canvas.SetMapMode(kMmAnisotropic);
  canvas.SetViewportOrg(left, top);
  canvas.SetViewportExt(width, height);
  MetafilePlayer::PlayWmf(metafile, canvas);
  canvas.RestoreDC(saved);
}

// A barcode format file that cannot be read is named once while the
// program runs; every drawing of its fields goes on without it.
void ReportUnreadableBarcode(const std::filesystem::path& file, const std::string& message) {
  static std::set<std::string> reported;
  if (reported.insert(file.string()).second) CoreMessages().ShowFileErrorLater(message);
}

// A field whose barcode cannot be made: its box r with both diagonals, in
// the colour of its text.
void DrawUnmadeBarcode(Canvas& canvas, const CanvasRect& r, ColorRef color, uint16_t flags) {
  if ((flags & dfPenPass) != 0 && color != CurrentPenColor) return;
  const LogPen oldPen = canvas.SelectPen(LogPen{kPenSolid, 0, color});
  canvas.MoveTo(r.left, r.top);
  canvas.LineTo(r.right - 1, r.top);
  canvas.LineTo(r.right - 1, r.bottom - 1);
  canvas.LineTo(r.left, r.bottom - 1);
  canvas.LineTo(r.left, r.top);
  canvas.LineTo(r.right - 1, r.bottom - 1);
  canvas.MoveTo(r.right - 1, r.top);
  canvas.LineTo(r.left, r.bottom - 1);
  canvas.SelectPen(oldPen);
}

}  // namespace

void TAttrField::DrawPicture(Canvas& canvas) {
  if ((draw_.flags & (dfMeasureOnly | dfNoPictures)) != 0) return;
  if (picture_ ? picture_->isNull() : !metafile_) return;
  if (metafile_) {
    DrawMetafile(canvas);
    return;
  }
  const QImage* bitmap = GetPictureBitmap(*this);
  if (bitmap == nullptr) return;
  const CanvasRect r = DeviceRect(canvas, draw_.rect.Left + PictureLeft, draw_.rect.Top + PictureTop, PictureWidth,
                                  PictureHeight, draw_.zoom, draw_.deviceMode, false);
  const bool mirrorH = MirrorH != 0, mirrorV = MirrorV != 0;
  if (draw_.deviceMode == 0) {
    // Negative extents mirror the picture within the same rectangle.
    canvas.StretchImage(mirrorH ? r.right : r.left, mirrorV ? r.bottom : r.top, mirrorH ? -r.Width() : r.Width(),
                        mirrorV ? -r.Height() : r.Height(), *bitmap);
    return;
  }
  if (mirrorH || mirrorV) {
    DrawBitmapDIB(canvas, r.left, r.top, r.Width(), r.Height(), bitmap->mirrored(mirrorH, mirrorV));
  } else {
    DrawBitmapDIB(canvas, r.left, r.top, r.Width(), r.Height(), *bitmap);
  }
}

void TAttrField::DrawMetafile(Canvas& canvas) {
  if ((draw_.flags & dfMeasureOnly) != 0 || !metafile_) return;
  const CanvasRect r = DeviceRect(canvas, draw_.rect.Left + PictureLeft, draw_.rect.Top + PictureTop, PictureWidth,
                                  PictureHeight, draw_.zoom, draw_.deviceMode, true);
  int left = r.left, top = r.top, width = r.Width(), height = r.Height();
  if (MirrorH != 0) {
    left += width;
    width = -width;
  }
  if (MirrorV != 0) {
    top += height;
    height = -height;
  }
  PlayIntoViewport(canvas, *metafile_, left, top, width, height);
}

namespace {

// A barcode set's symbol for a text: made, unmade (the symbology cannot
// encode the text, or the symbol outgrows its limits), or unreadable (the
// format file holds no barcode; ReadError says why).
struct TBarcodeSymbol {
  enum class TOutcome : uint8_t { Made, Unmade, Unreadable };
  TOutcome Outcome = TOutcome::Unmade;
  std::optional<TWmfMetafile> Metafile;
  int32_t Width = 0;
  int32_t Height = 0;
  std::string ReadError;
};

TBarcodeSymbol MakeBarcodeSymbol(const std::filesystem::path& file, const std::string& text) {
  TBarcodeSymbol symbol;
  std::unique_ptr<TBaseCodBar> barcode;
  try {
    barcode = LoadBarcodeFile(file);
  } catch (const EStreamError& error) {
    symbol.Outcome = TBarcodeSymbol::TOutcome::Unreadable;
    symbol.ReadError = error.what();
    return symbol;
  }
  int16_t error = 0;
  barcode->MakeMetafile(symbol.Metafile, symbol.Width, symbol.Height, text, error);
  if (error == 0 && symbol.Metafile) symbol.Outcome = TBarcodeSymbol::TOutcome::Made;
  return symbol;
}

}  // namespace

bool TAttrField::BarcodePrints(const std::string& text) const {
  if (BarcodeFile.empty() || text.empty()) return false;
  const std::filesystem::path file = FindStoredFile(BarcodeFile, "BarCodes");
  if (file.empty()) return false;
  // An unreadable file still draws the crossed box; a symbol that cannot be
  // made draws nothing.
  return MakeBarcodeSymbol(file, text).Outcome != TBarcodeSymbol::TOutcome::Unmade;
}

void TAttrField::DrawBarcode(Canvas& canvas) {
  if ((draw_.flags & dfMeasureOnly) != 0 || BarcodeFile.empty() || DrawingText.empty()) return;
  const std::filesystem::path file = FindStoredFile(BarcodeFile, "BarCodes");
  if (file.empty()) return;
  TBarcodeSymbol symbol = MakeBarcodeSymbol(file, DrawingText);
  if (symbol.Outcome == TBarcodeSymbol::TOutcome::Unreadable) {
    ReportUnreadableBarcode(file, symbol.ReadError);
    DrawUnmadeBarcode(canvas, draw_.fieldRect, static_cast<ColorRef>(Font.Color), draw_.flags);
    return;
  }
  // A text the symbology cannot encode draws nothing and says nothing.
  if (symbol.Outcome != TBarcodeSymbol::TOutcome::Made) return;
  int32_t width = symbol.Width, height = symbol.Height;
  TWmfMetafile& metafile = *symbol.Metafile;
  if (BarcodeRotation == 900 || BarcodeRotation == 1800 || BarcodeRotation == 2700) {
    metafile = RotateMetafile(metafile, width, height, BarcodeRotation);
  }
  // Centred in the field; margins, picture rectangle and mirroring do not apply.
  const CanvasRect r = DeviceRect(canvas, draw_.rect.Left + (draw_.rect.Width - width) / 2,
                                  draw_.rect.Top + (draw_.rect.Height - height) / 2, width, height, draw_.zoom,
                                  draw_.deviceMode, true);
  PlayIntoViewport(canvas, metafile, r.left, r.top, r.Width(), r.Height());
}
