// The arithmetic of the field layout canvas: zoom, typed values, limits,
// bands, generated fields and touching borders.
#include <gtest/gtest.h>

#include <memory>

#include "app/articleeditor/LayoutCanvasLogic.h"
#include "core/model/BaseField.h"
#include "core/settings/DeviceCapsMetrics.h"

namespace {

const TDeviceCapsMetrics kScreen{DeviceCaps{}};  // 96 dots per inch

std::unique_ptr<TBaseField> Field(int32_t x, int32_t y, int32_t w, int32_t h) {
  auto f = std::make_unique<TBaseField>();
  f->X = x;
  f->Y = y;
  f->Width = w;
  f->Height = h;
  return f;
}

TEST(LayoutCanvasLogic, ZoomStepsAndFitAreClamped) {
  EXPECT_EQ(TLayoutCanvasLogic::ZoomIn(9.5L), 10.0L);
  EXPECT_NEAR(static_cast<double>(TLayoutCanvasLogic::ZoomIn(2.0L)), 2.4, 1e-12);
  EXPECT_EQ(TLayoutCanvasLogic::ZoomOut(0.22L), 0.2L);
  EXPECT_NEAR(static_cast<double>(TLayoutCanvasLogic::ZoomOut(1.0L)), 0.8, 1e-12);
  EXPECT_EQ(TLayoutCanvasLogic::FitZoom(kScreen, 800, 600, 10000000), 0.1L);
  EXPECT_EQ(TLayoutCanvasLogic::FitZoom(kScreen, 800, 600, 10), 10.0L);
  // 800 pixels are 21167 model units at 96 dots per inch.
  EXPECT_NEAR(static_cast<double>(TLayoutCanvasLogic::FitZoom(kScreen, 800, 600, 5000)), 21167.0 / 5000, 1e-3);
}

TEST(LayoutCanvasLogic, TypedPositionMovesTheSelectionAsABlock) {
  auto a = Field(1000, 100, 500, 500), b = Field(2500, 300, 500, 500);
  const std::vector<TBaseField*> fields{a.get(), b.get()};
  TLayoutCanvasLogic::MoveSelectionX(fields, TLayoutCanvasLogic::TypedPosition(5.0, 35.0));
  EXPECT_EQ(a->X, 500);
  EXPECT_EQ(b->X, 2000);
  TLayoutCanvasLogic::MoveSelectionY(fields, TLayoutCanvasLogic::TypedPosition(9.0, 2.5));
  EXPECT_EQ(a->Y, 250);
  EXPECT_EQ(b->Y, 450);
  EXPECT_EQ(TLayoutCanvasLogic::SelectionRect(fields), (TRect{500, 250, 2500, 950}));
  EXPECT_EQ(TLayoutCanvasLogic::SelectionRect({}), TRect{});
}

TEST(LayoutCanvasLogic, TypedSizesAndTheirLimits) {
  EXPECT_EQ(TLayoutCanvasLogic::TypedSize(0.2, 40.0), 50);
  EXPECT_EQ(TLayoutCanvasLogic::TypedSize(0.0, 40.0), 50);
  // A field whose left edge is at 30 mm in a 40 mm element.
  const TPositionLimits limits = TLayoutCanvasLogic::PositionLimits(4000, 1000, TRect{3000, 200, 3500, 700});
  EXPECT_DOUBLE_EQ(limits.MaxWidth, 10.0);
  EXPECT_DOUBLE_EQ(limits.MaxHeight, 8.0);
  EXPECT_DOUBLE_EQ(limits.MaxX, 35.0);
  EXPECT_DOUBLE_EQ(limits.MaxY, 5.0);
  EXPECT_EQ(TLayoutCanvasLogic::TypedSize(15.0, limits.MaxWidth), 1000);
}

TEST(LayoutCanvasLogic, GenerationAndNoMaximumBelowZero) {
  // Width 5 mm, three repetitions, at 0 in a 12 mm element.
  const TRect r = TLayoutCanvasLogic::GeneratedRect(0, 0, 500, 400, 3);
  EXPECT_EQ(r, (TRect{0, 0, 1500, 400}));
  EXPECT_DOUBLE_EQ(TLayoutCanvasLogic::NextGenerationX(r, 1200), 12.0);
  EXPECT_DOUBLE_EQ(TLayoutCanvasLogic::NextGenerationX(TRect{0, 0, 500, 400}, 1200), 5.0);
  // The 15 mm field selected in the 12 mm element.
  const TPositionLimits limits = TLayoutCanvasLogic::PositionLimits(1200, 400, r);
  EXPECT_EQ(limits.MaxX, 0.0);
  EXPECT_EQ(limits.MaxY, 0.0);
  const TPositionLimits gen = TLayoutCanvasLogic::GenerationLimits(1200, 400, 15.0, 2.0);
  EXPECT_EQ(gen.MaxWidth, 0.0);
  EXPECT_NEAR(gen.MaxHeight, 2.01, 1e-9);
}

TEST(LayoutCanvasLogic, BandToModelRectangle) {
  // 96 pixels are an inch: 2540 model units at zoom 1, 1270 at zoom 2.
  EXPECT_EQ(TLayoutCanvasLogic::BandToModel(kScreen, QPoint(96, 192), QPoint(0, 96), 1000, 1000, 2.0L),
            (TRect{0, 1270, 1270, 2540}));
  // The right edge stops at the range; a click gives a field of size 0.
  EXPECT_EQ(TLayoutCanvasLogic::BandToModel(kScreen, QPoint(0, 0), QPoint(500, 96), 96, 96, 1.0L),
            (TRect{0, 0, 2540, 2540}));
  const TRect click = TLayoutCanvasLogic::BandToModel(kScreen, QPoint(48, 48), QPoint(48, 48), 96, 96, 1.0L);
  EXPECT_EQ(click.Width(), 0);
  EXPECT_EQ(click.Left, 1270);
}

TEST(LayoutCanvasLogic, TouchingBordersPerSide) {
  const TRect f{500, 500, 1000, 1000};
  struct Case {
    TRect other;
    TTouchingSides sides;
  };
  const Case cases[] = {
      {TRect{0, 0, 500, 300}, {true, false, false, false}},       // left, whatever the other axis
      {TRect{600, 0, 900, 500}, {false, true, false, false}},     // top
      {TRect{1000, 700, 1200, 900}, {false, false, true, false}}, // right
      {TRect{0, 1000, 100, 1100}, {false, false, false, true}},   // bottom
      {TRect{1001, 0, 1200, 499}, {false, false, false, false}},  // one hundredth apart
  };
  for (const Case& c : cases) EXPECT_EQ(TLayoutCanvasLogic::TouchingSides(f, {c.other}), c.sides);
  EXPECT_EQ(TLayoutCanvasLogic::TouchingSides(f, {}), (TTouchingSides{false, false, false, false}));
}

}  // namespace
