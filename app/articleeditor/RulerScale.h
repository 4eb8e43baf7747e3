// The arithmetic of the ruler, apart from any widget: where its ticks and
// labels go for an origin and a scale, how long each tick is, where the
// markers stand and how their dashes are cut.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct TRulerTick {
  double Value = 0.0;   // the ruler value the tick stands for
  int32_t Pos = 0;      // pixels from the ruler's start
  int32_t Length = 0;   // pixels
  bool Labelled = false;
  std::string Label;    // the whole unit, for a labelled tick
};

class TRulerScale {
 public:
  static constexpr double kMaxValue = 100.0;

  // Ruler units per model unit: centimetres or inches of 0.01 mm values.
  static double ModelToUnits(int32_t model, bool inCm);
  // Pixels per ruler unit at dpi dots per inch and zoom.
  static double PixelsPerUnit(int32_t dpi, double zoom, bool inCm);
  // The pixel of a model coordinate on a ruler with that origin.
  static int32_t ModelToRuler(int32_t model, double origin, double pixelsPerUnit, bool inCm);
  // The length of the tick with number counter since the last whole unit;
  // a whole unit resets counter to 0.
  static int32_t TickLength(bool inCm, int32_t& counter);
  // The ticks from the first step after the origin, truncated to a whole
  // unit, up to the first one beyond limit pixels or above kMaxValue. The
  // values grow by repeated addition of the step.
  static std::vector<TRulerTick> Ticks(bool inCm, double origin, double pixelsPerUnit, int32_t limit);
  // The dashes of a marker line from start to end (end outside): 4 pixels
  // drawn, 4 skipped, the last one cut at end. Pairs of first and
  // past-the-last pixel.
  static std::vector<std::pair<int32_t, int32_t>> Dashes(int32_t start, int32_t end);
  // The colour a white pen gives in XOR mode on a ruler of that colour
  // (Windows colour values).
  static uint32_t MarkerColour(uint32_t rulerColour) { return (rulerColour ^ 0xFFFFFFu) & 0xFFFFFFu; }
};
