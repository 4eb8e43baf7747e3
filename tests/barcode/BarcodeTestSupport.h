// Helpers of the barcode tests: a recording surface, rasterising to an image,
// module rows, and the outside readers and writer (zxing-cpp, zbar, zint).
#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "core/barcode/BaseCodBar.h"

namespace barcode_test {

struct TRecordedBar {
  int32_t left, top, right, bottom;
};
struct TRecordedText {
  int32_t x, y;
  std::string text;
  int32_t height;
};

class TRecordingSurface : public TBarcodeSurface {
 public:
  void Bar(int32_t left, int32_t top, int32_t right, int32_t bottom) override {
    bars.push_back({left, top, right, bottom});
  }
  void Text(int32_t x, int32_t y, std::string_view text, const TLogFont16&, int32_t height) override {
    texts.push_back({x, y, std::string(text), height});
  }
  std::vector<TRecordedBar> bars;
  std::vector<TRecordedText> texts;
};

// The symbol drawn by Render onto a painter canvas over a white image, at
// the given pixels per unit, with a white margin.
QImage RenderImage(TBaseCodBar& obj, const std::string& text, double pixelsPerUnit, int margin = 20);

// The modules ("1" bar, "0" space) of the bars that cross height y, from the
// left edge of the first bar to the right edge of the last, in modules of the
// given width (bars must lie on the module grid).
std::string ModuleRow(const std::vector<TRecordedBar>& bars, int32_t module, int32_t y);

// The module rows zint dumps for a symbology and input (arguments are added
// to the command line as given), with trailing spaces removed.
std::vector<std::string> ZintRows(const std::string& arguments, const std::string& data);

struct TReadResult {
  bool ok = false;
  std::string text;        // UTF-8 text the reader reports
  std::string bytes;       // raw content bytes
  std::string identifier;  // symbology identifier ("]C1")
  std::string format;
};
// zxing-cpp reading the image; extendedCode39 decodes Code 39 as full ASCII.
TReadResult ZxingRead(const QImage& image, const std::string& format, bool extendedCode39 = false);
// zbarimg reading the image: "TYPE:data", or empty.
std::string ZbarRead(const QImage& image);

}  // namespace barcode_test
