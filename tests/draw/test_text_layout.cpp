// Text layout of a field: start points at the right angles, alignment,
// trimming, line advance, character pitch, shrinking, overflow and free
// angles. Expected positions are worked out from the font's own metrics.
#include <gtest/gtest.h>

#include "core/attr/AttrField.h"
#include "core/attr/AttrState.h"
#include "core/attr/DrawFlags.h"
#include "core/attr/TextLayout.h"
#include "draw/DrawTestSupport.h"

using namespace draw_test;

namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { NoViewFills = false; }
  void TearDown() override { NoViewFills = false; }

  static std::unique_ptr<TAttrField> TextSet(const std::string& text, uint8_t h = 0, uint8_t v = 0) {
    auto set = std::make_unique<TAttrField>();
    set->Font.Name = "Arial";
    set->Font.Size = 10;
    set->SetHorzAlign(h);
    set->SetVertAlign(v);
    set->DrawingText = text;
    return set;
  }

  // Draws on a 254 dpi printer (one pixel is 10 model units) and answers the
  // text outputs.
  std::vector<CanvasCall> DrawTexts(TAttrField& set, const TModelRect& rect, uint16_t flags = dfOutput) {
    canvas = std::make_unique<RecordingCanvas>(Caps(254));
    set.Draw(*canvas, rect, 1.0L, dmPrinter, dmPrinter, flags, overflow);
    measure = Measurer(set, Caps(254));
    return CallsOf(*canvas, CanvasOp::Text);
  }

  std::vector<ColorRef> Fills() const {
    std::vector<ColorRef> out;
    for (const auto& f : CallsOf(*canvas, CanvasOp::FillRect)) out.push_back(f.brush.color);
    return out;
  }

  std::unique_ptr<RecordingCanvas> canvas;
  std::unique_ptr<MeasureCanvas> measure;
  uint8_t overflow = 9;
};

// Field (100, 200) 1000 x 500: text box (10, 20)-(110, 70) in pixels.
const TModelRect kRect{100, 200, 1000, 500};

TEST_F(TextLayoutTest, FirstCharacterStartsAtTheCornerOfEachRightAngle) {
  struct Case {
    int32_t angle;
    uint8_t h, v;  // stored alignments that are left/top in the turned frame
    int x, y;      // expected, with a the ascent: -1 marks "+a", -2 "-a"
  };
  const Case cases[] = {
      {0, 0, 0, 10, 20},
      {900, 0, 2, 10, 70},
      {1800, 2, 2, 110, 70},
      {2700, 2, 0, 110, 20},
  };
  for (const auto& c : cases) {
    auto set = TextSet("H", c.h, c.v);
    set->SetAngle(c.angle);
    const auto texts = DrawTexts(*set, kRect);
    ASSERT_EQ(texts.size(), 1u) << c.angle;
    const int a = measure->GetTextMetrics().ascent;
    const QPoint expected[] = {{10, 20 + a}, {10 + a, 70}, {110, 70 - a}, {110 - a, 20}};
    EXPECT_EQ(texts[0].text.point, expected[c.angle / 900]) << c.angle;
    EXPECT_EQ(texts[0].textAlign, kTaBaseline | kTaLeft);
    EXPECT_EQ(set->DrawFont()->Escapement(), c.angle);
  }
}

TEST_F(TextLayoutTest, AlignmentTrimmingAndLineAdvance) {
  // Centred both ways, margins of (50, 100, 150, 200): text box (15, 30)-(95, 50).
  auto set = TextSet("  HI  \r\nH", 1, 1);
  set->MarginLeft = 50;
  set->MarginTop = 100;
  set->MarginRight = 150;
  set->MarginBottom = 200;
  const auto texts = DrawTexts(*set, kRect);
  const TextMetrics m = measure->GetTextMetrics();
  ASSERT_EQ(texts.size(), 3u);  // the blanks of a centred line are not drawn
  EXPECT_EQ(TextOf(*canvas), "HIH");
  const int w1 = LineWidth(*measure, "HI", 0), w2 = LineWidth(*measure, "H", 0);
  const int baseline = 30 + (20 - 2 * m.height) / 2 + m.ascent;
  EXPECT_EQ(texts[0].text.point, QPoint(15 + (80 - w1) / 2, baseline));
  EXPECT_EQ(texts[1].text.point.x(), 15 + (80 - w1) / 2 + CharAdvance(*measure, 'H'));
  EXPECT_EQ(texts[2].text.point, QPoint(15 + (80 - w2) / 2, baseline + m.height));

  // Right-aligned at the box's right edge; left-aligned keeps its blanks.
  auto right = TextSet(" HI ", 2, 0);
  const auto r = DrawTexts(*right, kRect);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].text.point.x(), 110 - w1);
  auto left = TextSet(" HI ", 0, 0);
  DrawTexts(*left, kRect);
  EXPECT_EQ(TextOf(*canvas), " HI ");

  // A vertical spacing of 5 mm is the line advance, centred on the full line.
  auto spaced = TextSet("H\r\nH", 0, 1);
  spaced->SetVertSpacing(500);
  const auto s = DrawTexts(*spaced, TModelRect{0, 0, 2000, 2000});
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[1].text.point.y() - s[0].text.point.y(), 50);
  EXPECT_EQ(s[0].text.point.y(), (200 - 50 + m.height) / 2 - m.height + m.ascent);
  EXPECT_EQ(spaced->LineHeight(), 500);
}

TEST_F(TextLayoutTest, CharacterPitchCentresEachCharacterInItsCell) {
  auto set = TextSet("HIH", 0, 0);
  set->SetHorzSpacing(400);  // 40 pixels
  const auto texts = DrawTexts(*set, TModelRect{0, 0, 3000, 1000});
  ASSERT_EQ(texts.size(), 3u);
  auto cellOffset = [&](char c) {
    const AbcWidths w = CharWidths(*measure, static_cast<uint8_t>(c));
    return (40 - (w.b != 0 ? w.b : w.a)) / 2;
  };
  // The first character begins at the line start; the start moves back by
  // its offset so that each character is centred in its cell.
  const int start = -cellOffset('H');
  EXPECT_EQ(texts[0].text.point.x(), 0);
  EXPECT_EQ(texts[1].text.point.x(), start + 40 + cellOffset('I'));
  EXPECT_EQ(texts[2].text.point.x(), start + 80 + cellOffset('H'));
  // With a pitch the whole text is one line even with word wrap.
  auto wrapped = TextSet("HH HH HH", 0, 0);
  wrapped->WordWrap = 1;
  wrapped->SetHorzSpacing(400);
  const auto w = DrawTexts(*wrapped, TModelRect{0, 0, 500, 1000});
  ASSERT_FALSE(w.empty());
  for (const auto& t : w) EXPECT_EQ(t.text.point.y(), w[0].text.point.y());
}

TEST_F(TextLayoutTest, VerticalAndHorizontalOverflow) {
  struct Case {
    std::string text;
    int32_t height;
    uint8_t overflow;
  };
  // 8-point lines are 282 high in 0.01 mm; the vertical tolerance is 20 %.
  const Case cases[] = {
      {"H", 500, 0},
      {"H\r\nH", 500, 0},         // 564 - leading fits in 600
      {"H\r\nH\r\nH", 500, 1},
      {"H\r\nH\r\nH", 750, 0},
  };
  for (const auto& c : cases) {
    auto set = TextSet(c.text);
    set->Font.Size = 8;
    DrawTexts(*set, TModelRect{0, 0, 5000, c.height});
    EXPECT_EQ(overflow, c.overflow) << c.text << " in " << c.height;
    EXPECT_EQ(set->LineHeight(), 282);
  }

  // Horizontally a line may exceed the box by 3 %.
  auto set = TextSet("HHHHHHHHHH");
  DrawTexts(*set, TModelRect{0, 0, 10000, 1000});
  const int w = LineWidth(*measure, set->DrawingText, 0);
  const int32_t justOver = (w - 1) * 10, farOver = w * 9;
  DrawTexts(*set, TModelRect{0, 0, justOver, 1000});
  EXPECT_EQ(overflow, 0);
  DrawTexts(*set, TModelRect{0, 0, farOver, 1000});
  EXPECT_EQ(overflow, 1);
}

TEST_F(TextLayoutTest, OverflowFillsFollowTheFlags) {
  struct Case {
    uint16_t flags;
    bool preview;
    std::vector<ColorRef> fills;
  };
  const Case cases[] = {
      {dfEditView, false, {0x98FBFF, 0xFF00FF}},
      {dfEditView | dfSelected, false, {0x78F96A, 0x0000FF}},
      {dfMarkOverflow, false, {0xFF00FF}},
      {dfOutput, false, {}},
      // the preview leaves out the background and the highlight; the mark is set
      {dfEditView, true, {}},
  };
  for (const auto& c : cases) {
    NoViewFills = c.preview;
    auto set = TextSet("MUCH TOO LONG");
    DrawTexts(*set, TModelRect{0, 0, 300, 500}, c.flags);
    EXPECT_EQ(overflow, 1) << c.flags;
    EXPECT_EQ(Fills(), c.fills) << c.flags;
  }
}

TEST_F(TextLayoutTest, WordWrapThatDropsCharactersMarksOverflow) {
  // "HHHHHHHHHHHHHHHHHHHH" cannot be broken; most of it is lost.
  auto set = TextSet("HH HHHHHHHHHHHHHHHHHHHH");
  set->WordWrap = 1;
  set->Font.Size = 8;
  DrawTexts(*set, TModelRect{0, 0, 1000, 5000});
  EXPECT_EQ(overflow, 1);
  const std::string drawn = TextOf(*canvas);
  EXPECT_EQ(drawn.substr(0, 2), "HH");
  EXPECT_LT(drawn.size(), set->DrawingText.size() - 1);
  // Words that only move to the next line lose nothing and mark nothing.
  auto fits = TextSet("HH HH HH");
  fits->WordWrap = 1;
  fits->Font.Size = 8;
  DrawTexts(*fits, TModelRect{0, 0, 600, 5000});
  EXPECT_EQ(overflow, 0);
  EXPECT_EQ(TextOf(*canvas), "HHHHHH");
}

TEST_F(TextLayoutTest, AutomaticReductionStopsAtTheMinimum) {
  auto set = TextSet("HHHHHHHHHHHHHHHHHHHH\r\nH");
  set->AutoReduce = 1;
  set->MinSize = 6;
  set->SetHorzSpacing(300);
  const auto texts = DrawTexts(*set, TModelRect{0, 0, 1000, 3000});
  EXPECT_EQ(set->HorzSpacing(), 0);  // cleared, and stored so
  EXPECT_EQ(set->WorkingSize(), 6);
  // Both lines are drawn with the 6-point font (21 pixels at 254 dpi).
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front().font->GetLogFont().lfHeight, -21);
  EXPECT_EQ(texts.back().font->GetLogFont().lfHeight, -21);
  EXPECT_EQ(set->LineHeight(), 212);  // 6 / 72 x 2540

  // A line that fits needs no reduction: the size is the font's.
  auto fits = TextSet("H");
  fits->AutoReduce = 1;
  fits->MinSize = 6;
  DrawTexts(*fits, TModelRect{0, 0, 1000, 3000});
  EXPECT_EQ(fits->WorkingSize(), 10);
  // A second line that fits at a size between keeps the size reached.
  auto stepped = TextSet("HHHHHHHHHHHH\r\nH");
  stepped->AutoReduce = 1;
  stepped->MinSize = 1;
  const auto st = DrawTexts(*stepped, TModelRect{0, 0, 1000, 3000});
  const int32_t reached = stepped->WorkingSize();
  EXPECT_LT(reached, 10);
  EXPECT_GE(reached, 1);
  ASSERT_FALSE(st.empty());
  EXPECT_EQ(st.back().font.get(), st.front().font.get());
}

TEST_F(TextLayoutTest, FreeAngleTextIsOneCentredLine) {
  auto set = TextSet("HI\r\nSECOND");
  set->SetAngle(450);
  const auto texts = DrawTexts(*set, TModelRect{0, 0, 2000, 2000});
  EXPECT_EQ(TextOf(*canvas), "HI");
  ASSERT_EQ(texts.size(), 2u);
  // The line runs up and to the right through the box centre (100, 100).
  const QPoint p0 = texts[0].text.point, p1 = texts[1].text.point;
  EXPECT_GT(p1.x(), p0.x());
  EXPECT_LT(p1.y(), p0.y());
  EXPECT_NEAR(p1.x() - p0.x(), p0.y() - p1.y(), 1);
  EXPECT_LT(p0.x(), 100);
  EXPECT_GT(p0.y(), 100);

  // Overflow is marked only in the views that show it.
  auto longText = TextSet("FAR TOO LONG A TEXT FOR THIS FIELD");
  longText->SetAngle(450);
  DrawTexts(*longText, TModelRect{0, 0, 500, 500}, dfOutput);
  EXPECT_EQ(overflow, 0);
  EXPECT_TRUE(Fills().empty());
  DrawTexts(*longText, TModelRect{0, 0, 500, 500}, dfMarkOverflow);
  EXPECT_EQ(overflow, 1);
  EXPECT_EQ(Fills(), (std::vector<ColorRef>{0xFF00FF}));
  NoViewFills = true;
  DrawTexts(*longText, TModelRect{0, 0, 500, 500}, dfEditView);
  EXPECT_EQ(overflow, 1);
  EXPECT_TRUE(Fills().empty());
}

TEST_F(TextLayoutTest, VerticalWritingCentresCharactersOnTheWidthOfW) {
  auto set = TextSet("IW", 0, 0);
  set->Vertical = 1;
  const auto texts = DrawTexts(*set, TModelRect{0, 0, 1000, 3000});
  ASSERT_EQ(texts.size(), 2u);
  const int aw = CharAdvance(*measure, 'W');
  EXPECT_EQ(texts[0].text.point.x(), (aw - CharAdvance(*measure, 'I')) / 2);
  EXPECT_EQ(texts[1].text.point.x(), 0);
  EXPECT_EQ(texts[1].text.point.y() - texts[0].text.point.y(), measure->GetTextMetrics().height);
}

TEST_F(TextLayoutTest, PlotterTextIsMeasuredOnTheScreenAndDrawnAsStrokes) {
  auto set = TextSet("HI", 0, 0);
  RecordingCanvas plotter(Caps(1016, Technology::Plotter));
  set->Draw(plotter, TModelRect{0, 0, 3000, 1000}, 1.0L, dmPlotter, dmPlotter, dfOutput, overflow);
  EXPECT_TRUE(CallsOf(plotter, CanvasOp::Text).empty());
  const auto lines = CallsOf(plotter, CanvasOp::Line);
  ASSERT_FALSE(lines.empty());
  // The font is the plotter's size; the strokes of H lie within its advance.
  EXPECT_EQ(set->DrawFont()->GetLogFont().lfHeight, -141);  // 10 x 1016 / 72
  auto m = Measurer(*set, Caps(1016));
  const int advanceH = CharAdvance(*m, 'H');
  const int a = m->GetTextMetrics().ascent;
  for (const auto& l : lines) {
    EXPECT_GE(l.points[0].y(), 0);
    EXPECT_LE(l.points[0].y(), a);
    EXPECT_LE(l.points[0].x(), advanceH + CharAdvance(*m, 'I'));
  }
}

}  // namespace
