// The sizing handles on real widgets: drags, several controls, the first
// release, the lock, clicks passed on, auto-scrolling and forms.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "app/widgets/FocusOverlay.h"
#include "app/widgets/ScrollBox.h"
#include "app/articleeditor/StretchHandle.h"
#include "tests/app/AppTestSupport.h"
#include "tests/editor/EditorTestSupport.h"

namespace {

using editor_test::DragTo;
using editor_test::Hover;
using editor_test::Press;
using editor_test::Release;

// A control that notes the presses and releases it gets.
class Recorder : public QWidget {
 public:
  explicit Recorder(QWidget* parent) : QWidget(parent) {}
  std::vector<QString> seen;

 protected:
  void mousePressEvent(QMouseEvent* e) override { Note("press", e); }
  void mouseReleaseEvent(QMouseEvent* e) override { Note("release", e); }

 private:
  void Note(const char* what, QMouseEvent* e) {
    seen.push_back(QStringLiteral("%1 %2,%3 b%4 m%5")
                       .arg(QLatin1String(what))
                       .arg(e->position().x())
                       .arg(e->position().y())
                       .arg(int(e->button()))
                       .arg(int(e->modifiers())));
  }
};

class StretchHandleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_test::EnsureApplication();
    parent.resize(400, 300);
    below = new Recorder(&parent);
    // The recorder sits at x 35 to 45, in the gap between c1 (x 10 to 30) and c2 (x 50 to 70), so
    // the frame around both covers it.
    below->setGeometry(35, 12, 10, 10);
    c1 = new QWidget(&parent);
    c1->setGeometry(10, 10, 20, 20);
    c2 = new QWidget(&parent);
    c2->setGeometry(50, 10, 20, 20);
    // Created last of the siblings, so by Qt's stacking order it lies above the recorder.
    handle = new TStretchHandle(&parent);
    handle->OnMoved = [this](TStretchHandle*) { ++moved; };
    handle->OnDragRect = [this](TStretchHandle*, const TRect& r) { dragRects.push_back(r); };
    parent.show();
  }

  // The application exists before the widgets below are made.
  struct TApplicationFirst {
    TApplicationFirst() { app_test::EnsureApplication(); }
  } applicationFirst_;
  QWidget parent;
  Recorder* below;
  QWidget* c1;
  QWidget* c2;
  TStretchHandle* handle;
  int moved = 0;
  std::vector<TRect> dragRects;
};

TEST_F(StretchHandleTest, DraggingOneControlMovesItAndReportsTheOutline) {
  handle->Attach(c1);
  // The frame reaches 2 pixels above and left of the control and is 5 pixels wider and taller.
  EXPECT_EQ(handle->geometry(), QRect(8, 8, 25, 25));
  EXPECT_TRUE(handle->isVisible());
  Press(handle, QPoint(12, 12));
  DragTo(handle, QPoint(13, 12));  // the drag starts
  // The offset from the press is (10, 5), so the frame's bounds become (18, 13, 25, 25).
  DragTo(handle, QPoint(22, 17));
  ASSERT_FALSE(dragRects.empty());
  // The outline of bounds (18, 13, 25, 25), in screen coordinates.
  const QPoint origin = parent.mapToGlobal(QPoint(0, 0));
  // TRect holds left, top, right and bottom; the parent-local (20, 14)-(40, 35) is shifted by the
  // parent's screen origin.
  EXPECT_EQ(dragRects.back(), (TRect{origin.x() + 20, origin.y() + 14, origin.x() + 40, origin.y() + 35}));
  ASSERT_NE(handle->Outline(), nullptr);
  EXPECT_EQ(handle->Outline()->Shown(), (TRect{20, 14, 40, 35}));
  EXPECT_EQ(c1->pos(), QPoint(10, 10));  // nothing moves before the release
  Release(handle, QPoint(22, 17));
  // The control lands 2 pixels inside the new frame: 18 + 2, 13 + 2.
  EXPECT_EQ(c1->geometry(), QRect(20, 15, 20, 20));
  EXPECT_EQ(handle->geometry(), QRect(18, 13, 25, 25));
  EXPECT_EQ(moved, 1);
  // The outline is cleared once the drag ends.
  EXPECT_FALSE(handle->Outline()->Shown().has_value());
}

TEST_F(StretchHandleTest, TwoControlsMoveTogetherWithoutResizeCursors) {
  handle->ReleaseAll();  // resizing allowed from now on
  handle->Attach(c1);
  handle->Attach(c2);
  EXPECT_EQ(handle->geometry(), QRect(8, 8, 65, 25));
  EXPECT_EQ(handle->AttachedCount(), 2);
  // The top-left corner, the bottom-right corner of the 65 by 25 frame and the top edge's middle
  // all give the move grip.
  for (const QPoint& corner : {QPoint(0, 0), QPoint(64, 24), QPoint(32, 0)}) {
    Hover(handle, corner);
    EXPECT_EQ(handle->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(handle->Grip(), sgMove);
  }
  Press(handle, QPoint(2, 2));
  DragTo(handle, QPoint(3, 2));
  DragTo(handle, QPoint(7, 12));
  Release(handle, QPoint(7, 12));
  // The drag offset (5, 10) is applied to both controls.
  EXPECT_EQ(c1->geometry(), QRect(15, 20, 20, 20));
  EXPECT_EQ(c2->geometry(), QRect(55, 20, 20, 20));
}

// Right after creation a corner drag only moves; after the first release
// of all controls it resizes.
TEST_F(StretchHandleTest, CornerResizesOnlyAfterTheFirstReleaseAll) {
  handle->Attach(c1);
  Hover(handle, QPoint(0, 0));
  EXPECT_EQ(handle->Grip(), sgMove);
  Press(handle, QPoint(0, 0));
  DragTo(handle, QPoint(5, 5));
  Release(handle, QPoint(5, 5));
  EXPECT_EQ(c1->geometry(), QRect(15, 15, 20, 20));

  // This hides the handle and drops its controls, and from then on a corner grip resizes.
  handle->ReleaseAll();
  EXPECT_FALSE(handle->isVisible());
  EXPECT_EQ(handle->AttachedControl(0), nullptr);
  // c1 now lies at (15, 15), so the frame starts at (13, 13).
  handle->Attach(c1);
  Hover(handle, QPoint(0, 0));
  EXPECT_EQ(handle->Grip(), sgTopLeft);
  EXPECT_EQ(handle->cursor().shape(), Qt::SizeFDiagCursor);
  Press(handle, QPoint(0, 0));
  DragTo(handle, QPoint(5, 5));
  // The right edge stays at 35, so the width becomes 35 - 18 = 17.
  Release(handle, QPoint(5, 5));
  // Left edge at Snap(13 + 5) - 2, the right edge kept.
  EXPECT_EQ(c1->geometry(), QRect(18, 18, 17, 17));
}

TEST_F(StretchHandleTest, LockedArrowsReportButMoveNothing) {
  handle->Attach(c1);
  handle->SetLocked(true);
  QTest::keyClick(handle, Qt::Key_Right);
  QTest::keyClick(handle, Qt::Key_Down);
  // Each arrow key fires OnMoved and OnDragRect even though nothing moves.
  EXPECT_EQ(moved, 2);
  EXPECT_EQ(dragRects.size(), 2u);
  EXPECT_EQ(c1->geometry(), QRect(10, 10, 20, 20));
  EXPECT_EQ(handle->geometry(), QRect(8, 8, 25, 25));
  // Unlocked, an arrow moves control and frame by one pixel.
  handle->SetLocked(false);
  int keys = 0;
  handle->OnKeyDown = [&keys](TStretchHandle*, int, Qt::KeyboardModifiers) { ++keys; };
  QTest::keyClick(handle, Qt::Key_Left);
  QTest::keyClick(handle, Qt::Key_A);
  // Left moves the control one pixel and A moves nothing, yet both keys reach OnKeyDown.
  EXPECT_EQ(c1->geometry(), QRect(9, 10, 20, 20));
  EXPECT_EQ(handle->geometry(), QRect(7, 8, 25, 25));
  EXPECT_EQ(keys, 2);
}

TEST_F(StretchHandleTest, ClickBesideTheControlsReachesTheControlBelow) {
  handle->Attach(c1);
  handle->Attach(c2);
  // Parent point (40, 20) lies in the frame, between the two controls.
  Press(handle, QPoint(32, 12), Qt::ShiftModifier);
  Release(handle, QPoint(32, 12), Qt::ShiftModifier);
  ASSERT_EQ(below->seen.size(), 2u);
  EXPECT_EQ(below->seen[0], QStringLiteral("press 5,8 b1 m%1").arg(int(Qt::ShiftModifier)));
  EXPECT_EQ(below->seen[1], QStringLiteral("release 5,8 b1 m%1").arg(int(Qt::ShiftModifier)));
  // Passing the click on leaves the attached control where it was.
  EXPECT_EQ(c1->pos(), QPoint(10, 10));
}

TEST_F(StretchHandleTest, DragNearAScrollBoxEdgeScrollsTwoPerMove) {
  TScrollBox box(&parent);
  box.setGeometry(100, 50, 200, 150);
  box.show();
  // The content sets the ranges of 600 and 400 checked below.
  auto* content = new QWidget(box.viewport());
  content->setGeometry(0, 0, 600, 400);
  content->show();
  auto* control = new QWidget(box.viewport());
  control->setGeometry(120, 40, 20, 20);
  control->show();
  EXPECT_EQ(box.HorzRange(), 600);
  EXPECT_EQ(box.VertRange(), 400);
  handle->Attach(control);
  // Attaching a control inside the scroll box moves the handle into its viewport.
  EXPECT_EQ(handle->parentWidget(), box.viewport());
  Press(handle, QPoint(10, 10));
  DragTo(handle, QPoint(11, 10));
  // Three pixels from the viewport's right edge, inside the auto-scroll zone.
  const int32_t edge = box.viewport()->width() - 3;
  for (int32_t expected : {2, 4, 6}) {
    // The handle moves with the drag, so subtracting its position keeps the pointer at viewport x
    // edge, y 50.
    DragTo(handle, QPoint(edge, 50) - handle->pos());
    // Each move in the edge zone scrolls 2 pixels further.
    EXPECT_EQ(box.HorzPosition(), expected);
  }
  // The control moved with the content; the outline stays over the view.
  EXPECT_EQ(control->x(), 120 - 6);
  ASSERT_NE(handle->Outline(), nullptr);
  // While scrolling, the outline covers the whole viewport.
  EXPECT_EQ(handle->Outline()->geometry(), box.viewport()->rect());
  Release(handle, QPoint(edge, 50) - handle->pos());
}

TEST_F(StretchHandleTest, FormsCannotBeAttached) {
  QWidget window;
  try {
    // A widget without a parent is a top-level window, so it is refused.
    handle->Attach(&window);
    FAIL() << "no exception";
  } catch (const EBadChild& e) {
    EXPECT_STREQ(e.what(), "Handles can not be attached to a Form!");
  }
  EXPECT_FALSE(handle->IsAttached());
  handle->SetSnapToGrid(true);
  // Switching snapping on sets the grid to 8, and switching it off sets the grid back to 1.
  EXPECT_EQ(handle->GridX(), 8);
  EXPECT_TRUE(handle->SnapToGrid());
  handle->SetSnapToGrid(false);
  EXPECT_EQ(handle->GridY(), 1);
  EXPECT_FALSE(handle->SnapToGrid());
}

}  // namespace
