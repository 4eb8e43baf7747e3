// What the generator needs of the draw grid that shows its rows in the
// generator window. Line 0 is the heading; line n shows row n - 1. The
// window implements it on its widget; tests fake it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/model/Geometry.h"

enum class TGenCellAlign : uint8_t { Left, Centre, Right };

// What one cell shows; the grid paints it.
struct TGenCell {
  std::string Text;
  TGenCellAlign Align = TGenCellAlign::Left;
  // Heading of the sorted column: the sort marker picture, transparent and
  // centred in the first 10 pixels, and the text from 10 pixels further right.
  bool SortMarker = false;
  // Row cells: a marked row in the highlight colours, any other in black on
  // white; a row whose last parse failed on a red background.
  bool Marked = false;
  bool ErrorBackground = false;
  // Nothing at all to draw (a line without a row).
  bool Empty = false;
  // The code page of Text: that of the job's marker texts for the texts of
  // a row, 0 (the language's) for headings and language texts.
  int CodePage = 0;
};

class TGenGrid {
 public:
  virtual ~TGenGrid() = default;
  virtual int32_t RowCount() const = 0;
  virtual void SetRowCount(int32_t count) = 0;
  // The grid's current line (the platform grid's Row).
  virtual int32_t CurrentLine() const = 0;
  virtual void SetCurrentLine(int32_t line) = 0;
  virtual void Repaint() = 0;
  // Installs (or, with an empty handler, removes) the cell-drawing event:
  // (column, line, cell rectangle, draw state).
  virtual void SetOnDrawCell(std::function<void(int32_t, int32_t, const TRect&, uint32_t)> handler) = 0;
  // Paints what one cell shows.
  virtual void PaintCell(int32_t column, int32_t line, const TRect& rect, const TGenCell& cell) = 0;
};
