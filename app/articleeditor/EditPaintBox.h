// A sizing box of the field layout editor: a control in the editor's scroll
// box that shows one field (or the element itself), places itself from the
// field's rectangle and reports its own moves and resizes back to the field.
#pragma once

#include <QWidget>
#include <functional>

#include "core/model/FieldPaintBox.h"

class QMouseEvent;
class TScrollBox;

class TEditPaintBox : public QWidget, public TFieldPaintBox {
 public:
  // A box in the viewport of box.
  explicit TEditPaintBox(TScrollBox* box);

  // The field the box shows (the child field; none for the element's
  // canvas).
  TBaseField* Tag = nullptr;

  // Paint and bounds events; the field installs them through
  // BindFieldEvents, the editor sets the canvas's paint itself.
  std::function<void()> OnPaint;
  std::function<void()> OnBoundsChanged;
  // Mouse events with the point in the scroll box's client pixels.
  std::function<void(TEditPaintBox*, QMouseEvent*, const QPoint&)> OnMouseDown;
  std::function<void(TEditPaintBox*, QMouseEvent*, const QPoint&)> OnMouseMove;
  std::function<void(TEditPaintBox*, QMouseEvent*, const QPoint&)> OnMouseUp;

  void ModelToDevice(int32_t& x, int32_t& y, long double zoom) const override;
  void DeviceToModel(int32_t& x, int32_t& y, long double zoom) const override;
  TBoxBounds Bounds() const override;
  void SetBounds(const TBoxBounds& bounds) override;
  bool ScrollPositions(int32_t& horz, int32_t& vert) const override;
  void BindFieldEvents(TBaseField* field) override;
  Canvas* PaintCanvas() override { return paintCanvas_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPoint ClientPoint(const QMouseEvent* event) const;
  // The bounds in content pixels (scroll positions added).
  QRect ContentBounds() const;
  // Reports a move or resize that puts the box elsewhere on the content.
  void BoundsChanged();

  TScrollBox* box_;
  Canvas* paintCanvas_ = nullptr;
  // Where the box stands on the content as last placed or reported.
  QRect placed_;
};
