/*
 * A widget in the scroll box's viewport that connects Qt's events to the TFieldPaintBox interface.
 * A paint event lends a painter canvas to OnPaint for just that call. Moves and resizes reach
 * OnBoundsChanged only when the box's place on the content changes. Mouse events pass on with
 * their point in viewport pixels. Conversions between model and device units use the screen's
 * metrics.
 */
#include "app/articleeditor/EditPaintBox.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/widgets/ScrollBox.h"
#include "core/model/BaseField.h"
#include "core/settings/DeviceCapsMetrics.h"
#include "core/settings/Units.h"
#include "platform/canvas/PainterCanvas.h"
#include "platform/canvas/ScreenCaps.h"

TEditPaintBox::TEditPaintBox(TScrollBox* box) : QWidget(box->viewport()), box_(box) {
  setMouseTracking(true);
  // The box is not opaque, so Qt draws what lies behind it before OnPaint paints.
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TEditPaintBox::ModelToDevice(int32_t& x, int32_t& y, long double zoom) const {
  ModelToDeviceXY(TDeviceCapsMetrics(ScreenCaps()), x, y, zoom);
}

void TEditPaintBox::DeviceToModel(int32_t& x, int32_t& y, long double zoom) const {
  DeviceToModelXY(TDeviceCapsMetrics(ScreenCaps()), x, y, zoom);
}

TBoxBounds TEditPaintBox::Bounds() const { return TBoxBounds{x(), y(), width(), height()}; }

void TEditPaintBox::SetBounds(const TBoxBounds& b) {
  setGeometry(b.Left, b.Top, b.Width, b.Height);
  // placed_ is taken after the geometry is set. Events of this placing that arrive later, when the
  // box is shown, then find the box where it was placed and are not reported back.
  placed_ = ContentBounds();
}

QRect TEditPaintBox::ContentBounds() const {
  // The scroll positions are added, so a scroll shifts geometry and offset together and leaves
  // these bounds unchanged.
  return geometry().translated(box_->HorzPosition(), box_->VertPosition());
}

bool TEditPaintBox::ScrollPositions(int32_t& horz, int32_t& vert) const {
  horz = box_->HorzPosition();
  vert = box_->VertPosition();
  // The positions are always available; the result is always true.
  return true;
}

void TEditPaintBox::BindFieldEvents(TBaseField* field) {
  // A null field clears both handlers, so the box stops calling a field it no longer shows.
  if (field == nullptr) {
    OnPaint = nullptr;
    OnBoundsChanged = nullptr;
    return;
  }
  OnPaint = [field] { field->EditorPaint(); };
  OnBoundsChanged = [field] { field->PaintBoxResize(); };
}

void TEditPaintBox::paintEvent(QPaintEvent*) {
  if (!OnPaint) return;
  QPainter painter(this);
  PainterCanvas canvas(painter, ScreenCaps());
  // The guard sets paintCanvas_ back to null when paintEvent leaves, even by an exception, so
  // PaintCanvas gives a canvas only during OnPaint.
  struct TPaintScope {
    Canvas*& current;
    ~TPaintScope() { current = nullptr; }
  } scope{paintCanvas_};
  paintCanvas_ = &canvas;
  OnPaint();
}

// Scrolling moves every box without changing where it stands on the
// content, and the events of a placing may arrive only when the box is
// shown: neither is a move of the field, which would otherwise take its
// position back rounded to whole pixels.
void TEditPaintBox::BoundsChanged() {
  const QRect content = ContentBounds();
  if (content == placed_) return;
  placed_ = content;
  if (OnBoundsChanged) OnBoundsChanged();
}

void TEditPaintBox::moveEvent(QMoveEvent*) {
  // Moves made by scrolling are not reported.
  if (!box_->Scrolling()) BoundsChanged();
}

void TEditPaintBox::resizeEvent(QResizeEvent*) { BoundsChanged(); }

QPoint TEditPaintBox::ClientPoint(const QMouseEvent* event) const {
  // The event's point in box pixels is mapped into the viewport, where every box shares one frame.
  return mapTo(box_->viewport(), event->position().toPoint());
}

void TEditPaintBox::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown) OnMouseDown(this, event, ClientPoint(event));
}

void TEditPaintBox::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(this, event, ClientPoint(event));
}

void TEditPaintBox::mouseReleaseEvent(QMouseEvent* event) {
  if (OnMouseUp) OnMouseUp(this, event, ClientPoint(event));
}
