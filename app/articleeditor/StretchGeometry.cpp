/*
 * Computes the geometry of the sizing handles from plain rectangles. NewBounds applies a drag to
 * the grip's edges with grid snapping, then limits the result by the parent's client size or, for
 * a scroll box, its scroll extent, and finally enforces kMinSize. GripAt picks the grip from the
 * mouse position within the frame, and GripCursor maps that grip to a cursor. The remaining
 * helpers size the frame around attached controls and clamp drags and arrow moves.
 */
#include "app/articleeditor/StretchGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/widgets/ScreenCursors.h"

namespace {

// Bounds as left, top, width and height, which the limits work on.
struct TBox {
  int32_t L, T, W, H;
};

// The edges a grip moves.
bool MovesLeft(int32_t g) { return g == sgTopLeft || g == sgBottomLeft || g == sgLeft; }
bool MovesTop(int32_t g) { return g == sgTopLeft || g == sgTopRight || g == sgTop; }
bool MovesRight(int32_t g) { return g == sgTopRight || g == sgBottomRight || g == sgRight; }
bool MovesBottom(int32_t g) { return g == sgBottomLeft || g == sgBottomRight || g == sgBottom; }

// The limits of a parent that is not a scroll box.
void LimitToClient(TBox& b, int32_t grip, const TStretchParent& p) {
  // The right and bottom edges are pushed back first and the origin clamped to 0 last, so a box
  // larger than the client sits at 0 and overflows past the right or bottom.
  if (grip == sgMove) {
    if (b.L + b.W > p.ClientWidth) b.L = p.ClientWidth - b.W;
    if (b.T + b.H > p.ClientHeight) b.T = p.ClientHeight - b.H;
    b.L = std::max(b.L, 0);
    b.T = std::max(b.T, 0);
    return;
  }
  // A top or left grip that overflows moves the box back and keeps its size; right and bottom
  // grips shrink it instead.
  if (MovesTop(grip) && b.T + b.H > p.ClientHeight) b.T = p.ClientHeight - b.H;
  if (MovesLeft(grip) && b.L + b.W > p.ClientWidth) b.L = p.ClientWidth - b.W;
  if (MovesRight(grip) && b.L + b.W > p.ClientWidth) b.W = p.ClientWidth - b.L;
  if (MovesBottom(grip) && b.T + b.H > p.ClientHeight) b.H = p.ClientHeight - b.T;
}

// The limits of a scroll box parent: its scrollable extent.
void LimitToRange(TBox& b, int32_t grip, const TStretchParent& p) {
  if (grip == sgMove) {
    // Box coordinates are relative to the scrolled view, so the scroll position is added. Example:
    // range 1000, position 200, width 100, L 750 gives 1050, so L becomes 700.
    if (b.L + p.HorzPosition + b.W > p.HorzRange) b.L = p.HorzRange - b.W - p.HorzPosition;
    if (b.L + p.HorzPosition < 0) b.L = 0;
    if (b.T + p.VertPosition + b.H > p.VertRange) b.T = p.VertRange - b.H - p.VertPosition;
    if (b.T + p.VertPosition < 0) b.T = 0;
    return;
  }
  // The grips that move the right or bottom edge keep the client limits
  // first when they move no left or top edge.
  if (grip == sgBottomRight || grip == sgBottom || grip == sgRight) LimitToClient(b, grip, p);
  // A left or top edge scrolled before the extent's start is set to 0.
  if (MovesLeft(grip) && b.L + p.HorzPosition < 0) b.L = 0;
  if (MovesTop(grip) && b.T + p.VertPosition < 0) b.T = 0;
  if (MovesRight(grip) && b.L + p.HorzPosition + b.W > p.HorzRange) b.W = p.HorzRange - b.L - p.HorzPosition;
  if (MovesBottom(grip) && b.T + p.VertPosition + b.H > p.VertRange) b.H = p.VertRange - b.T - p.VertPosition;
}

}  // namespace

QRect TStretchGeometry::AttachFrame(const QRect& frame, bool first, const QRect& c) {
  // Example: control (10, 10, 50, 20) gives frame (8, 8, 55, 25), whose right edge is 3 pixels
  // past the control's.
  if (first) return QRect(c.x() - 2, c.y() - 2, c.width() + 5, c.height() + 5);
  const int32_t left = std::min(frame.x(), c.x() - 2);
  const int32_t top = std::min(frame.y(), c.y() - 2);
  // Subtracting 3 recovers the right edge of the controls already framed, and the +3 on the width
  // adds the margin back.
  const int32_t right = std::max(frame.x() + frame.width() - 3, c.x() + c.width());
  const int32_t bottom = std::max(frame.y() + frame.height() - 3, c.y() + c.height());
  return QRect(left, top, right - left + 3, bottom - top + 3);
}

bool TStretchGeometry::HitsAttached(const std::vector<QRect>& controls, const QPoint& p) {
  return std::any_of(controls.begin(), controls.end(), [&p](const QRect& c) {
    // Each control is widened by 2 pixels on every side before testing.
    return p.x() >= c.x() - 2 && p.x() < c.x() + c.width() + 2 && p.y() >= c.y() - 2 && p.y() < c.y() + c.height() + 2;
  });
}

int32_t TStretchGeometry::GripAt(int32_t x, int32_t y, int32_t w, int32_t h, bool resizable) {
  if (!resizable) return sgMove;
  // Distances from the frame's middle; the side grips need less than 3 pixels.
  const double midX = std::fabs(x - w / 2.0);
  const double midY = std::fabs(y - h / 2.0);
  const bool nearLeft = std::abs(x) < 5, nearRight = std::abs(x - w) < 5;
  const bool nearTop = std::abs(y) < 5, nearBottom = std::abs(y - h) < 5;
  int32_t grip = sgMove;
  // Each test overrides the ones before it.
  if (midX < 3 && nearTop) grip = sgTop;
  if (midX < 3 && nearBottom) grip = sgBottom;
  if (midY < 3 && nearLeft) grip = sgLeft;
  if (midY < 3 && nearRight) grip = sgRight;
  // The corner tests come last, so corners win. In a frame narrower than 10 pixels both near tests
  // can hold; with w = 4 at (2, 0) the later sgTopRight test wins.
  if (nearLeft && nearTop) grip = sgTopLeft;
  if (nearRight && nearBottom) grip = sgBottomRight;
  if (nearRight && nearTop) grip = sgTopRight;
  if (nearLeft && nearBottom) grip = sgBottomLeft;
  return grip;
}

int32_t TStretchGeometry::GripCursor(int32_t grip) {
  switch (grip) {
    case sgTop:
    case sgBottom:
      return crSizeNS;
    case sgLeft:
    case sgRight:
      return crSizeWE;
    case sgTopLeft:
    case sgBottomRight:
      return crSizeNWSE;
    case sgTopRight:
    case sgBottomLeft:
      return crSizeNESW;
    default:
      return crDefault;
  }
}

QPoint TStretchGeometry::ClampDrag(const QPoint& p, const QPoint& origin, int32_t parentWidth, int32_t parentHeight) {
  // std::max keeps the upper bound no lower than the lower one, which std::clamp requires.
  const int32_t x = std::clamp(p.x(), -origin.x(), std::max(-origin.x(), parentWidth - origin.x()));
  const int32_t y = std::clamp(p.y(), -origin.y(), std::max(-origin.y(), parentHeight - origin.y()));
  return QPoint(x, y);
}

QRect TStretchGeometry::NewBounds(const QRect& current, int32_t grip, int32_t dx, int32_t dy, int32_t gridX,
                                  int32_t gridY, const TStretchParent& parent) {
  const int32_t L = current.x(), T = current.y(), W = current.width(), H = current.height();
  TBox b{L, T, W, H};
  if (grip == sgMove) {
    b.L = Snap(L + dx, gridX);
    b.T = Snap(T + dy, gridY);
  } else {
    if (MovesLeft(grip)) {
      // The left edge snaps, steps back the 2-pixel frame margin and stays at or above 0, while
      // the width changes by the same amount so the right edge stays put. Example: L 20, W 100, dx
      // 13, grid 10 gives L 28 and W 92.
      b.L = std::max(Snap(L + dx, gridX) - 2, 0);
      b.W = W - (b.L - L);
    }
    if (MovesTop(grip)) {
      b.T = std::max(Snap(T + dy, gridY) - 2, 0);
      b.H = H - (b.T - T);
    }
    // Right and bottom edges snap the size and drop the 3-pixel margin.
    if (MovesRight(grip)) b.W = Snap(W + dx, gridX) - 3;
    if (MovesBottom(grip)) b.H = Snap(H + dy, gridY) - 3;
  }
  if (parent.IsScrollBox) {
    LimitToRange(b, grip, parent);
  } else {
    LimitToClient(b, grip, parent);
  }
  // The minimum size is applied after the limits, so it can push a box past the parent's edge.
  b.W = std::max(b.W, kMinSize);
  b.H = std::max(b.H, kMinSize);
  return QRect(b.L, b.T, b.W, b.H);
}

QRect TStretchGeometry::ArrowBounds(const QRect& current, int32_t dx, int32_t dy, const TStretchParent& parent) {
  TBox b{current.x() + dx, current.y() + dy, current.width(), current.height()};
  // Outside a scroll box an arrow move is not limited.
  if (parent.IsScrollBox) LimitToRange(b, sgMove, parent);
  return QRect(b.L, b.T, b.W, b.H);
}

TRect TStretchGeometry::OutlineRect(const QRect& b) {
  return TRect{b.x() + 2, b.y() + 1, b.x() + b.width() - 3, b.y() + b.height() - 3};
}
