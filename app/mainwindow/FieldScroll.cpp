/*
 * Computes a field's rectangle on its plate by summing the offsets up its parent chain to the
 * anchored top field, and the scroll steps that bring a device rectangle into view.
 */
#include "app/mainwindow/FieldScroll.h"

#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"

namespace {

// How far to scroll along one axis so that [low, high) shows in a client
// of that size.
int32_t ScrollBy(int32_t low, int32_t high, int32_t client) {
  // Examples with a client of 100: [-5, 50) gives -5; [10, 130) gives 30; [10, 250) gives 10, so
  // the left edge lands at 0.
  if (low < 0) return low;
  if (high > client) {
    if (high - low > client) high = low + client;
    return high - client;
  }
  return 0;
}

}  // namespace

bool FieldPlateRect(const TBaseField& field, TRect& rect) {
  const TBaseField* top = &field;
  int32_t x = field.X;
  int32_t y = field.Y;
  // Climbs to the top field, adding each parent's offset on the way; only the top field's anchor
  // and article are used.
  while (top->Parent != nullptr) {
    top = top->Parent;
    x += top->X;
    y += top->Y;
  }
  if (top->Anchor == nullptr) return false;
  const TPoint origin = top->Article != nullptr ? top->Article->OriginPoint() : TPoint{};
  x += top->Anchor->X - origin.X;
  y += top->Anchor->Y - origin.Y;
  rect = TRect{x, y, x + field.Width, y + field.Height};
  return true;
}

TPoint ScrollIntoClient(const TRect& rect, int32_t clientWidth, int32_t clientHeight) {
  return TPoint{ScrollBy(rect.Left, rect.Right, clientWidth), ScrollBy(rect.Top, rect.Bottom, clientHeight)};
}
