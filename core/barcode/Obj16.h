// The 16-bit layouts of graphic objects that metafiles and barcode records
// store, and their conversion to the 32-bit records that drawing uses.
// All layouts are packed and little-endian.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/canvas/LogFont.h"

// The font record of a barcode record and of a metafile's font creation.
struct TLogFont16 {
  static constexpr size_t kSize = 50;
  int16_t Height = 0;
  int16_t Width = 0;
  int16_t Escapement = 0;
  int16_t Orientation = 0;
  int16_t Weight = 0;
  uint8_t Italic = 0;
  uint8_t Underline = 0;
  uint8_t StrikeOut = 0;
  uint8_t CharSet = 0;
  uint8_t OutPrecision = 0;
  uint8_t ClipPrecision = 0;
  uint8_t Quality = 0;
  uint8_t PitchAndFamily = 0;
  char FaceName[32] = {};

  // Reads the record from its bytes; missing trailing face-name bytes are
  // taken as zero (metafile records often store a shorter name).
  static TLogFont16 FromBytes(std::string_view bytes);
  std::array<uint8_t, kSize> ToBytes() const;
};

struct TRect16 {
  static constexpr size_t kSize = 8;
  int16_t Left = 0;
  int16_t Top = 0;
  int16_t Right = 0;
  int16_t Bottom = 0;
};

struct TLogBrush16 {
  static constexpr size_t kSize = 8;
  uint16_t Style = 0;
  uint32_t Colour = 0;
  int16_t Hatch = 0;
  static TLogBrush16 FromBytes(std::string_view bytes);
};

struct TLogPen16 {
  static constexpr size_t kSize = 10;
  uint16_t Style = 0;
  int16_t WidthX = 0;
  int16_t WidthY = 0;
  uint32_t Colour = 0;
  static TLogPen16 FromBytes(std::string_view bytes);
};

// The 32-bit counterparts.
struct TRect32 {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};

struct TLogBrush32 {
  uint32_t Style = 0;
  uint32_t Colour = 0;
  int32_t Hatch = 0;
};

struct TLogPen32 {
  uint32_t Style = 0;
  int32_t WidthX = 0;
  int32_t WidthY = 0;
  uint32_t Colour = 0;
};

void LogFont16ToLogFont(const TLogFont16& font16, LogFont& font);
void LogFontToLogFont16(const LogFont& font, TLogFont16& font16);
void RectToRect16(const TRect32& rect, TRect16& rect16);
void LogBrush16ToLogBrush(const TLogBrush16& brush16, TLogBrush32& brush);
void LogPen16ToLogPen(const TLogPen16& pen16, TLogPen32& pen);
