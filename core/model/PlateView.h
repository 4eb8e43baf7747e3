// What a plate needs of the view it is shown in (the main window's plate
// view or the print preview): the paint box with its device conversions and
// the scroll box around it. The windows implement it; tests fake it.
#pragma once

#include <cstdint>

#include "core/model/Geometry.h"
#include "platform/canvas/DeviceMetrics.h"

class TPiastra;

class TPlateView {
 public:
  virtual ~TPlateView() = default;
  // The paint box's (screen) device, for the unit conversions.
  virtual const TDeviceMetrics& Device() const = 0;
  // The paint box's size in device pixels.
  virtual void SetPaintBoxSize(int32_t width, int32_t height) = 0;
  // The scroll box's scroll positions and client rectangle, device pixels.
  virtual TPoint ScrollPosition() const = 0;
  virtual void SetScrollPosition(const TPoint& position) = 0;
  virtual TRect ClientRect() const = 0;
  // Draws the plate on the paint box's canvas in the editing view.
  virtual void DrawPlate(TPiastra& plate, long double zoom) = 0;
};

// What a plate needs of the job that owns it.
class TPlateJob {
 public:
  virtual ~TPlateJob() = default;
  // The index of article in the job's article list, -1 when absent.
  virtual int32_t IndexOfArticle(const class TArticolo* article) const = 0;
};
