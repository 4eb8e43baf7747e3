#include "core/barcode/CanvasBarcodeSurface.h"

#include <cstring>

namespace {

int32_t I16At(const TFontRecord16& record, size_t offset) {
  int16_t v = 0;
  std::memcpy(&v, &record[offset], 2);  // little-endian host
  return v;
}

}  // namespace

LogFont LogFontOfRecord(const TFontRecord16& record) {
  LogFont font;
  font.lfHeight = I16At(record, 0);
  font.lfWidth = I16At(record, 2);
  font.lfEscapement = I16At(record, 4);
  font.lfOrientation = I16At(record, 6);
  font.lfWeight = I16At(record, 8);
  font.lfItalic = record[10];
  font.lfUnderline = record[11];
  font.lfStrikeOut = record[12];
  font.lfCharSet = record[13];
  font.lfOutPrecision = record[14];
  font.lfClipPrecision = record[15];
  font.lfQuality = record[16];
  font.lfPitchAndFamily = record[17];
  const char* face = reinterpret_cast<const char*>(&record[18]);
  font.SetFaceName(std::string_view(face, strnlen(face, 31)));
  return font;
}

void TCanvasBarcodeSurface::BeginSymbol() {
  oldPen_ = dc_.SelectPen(LogPen{kPenSolid, 0, 0});
  oldBrush_ = dc_.SelectBrush(LogBrush{kBrushSolid, 0, 0});
  selected_ = true;
}

void TCanvasBarcodeSurface::EndSymbol() {
  if (!selected_) return;
  dc_.SelectPen(oldPen_);
  dc_.SelectBrush(oldBrush_);
  selected_ = false;
}

void TCanvasBarcodeSurface::Bar(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  dc_.Polygon({QPoint(left, top), QPoint(right, top), QPoint(right, bottom), QPoint(left, bottom)});
}

void TCanvasBarcodeSurface::Text(int32_t x, int32_t y, std::string_view text, const TFontRecord16& font,
                                 int32_t fontHeight) {
  if (!font_ || fontHeight != fontHeight_ || font != fontRecord_) {
    LogFont logFont = LogFontOfRecord(font);
    logFont.lfHeight = fontHeight;
    font_ = CanvasFont::Create(logFont);
    fontRecord_ = font;
    fontHeight_ = fontHeight;
  }
  const FontHandle oldFont = dc_.SelectFont(font_);
  const int oldAlign = dc_.SetTextAlign(kTaLeft | kTaBaseline);
  dc_.TextOut(x, y, text);
  dc_.SetTextAlign(oldAlign);
  dc_.SelectFont(oldFont);
}
