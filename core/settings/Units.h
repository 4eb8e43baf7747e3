// Conversions between model units (hundredths of a millimetre, 2540 per inch)
// and device pixels: the only place where the model meets device resolution.
//
// Points are any type with int32_t members X and Y, rectangles any type with
// Left, Top, Right and Bottom; they are converted in place. Every result is
// rounded to the nearest integer with halves to even.
#pragma once

#include <cstdint>

#include "platform/canvas/DeviceMetrics.h"

// Calibration factors applied towards the device, 1.0 except while the
// spool window prints a plate.
extern float ScaleX;
extern float ScaleY;

// Nearest integer, halves to even; values beyond the 32-bit range give its
// nearest end, a NaN gives 0.
int32_t RoundToI32(long double value);

// Model to device with ScaleX/ScaleY: factor LOGPIXELS x Zoom x Scale / 2540.
void ModelToDeviceXY(const TDeviceMetrics& dc, int32_t& x, int32_t& y, long double zoom);
// Model to device from the physical size (millimetres per pixel).
void ModelToDeviceByPhysicalSizeXY(const TDeviceMetrics& dc, int32_t& x, int32_t& y, long double zoom);
// Device to model, without ScaleX/ScaleY: factor 2540 / (LOGPIXELS x Zoom).
void DeviceToModelXY(const TDeviceMetrics& dc, int32_t& x, int32_t& y, long double zoom);

template <class TPointType>
void ModelToDevicePoint(const TDeviceMetrics& dc, TPointType& p, long double zoom) {
  ModelToDeviceXY(dc, p.X, p.Y, zoom);
}

// Both corners converted; an inverted rectangle stays inverted.
template <class TRectType>
void ModelToDeviceRect(const TDeviceMetrics& dc, TRectType& r, long double zoom) {
  ModelToDeviceXY(dc, r.Left, r.Top, zoom);
  ModelToDeviceXY(dc, r.Right, r.Bottom, zoom);
}

template <class TPointType>
void ModelToDeviceByPhysicalSize(const TDeviceMetrics& dc, TPointType& p, long double zoom) {
  ModelToDeviceByPhysicalSizeXY(dc, p.X, p.Y, zoom);
}

template <class TPointType>
void DeviceToModelPoint(const TDeviceMetrics& dc, TPointType& p, long double zoom) {
  DeviceToModelXY(dc, p.X, p.Y, zoom);
}

template <class TRectType>
void DeviceToModelRect(const TDeviceMetrics& dc, TRectType& r, long double zoom) {
  DeviceToModelXY(dc, r.Left, r.Top, zoom);
  DeviceToModelXY(dc, r.Right, r.Bottom, zoom);
}
