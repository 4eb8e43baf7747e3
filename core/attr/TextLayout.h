// Layout of a text field: lines, automatic shrinking, placement at the right
// angles or at a free angle, character pitch and the overflow test.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/attr/TextLines.h"
#include "platform/canvas/Canvas.h"

class TAttrField;
class MeasureCanvas;

// Widths of a field's text with the font selected into dc.
AbcWidths CharWidths(const Canvas& dc, uint8_t ch);
int CharAdvance(const Canvas& dc, uint8_t ch);
// The width a line takes: proportional (pitch 0) or on a character pitch.
int LineWidth(const Canvas& dc, const std::string& text, int pitch);
// The plain sum of the advances.
int TextWidthPlain(const Canvas& dc, const std::string& text);
// Blanks removed at both ends; at most 511 characters kept.
std::string TrimLine(const std::string& text);

// One layout of a set's drawing text; TAttrField::LayoutText runs it.
class TTextLayout {
 public:
  TTextLayout(TAttrField& set, Canvas& canvas, const CanvasRect& textBox);
  ~TTextLayout();
  TTextLayout(const TTextLayout&) = delete;
  TTextLayout& operator=(const TTextLayout&) = delete;

  void Run(uint8_t& overflow);

 private:
  int Quadrant() const;  // 0..3 for 0, 900, 1800, 2700; -1 for a free angle
  TTextLines Split(bool& dropped) const;
  void ShrinkLines(const TTextLines& lines, int width);
  void ShrinkLine(const std::string& line, int width);
  int AscentPrime() const;
  int FirstBaselineOffset(int lineCount) const;
  bool VerticalOverflow(int lineCount) const;
  void MarkOverflow(uint8_t& overflow);
  void DrawLine(const std::string& text, QPoint& lineStart, int q);
  void DrawLineChars(int x, int y, const std::string& text, int q);
  void DrawFreeAngleText(uint8_t& overflow);

  TAttrField& set_;
  Canvas& canvas_;
  std::unique_ptr<MeasureCanvas> screen_;  // the screen context of plotter text
  Canvas* dc_;                             // the measuring device context
  CanvasRect box_;
  int pitch_ = 0;         // device units along x
  int vertSpacing_ = 0;   // device units along y
  TextMetrics metrics_;
  int lineAdvance_ = 0;
};
