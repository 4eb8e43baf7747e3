#include "core/attr/DrawBitmapDIB.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/ScreenCaps.h"

namespace {

constexpr int kPaletteSize = 256;

}  // namespace

// Makes a device-independent copy of a bitmap, either 24-bit RGB or 8-bit indexed with a full
// 256-entry table. DrawBitmapDIB stretches that copy onto a canvas with a plain source copy, and
// the shorter overload takes the palette choice from the screen capabilities. A null bitmap draws
// nothing.
QImage DeviceIndependentCopy(const QImage& bitmap, bool palette) {
  if (!palette) return bitmap.convertToFormat(QImage::Format_RGB888);
  // An indexed bitmap that already has a colour table is copied unchanged; any other is reduced to
  // 8 bits, with dithering avoided where Qt can.
  QImage indexed = bitmap.format() == QImage::Format_Indexed8 && !bitmap.colorTable().isEmpty()
                       ? bitmap.copy()
                       : bitmap.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
  // the copy always carries a table of all 256 colours
  QList<QRgb> table = indexed.colorTable();
  // A shorter table is padded with black entries, so a 16-colour table becomes 16 colours plus 240
  // black ones.
  table.resize(kPaletteSize, qRgb(0, 0, 0));
  indexed.setColorTable(table);
  return indexed;
}

void DrawBitmapDIB(Canvas& dc, int x, int y, int width, int height, const QImage& bitmap, bool screenHasPalette) {
  if (bitmap.isNull()) return;
  QImage dib = DeviceIndependentCopy(bitmap, screenHasPalette);
  // The source rectangle is the whole bitmap, which has the same size as its copy.
  dc.StretchImage(x, y, width, height, dib, CanvasRect{0, 0, bitmap.width(), bitmap.height()}, kRopSrcCopy);
}

void DrawBitmapDIB(Canvas& dc, int x, int y, int width, int height, const QImage& bitmap) {
  DrawBitmapDIB(dc, x, y, width, height, bitmap, ScreenCaps().paletteDevice);
}
