// The flag word of the drawing chain (plate, slot, article, field) that the
// field content drawing reads too, and the device and output modes.
#pragma once

#include <cstdint>

using TDrawFlags = uint16_t;

enum TDrawFlag : TDrawFlags {
  dfOutput = 0x0001,            // output pass (printing, plotting, measuring, field editor)
  dfEditView = 0x0002,          // editing view: white solids, field background, overflow marks
  dfMarkOverflow = 0x0004,      // overflow marks without the editing background
  dfSelected = 0x0008,          // the field is selected (added by the field drawing only)
  dfNoPlateOutline = 0x0010,    // the plate outline is not drawn
  dfNoArticleOutline = 0x0020,  // the article outline and frame are not drawn
  dfPrinterOffset = 0x0040,     // printer zero point added to every position
  dfPlotterOffset = 0x0080,     // plotter zero point instead (only without dfPrinterOffset)
  dfCrossOut = 0x0100,          // both diagonals over every field
  dfPrinting = 0x0200,          // pump messages, honour the cancel flag, report progress
  dfPenPass = 0x0400,           // only what has the current pen colour is drawn
  dfNoPictures = 0x0800,        // pictures are not drawn
  dfMeasureOnly = 0x1000,       // lay texts out and mark overflow, draw no characters or borders
  dfSelectedSubOnly = 0x2000,   // only selected sub-fields; no attached fields
  dfStripsOnly = 0x4000,        // skip empty slots; set the strip length factor per strip
  dfStripLength = 0x8000,       // apply the strip length factor to field positions
};

// Device and output modes.
enum TDrawDeviceMode : uint8_t {
  dmScreen = 0,
  dmPrinter = 1,
  dmPlotter = 2,
};
