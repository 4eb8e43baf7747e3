// The font of an attribute set as one description: what the set's record
// stores (face, size, colour, bold, italic, character set) plus the parts that
// keep their defaults in every set (underline, strike-out, pitch).
#pragma once

#include <cstdint>
#include <string>

enum TFontStyleBit : uint8_t {
  fsBold = 1,
  fsItalic = 2,
  fsUnderline = 4,
  fsStrikeOut = 8,
};

enum class TFontPitch : uint8_t { Default = 0, Variable = 1, Fixed = 2 };

struct TFontDesc {
  std::string Name = "ARIAL";  // Windows face name
  int32_t Size = 8;            // points
  int32_t Color = 0;           // Windows colour value $00BBGGRR
  uint8_t Style = 0;           // TFontStyleBit bits
  uint8_t Charset = 1;         // the Windows default character set
  TFontPitch Pitch = TFontPitch::Default;

  bool Bold() const { return (Style & fsBold) != 0; }
  bool Italic() const { return (Style & fsItalic) != 0; }
};
