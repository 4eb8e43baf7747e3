// What a barcode object draws on. Coordinates are units of 0.01 mm with the
// origin at the bottom left of the picture and y pointing up.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/barcode/Obj16.h"

class TBarcodeSurface {
 public:
  virtual ~TBarcodeSurface() = default;
  // Called before the first bar and after the last text of a symbol: select
  // and release the black pen and brush.
  virtual void BeginSymbol() {}
  virtual void EndSymbol() {}
  // One filled bar: the polygon (left, top), (right, top), (right, bottom),
  // (left, bottom).
  virtual void Bar(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  // Text with its left edge at x and its baseline at y, in font with its
  // height replaced by fontHeight (negative: character height).
  virtual void Text(int32_t x, int32_t y, std::string_view text, const TLogFont16& font,
                    int32_t fontHeight) = 0;
};
