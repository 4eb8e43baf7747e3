// The arithmetic of the field layout canvas of the article editor, apart
// from any widget: zoom steps and the fit, typed positions and sizes, the
// limits of the number boxes, bands turned into field rectangles, fields
// generated from typed values, and the borders a new field touches.
#pragma once

#include <QRect>
#include <array>
#include <cstdint>
#include <vector>

#include "core/model/Geometry.h"

class TBaseField;
class TDeviceMetrics;

// The maxima of the position and size boxes, in millimetres.
struct TPositionLimits {
  double MaxX = 0.0;
  double MaxY = 0.0;
  double MaxWidth = 0.0;
  double MaxHeight = 0.0;
};

// The sides of a field that touch another field: left, top, right, bottom.
using TTouchingSides = std::array<bool, 4>;

class TLayoutCanvasLogic {
 public:
  static constexpr long double kMinZoom = 0.1L;
  static constexpr long double kMinButtonZoom = 0.2L;
  static constexpr long double kMaxZoom = 10.0L;
  // The smallest x of no selection.
  static constexpr int32_t kNoSelectionLeft = 100000000;

  static long double ZoomIn(long double zoom);
  static long double ZoomOut(long double zoom);
  // The zoom at which an element of that width fills the client width.
  static long double FitZoom(const TDeviceMetrics& screen, int32_t clientWidth, int32_t clientHeight,
                             int32_t elementWidth);

  // A typed millimetre value limited to the box's maximum (sizes at least
  // 0.5 mm), in 0.01 mm.
  static int32_t TypedPosition(double value, double maximum);
  static int32_t TypedSize(double value, double maximum);
  // A typed value in 0.01 mm, unlimited.
  static int32_t ToModel(double millimetres);

  // The union of the fields' rectangles; empty (all zeros) for none.
  static TRect SelectionRect(const std::vector<TBaseField*>& fields);
  // Moves the fields as a block so that their smallest x (y) becomes d.
  static void MoveSelectionX(const std::vector<TBaseField*>& fields, int32_t d);
  static void MoveSelectionY(const std::vector<TBaseField*>& fields, int32_t d);

  // The maxima of the position and size boxes for selection u in an
  // element of that size; never below 0.
  static TPositionLimits PositionLimits(int32_t elementWidth, int32_t elementHeight, const TRect& u);
  // The maxima of the generation width and height for an origin typed in
  // millimetres; never below 0.
  static TPositionLimits GenerationLimits(int32_t elementWidth, int32_t elementHeight, double genX, double genY);
  // The rectangle of a generated field: width times repetitions.
  static TRect GeneratedRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t repetitions);
  // The generation origin after a generated field: its right edge, at most
  // the element's width, in millimetres.
  static double NextGenerationX(const TRect& generated, int32_t elementWidth);

  // The model rectangle of a band from start to end (content pixels, any
  // corner order): its right and bottom limited to the scroll ranges,
  // converted at zoom. A band on one point gives a rectangle of size 0.
  static TRect BandToModel(const TDeviceMetrics& screen, const QPoint& start, const QPoint& end, int32_t horzRange,
                           int32_t vertRange, long double zoom);
  // The sides of f that lie exactly on the opposite side of another field.
  static TTouchingSides TouchingSides(const TRect& f, const std::vector<TRect>& others);
};
