// The font families the program can use, as the font combo boxes list them:
// the system's families (through fontconfig) and the program's added font
// files, each with its font type, pitch and the Windows character sets it
// covers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas/LogFont.h"

// Font type bits of a family.
enum TFontTypeBit : int {
  kRasterFontType = 1,
  kDeviceFontType = 2,
  kTrueTypeFontType = 4,
};

// The symbol character set (kSymbolCharset) is LogFont's.

struct TFontScript {
  int Charset = 0;
  std::string Name;  // "Western", "Cyrillic", ...
};

struct TFontFamily {
  std::string Name;
  int TypeBits = 0;
  bool FixedPitch = false;
  // In the order of the code page range bits; never empty.
  std::vector<TFontScript> Scripts;
  // The first script's charset: the one a font enumeration names first.
  int Charset() const { return Scripts.front().Charset; }
};

// The families sorted by name (ignoring case), each once. Face names the
// program resolves by alias and the system lacks ("Arial", "Verdana") are
// listed as outline faces with the scripts of the face they stand for.
std::vector<TFontFamily> FontFamilies();
// The family of that name (ignoring case), or an empty name when none.
TFontFamily FindFontFamily(const std::string& name);
// The scripts covered by the OS/2 code page range bits (bit 0 Western 0,
// 1 Central European 238, 2 Cyrillic 204, 3 Greek 161, 4 Turkish 162,
// 5 Hebrew 177, 6 Arabic 178, 7 Baltic 186, 8 Vietnamese 163, 31 Symbol 2).
std::vector<TFontScript> ScriptsOfCodePageRange(uint32_t range);
