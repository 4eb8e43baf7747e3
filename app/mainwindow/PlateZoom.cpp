/*
 * Carries out the main window's zoom limits. A step multiplies by 1.1 or 0.9 and is clamped to the
 * header's range. Box text is read as a base-10 integer percentage.
 */
#include "app/mainwindow/PlateZoom.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

long double ZoomedIn(long double current) { return std::min(current * 1.1L, kMainMaxZoom); }

long double ZoomedOut(long double current) { return std::max(current * 0.9L, kMainMinZoom); }

std::optional<long double> ZoomFromBoxText(const QString& text) {
  bool ok = false;
  const int32_t percent = text.trimmed().toInt(&ok, 10);
  if (!ok) return std::nullopt;
  // The absolute value in 64 bits: the lowest integer has no 32-bit one.
  const long double zoom = static_cast<long double>(std::llabs(int64_t{percent})) / 100.0L;
  // For example, " -50" gives 0.5, "500" gives 5.0 and is clamped to 3.0, and "abc" gives none.
  return std::clamp(zoom, kMainMinZoom, kMainMaxZoom);
}
