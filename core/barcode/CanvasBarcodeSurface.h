// Barcode drawing onto a device context: bars as polygons with a black pen of
// width 0 and a black brush, texts in the stored font with the alignment left
// and baseline.
#pragma once

#include <array>
#include <string_view>

#include "core/barcode/BarcodeSurface.h"
#include "platform/canvas/Canvas.h"

class TCanvasBarcodeSurface : public TBarcodeSurface {
 public:
  explicit TCanvasBarcodeSurface(Canvas& dc) : dc_(dc) {}
  void BeginSymbol() override;
  void EndSymbol() override;
  void Bar(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void Text(int32_t x, int32_t y, std::string_view text, const TLogFont16& font, int32_t fontHeight) override;

 private:
  Canvas& dc_;
  LogPen oldPen_;
  LogBrush oldBrush_;
  bool selected_ = false;
  // The font of the last text, kept while its record and height stay the same.
  std::array<uint8_t, TLogFont16::kSize> fontRecord_{};
  int32_t fontHeight_ = 0;
  FontHandle font_;
};
