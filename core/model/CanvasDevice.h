// A canvas seen as the device whose resolution the unit conversions use.
#pragma once

#include "core/settings/DeviceMetrics.h"
#include "platform/canvas/Canvas.h"

// Answers each metric from the device caps taken from the canvas at construction; the technology
// value is turned into TDeviceTechnology by a cast.
class TCanvasDevice : public TDeviceMetrics {
 public:
  explicit TCanvasDevice(const Canvas& canvas) : caps_(canvas.Caps()) {}
  int LogPixelsX() const override { return caps_.logPixelsX; }
  int LogPixelsY() const override { return caps_.logPixelsY; }
  int HorzSizeMm() const override { return caps_.horzSizeMm; }
  int VertSizeMm() const override { return caps_.vertSizeMm; }
  int HorzRes() const override { return caps_.horzRes; }
  int VertRes() const override { return caps_.vertRes; }
  TDeviceTechnology DeviceTechnology() const override { return static_cast<TDeviceTechnology>(caps_.technology); }

 private:
  const DeviceCaps& caps_;
};
