/*
 * Converts model coordinates to centimetres or inches and then to pixels at a DPI and zoom. It
 * also walks tick positions from a truncated origin, giving each tick a length by its step count
 * within the unit. Marker dashes are cut here as well.
 */
#include "app/articleeditor/RulerScale.h"

#include <algorithm>
#include <cmath>

double TRulerScale::ModelToUnits(int32_t model, bool inCm) {
  // 1000 model units are one centimetre; 2540 gives 2.54 cm, or 1 inch.
  double v = model / 1000.0;
  if (!inCm) v /= 2.54;
  return v;
}

double TRulerScale::PixelsPerUnit(int32_t dpi, double zoom, bool inCm) {
  const double perInch = dpi * zoom;
  // Example: 96 dpi at zoom 1 gives 96 pixels per inch, or about 37.8 per centimetre.
  return inCm ? perInch / 2.54 : perInch;
}

int32_t TRulerScale::ModelToRuler(int32_t model, double origin, double pixelsPerUnit, bool inCm) {
  return static_cast<int32_t>(std::nearbyint(pixelsPerUnit * (ModelToUnits(model, inCm) - origin)));
}

int32_t TRulerScale::TickLength(bool inCm, int32_t& counter) {
  if (inCm) {
    // Centimetres: the fifth millimetre gets 8 pixels, the others 5; counter 10 falls through to
    // the whole unit.
    if (counter == 5) return 8;
    if (counter >= 1 && counter <= 9) return 5;
  } else {
    // Eighths of an inch: 4, 8, 4, 10, 4, 8, 4, then the eighth falls through to the whole unit.
    if (counter == 1 || counter == 3 || counter == 5 || counter == 7) return 4;
    if (counter == 2 || counter == 6) return 8;
    if (counter == 4) return 10;
  }
  counter = 0;
  return 14;
}

std::vector<TRulerTick> TRulerScale::Ticks(bool inCm, double origin, double pixelsPerUnit, int32_t limit) {
  std::vector<TRulerTick> ticks;
  const double step = inCm ? 0.1 : 0.125;
  double v = std::trunc(origin);
  int32_t counter = 0;
  for (;;) {
    v += step;
    ++counter;
    TRulerTick tick;
    tick.Value = v;
    tick.Length = TickLength(inCm, counter);
    tick.Pos = static_cast<int32_t>(std::nearbyint((v - origin) * pixelsPerUnit));
    // counter is 0 only after a whole-unit reset. The label rounds v because repeated additions of
    // the step drift from exact whole numbers.
    if (counter == 0) {
      tick.Labelled = true;
      tick.Label = std::to_string(static_cast<long long>(std::nearbyint(v)));
    }
    ticks.push_back(tick);
    // The first tick past limit is still kept before the loop stops.
    if (tick.Pos > limit || v > kMaxValue) break;
  }
  return ticks;
}

std::vector<std::pair<int32_t, int32_t>> TRulerScale::Dashes(int32_t start, int32_t end) {
  std::vector<std::pair<int32_t, int32_t>> dashes;
  // Example: start 1, end 10 gives (1, 5) and (9, 10).
  for (int32_t p = start; p < end; p += 8) dashes.emplace_back(p, std::min(p + 4, end));
  return dashes;
}
