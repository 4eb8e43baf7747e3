/*
 * Defines the program-wide drawing settings with their start values, the screen capabilities used
 * when text is measured for a plotter, and the case-insensitive test against the program's own
 * face names.
 */
#include "core/attr/AttrState.h"

#include "platform/text/AsciiCase.h"

bool SuspendPictureLoading = false;
bool PlotterFontPreview = false;
int32_t OverflowPercentH = 3;
int32_t OverflowPercentV = 20;
int32_t MakerFontAscentPercent = 12;
int32_t FontPrecision = 2;
bool NoViewFills = false;
ColorRef CurrentPenColor = 0;
const std::array<std::string, 3> MakerFontFaces = {"Trevaldine0", "Trevaldine", "Trevaldiner"};

namespace {

// A 1920 by 1080 raster display whose millimetre sizes agree with its 96 dpi: 1920 pixels over 508
// mm is 96 pixels per 25.4 mm.
DeviceCaps DefaultScreenCaps() {
  DeviceCaps caps;
  caps.logPixelsX = 96;
  caps.logPixelsY = 96;
  caps.horzRes = 1920;
  caps.vertRes = 1080;
  caps.horzSizeMm = 508;
  caps.vertSizeMm = 286;
  caps.technology = Technology::RasterDisplay;
  return caps;
}

}  // namespace

// Filled during static initialisation, before the program overwrites it from the real screen.
DeviceCaps ScreenDeviceCaps = DefaultScreenCaps();

bool IsMakerFontFace(const std::string& name) {
  for (const std::string& face : MakerFontFaces) {
    if (EqualsIgnoringAsciiCase(face, name)) return true;
  }
  return false;
}
