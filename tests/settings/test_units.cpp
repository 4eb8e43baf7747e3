/*
 * Tests conversions between model units and device pixels through a FakeDevice that reports fixed
 * resolutions and physical sizes. In these cases 2540 model units make one inch, so at 96 dots per
 * inch 2540 units become 96 pixels, multiplied by the zoom. Only the model-to-device direction
 * applies the ScaleX and ScaleY calibration; halves round to even and results out of range
 * saturate. TearDown sets both scales back to 1 because they are globals.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/settings/Units.h"

namespace {

struct TPointXY {
  int32_t X, Y;
};
struct TRectLTRB {
  int32_t Left, Top, Right, Bottom;
};

class FakeDevice : public TDeviceMetrics {
 public:
  FakeDevice(int dpiX, int dpiY, int mmX = 0, int mmY = 0, int resX = 0, int resY = 0)
      : dpiX_(dpiX), dpiY_(dpiY), mmX_(mmX), mmY_(mmY), resX_(resX), resY_(resY) {}
  int LogPixelsX() const override { return dpiX_; }
  int LogPixelsY() const override { return dpiY_; }
  int HorzSizeMm() const override { return mmX_; }
  int VertSizeMm() const override { return mmY_; }
  int HorzRes() const override { return resX_; }
  int VertRes() const override { return resY_; }
  TDeviceTechnology DeviceTechnology() const override { return TDeviceTechnology::RasterPrinter; }

 private:
  int dpiX_, dpiY_, mmX_, mmY_, resX_, resY_;
};

class UnitsTest : public ::testing::Test {
 protected:
  void TearDown() override { ScaleX = ScaleY = 1.0f; }
};

TEST_F(UnitsTest, InchAtNinetySixDotsPerInchBothWays) {
  const FakeDevice screen(96, 96);
  TPointXY p{2540, 1270};
  ModelToDevicePoint(screen, p, 1.0L);
  EXPECT_EQ(p.X, 96);
  EXPECT_EQ(p.Y, 48);
  DeviceToModelPoint(screen, p, 1.0L);
  EXPECT_EQ(p.X, 2540);
  EXPECT_EQ(p.Y, 1270);
  TPointXY zoomed{2540, 1270};
  ModelToDevicePoint(screen, zoomed, 2.5L);
  // 2540 * 96 / 2540 * 2.5 gives 240, and 1270 gives 120.
  EXPECT_EQ(zoomed.X, 240);
  EXPECT_EQ(zoomed.Y, 120);
}

TEST_F(UnitsTest, HalvesRoundToEven) {
  // 1270 dots per inch gives exactly half a pixel per model unit; 5080 dots
  // per inch gives exactly half a model unit per pixel.
  const FakeDevice half(1270, 1270);
  const FakeDevice fine(5080, 5080);
  const struct {
    int32_t in, out;
  } cases[] = {{1, 0}, {3, 2}, {5, 2}, {7, 4}, {-1, 0}, {-3, -2}, {-5, -2}};
  for (const auto& c : cases) {
    TPointXY p{c.in, c.in};
    ModelToDevicePoint(half, p, 1.0L);
    EXPECT_EQ(p.X, c.out) << c.in;
    EXPECT_EQ(p.Y, c.out) << c.in;
    TPointXY q{c.in, c.in};
    DeviceToModelPoint(fine, q, 1.0L);
    EXPECT_EQ(q.X, c.out) << c.in;
  }
}

TEST_F(UnitsTest, CalibrationScaleAppliesTowardsTheDeviceOnly) {
  const FakeDevice printer(100, 100);
  ScaleX = 1.01f;
  TPointXY p{10000, 10000};
  ModelToDevicePoint(printer, p, 1.0L);
  // 10000 * 100 / 2540 is 393.7; times 1.01 that is 397.6, which rounds to 398, while Y, with no
  // scale, rounds 393.7 to 394.
  EXPECT_EQ(p.X, 398);
  EXPECT_EQ(p.Y, 394);
  TPointXY back{398, 394};
  DeviceToModelPoint(printer, back, 1.0L);
  EXPECT_EQ(back.X, 10109);  // round(398 * 25.4), no factor
  // 394 * 25.4 is 10007.6, which rounds to 10008.
  EXPECT_EQ(back.Y, 10008);
}

TEST_F(UnitsTest, RectanglesConvertCornerByCornerAndStayInverted) {
  // The axes differ, with X at 96 dpi and Y at 48.
  const FakeDevice screen(96, 48);
  // Left is greater than Right and Bottom is negative; each corner converts on its own, and the
  // rectangle is not reordered.
  TRectLTRB r{2540, 2540, 0, -2540};
  ModelToDeviceRect(screen, r, 1.0L);
  EXPECT_EQ(r.Left, 96);
  EXPECT_EQ(r.Top, 48);
  EXPECT_EQ(r.Right, 0);
  EXPECT_EQ(r.Bottom, -48);
  DeviceToModelRect(screen, r, 1.0L);
  EXPECT_EQ(r.Left, 2540);
  EXPECT_EQ(r.Top, 2540);
  EXPECT_EQ(r.Right, 0);
  EXPECT_EQ(r.Bottom, -2540);
}

TEST_F(UnitsTest, PhysicalSizeConversionUsesMillimetresPerPixel) {
  // 254 mm over 2400 pixels; 200 mm over 800 pixels (0.25 mm a pixel).
  const FakeDevice printer(600, 600, 254, 200, 2400, 800);
  ScaleX = 2.0f;  // not used by this conversion
  TPointXY p{2540, 100};
  // 2540 units are 25.4 mm, which at 254/2400 mm a pixel gives 240; 100 units are 1 mm, which at
  // 0.25 mm a pixel gives 4. A zoom of 0.5 halves both.
  ModelToDeviceByPhysicalSize(printer, p, 1.0L);
  EXPECT_EQ(p.X, 240);
  EXPECT_EQ(p.Y, 4);
  TPointXY q{2540, 100};
  ModelToDeviceByPhysicalSize(printer, q, 0.5L);
  EXPECT_EQ(q.X, 120);
  EXPECT_EQ(q.Y, 2);
}

TEST_F(UnitsTest, ResultsOutsideTheIntegerRangeSaturate) {
  const FakeDevice printer(1200, 1200);
  TPointXY p{INT32_MAX, INT32_MIN};
  // INT32_MAX * 1200 / 2540 * 10 is far above the int32 range, so it clamps to the limit; the
  // minimum clamps the same way.
  ModelToDevicePoint(printer, p, 10.0L);
  EXPECT_EQ(p.X, INT32_MAX);
  EXPECT_EQ(p.Y, INT32_MIN);
  // NaN converts to 0, and -2.5 becomes -2 under round-half-to-even.
  EXPECT_EQ(RoundToI32(std::numeric_limits<long double>::quiet_NaN()), 0);
  EXPECT_EQ(RoundToI32(-2.5L), -2);
}

}  // namespace
