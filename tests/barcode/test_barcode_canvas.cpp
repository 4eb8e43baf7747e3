// Render onto a device context: black pen of width 0 and black brush for the
// bar polygons, the stored font at the text band's height with the alignment
// left and baseline, and the context's own state given back afterwards.
#include <gtest/gtest.h>

#include "core/barcode/Code39Family.h"
#include "core/barcode/EanCodes.h"
#include "platform/canvas/RecordingCanvas.h"

TEST(BarcodeCanvas, BarsAndTextOnARecordingCanvas) {
  RecordingCanvas canvas{DeviceCaps{}};
  const LogPen pen{kPenDash, 3, 0x0000FF};
  const LogBrush brush{kBrushSolid, 0x00FF00, 0};
  canvas.SelectPen(pen);
  canvas.SelectBrush(brush);
  canvas.SetTextAlign(kTaRight);

  TEan13 ean;
  ean.Render(canvas, "590123412345");
  ASSERT_EQ(ean.BarcodeError, 0);

  int polygons = 0;
  std::vector<std::string> texts;
  for (const CanvasCall& call : canvas.Calls()) {
    if (call.op == CanvasOp::Polygon) {
      ++polygons;
      EXPECT_EQ(call.pen, (LogPen{kPenSolid, 0, 0}));
      EXPECT_EQ(call.brush.style, kBrushSolid);
      EXPECT_EQ(call.brush.color, 0u);
      ASSERT_EQ(call.points.size(), 4u);
      // (left, top), (right, top), (right, bottom), (left, bottom)
      EXPECT_EQ(call.points[0].y(), call.points[1].y());
      EXPECT_EQ(call.points[1].x(), call.points[2].x());
      EXPECT_EQ(call.points[2].y(), call.points[3].y());
    }
    if (call.op == CanvasOp::Text) {
      texts.push_back(call.text.bytes);
      EXPECT_EQ(call.textAlign, kTaLeft | kTaBaseline);
      ASSERT_TRUE(call.font);
      EXPECT_EQ(call.font->GetLogFont().lfHeight, -(353 - 6));
      EXPECT_EQ(call.font->GetLogFont().FaceName(), "Arial");
    }
  }
  // 95 modules: 3 guard runs of 2 bars, 12 digits of 2 bars each.
  EXPECT_EQ(polygons, 3 * 2 + 12 * 2);
  EXPECT_EQ(texts, (std::vector<std::string>{"5", "9", "0", "1", "2", "3", "4", "1", "2", "3", "4", "5", "7"}));
  EXPECT_EQ(canvas.Pen(), pen);
  EXPECT_EQ(canvas.Brush(), brush);
  EXPECT_EQ(canvas.TextAlign(), kTaRight);
}

TEST(BarcodeCanvas, PendingErrorDrawsNothing) {
  RecordingCanvas canvas{DeviceCaps{}};
  TCode39 code;
  code.BarcodeError = kBarcodeTooLarge;
  code.Render(canvas, "ABC");
  EXPECT_TRUE(canvas.Calls().empty());
}
