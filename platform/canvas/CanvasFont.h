// A font made from a logical font: the face fontconfig finds for it, its
// size in logical units, and the measurements the text layout needs, all
// taken from the FreeType face that the painter backend draws with.
#pragma once

#include <QPainterPath>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/LogFont.h"

class FontFace;

// Text measurements of a font, in logical units.
struct TextMetrics {
  int height = 0;           // ascent + descent
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;  // height - em size
  int externalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
  int weight = 0;
  int overhang = 0;
  int digitizedAspectX = 96;
  int digitizedAspectY = 96;
  uint8_t firstChar = 0x20;
  uint8_t lastChar = 0xFF;
  uint8_t defaultChar = 0x1F;
  uint8_t breakChar = 0x20;
  uint8_t italic = 0;
  uint8_t underlined = 0;
  uint8_t struckOut = 0;
  uint8_t pitchAndFamily = 0;
  uint8_t charSet = 0;
};

// Widths of one character: A the space before its ink, B the ink's width,
// C the space after it (A and C may be negative).
struct AbcWidths {
  int a = 0;
  int b = 0;
  int c = 0;
  int Advance() const { return a + b + c; }
  bool operator==(const AbcWidths&) const = default;
};

// A 2 x 2 transformation applied to glyph outlines (x' = m11 x + m21 y,
// y' = m12 x + m22 y).
struct GlyphMatrix {
  double m11 = 1.0;
  double m12 = 0.0;
  double m21 = 0.0;
  double m22 = 1.0;
};

// Kinds of the curve records of a native glyph outline.
constexpr uint16_t kOutlineLine = 1;
constexpr uint16_t kOutlineQSpline = 2;
constexpr uint32_t kOutlinePolygonType = 24;

class CanvasFont;
// A font handle: shared by every canvas that selects it; the font goes away
// with its last handle.
using FontHandle = std::shared_ptr<const CanvasFont>;

class CanvasFont {
 public:
  // Resolves the logical font through fontconfig. When no face at all can be
  // loaded the handle is empty.
  static FontHandle Create(const LogFont& logFont);
  // The font a new canvas starts with.
  static FontHandle Default();

  ~CanvasFont();
  CanvasFont(const CanvasFont&) = delete;
  CanvasFont& operator=(const CanvasFont&) = delete;

  const LogFont& GetLogFont() const { return logFont_; }
  const TextMetrics& Metrics() const { return metrics_; }
  // The file and face index the font was resolved to.
  const std::string& FilePath() const;
  int FaceIndex() const;
  const FontFace& Face() const { return *face_; }
  // The family name of the face found.
  std::string FamilyName() const;

  // Em size in logical units, and the horizontal stretch lfWidth asks for.
  double PixelSize() const { return pixelSize_; }
  double HorizontalScale() const { return xScale_; }
  // Baseline angle in tenths of a degree, counter-clockwise.
  int Escapement() const { return logFont_.lfEscapement; }

  // The character a byte stands for, through the code page of the font's
  // character set (symbol fonts map bytes to their private-use codes).
  char32_t CharOfByte(uint8_t byte) const;
  QString DecodeBytes(std::string_view bytes) const;
  // Glyph of a character; 0 (the missing glyph) when the face lacks it.
  uint32_t GlyphOf(char32_t ch) const;

  std::optional<AbcWidths> CharAbc(uint8_t byte) const;
  std::optional<AbcWidths> CharAbcUnicode(char32_t ch) const;
  AbcWidths GlyphAbc(uint32_t glyph) const;
  // Advance of the characters of a text summed, and the font height.
  QSize TextExtent(std::string_view bytes) const;
  QSize TextExtentUnicode(const QString& text) const;

  // The outline of a character in native form: polygons with 16-byte
  // headers, each followed by line and quadratic spline records, points in
  // 16.16 fixed point, logical units, y up from the left end of the
  // baseline. Empty for a character without an outline.
  std::string GlyphOutline(uint32_t code, bool unicode, const GlyphMatrix& matrix) const;
  // The glyph as a path at the font's size, y down, origin on the baseline
  // (for drawing without the platform's font engine).
  QPainterPath GlyphPath(uint32_t glyph) const;

 private:
  CanvasFont(const LogFont& logFont, std::shared_ptr<FontFace> face);
  void ComputeMetrics();
  double Scale() const;  // logical units per font unit

  LogFont logFont_;
  std::shared_ptr<FontFace> face_;
  double pixelSize_ = 0.0;
  double xScale_ = 1.0;
  int codePage_ = 1252;
  TextMetrics metrics_;
};
