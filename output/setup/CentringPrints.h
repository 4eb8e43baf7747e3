// The two prints of the printer centring window: the zero-point target
// (a placeable metafile placed on the page with the working offsets) and
// the calibration page (the marks whose distance the operator measures).
#pragma once

#include <cstdint>
#include <filesystem>

class Canvas;
struct TInfoCal;

constexpr char kCentringTargetFile[] = "UCentr.wmf";

struct TCentringPlacement {
  int32_t OffsetX = 0;  // working offsets, hundredths of a millimetre, Y upwards
  int32_t OffsetY = 0;
  bool Thermal = false;    // placed 50 mm from the edge instead of centred
  bool Landscape = false;  // which edge: the X origin in landscape, else Y
};

// Plays the target file centred on the canvas's page (or at the thermal
// place), moved by the offsets. The canvas's state is restored afterwards.
// A file that is not a readable placeable metafile draws nothing.
void PlayCentringTarget(Canvas& canvas, const std::filesystem::path& file, const TCentringPlacement& placement);

// The marks of the X article (vertical lines at its start and end) and of
// the Y article (horizontal lines), each with its letter; an axis without
// an article, or whose length is not above 0, draws nothing.
void DrawCalibrationPage(Canvas& canvas, const TInfoCal* xArticle, const TInfoCal* yArticle);
