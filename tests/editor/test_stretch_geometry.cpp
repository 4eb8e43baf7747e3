// The arithmetic of the sizing handles: frames, grips, drag and key bounds.
#include <gtest/gtest.h>

#include "app/widgets/ScreenCursors.h"
#include "app/articleeditor/StretchGeometry.h"

namespace {

// A parent that is not a scroll box, large enough to impose nothing.
TStretchParent Plain(int32_t w = 1000, int32_t h = 1000) { return TStretchParent{false, w, h, 0, 0, 0, 0}; }

TEST(StretchGeometry, FrameOfTwoControls) {
  QRect frame = TStretchGeometry::AttachFrame(QRect(), true, QRect(10, 10, 20, 20));
  EXPECT_EQ(frame, QRect(8, 8, 25, 25));
  frame = TStretchGeometry::AttachFrame(frame, false, QRect(50, 10, 20, 20));
  EXPECT_EQ(frame, QRect(8, 8, 65, 25));
}

TEST(StretchGeometry, HitTestWidensControlsByTwo) {
  const std::vector<QRect> controls{QRect(10, 10, 20, 20)};
  EXPECT_TRUE(TStretchGeometry::HitsAttached(controls, QPoint(8, 8)));
  EXPECT_TRUE(TStretchGeometry::HitsAttached(controls, QPoint(31, 31)));
  EXPECT_FALSE(TStretchGeometry::HitsAttached(controls, QPoint(32, 20)));
  EXPECT_FALSE(TStretchGeometry::HitsAttached(controls, QPoint(7, 20)));
}

struct GripCase {
  int32_t x, y, grip, cursor;
};

TEST(StretchGeometry, EightGripsAndTheirCursors) {
  // A 45 by 35 frame: exact halves 22.5 and 17.5.
  const GripCase cases[] = {
      {0, 0, sgTopLeft, crSizeNWSE},     {45, 35, sgBottomRight, crSizeNWSE}, {45, 0, sgTopRight, crSizeNESW},
      {0, 35, sgBottomLeft, crSizeNESW}, {22, 2, sgTop, crSizeNS},            {23, 34, sgBottom, crSizeNS},
      {3, 17, sgLeft, crSizeWE},         {44, 18, sgRight, crSizeWE},         {20, 17, sgMove, crDefault},
      {25, 0, sgTop, crSizeNS},          {26, 0, sgMove, crDefault},          {4, 4, sgTopLeft, crSizeNWSE},
  };
  for (const GripCase& c : cases) {
    const int32_t grip = TStretchGeometry::GripAt(c.x, c.y, 45, 35, true);
    EXPECT_EQ(grip, c.grip) << c.x << "," << c.y;
    EXPECT_EQ(TStretchGeometry::GripCursor(grip), c.cursor) << c.x << "," << c.y;
  }
  // Several controls, or none resizable yet: only the move.
  EXPECT_EQ(TStretchGeometry::GripAt(0, 0, 45, 35, false), sgMove);
}

TEST(StretchGeometry, DragsSnapAndKeepTheGripOffsets) {
  const QRect b(20, 30, 45, 35);
  // Bottom-right by one pixel: the -3 of the right and bottom edges.
  EXPECT_EQ(TStretchGeometry::NewBounds(b, sgBottomRight, 1, 1, 1, 1, Plain()), QRect(20, 30, 43, 33));
  // Top-left by one pixel: the left edge at Snap(L + 1) - 2.
  EXPECT_EQ(TStretchGeometry::NewBounds(b, sgTopLeft, 1, 1, 1, 1, Plain()), QRect(19, 29, 46, 36));
  // A move with grid 8 snaps to multiples of 8, toward zero.
  EXPECT_EQ(TStretchGeometry::NewBounds(b, sgMove, 13, 0, 8, 1, Plain()).x(), 32);
  EXPECT_EQ(TStretchGeometry::Snap(-13, 8), -8);
  EXPECT_EQ(TStretchGeometry::Snap(15, 8), 8);
  // Never below 10 pixels.
  const QRect small = TStretchGeometry::NewBounds(b, sgBottomRight, -100, -100, 1, 1, Plain());
  EXPECT_EQ(small.size(), QSize(10, 10));
}

struct LimitCase {
  int32_t grip, dx, dy;
  QRect plain;   // parent 100 x 80
  QRect scroll;  // scroll box, client 100 x 80, ranges 150 x 120, positions 20 x 10
};

// Each grip against the limits of an ordinary parent and of a scroll box.
TEST(StretchGeometry, LimitsOfBothParents) {
  const QRect b(40, 30, 30, 20);
  const TStretchParent plain = Plain(100, 80);
  const TStretchParent box{true, 100, 80, 150, 20, 120, 10};
  const LimitCase cases[] = {
      {sgMove, 60, 0, QRect(70, 30, 30, 20), QRect(100, 30, 30, 20)},
      {sgMove, 200, 200, QRect(70, 60, 30, 20), QRect(100, 90, 30, 20)},
      {sgMove, -100, -100, QRect(0, 0, 30, 20), QRect(0, 0, 30, 20)},
      {sgTopLeft, -100, -100, QRect(0, 0, 70, 50), QRect(0, 0, 70, 50)},
      {sgTopLeft, 5, 5, QRect(43, 33, 27, 17), QRect(43, 33, 27, 17)},
      {sgTopRight, 100, -100, QRect(40, 0, 60, 50), QRect(40, 0, 90, 50)},
      {sgBottomLeft, -100, 100, QRect(0, 30, 70, 50), QRect(0, 30, 70, 80)},
      {sgBottomRight, 100, 100, QRect(40, 30, 60, 50), QRect(40, 30, 60, 50)},
      {sgTop, 0, -100, QRect(40, 0, 30, 50), QRect(40, 0, 30, 50)},
      {sgLeft, -100, 0, QRect(0, 30, 70, 20), QRect(0, 30, 70, 20)},
      {sgBottom, 0, 100, QRect(40, 30, 30, 50), QRect(40, 30, 30, 50)},
      {sgRight, 100, 0, QRect(40, 30, 60, 20), QRect(40, 30, 60, 20)},
  };
  for (const LimitCase& c : cases) {
    EXPECT_EQ(TStretchGeometry::NewBounds(b, c.grip, c.dx, c.dy, 1, 1, plain), c.plain) << "plain grip " << c.grip;
    EXPECT_EQ(TStretchGeometry::NewBounds(b, c.grip, c.dx, c.dy, 1, 1, box), c.scroll) << "scroll grip " << c.grip;
  }
}

TEST(StretchGeometry, ArrowKeysStayInTheScrollRange) {
  const TStretchParent box{true, 100, 80, 150, 20, 120, 10};
  EXPECT_EQ(TStretchGeometry::ArrowBounds(QRect(100, 5, 30, 20), 1, 0, box), QRect(100, 5, 30, 20));
  EXPECT_EQ(TStretchGeometry::ArrowBounds(QRect(50, 5, 30, 20), 1, -1, box), QRect(51, 4, 30, 20));
  EXPECT_EQ(TStretchGeometry::ArrowBounds(QRect(-20, -10, 30, 20), -1, -1, box), QRect(0, 0, 30, 20));
  // An ordinary parent sets no limit.
  EXPECT_EQ(TStretchGeometry::ArrowBounds(QRect(0, 0, 30, 20), -1, 0, Plain()), QRect(-1, 0, 30, 20));
}

TEST(StretchGeometry, OutlineInsideTheFrame) {
  EXPECT_EQ(TStretchGeometry::OutlineRect(QRect(8, 8, 25, 25)), (TRect{10, 9, 30, 30}));
}

}  // namespace
