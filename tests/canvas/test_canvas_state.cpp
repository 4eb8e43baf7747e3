// The canvas's state: mapping, saved states, clip regions and the calls a
// backend receives.
#include <gtest/gtest.h>

#include "platform/canvas/MeasureCanvas.h"
#include "platform/canvas/RecordingCanvas.h"

namespace {

// A 96 dpi screen of 800 x 600 pixels, with its physical size in millimetres.
DeviceCaps ScreenCaps() {
  DeviceCaps caps;
  caps.logPixelsX = 96;
  caps.logPixelsY = 96;
  caps.horzRes = 800;
  caps.vertRes = 600;
  caps.horzSizeMm = 211;
  caps.vertSizeMm = 158;
  return caps;
}

TEST(CanvasMapping, MapModesMapLogicalToDevicePoints) {
  struct Case {
    int mode;
    QSize window, viewport;
    QPoint windowOrg, viewportOrg;
    QPoint logical, device;
  };
  // Traced cases. In text mode, (10 - 5) + 100 = 105 and (20 - 5) + 0 = 15. In HiMetric, 2540
  // hundredths of a millimetre make 96 pixels, and y 1270 lies 48 pixels above 300, which gives
  // 252. Mirrored, 10 * 100 / -100 + 50 = 40. Isotropic takes the smaller of the scales 2 and 0.5
  // and keeps each sign, so 10 maps to 5 and -5.
  const Case cases[] = {
      {kMmText, {}, {}, {}, {}, {10, 20}, {10, 20}},
      {kMmText, {}, {}, {5, 5}, {100, 0}, {10, 20}, {105, 15}},
      // 2540 hundredths of a millimetre are one inch, y up
      {kMmHiMetric, {}, {}, {}, {0, 300}, {2540, 1270}, {96, 252}},
      // a drawing 3000 wide and 1500 high with y running up from its bottom-left corner
      {kMmAnisotropic, {3000, -1500}, {300, 150}, {0, 1500}, {}, {0, 0}, {0, 150}},
      {kMmAnisotropic, {3000, -1500}, {300, 150}, {0, 1500}, {}, {3000, 1500}, {300, 0}},
      // mirrored along x
      {kMmAnisotropic, {-100, 100}, {100, 100}, {}, {50, 0}, {10, 10}, {40, 10}},
      // isotropic takes the smaller scale on both axes
      {kMmIsotropic, {100, 100}, {200, -50}, {}, {}, {10, 10}, {5, -5}},
  };
  for (const auto& c : cases) {
    MeasureCanvas canvas(ScreenCaps());
    canvas.SetMapMode(c.mode);
    if (!c.window.isEmpty() || c.window.width() != 0) canvas.SetWindowExt(c.window.width(), c.window.height());
    if (c.viewport.width() != 0) canvas.SetViewportExt(c.viewport.width(), c.viewport.height());
    canvas.SetWindowOrg(c.windowOrg.x(), c.windowOrg.y());
    canvas.SetViewportOrg(c.viewportOrg.x(), c.viewportOrg.y());
    EXPECT_EQ(canvas.LPtoDP(c.logical), c.device) << "mode " << c.mode;
    // The inverse mapping must return each logical point exactly.
    EXPECT_EQ(canvas.DPtoLP(c.device), c.logical) << "mode " << c.mode;
  }
}

// 2000000 * 32767 exceeds 32 bits. The window y extent of -1 negates y, so the result is held at
// INT32_MAX and INT32_MIN.
TEST(CanvasMapping, PointsBeyondTheIntegerRangeAreHeldAtItsEnds) {
  MeasureCanvas canvas(ScreenCaps());
  canvas.SetMapMode(kMmAnisotropic);
  canvas.SetWindowExt(1, -1);
  canvas.SetViewportExt(32767, 32767);
  EXPECT_EQ(canvas.LPtoDP(QPoint(2000000, 2000000)), QPoint(INT32_MAX, INT32_MIN));
}

// In anisotropic mode a zero width is refused and the window extent stays 1 x 1.
TEST(CanvasMapping, ExtentsOnlyCountInScalableModes) {
  MeasureCanvas canvas(ScreenCaps());
  canvas.SetWindowExt(10, 10);  // ignored in the text mode
  EXPECT_EQ(canvas.LPtoDP(QPoint(7, 7)), QPoint(7, 7));
  canvas.SetMapMode(kMmAnisotropic);
  EXPECT_EQ(canvas.SetWindowExt(0, 5), QSize(1, 1)) << "a zero extent is refused";
  EXPECT_EQ(canvas.WindowExt(), QSize(1, 1));
}

// SaveDC returns the depth it saved. RestoreDC(-1) goes back one level, and RestoreDC(first) goes
// back to the state before that save: the solid 3-wide pen, text colour 0, text mode and no clip.
// Afterwards no saved level remains.
TEST(CanvasState, RestoreBringsBackEveryValueOfTheSavedDepth) {
  MeasureCanvas canvas(ScreenCaps());
  canvas.SelectPen(LogPen{kPenSolid, 3, 0x0000FF});
  int first = canvas.SaveDC();
  canvas.SelectPen(LogPen{kPenDash, 1, 0x00FF00});
  canvas.SetTextColor(0x123456);
  canvas.SetMapMode(kMmHiMetric);
  canvas.SelectClipRegion(QRegion(0, 0, 10, 10));
  canvas.SaveDC();
  canvas.SetTextAlign(kTaBaseline);
  EXPECT_TRUE(canvas.RestoreDC(-1));
  EXPECT_EQ(canvas.TextAlign(), 0);
  EXPECT_EQ(canvas.MapMode(), kMmHiMetric);
  EXPECT_TRUE(canvas.RestoreDC(first));
  EXPECT_EQ(canvas.Pen(), (LogPen{kPenSolid, 3, 0x0000FF}));
  EXPECT_EQ(canvas.TextColor(), 0u);
  EXPECT_EQ(canvas.MapMode(), kMmText);
  EXPECT_FALSE(canvas.ClipRegion().has_value());
  EXPECT_FALSE(canvas.RestoreDC(1)) << "nothing saved any more";
  EXPECT_FALSE(canvas.RestoreDC(-1));
}

// A plotter reports 0 for the technology index, and a palette device sets the palette raster bit.
// The same canvas also answers as TDeviceMetrics.
TEST(CanvasState, DeviceValuesByIndex) {
  DeviceCaps caps = ScreenCaps();
  caps.technology = Technology::Plotter;
  caps.paletteDevice = true;
  MeasureCanvas canvas(caps);
  EXPECT_EQ(canvas.GetDeviceCaps(kCapLogPixelsX), 96);
  EXPECT_EQ(canvas.GetDeviceCaps(kCapHorzRes), 800);
  EXPECT_EQ(canvas.GetDeviceCaps(kCapVertSize), 158);
  EXPECT_EQ(canvas.GetDeviceCaps(kCapTechnology), 0);
  EXPECT_EQ(canvas.GetDeviceCaps(kCapRasterCaps) & kRasterCapPalette, kRasterCapPalette);
  // what the unit conversions read
  const TDeviceMetrics& metrics = canvas;
  EXPECT_EQ(metrics.LogPixelsY(), 96);
  EXPECT_EQ(metrics.HorzSizeMm(), 211);
  EXPECT_EQ(metrics.VertRes(), 600);
  EXPECT_EQ(metrics.DeviceTechnology(), TDeviceTechnology::Plotter);
}

// MoveTo records nothing; each LineTo records one line. With x * 200 / 100 and y * 200 / -100 +
// 400, (20, 10) maps to (40, 380) and (20, 30) to (40, 340).
TEST(CanvasRecording, LinesCarryLogicalAndDevicePointsAndThePen) {
  RecordingCanvas canvas(ScreenCaps());
  canvas.SetMapMode(kMmAnisotropic);
  canvas.SetWindowExt(100, -100);
  canvas.SetViewportExt(200, 200);
  canvas.SetViewportOrg(0, 400);
  canvas.SelectPen(LogPen{kPenSolid, 0, 0x0000FF});
  canvas.MoveTo(10, 10);
  canvas.LineTo(20, 10);
  canvas.LineTo(20, 30);
  ASSERT_EQ(canvas.Calls().size(), 2u);
  const CanvasCall& second = canvas.Calls()[1];
  EXPECT_EQ(second.op, CanvasOp::Line);
  EXPECT_EQ(second.points, (std::vector<QPoint>{{20, 10}, {20, 30}}));
  EXPECT_EQ(second.devicePoints, (std::vector<QPoint>{{40, 380}, {40, 340}}));
  EXPECT_EQ(second.pen.color, 0x0000FFu);
  EXPECT_EQ(canvas.CurrentPosition(), QPoint(20, 30));
}

// The logical rectangle (1,1)-(5,4) is doubled into device (2,2)-(10,8), which is QRect(2, 2, 8,
// 6); each later drawing call carries that clip.
TEST(CanvasRecording, IntersectClipRectWorksInDeviceCoordinates) {
  RecordingCanvas canvas(ScreenCaps());
  canvas.SetMapMode(kMmAnisotropic);
  canvas.SetWindowExt(10, 10);
  canvas.SetViewportExt(20, 20);
  canvas.IntersectClipRect(1, 1, 5, 4);
  ASSERT_TRUE(canvas.ClipRegion().has_value());
  EXPECT_EQ(canvas.ClipRegion()->boundingRect(), QRect(2, 2, 8, 6));
  canvas.Rectangle(0, 0, 3, 3);
  EXPECT_EQ(canvas.Calls().back().clip, canvas.ClipRegion());
}

// The union is a 10 x 10 square joined to a 10 x 6 strip. The recorder sees a single FrameRegion
// call. The subclass calls the base Canvas framing instead, which records one call whose region is
// the 2-pixel frame just inside the union's outer edges, with none along the join.
TEST(CanvasRecording, FrameRegionPaintsInsideTheEdgesOfTheUnion) {
  RecordingCanvas canvas(ScreenCaps());
  QRegion region = QRegion(0, 0, 10, 10).united(QRegion(10, 0, 10, 6));
  canvas.FrameRegion(region, LogBrush{kBrushSolid, 0, 0}, 2, 2);
  // the default framing fills the frame; the recorder sees the frame call
  ASSERT_EQ(canvas.Calls().size(), 1u);
  EXPECT_EQ(canvas.Calls()[0].op, CanvasOp::FrameRegion);

  class FillOnly : public RecordingCanvas {
   public:
    using RecordingCanvas::RecordingCanvas;
    void DoFrameRegion(const QRegion& r, const LogBrush& b, int w, int h) override {
      Canvas::DoFrameRegion(r, b, w, h);
    }
  } fills(ScreenCaps());
  fills.FrameRegion(region, LogBrush{kBrushSolid, 0, 0}, 2, 2);
  ASSERT_EQ(fills.Calls().size(), 1u);
  const QRegion& frame = fills.Calls()[0].region;
  EXPECT_TRUE(frame.contains(QPoint(0, 5)));
  EXPECT_TRUE(frame.contains(QPoint(1, 5)));
  EXPECT_FALSE(frame.contains(QPoint(2, 5)));
  EXPECT_TRUE(frame.contains(QPoint(19, 2)));
  EXPECT_TRUE(frame.contains(QPoint(12, 5))) << "bottom edge of the narrow part";
  EXPECT_TRUE(frame.contains(QPoint(12, 1))) << "top edge of the narrow part";
  EXPECT_FALSE(frame.contains(QPoint(10, 2))) << "no frame where the rectangles join";
  EXPECT_TRUE(frame.contains(QPoint(9, 7))) << "right edge of the tall part below the join";
  EXPECT_FALSE(frame.contains(QPoint(5, 5)));
}

}  // namespace
