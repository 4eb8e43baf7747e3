/*
 * Converts between model units and device pixels through TDeviceMetrics, doing the arithmetic in
 * long double and rounding with RoundToI32. ScaleX and ScaleY apply only towards the device;
 * DeviceToModelXY ignores them. While they differ from 1.0, a round trip therefore does not return
 * the starting value.
 */
#include "core/settings/Units.h"

#include <cmath>
#include <limits>

float ScaleX = 1.0f;
float ScaleY = 1.0f;

namespace {

constexpr long double kModelPerInch = 2540.0L;

}  // namespace

int32_t RoundToI32(long double value) {
  if (std::isnan(value)) return 0;
  // Under the default rounding mode nearbyint rounds halves to even: 2.5 gives 2, 3.5 gives 4.
  const long double r = std::nearbyint(value);
  if (r <= static_cast<long double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (r >= static_cast<long double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}

void ModelToDeviceXY(const TDeviceMetrics& dc, int32_t& x, int32_t& y, long double zoom) {
  // Evaluated left to right in extended precision and kept so.
  const long double fx = static_cast<long double>(dc.LogPixelsX()) * zoom * ScaleX / kModelPerInch;
  const long double fy = static_cast<long double>(dc.LogPixelsY()) * zoom * ScaleY / kModelPerInch;
  x = RoundToI32(x * fx);
  y = RoundToI32(y * fy);
}

void ModelToDeviceByPhysicalSizeXY(const TDeviceMetrics& dc, int32_t& x, int32_t& y, long double zoom) {
  // Millimetres per pixel: 300 mm over 1200 pixels gives 0.25. Then 2500 model units (25 mm) at
  // zoom 1 become 2500 / 25 = 100 pixels.
  const long double mx = static_cast<long double>(dc.HorzSizeMm()) / dc.HorzRes();
  const long double my = static_cast<long double>(dc.VertSizeMm()) / dc.VertRes();
  x = RoundToI32(x * zoom / (mx * 100.0L));
  y = RoundToI32(y * zoom / (my * 100.0L));
}

void DeviceToModelXY(const TDeviceMetrics& dc, int32_t& x, int32_t& y, long double zoom) {
  // Computed in extended precision, then held as a double.
  const double gx = static_cast<double>(kModelPerInch / (static_cast<long double>(dc.LogPixelsX()) * zoom));
  const double gy = static_cast<double>(kModelPerInch / (static_cast<long double>(dc.LogPixelsY()) * zoom));
  x = RoundToI32(x * static_cast<long double>(gx));
  y = RoundToI32(y * static_cast<long double>(gy));
}
