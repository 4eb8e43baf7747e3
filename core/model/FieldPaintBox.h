// What a field needs of a sizing box of the field layout editor. The editor
// implements it on its widget; the field only places the box and takes its
// bounds back.
#pragma once

#include <cstdint>

class Canvas;
class TBaseField;

struct TBoxBounds {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

class TFieldPaintBox {
 public:
  virtual ~TFieldPaintBox() = default;
  // Model units to pixels of the box's device and back, at zoom.
  virtual void ModelToDevice(int32_t& x, int32_t& y, long double zoom) const = 0;
  virtual void DeviceToModel(int32_t& x, int32_t& y, long double zoom) const = 0;
  virtual TBoxBounds Bounds() const = 0;
  virtual void SetBounds(const TBoxBounds& bounds) = 0;
  // True when the box lies in a scroll box; then horz and vert are its
  // scroll positions.
  virtual bool ScrollPositions(int32_t& horz, int32_t& vert) const = 0;
  // Routes the box's paint event to field->EditorPaint and its resize event
  // to field->PaintBoxResize; nullptr removes both.
  virtual void BindFieldEvents(TBaseField* field) = 0;
  // The canvas the box paints on while it handles its paint event; none
  // outside it.
  virtual Canvas* PaintCanvas() { return nullptr; }
};
