/*
 * Converts between stored centring offsets and pen coordinates using the constants of a plotter
 * model and Windows family, and moves the pen by arrow steps.
 */
#include "output/setup/PlotterCentring.h"

#include <cmath>

#include "platform/print/PlotterModels.h"

namespace {

int32_t RoundHalfEven(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

// The family NT/2000 as its first version index.
constexpr int32_t kNtVersion = 2;

}  // namespace

QPoint TPlotterCentring::ToCoordinates(TOffsetPair offsets, int32_t plotterType, int32_t windowsVersion) {
  const TPlotterConstants k = PlotterConstants(plotterType, windowsVersion);
  // With KX and KY at 0, offsets (1690, 10740) give x = 6890 / 2.5 = 2756 and y = (2000 - 10740 +
  // 20300) / 2.5 = 4624.
  const int32_t x = RoundHalfEven((offsets.X + 5200.0 - k.KX) / 2.5);
  const int32_t y = RoundHalfEven((2000.0 - offsets.Y + 25000.0 - 4700.0 + k.KY) / 2.5);
  return {x, y};
}

TOffsetPair TPlotterCentring::ToOffsets(QPoint pen, int32_t plotterType, int32_t windowsVersion) {
  const TPlotterConstants k = PlotterConstants(plotterType, windowsVersion);
  TOffsetPair offsets;
  // This is the inverse of ToCoordinates: x = 2.5·pen - 5200 + KX and y = 22300 + KY - 2.5·pen.
  // For example, pen x 2756 gives back 1690 when KX is 0.
  offsets.X = RoundHalfEven(pen.x() * 2.5 - 5200.0) + k.KX;
  offsets.Y = 2000 - RoundHalfEven((pen.y() - 10000.0) * 2.5) - 4700 + k.KY;
  return offsets;
}

QPoint TPlotterCentring::ForTypeChange(TOffsetPair loaded, int32_t plotterType) {
  return ToCoordinates(loaded, plotterType, kNtVersion);
}

int32_t TPlotterCentring::StepUnits(int index) {
  switch (index) {
    case 1:
      return 10;
    case 2:
      return 100;
    default:
      return 1;
  }
}

QPoint TPlotterCentring::Move(QPoint pen, TArrow arrow, int32_t step) {
  switch (arrow) {
    case TArrow::Up:
      return {pen.x(), pen.y() + step};
    case TArrow::Down:
      return {pen.x(), pen.y() - step};
    case TArrow::Left:
      return {pen.x() - step, pen.y()};
    case TArrow::Right:
      return {pen.x() + step, pen.y()};
  }
  // Reached only for a value outside the four enumerators; the pen stays where it is.
  return pen;
}
