// Program-wide state of the attribute sets and of field drawing.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/canvas/CanvasTypes.h"

// Set while a job file is read for export, so that the attribute sets read
// with it do not load their pictures. Whoever sets it clears it again, also
// when the read fails (PictureLoadingSuspension does both).
extern bool SuspendPictureLoading;

class PictureLoadingSuspension {
 public:
  PictureLoadingSuspension() : previous_(SuspendPictureLoading) { SuspendPictureLoading = true; }
  ~PictureLoadingSuspension() { SuspendPictureLoading = previous_; }
  PictureLoadingSuspension(const PictureLoadingSuspension&) = delete;
  PictureLoadingSuspension& operator=(const PictureLoadingSuspension&) = delete;

 private:
  bool previous_;
};

// Every character is drawn as strokes, on every device (developer toggle).
extern bool PlotterFontPreview;
// Overflow tolerances in percent of the text box (horizontal, vertical).
extern int32_t OverflowPercentH;
extern int32_t OverflowPercentV;
// Percentage added to the ascent of the program's own faces.
extern int32_t MakerFontAscentPercent;
// Spline pieces of stroke characters outside the screen view (1..20).
extern int32_t FontPrecision;
// Set by the print preview while it paints: no background fill of fields and
// no fill of overflowing free-angle text.
extern bool NoViewFills;
// Colour of the plotter pen of the current pass ($00BBGGRR).
extern ColorRef CurrentPenColor;
// The program's own font faces, compared ignoring case.
extern const std::array<std::string, 3> MakerFontFaces;
// The screen on which text for a plotter is measured. The program sets it
// from its primary screen at start; the default is a 96 dpi display.
extern DeviceCaps ScreenDeviceCaps;

// True when name is one of MakerFontFaces ignoring ASCII case.
bool IsMakerFontFace(const std::string& name);
