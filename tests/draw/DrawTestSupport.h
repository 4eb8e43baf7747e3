// Devices, sets and call filters shared by the drawing tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/attr/AttrField.h"
#include "platform/canvas/MeasureCanvas.h"
#include "platform/canvas/RecordingCanvas.h"

namespace draw_test {

// A device of `dpi` dots per inch: at 254 one pixel is 0.1 mm (10 model
// units), at 2540 one pixel is one model unit.
inline DeviceCaps Caps(int dpi, Technology technology = Technology::RasterPrinter) {
  DeviceCaps caps;
  caps.logPixelsX = dpi;
  caps.logPixelsY = dpi;
  caps.horzRes = 100000;
  caps.vertRes = 100000;
  caps.horzSizeMm = 100000 * 254 / dpi / 10;
  caps.vertSizeMm = caps.horzSizeMm;
  caps.technology = technology;
  return caps;
}

inline std::vector<CanvasCall> CallsOf(const RecordingCanvas& canvas, CanvasOp op) {
  std::vector<CanvasCall> out;
  for (const auto& c : canvas.Calls()) {
    if (c.op == op) out.push_back(c);
  }
  return out;
}

// The characters output as text, in order.
inline std::string TextOf(const RecordingCanvas& canvas) {
  std::string s;
  for (const auto& c : CallsOf(canvas, CanvasOp::Text)) s += c.text.bytes;
  return s;
}

// The metrics and widths of the font a set drew with, on a device like caps.
inline std::unique_ptr<MeasureCanvas> Measurer(const TAttrField& set, const DeviceCaps& caps) {
  auto m = std::make_unique<MeasureCanvas>(caps);
  m->SelectFont(set.DrawFont());
  return m;
}

}  // namespace draw_test
