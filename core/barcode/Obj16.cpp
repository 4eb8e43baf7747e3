/*
 * Reads and writes the packed little-endian 16-bit font, brush and pen records from byte strings,
 * and copies them to and from the 32-bit structures used for drawing. Readers take any byte past
 * the end of the input as zero, so a short record still yields a full structure with zeroed
 * trailing fields. Font conversions in both directions go through CopyFaceName, which keeps the
 * face name terminated.
 */
#include "core/barcode/Obj16.h"

#include <cstring>

namespace {

// Bytes past the end read as zero, so a truncated record parses instead of reading out of range.
uint16_t Word(std::string_view b, size_t at) {
  auto byte = [&b](size_t i) -> uint16_t { return i < b.size() ? static_cast<uint8_t>(b[i]) : 0; };
  return static_cast<uint16_t>(byte(at) | (byte(at + 1) << 8));
}

uint32_t DWord(std::string_view b, size_t at) {
  return static_cast<uint32_t>(Word(b, at)) | (static_cast<uint32_t>(Word(b, at + 2)) << 16);
}

// Copies a zero-terminated name of at most 31 characters into a 32-byte field.
void CopyFaceName(const char* from, char (&to)[32]) {
  std::memset(to, 0, sizeof to);
  // At most 31 bytes are copied into a zeroed field, so the last byte always stays zero.
  std::memcpy(to, from, strnlen(from, sizeof to - 1));
}

}  // namespace

TLogFont16 TLogFont16::FromBytes(std::string_view bytes) {
  TLogFont16 f;
  f.Height = static_cast<int16_t>(Word(bytes, 0));
  f.Width = static_cast<int16_t>(Word(bytes, 2));
  f.Escapement = static_cast<int16_t>(Word(bytes, 4));
  f.Orientation = static_cast<int16_t>(Word(bytes, 6));
  f.Weight = static_cast<int16_t>(Word(bytes, 8));
  auto byte = [&bytes](size_t i) -> uint8_t { return i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0; };
  f.Italic = byte(10);
  f.Underline = byte(11);
  f.StrikeOut = byte(12);
  f.CharSet = byte(13);
  f.OutPrecision = byte(14);
  f.ClipPrecision = byte(15);
  f.Quality = byte(16);
  f.PitchAndFamily = byte(17);
  // Only 31 face-name bytes are read; FaceName[31] keeps its zero initializer, and missing bytes
  // stay zero.
  for (size_t i = 0; i < 31 && 18 + i < bytes.size(); ++i) f.FaceName[i] = bytes[18 + i];
  return f;
}

std::array<uint8_t, TLogFont16::kSize> TLogFont16::ToBytes() const {
  std::array<uint8_t, kSize> b{};
  int16_t words[5] = {Height, Width, Escapement, Orientation, Weight};
  for (size_t i = 0; i < 5; ++i) {
    // Low byte first. The five words fill bytes 0..9, the eight flags fill 10..17, and the 32-byte
    // face name fills 18..49, giving the 50 bytes of kSize.
    b[i * 2] = static_cast<uint8_t>(words[i]);
    b[i * 2 + 1] = static_cast<uint8_t>(static_cast<uint16_t>(words[i]) >> 8);
  }
  uint8_t flags[8] = {Italic, Underline, StrikeOut, CharSet, OutPrecision, ClipPrecision, Quality, PitchAndFamily};
  std::memcpy(&b[10], flags, 8);
  std::memcpy(&b[18], FaceName, 32);
  return b;
}

TLogBrush16 TLogBrush16::FromBytes(std::string_view bytes) {
  // Layout: style at byte 0, colour at bytes 2..5, hatch at bytes 6..7.
  return {Word(bytes, 0), DWord(bytes, 2), static_cast<int16_t>(Word(bytes, 6))};
}

TLogPen16 TLogPen16::FromBytes(std::string_view bytes) {
  // Layout: style at byte 0, widths at bytes 2 and 4, colour at bytes 6..9.
  return {Word(bytes, 0), static_cast<int16_t>(Word(bytes, 2)), static_cast<int16_t>(Word(bytes, 4)),
          DWord(bytes, 6)};
}

void LogFont16ToLogFont(const TLogFont16& font16, LogFont& font) {
  font.lfHeight = font16.Height;
  font.lfWidth = font16.Width;
  font.lfEscapement = font16.Escapement;
  font.lfOrientation = font16.Orientation;
  font.lfWeight = font16.Weight;
  font.lfItalic = font16.Italic;
  font.lfUnderline = font16.Underline;
  font.lfStrikeOut = font16.StrikeOut;
  font.lfCharSet = font16.CharSet;
  font.lfOutPrecision = font16.OutPrecision;
  font.lfClipPrecision = font16.ClipPrecision;
  font.lfQuality = font16.Quality;
  font.lfPitchAndFamily = font16.PitchAndFamily;
  CopyFaceName(font16.FaceName, font.lfFaceName);
}

void LogFontToLogFont16(const LogFont& font, TLogFont16& font16) {
  // Each value is narrowed to 16 bits; the stored field keeps only the low 16 bits.
  font16.Height = static_cast<int16_t>(font.lfHeight);
  font16.Width = static_cast<int16_t>(font.lfWidth);
  font16.Escapement = static_cast<int16_t>(font.lfEscapement);
  font16.Orientation = static_cast<int16_t>(font.lfOrientation);
  font16.Weight = static_cast<int16_t>(font.lfWeight);
  font16.Italic = font.lfItalic;
  font16.Underline = font.lfUnderline;
  font16.StrikeOut = font.lfStrikeOut;
  font16.CharSet = font.lfCharSet;
  font16.OutPrecision = font.lfOutPrecision;
  font16.ClipPrecision = font.lfClipPrecision;
  font16.Quality = font.lfQuality;
  font16.PitchAndFamily = font.lfPitchAndFamily;
  CopyFaceName(font.lfFaceName, font16.FaceName);
}

void RectToRect16(const TRect32& rect, TRect16& rect16) {
  rect16.Left = static_cast<int16_t>(rect.Left);
  rect16.Top = static_cast<int16_t>(rect.Top);
  rect16.Right = static_cast<int16_t>(rect.Right);
  rect16.Bottom = static_cast<int16_t>(rect.Bottom);
}

void LogBrush16ToLogBrush(const TLogBrush16& brush16, TLogBrush32& brush) {
  brush.Style = brush16.Style;
  brush.Colour = brush16.Colour;
  brush.Hatch = brush16.Hatch;
}

void LogPen16ToLogPen(const TLogPen16& pen16, TLogPen32& pen) {
  pen.Style = pen16.Style;
  pen.WidthX = pen16.WidthX;
  pen.WidthY = pen16.WidthY;
  pen.Colour = pen16.Colour;
}
