// The arithmetic of the plotter centring window: the pen position in
// plotter units (0.025 mm) against the centring offsets (hundredths of a
// millimetre) that plotting adds, per plotter model and Windows family,
// and the steps the operator moves the pen by.
#pragma once

#include <QPoint>
#include <cstdint>

#include "core/settings/GlobalSettings.h"

class TPlotterCentring {
 public:
  // The point the Default button steers the pen to.
  static constexpr int32_t kDefaultX = 1690;
  static constexpr int32_t kDefaultY = 10740;
  // Offsets a plotter device gets when it is set up anew.
  static constexpr TOffsetPair kNewDeviceOffsets{1690, 10740};

  enum class TArrow { Up, Down, Left, Right };

  // The pen position for stored offsets (shown when the window opens).
  static QPoint ToCoordinates(TOffsetPair offsets, int32_t plotterType, int32_t windowsVersion);
  // The offsets stored for a pen position (OK).
  static TOffsetPair ToOffsets(QPoint pen, int32_t plotterType, int32_t windowsVersion);
  // The pen position after the plotter type changed: from the loaded
  // offsets with the NT/2000 constants of the new type, whatever family is
  // chosen.
  static QPoint ForTypeChange(TOffsetPair loaded, int32_t plotterType);
  // Plotter units of the step list's items 0, 1, 2 (1, 10, 100); 1 for any
  // other index.
  static int32_t StepUnits(int index);
  static QPoint Move(QPoint pen, TArrow arrow, int32_t step);
};
