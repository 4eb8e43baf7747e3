// Where an article's solid outline lies on a plate: hit tests, overlaps and
// the highlighting drawn from it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Registration.h"
#include "model/ModelBuilders.h"
#include "platform/canvas/RecordingCanvas.h"

using model_builders::AddSolid;
using model_builders::MakeArticle;

namespace {

// Slots made for one expression or one test; kept alive by the fixture list.
std::vector<std::unique_ptr<TAnchorPoint>> slotStore;

// Keeps each slot in slotStore so the returned reference stays valid after the call. The vector
// holds unique_ptr, so the slots do not move when the vector grows.
const TAnchorPoint& SlotAt(int32_t x, int32_t y) {
  auto a = std::make_unique<TAnchorPoint>();
  a->X = x;
  a->Y = y;
  slotStore.push_back(std::move(a));
  return *slotStore.back();
}

TEST(SolidOutline, RectanglesFollowTheAnchorAndTheArticleOrigin) {
  // The anchor at 1000,2000 less the origin 100,50 places solid 0,0 at 900,1950, which gives
  // 900..1100 by 1950..2050. The second solid starts at 900 + 300 = 1200 and reaches 1300 and 1950
  // + 400 = 2350.
  auto article = MakeArticle(500, 500, 100, 50);
  AddSolid(*article, 0, 0, 200, 100);
  AddSolid(*article, 300, 0, 100, 400);
  const TAnchorPoint& at = SlotAt(1000, 2000);
  const auto rects = article->SolidOutline->RectsAt(at);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0], (TRect{900, 1950, 1100, 2050}));
  EXPECT_EQ(rects[1], (TRect{1200, 1950, 1300, 2350}));

  struct Case {
    TPoint p;
    bool inside;
  };
  // Right and bottom edges are outside, so 1099,2049 is inside and 1100,2000 is not; 1150,2000
  // falls in the gap between x 1100 and 1200.
  const Case cases[] = {{{900, 1950}, true},  {{1099, 2049}, true}, {{1100, 2000}, false},
                        {{1000, 2050}, false}, {{1250, 2300}, true}, {{1150, 2000}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(article->ContainsPoint(c.p, at), c.inside) << c.p.X << "," << c.p.Y;
  }
}

TEST(SolidOutline, OverlapNeedsACommonAreaNotATouchingEdge) {
  auto a = MakeArticle(100, 100);
  AddSolid(*a, 0, 0, 100, 100);
  auto b = MakeArticle(100, 100);
  AddSolid(*b, 0, 0, 100, 100);
  const TAnchorPoint& at = SlotAt(0, 0);
  EXPECT_FALSE(a->SolidOutline->AnyHit(at, *b->SolidOutline, SlotAt(100, 0)));   // edges touch
  EXPECT_FALSE(a->SolidOutline->AnyHit(at, *b->SolidOutline, SlotAt(100, 100)));  // corners touch
  EXPECT_TRUE(a->SolidOutline->AnyHit(at, *b->SolidOutline, SlotAt(99, 99)));
  // A one-unit square inside the outline overlaps it, while a rectangle that starts at the
  // outline's right edge does not.
  EXPECT_TRUE(a->SolidOutline->IntersectsRect({50, 50, 51, 51}, at));
  EXPECT_FALSE(a->SolidOutline->IntersectsRect({100, 0, 200, 100}, at));

  TSolidOutline empty;
  EXPECT_FALSE(empty.ContainsPoint({0, 0}, at));
  EXPECT_FALSE(empty.AnyHit(at, *b->SolidOutline, at));
  EXPECT_FALSE(b->SolidOutline->AnyHit(at, empty, at));
}

TEST(SolidOutline, HostileCoordinatesDoNotWrap) {
  // The anchor minus the origin and plus the solid's X goes far past INT32_MAX; the expected left
  // and right both stay at INT32_MAX instead of wrapping to negative values.
  auto a = MakeArticle(100, 100, INT32_MIN, 0);
  AddSolid(*a, INT32_MAX, 0, INT32_MAX, 10);
  const auto rects = a->SolidOutline->RectsAt(SlotAt(INT32_MAX, 0));
  EXPECT_EQ(rects[0].Left, INT32_MAX);
  EXPECT_EQ(rects[0].Right, INT32_MAX);
}

TEST(SolidOutline, FillAndFrameDrawOnTheDeviceAndKeepTheBrush) {
  auto article = MakeArticle(500, 500);
  AddSolid(*article, 0, 0, 254, 254);
  AddSolid(*article, 254, 0, 254, 508);
  DeviceCaps caps;  // 96 dots per inch
  RecordingCanvas canvas(caps);
  canvas.SelectBrush(LogBrush{kBrushNull, 0x123456, 0});
  const TAnchorPoint& at = SlotAt(254, 254);

  article->SolidOutline->Fill(canvas, 0xFFFFFF, at, 2.0L);
  ASSERT_EQ(canvas.Calls().size(), 2u);
  EXPECT_EQ(canvas.Calls()[0].op, CanvasOp::FillRect);
  // 254 model units are 9.6 pixels at 96 dpi, 19.2 at zoom 2.
  EXPECT_EQ(canvas.Calls()[0].rect, (CanvasRect{19, 19, 38, 38}));
  // Anchor 254 plus X 254 gives 508, which is 38.4 pixels and rounds to 38; the right and bottom
  // edges at 762 are 57.6 and round to 58.
  EXPECT_EQ(canvas.Calls()[1].rect, (CanvasRect{38, 19, 58, 58}));
  EXPECT_EQ(canvas.Calls()[1].brush, (LogBrush{kBrushSolid, 0xFFFFFF, 0}));
  // Fill uses a solid brush of the given colour for its rectangles and then puts back the brush
  // that was selected before.
  EXPECT_EQ(canvas.Brush(), (LogBrush{kBrushNull, 0x123456, 0}));

  canvas.ClearCalls();
  TAnchorPoint slot;
  slot.X = 254;
  slot.Y = 254;
  slot.SetArticle(article.get());
  slot.FrameOutline(canvas, 2.0L);
  ASSERT_EQ(canvas.Calls().size(), 1u);
  const CanvasCall& frame = canvas.Calls()[0];
  EXPECT_EQ(frame.op, CanvasOp::FrameRegion);
  // The frame region joins the two device rectangles given as x, y, width and height: 19,19 with
  // size 19 covers 19..38, and 38,19 with size 20 by 39 covers 38..58 by 19..58.
  EXPECT_EQ(frame.region, QRegion(19, 19, 19, 19) + QRegion(38, 19, 20, 39));
  EXPECT_EQ(frame.frameWidth, 2);
  EXPECT_EQ(frame.frameHeight, 2);
  EXPECT_EQ(frame.brush.color, 0u);
  EXPECT_EQ(canvas.Brush(), (LogBrush{kBrushSolid, 0x123456, 0}));

  // Nothing to draw for an outline without solids, or a slot without one.
  canvas.ClearCalls();
  // An outline with no solids fills and frames nothing, and a slot without an article has no
  // outline to frame.
  TSolidOutline empty;
  empty.Fill(canvas, 0, at, 1.0L);
  empty.Frame(canvas, at, 1.0L);
  TAnchorPoint freeSlot;
  freeSlot.FrameOutline(canvas, 1.0L);
  EXPECT_TRUE(canvas.Calls().empty());
}

}  // namespace
