// A FreeType face opened from a font file, shared by every font made from it,
// with the table values the Windows-like metrics are computed from.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

// One point of a glyph outline in font units, y up.
struct OutlinePoint {
  long x = 0;
  long y = 0;
  bool onCurve = true;
};
using OutlineContour = std::vector<OutlinePoint>;

class FontFace {
 public:
  // The face of a file, shared while anyone holds it; nullptr when FreeType
  // cannot open it.
  static std::shared_ptr<FontFace> Open(const std::string& file, int index);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& File() const { return file_; }
  int Index() const { return index_; }
  std::string FamilyName() const;
  bool FixedPitch() const;

  int UnitsPerEm() const { return unitsPerEm_; }
  int WinAscent() const { return winAscent_; }
  int WinDescent() const { return winDescent_; }
  int LineGap() const { return lineGap_; }
  int HheaAscent() const { return hheaAscent_; }
  int HheaDescent() const { return hheaDescent_; }  // positive below the baseline
  int AvgCharWidth() const { return avgCharWidth_; }
  int MaxAdvance() const { return maxAdvance_; }
  // Underline and strike-out lines: position of the line's centre above the
  // baseline (negative below) and thickness, font units.
  int UnderlinePosition() const { return underlinePosition_; }
  int UnderlineThickness() const { return underlineThickness_; }
  int StrikeoutPosition() const { return strikeoutPosition_; }
  int StrikeoutThickness() const { return strikeoutThickness_; }

  uint32_t GlyphIndex(char32_t ch) const;
  // Advance and ink box of a glyph in font units; the box is empty for a
  // glyph without outline.
  int AdvanceUnits(uint32_t glyph) const;
  struct Box {
    long xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool empty = true;
  };
  Box GlyphBox(uint32_t glyph) const;
  // The contours of a glyph as stored, in font units: every contour as its
  // points with their on-curve flags.
  std::vector<OutlineContour> GlyphContours(uint32_t glyph) const;

 private:
  FontFace(std::string file, int index, FT_Face face);
  bool LoadUnscaled(uint32_t glyph) const;

  std::string file_;
  int index_ = 0;
  FT_Face face_ = nullptr;
  int unitsPerEm_ = 2048;
  int winAscent_ = 0;
  int winDescent_ = 0;
  int lineGap_ = 0;
  int hheaAscent_ = 0;
  int hheaDescent_ = 0;
  int avgCharWidth_ = 0;
  int maxAdvance_ = 0;
  int underlinePosition_ = 0;
  int underlineThickness_ = 0;
  int strikeoutPosition_ = 0;
  int strikeoutThickness_ = 0;
};
