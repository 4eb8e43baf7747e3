// The ruler: its ticks and labels for an origin and a scale, its markers,
// and the repaints of the widget.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/articleeditor/Righello.h"
#include "app/articleeditor/RulerScale.h"
#include "tests/app/AppTestSupport.h"

namespace {

const TRulerTick* FirstVisible(const std::vector<TRulerTick>& ticks) {
  const auto it = std::find_if(ticks.begin(), ticks.end(), [](const TRulerTick& t) { return t.Pos >= 0; });
  return it != ticks.end() ? &*it : nullptr;
}

TEST(RulerScale, CentimetresAtNinetySixDots) {
  const double ppu = TRulerScale::PixelsPerUnit(96, 1.0, true);
  const std::vector<TRulerTick> ticks = TRulerScale::Ticks(true, 0.0, ppu, 400);
  ASSERT_GE(ticks.size(), 30u);
  const std::vector<int32_t> lengths{5, 5, 5, 5, 8, 5, 5, 5, 5, 14};
  for (size_t i = 0; i < lengths.size(); ++i) EXPECT_EQ(ticks[i].Length, lengths[i]) << i;
  EXPECT_EQ(ticks[0].Pos, 4);
  EXPECT_EQ(ticks[9].Pos, 38);
  EXPECT_TRUE(ticks[9].Labelled);
  EXPECT_EQ(ticks[9].Label, "1");
  EXPECT_FALSE(ticks[8].Labelled);
  // The sum of thirty steps is not exactly 3; its label is.
  EXPECT_NE(ticks[29].Value, 3.0);
  EXPECT_EQ(ticks[29].Label, "3");
  // The last tick is the first one beyond the ruler.
  EXPECT_GT(ticks.back().Pos, 400);
  EXPECT_LE(ticks[ticks.size() - 2].Pos, 400);
}

TEST(RulerScale, InchesAtNinetySixDots) {
  const std::vector<TRulerTick> ticks = TRulerScale::Ticks(false, 0.0, TRulerScale::PixelsPerUnit(96, 1.0, false), 200);
  const std::vector<int32_t> lengths{4, 8, 4, 10, 4, 8, 4, 14};
  for (size_t i = 0; i < lengths.size(); ++i) {
    EXPECT_EQ(ticks[i].Length, lengths[i]) << i;
    EXPECT_EQ(ticks[i].Pos, 12 * static_cast<int32_t>(i + 1)) << i;
  }
  EXPECT_EQ(ticks[7].Label, "1");
}

TEST(RulerScale, OriginInsideACentimetre) {
  const std::vector<TRulerTick> ticks = TRulerScale::Ticks(true, 2.35, TRulerScale::PixelsPerUnit(96, 1.0, true), 300);
  // 2.1 to 2.3 lie left of the ruler.
  EXPECT_NEAR(ticks[0].Value, 2.1, 1e-9);
  EXPECT_LT(ticks[2].Pos, 0);
  const TRulerTick* first = FirstVisible(ticks);
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->Value, 2.4, 1e-9);
  EXPECT_EQ(first->Pos, 2);
  const auto label = std::find_if(ticks.begin(), ticks.end(), [](const TRulerTick& t) { return t.Labelled; });
  ASSERT_NE(label, ticks.end());
  EXPECT_EQ(label->Label, "3");
}

TEST(RulerScale, TinyZoomStopsAtOneHundred) {
  const std::vector<TRulerTick> ticks =
      TRulerScale::Ticks(true, 0.0, TRulerScale::PixelsPerUnit(96, 0.001, true), 10000);
  EXPECT_GT(ticks.back().Value, 100.0);
  EXPECT_LT(ticks.back().Value, 100.2);
  EXPECT_LE(ticks[ticks.size() - 2].Value, 100.0);
  EXPECT_LT(ticks.back().Pos, 10000);
}

TEST(RulerScale, MarkerDashesAndColour) {
  using Dashes = std::vector<std::pair<int32_t, int32_t>>;
  EXPECT_EQ(TRulerScale::Dashes(1, 23), (Dashes{{1, 5}, {9, 13}, {17, 21}}));
  EXPECT_EQ(TRulerScale::Dashes(1, 12), (Dashes{{1, 5}, {9, 12}}));
  // White XOR the window colour red 182, green 236, blue 189.
  EXPECT_EQ(TRulerScale::MarkerColour(12446902), 0x421349u);
  // A model point 2.54 cm in: one inch at zoom 2 from an origin of 1 cm.
  EXPECT_EQ(TRulerScale::ModelToRuler(2540, 1.0, TRulerScale::PixelsPerUnit(96, 2.0, true), true), 116);
}

class RulerWidget : public ::testing::Test {
 protected:
  void SetUp() override {
    app_test::EnsureApplication();
    ruler.resize(300, 24);
    ruler.show();
  }
  int32_t Pixel(int32_t model) const {
    return static_cast<int32_t>(std::nearbyint(ruler.logicalDpiX() / 2.54 * (model / 1000.0 - ruler.Origin())));
  }
  // The application exists before the widgets below are made.
  struct TApplicationFirst {
    TApplicationFirst() { app_test::EnsureApplication(); }
  } applicationFirst_;
  TRighello ruler;
};

TEST_F(RulerWidget, SameOriginRepaintsOnce) {
  const int32_t before = ruler.RepaintCount();
  ruler.SetOrigin(2350);
  ruler.SetOrigin(2350);
  EXPECT_EQ(ruler.RepaintCount(), before + 1);
  EXPECT_DOUBLE_EQ(ruler.Origin(), 2.35);
}

TEST_F(RulerWidget, MarkerRules) {
  ruler.SetMarkerRect(TRect{1000, 0, 3000, 500});
  EXPECT_TRUE(ruler.MarkerShown(1));
  EXPECT_TRUE(ruler.MarkerShown(2));
  EXPECT_EQ(ruler.MarkerPos(2), Pixel(3000));
  ruler.SetMarker(2, TPoint{2000, 0});
  EXPECT_TRUE(ruler.MarkerShown(1));
  EXPECT_EQ(ruler.MarkerPos(2), Pixel(2000));
  ruler.SetMarker(1, TPoint{50000, 0});  // far beyond the ruler's 300 pixels
  EXPECT_FALSE(ruler.MarkerShown(2));
  EXPECT_TRUE(ruler.MarkerShown(1));
  // Out of sight, the marker keeps its model value for later updates.
  ruler.SetOrigin(49000);
  EXPECT_EQ(ruler.MarkerPos(1), Pixel(50000));
  EXPECT_GT(ruler.MarkerPos(1), 0);
  EXPECT_LT(ruler.MarkerPos(1), 300);
}

}  // namespace
