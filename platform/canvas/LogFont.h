// The logical font: the 60-byte record a program fills to ask for a font.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

struct LogFont {
  int32_t lfHeight = 0;       // < 0: character height (em), > 0: cell height, 0: default
  int32_t lfWidth = 0;        // average character width, 0: natural
  int32_t lfEscapement = 0;   // angle of the baseline, tenths of a degree counter-clockwise
  int32_t lfOrientation = 0;  // angle of each character (drawn as the escapement)
  int32_t lfWeight = 0;       // 400 normal, 700 bold, 0 default
  uint8_t lfItalic = 0;
  uint8_t lfUnderline = 0;
  uint8_t lfStrikeOut = 0;
  uint8_t lfCharSet = 0;      // 0 ANSI, 2 symbol, 204 Cyrillic, 238 Central European
  uint8_t lfOutPrecision = 0;
  uint8_t lfClipPrecision = 0;
  uint8_t lfQuality = 0;
  uint8_t lfPitchAndFamily = 0;
  char lfFaceName[32] = {};   // zero-terminated

  // The face name up to its zero byte.
  std::string FaceName() const { return std::string(lfFaceName, strnlen(lfFaceName, sizeof lfFaceName)); }
  // Sets the face name; longer names are cut to 31 characters.
  void SetFaceName(std::string_view name) {
    std::memset(lfFaceName, 0, sizeof lfFaceName);
    std::memcpy(lfFaceName, name.data(), name.size() < sizeof lfFaceName ? name.size() : sizeof lfFaceName - 1);
  }
  // Byte-wise equality of all 60 bytes.
  bool SameBytes(const LogFont& other) const { return std::memcmp(this, &other, sizeof(LogFont)) == 0; }
};

static_assert(sizeof(LogFont) == 60, "the logical font record is 60 bytes");
static_assert(offsetof(LogFont, lfItalic) == 20 && offsetof(LogFont, lfFaceName) == 28);

constexpr int32_t kFontWeightNormal = 400;
constexpr int32_t kFontWeightBold = 700;
constexpr uint8_t kAnsiCharset = 0;
constexpr uint8_t kSymbolCharset = 2;
