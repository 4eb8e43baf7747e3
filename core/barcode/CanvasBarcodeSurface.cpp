/*
 * Draws barcode shapes onto a Canvas through the TBarcodeSurface interface, and lets TBaseCodBar
 * render straight onto a Canvas by wrapping it in a temporary surface. BeginSymbol has to come
 * before EndSymbol for the saved pen and brush to be put back, while Text keeps its own font from
 * one call to the next.
 */
#include "core/barcode/CanvasBarcodeSurface.h"

#include "core/barcode/BaseCodBar.h"

void TBaseCodBar::Render(Canvas& dc, std::string_view text) {
  TCanvasBarcodeSurface surface(dc);
  Render(surface, text);
}

void TCanvasBarcodeSurface::BeginSymbol() {
  oldPen_ = dc_.SelectPen(LogPen{kPenSolid, 0, 0});
  oldBrush_ = dc_.SelectBrush(LogBrush{kBrushSolid, 0, 0});
  selected_ = true;
}

void TCanvasBarcodeSurface::EndSymbol() {
  // EndSymbol without a matching BeginSymbol leaves the canvas alone, since oldPen_ and oldBrush_
  // hold nothing saved yet.
  if (!selected_) return;
  dc_.SelectPen(oldPen_);
  dc_.SelectBrush(oldBrush_);
  selected_ = false;
}

void TCanvasBarcodeSurface::Bar(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  dc_.Polygon({QPoint(left, top), QPoint(right, top), QPoint(right, bottom), QPoint(left, bottom)});
}

void TCanvasBarcodeSurface::Text(int32_t x, int32_t y, std::string_view text, const TLogFont16& font,
                                 int32_t fontHeight) {
  const std::array<uint8_t, TLogFont16::kSize> record = font.ToBytes();
  // A new font is built only on the first call or when the height or the font's byte record
  // changes; otherwise the cached font_ is reused.
  if (!font_ || fontHeight != fontHeight_ || record != fontRecord_) {
    LogFont logFont;
    LogFont16ToLogFont(font, logFont);
    logFont.lfHeight = fontHeight;
    font_ = CanvasFont::Create(logFont);
    fontRecord_ = record;
    fontHeight_ = fontHeight;
  }
  const FontHandle oldFont = dc_.SelectFont(font_);
  const int oldAlign = dc_.SetTextAlign(kTaLeft | kTaBaseline);
  dc_.TextOut(x, y, text);
  dc_.SetTextAlign(oldAlign);
  dc_.SelectFont(oldFont);
}
