// Drawing one field with its attribute set: fills, borders, cross-out, the
// plotter pen pass, measuring, fonts and characters drawn as strokes.
#include <gtest/gtest.h>

#include "core/attr/AttrField.h"
#include "core/attr/AttrState.h"
#include "core/attr/DrawFlags.h"
#include "core/attr/FontCache.h"
#include "draw/DrawTestSupport.h"

using namespace draw_test;

namespace {

// Draw reads three globals that tests change, so they are reset both before and after each test.
class FieldDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CurrentPenColor = 0;
    NoViewFills = false;
    PlotterFontPreview = false;
  }
  void TearDown() override { SetUp(); }

  // The base set is Arial at 10 points with the given text. Each test then adds the borders,
  // colours or angle it checks.
  static std::unique_ptr<TAttrField> TextSet(const std::string& text) {
    auto set = std::make_unique<TAttrField>();
    set->Font.Name = "Arial";
    set->Font.Size = 10;
    set->DrawingText = text;
    return set;
  }

  // Starting at 9, a value no test expects, shows that Draw actually wrote the overflow flag.
  uint8_t overflow = 9;
};

// The field (100, 200) 1000 x 500 is (10, 20)-(110, 70) on a 254 dpi device.
const TModelRect kRect{100, 200, 1000, 500};

// At 254 dpi ten model units are one pixel, so the field spans pixels 10 to 110 across and 20 to
// 70 down. The right and bottom lines sit one or two pixels inside those edges, so the borders end
// within the field. The lines come in the order left (drawn upward), top, right, bottom.
TEST_F(FieldDrawTest, BordersEndWhereTheFieldEnds) {
  for (Technology tech : {Technology::RasterPrinter, Technology::Plotter}) {
    RecordingCanvas canvas(Caps(254, tech));
    auto set = TextSet("");
    set->BorderLeft = set->BorderTop = set->BorderRight = set->BorderBottom = 1;
    set->BorderWidth = 50;  // 0.5 mm
    set->BorderColor = 0x00FF00;
    set->Draw(canvas, kRect, 1.0L, dmPrinter, dmPrinter, dfOutput, overflow);
    const auto lines = CallsOf(canvas, CanvasOp::Line);
    ASSERT_EQ(lines.size(), 4u);
    const std::vector<std::pair<QPoint, QPoint>> expected = {
        {{10, 70}, {10, 20}}, {{10, 20}, {109, 20}}, {{108, 20}, {108, 69}}, {{109, 69}, {10, 69}}};
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(lines[i].points[0], expected[i].first) << i;
      EXPECT_EQ(lines[i].points[1], expected[i].second) << i;
      EXPECT_EQ(lines[i].pen.color, 0x00FF00u);
      // 50 model units are 5 pixels on the printer, while the plotter gets pen width 0.
      EXPECT_EQ(lines[i].pen.width, tech == Technology::Plotter ? 0 : 5);
    }
    EXPECT_EQ(canvas.Pen(), LogPen());  // restored
  }
}

// Empty text sets overflow to 0 and still draws the edit-view fill over the whole field. The top
// border comes first, then the cross-out diagonals from corner to corner; no text call is made.
TEST_F(FieldDrawTest, EmptyTextDrawsFillsBordersAndCross) {
  RecordingCanvas canvas(Caps(254));
  auto set = TextSet("");
  set->BorderTop = 1;
  set->Draw(canvas, kRect, 1.0L, dmScreen, dmScreen, dfEditView | dfCrossOut, overflow);
  EXPECT_EQ(overflow, 0);
  const auto fills = CallsOf(canvas, CanvasOp::FillRect);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].rect, (CanvasRect{10, 20, 110, 70}));
  EXPECT_EQ(fills[0].brush.color, 0x98FBFFu);
  const auto lines = CallsOf(canvas, CanvasOp::Line);
  ASSERT_EQ(lines.size(), 3u);  // the top border and the two diagonals
  EXPECT_EQ(lines[1].points, (std::vector<QPoint>{{10, 20}, {110, 70}}));
  EXPECT_EQ(lines[2].points, (std::vector<QPoint>{{110, 20}, {10, 70}}));
  EXPECT_TRUE(CallsOf(canvas, CanvasOp::Text).empty());
}

// A screen fill appears only with dfEditView, in a different colour when the field is selected.
// NoViewFills removes it, and dfMarkOverflow alone or dfOutput give none.
TEST_F(FieldDrawTest, ScreenFillsFollowSelectionAndThePreview) {
  struct Case {
    uint16_t flags;
    bool noViewFills;
    std::vector<ColorRef> fills;
  };
  const Case cases[] = {
      {dfEditView, false, {0x98FBFF}},
      {dfEditView | dfSelected, false, {0x78F96A}},
      {dfEditView, true, {}},
      {dfMarkOverflow, false, {}},
      {dfOutput, false, {}},
  };
  for (const auto& c : cases) {
    NoViewFills = c.noViewFills;
    RecordingCanvas canvas(Caps(254));
    TextSet("A")->Draw(canvas, kRect, 1.0L, dmScreen, dmScreen, c.flags, overflow);
    std::vector<ColorRef> fills;
    for (const auto& f : CallsOf(canvas, CanvasOp::FillRect)) fills.push_back(f.brush.color);
    EXPECT_EQ(fills, c.fills) << c.flags;
  }
}

// In a pen pass only the parts whose colour equals CurrentPenColor are drawn. The border is
// recognised by its left line and the text by strokes in the font colour. The third pen matches
// neither, so nothing of either is drawn.
TEST_F(FieldDrawTest, PenPassDrawsOnlyWhatHasThePenColour) {
  auto set = TextSet("AB");
  set->Font.Color = 0x0000FF;
  set->BorderLeft = 1;
  set->BorderColor = 0x00FF00;
  struct Case {
    ColorRef pen;
    bool text, border;
  };
  for (const Case c : {Case{0x0000FF, true, false}, Case{0x00FF00, false, true}, Case{0xFF0000, false, false}}) {
    CurrentPenColor = c.pen;
    RecordingCanvas canvas(Caps(254, Technology::Plotter));
    set->Draw(canvas, kRect, 1.0L, dmPlotter, dmPlotter, dfOutput | dfPenPass, overflow);
    const auto lines = CallsOf(canvas, CanvasOp::Line);
    const bool border = std::any_of(lines.begin(), lines.end(), [](const CanvasCall& l) {
      return l.points[0] == QPoint(10, 70) && l.points[1] == QPoint(10, 20);
    });
    EXPECT_EQ(border, c.border) << c.pen;
    // Plotter text is strokes in the font colour, never text output.
    const bool strokes = std::any_of(lines.begin(), lines.end(),
                                     [](const CanvasCall& l) { return l.pen.color == 0x0000FFu; });
    EXPECT_EQ(strokes, c.text) << c.pen;
    EXPECT_TRUE(CallsOf(canvas, CanvasOp::Text).empty());
  }
}

// The text is far wider than the 100-pixel field, so both a real draw and a measuring draw set
// overflow to 1. Measuring skips the characters and the left border but keeps the edit-view fill,
// the overflow fill and the two cross-out diagonals.
TEST_F(FieldDrawTest, MeasuringMarksOverflowButDrawsNoCharactersOrBorders) {
  auto set = TextSet("A TEXT FAR TOO LONG FOR THE FIELD");
  set->BorderLeft = 1;
  RecordingCanvas drawn(Caps(254));
  uint8_t drawnOverflow = 0;
  set->Draw(drawn, kRect, 1.0L, dmPrinter, dmPrinter, dfOutput, drawnOverflow);
  EXPECT_EQ(drawnOverflow, 1);
  EXPECT_FALSE(CallsOf(drawn, CanvasOp::Text).empty());

  RecordingCanvas measured(Caps(254));
  set->Draw(measured, kRect, 1.0L, dmPrinter, dmPrinter, dfOutput | dfMeasureOnly | dfEditView | dfCrossOut,
            overflow);
  EXPECT_EQ(overflow, 1);
  EXPECT_TRUE(CallsOf(measured, CanvasOp::Text).empty());
  // The background, the overflow fill and the cross remain.
  EXPECT_EQ(CallsOf(measured, CanvasOp::FillRect).size(), 2u);
  EXPECT_EQ(CallsOf(measured, CanvasOp::Line).size(), 2u);
}

// All three spellings, which differ in case and in trailing characters, count as the stroke face.
// Each draws "H" as at least three lines and never as text.
TEST_F(FieldDrawTest, MakerFaceInAnyCaseIsDrawnAsStrokesEverywhere) {
  for (const char* face : {"TREVALDINE", "trevaldiner", "Trevaldine0"}) {
    RecordingCanvas canvas(Caps(254));
    auto set = TextSet("H");
    set->Font.Name = face;
    set->Draw(canvas, kRect, 1.0L, dmPrinter, dmPrinter, dfOutput, overflow);
    EXPECT_TRUE(set->MakerFace()) << face;
    EXPECT_TRUE(CallsOf(canvas, CanvasOp::Text).empty()) << face;
    EXPECT_GE(CallsOf(canvas, CanvasOp::Line).size(), 3u) << face;
  }
  RecordingCanvas canvas(Caps(254));
  auto plain = TextSet("H");
  plain->Draw(canvas, kRect, 1.0L, dmPrinter, dmPrinter, dfOutput, overflow);
  EXPECT_FALSE(plain->MakerFace());
  EXPECT_EQ(TextOf(canvas), "H");
  EXPECT_TRUE(CallsOf(canvas, CanvasOp::Line).empty());
  // The developer's plotter-font preview draws every face as strokes.
  PlotterFontPreview = true;
  RecordingCanvas preview(Caps(254));
  plain->Draw(preview, kRect, 1.0L, dmPrinter, dmPrinter, dfOutput, overflow);
  EXPECT_TRUE(CallsOf(preview, CanvasOp::Text).empty());
  EXPECT_FALSE(CallsOf(preview, CanvasOp::Line).empty());
}

// A 4-pixel height is drawn as a single pixel and stores 2 steps per stroke. A 7-pixel height is
// drawn with lines and stores 1.
TEST_F(FieldDrawTest, SmallStrokeCharactersOnScreen) {
  // 8 points at 96 dpi are 10.67 pixels at zoom 1: zoom 0.375 gives 4
  // pixels, 0.65625 gives 7.
  auto set = TextSet("H");
  set->Font.Name = "Trevaldine";
  set->Font.Size = 8;
  RecordingCanvas tiny(Caps(96, Technology::RasterDisplay));
  set->Draw(tiny, TModelRect{0, 0, 2000, 2000}, 0.375L, dmScreen, dmScreen, dfEditView, overflow);
  EXPECT_EQ(set->DeviceFontHeight(), -4);
  EXPECT_EQ(CallsOf(tiny, CanvasOp::SetPixel).size(), 1u);
  EXPECT_TRUE(CallsOf(tiny, CanvasOp::Line).empty());
  EXPECT_EQ(set->StrokeSteps, 2);

  RecordingCanvas small(Caps(96, Technology::RasterDisplay));
  set->Draw(small, TModelRect{0, 0, 2000, 2000}, 0.65625L, dmScreen, dmScreen, dfEditView, overflow);
  EXPECT_EQ(set->DeviceFontHeight(), -7);
  EXPECT_TRUE(CallsOf(small, CanvasOp::SetPixel).empty());
  EXPECT_FALSE(CallsOf(small, CanvasOp::Line).empty());
  EXPECT_EQ(set->StrokeSteps, 1);  // kept for later characters and stored so
}

// Angles are in tenths of a degree. At 900, the effective horizontal alignment is 2 minus the
// stored vertical one, and the effective vertical alignment is the stored horizontal one. Each
// further quarter turn applies the same swap again.
TEST_F(FieldDrawTest, EffectiveAlignmentsTurnWithTheAngle) {
  struct Case {
    int32_t angle;
    uint8_t h, v;
  };
  // stored horizontal 0 (left), vertical 2 (bottom)
  const Case cases[] = {{0, 0, 2}, {900, 0, 0}, {1800, 2, 0}, {2700, 2, 2}};
  for (const auto& c : cases) {
    MeasureCanvas canvas(Caps(254));
    auto set = TextSet("A");
    set->SetHorzAlign(0);
    set->SetVertAlign(2);
    set->SetAngle(c.angle);
    set->Draw(canvas, kRect, 1.0L, dmPrinter, dmPrinter, dfOutput, overflow);
    EXPECT_EQ(set->EffectiveHorzAlign(), c.h) << c.angle;
    EXPECT_EQ(set->EffectiveVertAlign(), c.v) << c.angle;
  }
  // A free angle keeps what the previous drawing left; stored values beyond
  // 2 count as centred.
  MeasureCanvas canvas(Caps(254));
  auto set = TextSet("A");
  set->SetHorzAlign(7);
  set->SetVertAlign(0);
  set->SetAngle(900);
  set->Draw(canvas, kRect, 1.0L, dmPrinter, dmPrinter, dfOutput, overflow);
  EXPECT_EQ(set->EffectiveHorzAlign(), 2);
  EXPECT_EQ(set->EffectiveVertAlign(), 1);
  set->SetAngle(450);
  set->SetVertAlign(2);
  set->Draw(canvas, kRect, 1.0L, dmPrinter, dmPrinter, dfOutput, overflow);
  EXPECT_EQ(set->EffectiveHorzAlign(), 2);
  EXPECT_EQ(set->EffectiveVertAlign(), 1);
}

TEST_F(FieldDrawTest, LogicalFontAndTheSharedCache) {
  MeasureCanvas canvas(Caps(300));
  auto set = TextSet("A");
  set->Font.Size = 12;
  set->Font.Style = fsBold | fsItalic;
  set->Font.Charset = 238;
  set->CharWidth = 5.0L;
  set->SetAngle(900);
  set->Draw(canvas, kRect, 1.5L, dmPrinter, dmPrinter, dfOutput, overflow);
  LogFont lf;
  set->BuildLogFont(canvas, lf, 12);
  EXPECT_EQ(lf.lfHeight, -75);  // 12 x 300 x 1.5 / 72
  EXPECT_EQ(lf.lfWidth, 31);    // 5 x 300 x 1.5 / 72 = 31.25
  EXPECT_EQ(lf.lfEscapement, 900);
  EXPECT_EQ(lf.lfOrientation, 900);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfCharSet, 238);
  // The charset number and the face name pass into the logical font unchanged.
  EXPECT_EQ(lf.FaceName(), "Arial");
  EXPECT_EQ(set->LineHeight(), 423);  // 12 / 72 x 2540 = 423.3
  EXPECT_EQ(set->DrawFont()->GetLogFont().lfHeight, -75);

  // Two sets with the same font at the same resolution and zoom share one font.
  auto other = TextSet("B");
  other->Font = set->Font;
  other->CharWidth = 5.0L;
  other->SetAngle(900);
  other->Draw(canvas, TModelRect{0, 0, 10, 10}, 1.5L, dmPrinter, dmPrinter, dfOutput, overflow);
  EXPECT_EQ(other->DrawFont().get(), set->DrawFont().get());
  ASSERT_NE(GlobalFontCache, nullptr);
  const size_t cached = GlobalFontCache->Count();
  // A new zoom gives a new device height, so a separate font is made and the cache grows by
  // exactly one entry.
  other->Draw(canvas, TModelRect{0, 0, 10, 10}, 2.0L, dmPrinter, dmPrinter, dfOutput, overflow);
  EXPECT_NE(other->DrawFont().get(), set->DrawFont().get());
  EXPECT_EQ(GlobalFontCache->Count(), cached + 1);
}

}  // namespace
