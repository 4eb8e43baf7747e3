// Plotter strokes: a character's outline in native quadratic form turned
// into short line segments that a pen can draw.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class Canvas;

// One line segment in device units relative to the character's origin (left
// end of the baseline), y up; Contour is the 0-based outline contour.
struct TStroke {
  int32_t Contour = 0;
  int32_t X1 = 0;
  int32_t Y1 = 0;
  int32_t X2 = 0;
  int32_t Y2 = 0;
  bool operator==(const TStroke&) const = default;
};

class TStrokeCollection {
 public:
  int32_t Count() const { return static_cast<int32_t>(strokes_.size()); }
  void Add(const TStroke& stroke) { strokes_.push_back(stroke); }
  void Clear() { strokes_.clear(); }
  // Copies stroke index; an index outside 0..Count-1 raises ECollectionError.
  void GetStroke(int32_t index, TStroke& stroke) const;
  const std::vector<TStroke>& Strokes() const { return strokes_; }

 private:
  std::vector<TStroke> strokes_;
};

// A 16.16 fixed-point value: signed whole part plus fraction / 65536.
double FixedToDouble(uint32_t fixed);

// Strokes of an outline in native form (polygon headers of type 24 with line
// and quadratic spline records); nullptr for an empty or malformed outline.
// Each spline piece is cut into Steps parts; contours are closed back to
// their start when CloseContours is set; coordinates are multiplied by Scale.
std::unique_ptr<TStrokeCollection> StrokesFromOutline(std::string_view outline, int steps, bool closeContours,
                                                      long double scale);

// The strokes of a character of the font selected into dc (an ANSI code, or
// a Unicode code when unicode is set); nullptr for a character without an
// outline. The caller owns the result.
std::unique_ptr<TStrokeCollection> GlyphStrokes(const Canvas& dc, uint32_t charCode, int steps, bool unicode,
                                                bool closeContours, long double scale);
