/*
 * Computes the layout canvas's geometry as standalone calculations on values passed in: zoom steps
 * and the zoom that fits the element's width, conversion of typed millimetres to model units of
 * hundredths of a millimetre, the bounds and movement of a selection, the upper limits of the
 * position and generation boxes, and mapping a dragged band from device pixels to the model. Sums
 * that could exceed 32 bits are worked out in 64 bits and then clamped.
 */
#include "app/articleeditor/LayoutCanvasLogic.h"

#include <algorithm>
#include <cmath>

#include "core/attr/FitScale.h"
#include "core/model/BaseField.h"
#include "core/settings/Units.h"

// The steps are not inverse: 1.0 zooms in to 1.2 and back out to 0.96. Zooming out stops at
// kMinButtonZoom, which is separate from the kMinZoom used by FitZoom.
long double TLayoutCanvasLogic::ZoomIn(long double zoom) { return std::min(zoom * 1.2L, kMaxZoom); }

long double TLayoutCanvasLogic::ZoomOut(long double zoom) { return std::max(zoom * 0.8L, kMinButtonZoom); }

// The client area is converted to model units at zoom 1 and fitted against a rectangle with the
// element's width and a height of 1. The result is kept between kMinZoom and kMaxZoom.
long double TLayoutCanvasLogic::FitZoom(const TDeviceMetrics& screen, int32_t clientWidth, int32_t clientHeight,
                                        int32_t elementWidth) {
  TRect client{0, 0, clientWidth, clientHeight};
  DeviceToModelRect(screen, client, 1.0L);
  const long double fit = FitScale(client, TRect{0, 0, elementWidth, 1});
  return std::clamp(fit, kMinZoom, kMaxZoom);
}

// Millimetres times 100 gives model units, so 12.34 mm becomes 1234.
int32_t TLayoutCanvasLogic::ToModel(double millimetres) { return RoundToI32(static_cast<long double>(millimetres) * 100); }

// A typed position is capped at the maximum but has no lower limit.
int32_t TLayoutCanvasLogic::TypedPosition(double value, double maximum) { return ToModel(std::min(value, maximum)); }

// A typed size is also raised to at least 0.5 mm, which is 50 model units.
int32_t TLayoutCanvasLogic::TypedSize(double value, double maximum) {
  return ToModel(std::max(std::min(value, maximum), 0.5));
}

// An empty list gives a default TRect. Right and bottom are summed in 64 bits and clamped, so X
// plus Width cannot overflow.
TRect TLayoutCanvasLogic::SelectionRect(const std::vector<TBaseField*>& fields) {
  if (fields.empty()) return TRect{};
  TRect u{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (const TBaseField* f : fields) {
    u.Left = std::min(u.Left, f->X);
    u.Top = std::min(u.Top, f->Y);
    u.Right = std::max(u.Right, ClampToI32(int64_t{f->X} + f->Width));
    u.Bottom = std::max(u.Bottom, ClampToI32(int64_t{f->Y} + f->Height));
  }
  return u;
}

// The leftmost field is moved to d and the others keep their offsets from it. For example, fields
// at 300 and 500 with d = 1000 end up at 1000 and 1200. An empty list changes nothing.
void TLayoutCanvasLogic::MoveSelectionX(const std::vector<TBaseField*>& fields, int32_t d) {
  int32_t f = kNoSelectionLeft;
  for (const TBaseField* field : fields) f = std::min(f, field->X);
  for (TBaseField* field : fields) field->X = ClampToI32(int64_t{field->X} + d - f);
}

void TLayoutCanvasLogic::MoveSelectionY(const std::vector<TBaseField*>& fields, int32_t d) {
  int32_t f = kNoSelectionLeft;
  for (const TBaseField* field : fields) f = std::min(f, field->Y);
  for (TBaseField* field : fields) field->Y = ClampToI32(int64_t{field->Y} + d - f);
}

// The limits are in millimetres and never go below 0. For example, an element 10000 wide and a
// selection 2500 wide allow a position up to 75.0.
TPositionLimits TLayoutCanvasLogic::PositionLimits(int32_t elementWidth, int32_t elementHeight, const TRect& u) {
  auto mm = [](int64_t v) { return std::max(0.0, static_cast<double>(v) / 100.0); };
  return TPositionLimits{mm(int64_t{elementWidth} - u.Width()), mm(int64_t{elementHeight} - u.Height()),
                         mm(int64_t{elementWidth} - u.Left), mm(int64_t{elementHeight} - u.Top)};
}

// The 0.01 mm margin is one model unit. An element 10000 wide with genX at 20 allows a width of up
// to 80.01.
TPositionLimits TLayoutCanvasLogic::GenerationLimits(int32_t elementWidth, int32_t elementHeight, double genX,
                                                     double genY) {
  TPositionLimits limits;
  limits.MaxX = elementWidth / 100.0;
  limits.MaxY = elementHeight / 100.0;
  limits.MaxWidth = std::max(0.0, elementWidth / 100.0 - genX + 0.01);
  limits.MaxHeight = std::max(0.0, elementHeight / 100.0 - genY + 0.01);
  return limits;
}

// The total width is the width times the repetitions: x = 100, width 500 and 3 repetitions give a
// right edge of 1600.
TRect TLayoutCanvasLogic::GeneratedRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t repetitions) {
  const int32_t total = ClampToI32(int64_t{width} * repetitions);
  return TRect{x, y, ClampToI32(int64_t{x} + total), ClampToI32(int64_t{y} + height)};
}

// The next start is the generated right edge, capped at the element's width and given in
// millimetres.
double TLayoutCanvasLogic::NextGenerationX(const TRect& generated, int32_t elementWidth) {
  return std::min(generated.Right, elementWidth) / 100.0;
}

// The corners are put in order first, so the band can be dragged in any direction. Only the right
// and bottom edges are capped to the scroll ranges in pixels before conversion.
TRect TLayoutCanvasLogic::BandToModel(const TDeviceMetrics& screen, const QPoint& start, const QPoint& end,
                                      int32_t horzRange, int32_t vertRange, long double zoom) {
  TRect r{std::min(start.x(), end.x()), std::min(start.y(), end.y()), std::max(start.x(), end.x()),
          std::max(start.y(), end.y())};
  r.Right = std::min(r.Right, horzRange);
  r.Bottom = std::min(r.Bottom, vertRange);
  DeviceToModelRect(screen, r, zoom);
  return r;
}

// The sides are indexed left, top, right, bottom. Only exact equality counts, so edges that
// overlap or leave a gap do not touch.
TTouchingSides TLayoutCanvasLogic::TouchingSides(const TRect& f, const std::vector<TRect>& others) {
  TTouchingSides sides{false, false, false, false};
  for (const TRect& g : others) {
    if (f.Left == g.Right) sides[0] = true;
    if (f.Top == g.Bottom) sides[1] = true;
    if (f.Right == g.Left) sides[2] = true;
    if (f.Bottom == g.Top) sides[3] = true;
  }
  return sides;
}
