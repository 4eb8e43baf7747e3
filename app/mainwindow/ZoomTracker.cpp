/*
 * Keeps the band's start and end in content coordinates, so the band stays put while the view
 * scrolls. BandRect takes it back to client coordinates for drawing, and ZoomRect normalises it.
 * Start sets both points, so until MoveEnd is called the band has zero size and Moved is false.
 */
#include "app/mainwindow/ZoomTracker.h"

#include <algorithm>

namespace {

constexpr int32_t kScrollStep = 2;

// Towards the low end while the position is above 0, towards the high end
// while it is below its largest value.
int32_t Step(int32_t position, int32_t maxPosition, bool low) {
  // At the low end the step stops once the position reaches 0, and at the high end once it reaches
  // maxPosition.
  if (low) return position >= 1 ? -kScrollStep : 0;
  return position < maxPosition ? kScrollStep : 0;
}

}  // namespace

void TZoomTracker::Start(const TPoint& client, const TPoint& scroll) {
  Tracking = true;
  TrackStart = TPoint{client.X + scroll.X, client.Y + scroll.Y};
  TrackEnd = TrackStart;
}

void TZoomTracker::MoveEnd(const TPoint& client, const TPoint& scroll) {
  TrackEnd = TPoint{client.X + scroll.X, client.Y + scroll.Y};
}

TPoint TZoomTracker::LimitToContent(const TPoint& client, const TTrackView& view) {
  // For example, with Scroll.X 50, MaxScroll.X 100, ClientWidth 400 and client.X 500, the content
  // x of 550 is clamped to 500 and the result is client x 450.
  const int32_t x = std::clamp(client.X + view.Scroll.X, 0, view.MaxScroll.X + view.ClientWidth);
  const int32_t y = std::clamp(client.Y + view.Scroll.Y, 0, view.MaxScroll.Y + view.ClientHeight);
  return TPoint{x - view.Scroll.X, y - view.Scroll.Y};
}

TPoint TZoomTracker::ScrollStep(const TPoint& client, const TTrackView& view) {
  TPoint step{0, 0};
  // Each edge zone is 5 pixels wide. With a width of 400, x from 0 to 4 scrolls left and x from
  // 396 up scrolls right; the y test below uses the same strips.
  if (client.X <= 4) {
    step.X = Step(view.Scroll.X, view.MaxScroll.X, true);
  } else if (client.X > view.ClientWidth - 5) {
    step.X = Step(view.Scroll.X, view.MaxScroll.X, false);
  }
  if (client.Y < 5) {
    step.Y = Step(view.Scroll.Y, view.MaxScroll.Y, true);
  } else if (client.Y > view.ClientHeight - 5) {
    step.Y = Step(view.Scroll.Y, view.MaxScroll.Y, false);
  }
  return step;
}

TRect TZoomTracker::ZoomRect() const {
  // min and max normalise the corners, so a drag up or to the left still gives Left <= Right and
  // Top <= Bottom.
  return TRect{std::min(TrackStart.X, TrackEnd.X), std::min(TrackStart.Y, TrackEnd.Y),
               std::max(TrackStart.X, TrackEnd.X), std::max(TrackStart.Y, TrackEnd.Y)};
}

TRect TZoomTracker::BandRect(const TPoint& scroll) const {
  const TRect rect = ZoomRect();
  return TRect{rect.Left - scroll.X, rect.Top - scroll.Y, rect.Right - scroll.X, rect.Bottom - scroll.Y};
}

bool TZoomTracker::Moved() const { return TrackStart.X != TrackEnd.X || TrackStart.Y != TrackEnd.Y; }
