// The device values of a canvas device as the unit conversions read them.
#pragma once

#include "platform/canvas/DeviceMetrics.h"
#include "platform/canvas/CanvasTypes.h"

// Adapts a DeviceCaps record to the TDeviceMetrics interface, so the unit conversions can read a
// device's resolution and size through one abstract type.
class TDeviceCapsMetrics : public TDeviceMetrics {
 public:
  // Keeps its own copy of caps, so later changes to the caller's record are not seen.
  explicit TDeviceCapsMetrics(const DeviceCaps& caps) : caps_(caps) {}
  int LogPixelsX() const override { return caps_.logPixelsX; }
  int LogPixelsY() const override { return caps_.logPixelsY; }
  int HorzSizeMm() const override { return caps_.horzSizeMm; }
  int VertSizeMm() const override { return caps_.vertSizeMm; }
  int HorzRes() const override { return caps_.horzRes; }
  int VertRes() const override { return caps_.vertRes; }
  TDeviceTechnology DeviceTechnology() const override {
    // The conversion goes through int, so the two technology enumerations must keep the same
    // numeric values.
    return static_cast<TDeviceTechnology>(static_cast<int>(caps_.technology));
  }

 private:
  DeviceCaps caps_;
};
