// What the unit conversions need to know of a device: resolution, physical
// size and kind. The canvas layer implements it and the document core's unit
// conversions read it.
#pragma once

// Kind of device (the values of the TECHNOLOGY device value).
enum class TDeviceTechnology : int {
  Plotter = 0,
  RasterDisplay = 1,
  RasterPrinter = 2,
  Metafile = 5,
};

class TDeviceMetrics {
 public:
  virtual ~TDeviceMetrics() = default;
  // Dots per inch along x and y (LOGPIXELSX, LOGPIXELSY).
  virtual int LogPixelsX() const = 0;
  virtual int LogPixelsY() const = 0;
  // Width and height of the device surface in millimetres (HORZSIZE, VERTSIZE).
  virtual int HorzSizeMm() const = 0;
  virtual int VertSizeMm() const = 0;
  // Width and height of the device surface in pixels (HORZRES, VERTRES).
  virtual int HorzRes() const = 0;
  virtual int VertRes() const = 0;
  virtual TDeviceTechnology DeviceTechnology() const = 0;
};
