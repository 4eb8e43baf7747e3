// Bitmaps reach a device through a device-independent copy.
#include <gtest/gtest.h>

#include "core/attr/DrawBitmapDIB.h"
#include "platform/canvas/RecordingCanvas.h"

namespace {

// A 600 dpi raster printer with a page of 4960 x 7016 pixels.
DeviceCaps PrinterCaps() {
  DeviceCaps caps;
  caps.logPixelsX = caps.logPixelsY = 600;
  caps.horzRes = 4960;
  caps.vertRes = 7016;
  caps.technology = Technology::RasterPrinter;
  return caps;
}

// A 3 x 2 bitmap with six distinct colours, pixel i at (i % 3, i / 3).
QImage TrueColourBitmap() {
  QImage bitmap(3, 2, QImage::Format_ARGB32);
  const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                          qRgb(10, 20, 30), qRgb(255, 255, 255), qRgb(0, 0, 0)};
  for (int i = 0; i < 6; ++i) bitmap.setPixel(i % 3, i / 3, colours[i]);
  return bitmap;
}

// A rectangle of 300 x 150 at (100, 200) is recorded with its right and bottom edges, 400 and 350.
// The whole 3 x 2 source is stretched with SRCCOPY. The copy is 24-bit RGB, and each 9-byte row is
// padded to a multiple of 4. The second draw sends an equal image.
TEST(DrawBitmapDIB, TrueColourScreenSendsA24BitImageStretchedIntoTheRectangle) {
  RecordingCanvas printer(PrinterCaps());
  const QImage bitmap = TrueColourBitmap();
  DrawBitmapDIB(printer, 100, 200, 300, 150, bitmap, false);
  DrawBitmapDIB(printer, 0, 0, 3, 2, bitmap, false);  // the bitmap can be drawn again
  ASSERT_EQ(printer.Calls().size(), 2u);
  const CanvasCall& call = printer.Calls()[0];
  EXPECT_EQ(call.op, CanvasOp::StretchImage);
  EXPECT_EQ(call.rect, (CanvasRect{100, 200, 400, 350}));
  EXPECT_EQ(call.source, (CanvasRect{0, 0, 3, 2}));
  EXPECT_EQ(call.rop, kRopSrcCopy);
  EXPECT_EQ(call.image.format(), QImage::Format_RGB888);
  EXPECT_EQ(call.image.depth(), 24);
  EXPECT_EQ(call.image.size(), QSize(3, 2));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(call.image.pixel(i % 3, i / 3), bitmap.pixel(i % 3, i / 3)) << i;
  EXPECT_EQ(call.image.bytesPerLine() % 4, 0) << "rows padded to multiples of 4 bytes";
  EXPECT_EQ(printer.Calls()[1].image, call.image);
}

// In palette mode the copy is 8-bit with 256 colour entries. The bitmap's four colours come first
// and its pixel indices are kept, while the bitmap itself still has four colours.
TEST(DrawBitmapDIB, PaletteScreenSendsAn8BitImageWithTheBitmapsPalette) {
  QImage bitmap(4, 1, QImage::Format_Indexed8);
  const QList<QRgb> palette = {qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(0, 0, 255), qRgb(200, 200, 0)};
  bitmap.setColorTable(palette);
  for (int x = 0; x < 4; ++x) bitmap.setPixel(x, 0, 3 - x);
  RecordingCanvas printer(PrinterCaps());
  DrawBitmapDIB(printer, 0, 0, 40, 10, bitmap, true);
  ASSERT_EQ(printer.Calls().size(), 1u);
  const QImage& dib = printer.Calls()[0].image;
  EXPECT_EQ(dib.format(), QImage::Format_Indexed8);
  ASSERT_EQ(dib.colorCount(), 256);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(dib.color(i), palette[i]) << i;
  for (int x = 0; x < 4; ++x) EXPECT_EQ(dib.pixelIndex(x, 0), 3 - x) << x;
  EXPECT_EQ(bitmap.colorCount(), 4) << "the bitmap keeps its own palette";

  // a true-colour bitmap gets a palette of 256 colours made from its pixels
  DrawBitmapDIB(printer, 0, 0, 3, 2, TrueColourBitmap(), true);
  const QImage& reduced = printer.Calls()[1].image;
  EXPECT_EQ(reduced.format(), QImage::Format_Indexed8);
  EXPECT_EQ(reduced.colorCount(), 256);
  EXPECT_EQ(reduced.pixel(0, 0), qRgb(255, 0, 0));
}

}  // namespace
