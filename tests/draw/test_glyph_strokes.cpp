// Plotter strokes from outlines in native form: hand-built outlines whose
// strokes are worked out from their points, and a real face's outline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/attr/Glyph.h"
#include "core/stream/StreamErrors.h"
#include "platform/canvas/MeasureCanvas.h"

namespace {

void PutU16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}
void PutU32(std::string& out, uint32_t v) {
  PutU16(out, static_cast<uint16_t>(v & 0xFFFF));
  PutU16(out, static_cast<uint16_t>(v >> 16));
}
void PutPoint(std::string& out, int x, int y) {
  PutU32(out, static_cast<uint32_t>(x) << 16);
  PutU32(out, static_cast<uint32_t>(y) << 16);
}

struct Record {
  uint16_t type;
  std::vector<std::pair<int, int>> points;
};

std::string Polygon(int sx, int sy, const std::vector<Record>& records) {
  std::string body;
  for (const auto& r : records) {
    PutU16(body, r.type);
    PutU16(body, static_cast<uint16_t>(r.points.size()));
    for (auto [x, y] : r.points) PutPoint(body, x, y);
  }
  std::string out;
  PutU32(out, static_cast<uint32_t>(16 + body.size()));
  PutU32(out, 24);
  PutPoint(out, sx, sy);
  return out + body;
}

std::vector<TStroke> Strokes(const std::string& outline, int steps, bool close) {
  auto list = StrokesFromOutline(outline, steps, close, 1.0L);
  EXPECT_NE(list, nullptr);
  return list ? list->Strokes() : std::vector<TStroke>{};
}

// Contour 0: a line to (8, 0), then one spline piece with control (8, 8) to
// (0, 8); contour 1: a spline of three points, cut into two pieces at the
// midpoint (24, 2) of its first two points.
std::string TwoContours() {
  return Polygon(0, 0, {{1, {{8, 0}}}, {2, {{8, 8}, {0, 8}}}}) +
         Polygon(20, 0, {{2, {{24, 0}, {24, 4}, {20, 4}}}});
}

TEST(GlyphStrokes, TwoStepsGiveTheHalfAndTheEndOfEachPiece) {
  // Piece (8,0)-(8,8)-(0,8) at t = 0.5 is (6, 6). Piece (20,0)-(24,0)-(24,2)
  // at 0.5 is (23, 0.5), rounded to (23, 0); piece (24,2)-(24,4)-(20,4) at
  // 0.5 is (23, 3.5), rounded to (23, 4): halves go to the even integer.
  const std::vector<TStroke> open = {
      {0, 0, 0, 8, 0}, {0, 8, 0, 6, 6}, {0, 6, 6, 0, 8},
      {1, 20, 0, 23, 0}, {1, 23, 0, 24, 2}, {1, 24, 2, 23, 4}, {1, 23, 4, 20, 4},
  };
  EXPECT_EQ(Strokes(TwoContours(), 2, false), open);

  std::vector<TStroke> closed = open;
  closed.insert(closed.begin() + 3, TStroke{0, 0, 8, 0, 0});
  closed.push_back(TStroke{1, 20, 4, 20, 0});
  EXPECT_EQ(Strokes(TwoContours(), 2, true), closed);
}

TEST(GlyphStrokes, ThreeStepsEndExactlyOnTheEndPoint) {
  // (0,0)-(0,9)-(9,9) at t = 1/3, 2/3 and 1; the third t, summed in floating
  // point, is taken as 1 and no fourth point follows.
  const std::string outline = Polygon(0, 0, {{2, {{0, 9}, {9, 9}}}});
  const std::vector<TStroke> expected = {{0, 0, 0, 1, 5}, {0, 1, 5, 4, 8}, {0, 4, 8, 9, 9}};
  EXPECT_EQ(Strokes(outline, 3, false), expected);
  // Scale multiplies before rounding.
  auto scaled = StrokesFromOutline(outline, 3, false, 0.5L);
  ASSERT_NE(scaled, nullptr);
  EXPECT_EQ(scaled->Strokes().back(), (TStroke{0, 2, 4, 4, 4}));  // (2, 4) and (4.5 -> 4, 4.5 -> 4)
}

TEST(GlyphStrokes, RepeatedPointsAndDamagedOutlines) {
  // A line to the point it is at adds nothing; a contour ending at its start
  // gets no closing stroke.
  const std::string square = Polygon(0, 0, {{1, {{0, 0}, {5, 0}, {5, 5}, {0, 0}}}});
  EXPECT_EQ(Strokes(square, 2, true).size(), 3u);

  EXPECT_EQ(StrokesFromOutline("", 2, true, 1.0L), nullptr);
  std::string wrongType = square;
  wrongType[4] = 25;
  EXPECT_EQ(StrokesFromOutline(wrongType, 2, true, 1.0L), nullptr);
  // A record claiming more points than its polygon holds is dropped, the rest stays.
  std::string truncated = Polygon(0, 0, {{1, {{5, 0}}}, {1, {{5, 5}, {0, 5}}}});
  truncated[16 + 12 + 2] = 9;  // second record: 9 points
  EXPECT_EQ(Strokes(truncated, 2, false).size(), 1u);
  // A polygon size beyond the data ends the walk.
  std::string oversized = square;
  oversized[0] = 100;
  EXPECT_TRUE(Strokes(oversized, 2, false).empty());
}

TEST(GlyphStrokes, FixedPointAndListErrors) {
  EXPECT_EQ(FixedToDouble(0x00018000u), 1.5);
  EXPECT_EQ(FixedToDouble(0xFFFF8000u), -0.5);
  TStrokeCollection list;
  list.Add(TStroke{0, 1, 2, 3, 4});
  TStroke s;
  list.GetStroke(0, s);
  EXPECT_EQ(s, (TStroke{0, 1, 2, 3, 4}));
  try {
    list.GetStroke(1, s);
    FAIL() << "no error";
  } catch (const ECollectionError& e) {
    EXPECT_STREQ(e.what(), "TStrokeColelction indice non valido:1");
  }
}

TEST(GlyphStrokes, RealFaceContoursCloseOnlyWhenAsked) {
  DeviceCaps caps;
  MeasureCanvas dc(caps);
  LogFont lf;
  lf.lfHeight = -40;
  lf.lfWeight = 400;
  lf.SetFaceName("Arial");
  dc.SelectFont(CanvasFont::Create(lf));
  EXPECT_EQ(GlyphStrokes(dc, ' ', 2, false, true, 1.0L), nullptr);

  auto open = GlyphStrokes(dc, 'O', 2, false, false, 1.0L);
  auto closed = GlyphStrokes(dc, 'O', 2, false, true, 1.0L);
  ASSERT_NE(open, nullptr);
  ASSERT_NE(closed, nullptr);
  // Each contour of the closed form ends where it began.
  const auto& c = closed->Strokes();
  size_t begin = 0;
  for (size_t i = 1; i <= c.size(); ++i) {
    if (i == c.size() || c[i].Contour != c[begin].Contour) {
      EXPECT_EQ(c[i - 1].X2, c[begin].X1);
      EXPECT_EQ(c[i - 1].Y2, c[begin].Y1);
      begin = i;
    }
  }
  EXPECT_EQ(c.back().Contour, 1);  // the O has two contours
  EXPECT_GE(closed->Count(), open->Count());
  // The letter stands on the baseline, about 29 units high at a 40 em.
  int top = 0;
  for (const auto& s : c) top = std::max({top, s.Y1, s.Y2});
  EXPECT_NEAR(top, 29, 2);
}

}  // namespace
