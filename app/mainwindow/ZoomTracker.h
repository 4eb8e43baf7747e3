// The rubber band of the plate view's zoom mode, without a screen: the
// dragged rectangle in scroll-box content coordinates (client coordinates
// plus the scroll positions), and the rule that scrolls the view by 2 pixels
// while the pointer stays at an edge of the client area.
#pragma once

#include <cstdint>

#include "core/model/Geometry.h"

// What the tracker needs of the scroll box: the scroll positions, their
// largest values, and the client area's size.
struct TTrackView {
  TPoint Scroll;
  TPoint MaxScroll;
  int32_t ClientWidth = 0;
  int32_t ClientHeight = 0;
};

class TZoomTracker {
 public:
  // Button down at client point: start and end at the content point.
  void Start(const TPoint& client, const TPoint& scroll);
  // Button up: tracking ends.
  void Stop() { Tracking = false; }
  // The end follows the client point at the given scroll positions.
  void MoveEnd(const TPoint& client, const TPoint& scroll);

  // A move's client point with its content point kept within the content
  // (0 to the largest scroll position plus the client size on each axis).
  static TPoint LimitToContent(const TPoint& client, const TTrackView& view);
  // The scroll step for a point at client: -2, 0 or +2 on each axis.
  static TPoint ScrollStep(const TPoint& client, const TTrackView& view);

  // The band in client coordinates at the given scroll positions.
  TRect BandRect(const TPoint& scroll) const;
  // The dragged rectangle in content coordinates.
  TRect ZoomRect() const;
  // True when start and end differ in either coordinate.
  bool Moved() const;

  bool Tracking = false;
  TPoint TrackStart;
  TPoint TrackEnd;
};
