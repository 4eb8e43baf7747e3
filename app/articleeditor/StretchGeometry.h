// The arithmetic of the sizing handles, apart from any widget: the frame
// around the attached controls, which grip lies under the mouse, the bounds
// a drag or an arrow key gives, and the outline drawn while dragging.
#pragma once

#include <QRect>
#include <cstdint>
#include <vector>

#include "core/model/Geometry.h"

// Grip numbers: 0 moves, 1 to 4 are the corners, 5 to 8 the side middles.
enum TStretchGrip : int32_t {
  sgMove = 0,
  sgTopLeft = 1,
  sgTopRight = 2,
  sgBottomLeft = 3,
  sgBottomRight = 4,
  sgTop = 5,
  sgLeft = 6,
  sgBottom = 7,
  sgRight = 8,
};

// What the limits need of the handles' parent: its client size, and for a
// scroll box the scrollable extent and the scroll position on each axis.
struct TStretchParent {
  bool IsScrollBox = false;
  int32_t ClientWidth = 0;
  int32_t ClientHeight = 0;
  int32_t HorzRange = 0;
  int32_t HorzPosition = 0;
  int32_t VertRange = 0;
  int32_t VertPosition = 0;
};

class TStretchGeometry {
 public:
  static constexpr int32_t kMinSize = 10;

  // The frame after attaching a control with bounds c: the first control
  // gets a frame 2 pixels wider on the left and top and 3 on the right and
  // bottom; a further one widens the frame to hold both.
  static QRect AttachFrame(const QRect& frame, bool first, const QRect& c);
  // True when p (parent coordinates) lies in one of the controls widened by
  // 2 pixels on every side.
  static bool HitsAttached(const std::vector<QRect>& controls, const QPoint& p);
  // The grip under (x, y) of a frame w by h; only a single control that
  // may be resized has grips other than the move.
  static int32_t GripAt(int32_t x, int32_t y, int32_t w, int32_t h, bool resizable);
  // The cursor number of a grip (crDefault for the move).
  static int32_t GripCursor(int32_t grip);
  // The point of a drag limited so that frame origin + point stays within
  // the parent's width and height.
  static QPoint ClampDrag(const QPoint& p, const QPoint& origin, int32_t parentWidth, int32_t parentHeight);

  // The bounds that a drag by (dx, dy) with grip gives, snapped to the
  // grids, limited to the parent, and at least kMinSize wide and high.
  static QRect NewBounds(const QRect& current, int32_t grip, int32_t dx, int32_t dy, int32_t gridX, int32_t gridY,
                         const TStretchParent& parent);
  // The bounds moved by (dx, dy) by an arrow key; a scroll box limits them
  // to its extent.
  static QRect ArrowBounds(const QRect& current, int32_t dx, int32_t dy, const TStretchParent& parent);
  // The dotted outline of bounds b: from (left + 2, top + 1) to
  // (left + width - 3, top + height - 3), right and bottom outside.
  static TRect OutlineRect(const QRect& b);

  // v snapped down to a multiple of grid, toward zero.
  static int32_t Snap(int32_t v, int32_t grid) { return grid * (v / grid); }
};
