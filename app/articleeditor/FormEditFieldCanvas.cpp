// The canvas of the article editor: the current element between the
// rulers, the selection of its child fields in the grips, bands, zoom and
// the two modes.
#include <QCoreApplication>
#include <QCursor>
#include <QGroupBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "app/articleeditor/EditPaintBox.h"
#include "app/widgets/FocusOverlay.h"
#include "app/articleeditor/FormEditField.h"
#include "app/articleeditor/LayoutCanvasLogic.h"
#include "app/articleeditor/Righello.h"
#include "app/widgets/ScreenCursors.h"
#include "app/widgets/ScrollBox.h"
#include "app/widgets/SpinEdit.h"
#include "app/articleeditor/StretchHandle.h"
#include "core/attr/AttrMng.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/settings/DeviceCapsMetrics.h"
#include "core/settings/Units.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/ScreenCaps.h"

namespace {

// Each call builds the metrics anew from the current screen caps. Every device-to-model conversion
// below uses them together with zoom_.
TDeviceCapsMetrics Screen() { return TDeviceCapsMetrics(ScreenCaps()); }

bool HasShift(Qt::KeyboardModifiers shift) { return (shift & Qt::ShiftModifier) != 0; }

}  // namespace

// A linear search of boxes_ by Tag. It returns nullptr for a field without a child box, which
// includes the element itself, since PaintBox is never put into boxes_.
TEditPaintBox* TFormEditField::BoxOf(const TBaseField* field) const {
  const auto it = std::find_if(boxes_.begin(), boxes_.end(), [field](TEditPaintBox* b) { return b->Tag == field; });
  return it != boxes_.end() ? *it : nullptr;
}

// The fields come in the handle's attach order. Attached controls that are not edit boxes, or that
// have no Tag, are skipped.
std::vector<TBaseField*> TFormEditField::SelectedFields() const {
  std::vector<TBaseField*> fields;
  for (int32_t i = 0; i < StretchHandle1->AttachedCount(); ++i) {
    auto* box = dynamic_cast<TEditPaintBox*>(StretchHandle1->AttachedControl(i));
    if (box != nullptr && box->Tag != nullptr) fields.push_back(box->Tag);
  }
  return fields;
}

QPoint TFormEditField::ScrollPos() const { return QPoint(ScrollBox1->HorzPosition(), ScrollBox1->VertPosition()); }

// A point of the scroll box's client area in model units: the content point
// limited to the scroll range.
TPoint TFormEditField::ClientToModel(const QPoint& client) const {
  const QPoint q = client + ScrollPos();
  // The content point is clamped to the scroll ranges. For example, client (-10, 30) at scroll (0,
  // 100) with ranges of 500 gives (0, 130) before the conversion; a negative range clamps to 0.
  TPoint p{std::clamp(q.x(), 0, std::max(0, ScrollBox1->HorzRange())),
           std::clamp(q.y(), 0, std::max(0, ScrollBox1->VertRange()))};
  DeviceToModelPoint(Screen(), p, zoom_);
  return p;
}

// The handle is released before any box is deleted, so it never points at a freed box. Each
// field's size callback is cleared so a later resize of the field does not call into the editor.
void TFormEditField::FreePaintBoxes() {
  StretchHandle1->ReleaseAll();
  for (TEditPaintBox* box : boxes_) {
    if (box->Tag != nullptr) box->Tag->SetOnSizeChanged(nullptr);
    delete box;
  }
  boxes_.clear();
}

TEditPaintBox* TFormEditField::MakeChildBox(TBaseField* child) {
  auto* box = new TEditPaintBox(ScrollBox1);
  box->setObjectName(QStringLiteral("EditPaintBox"));
  box->Tag = child;
  boxes_.push_back(box);
  child->AttachPaintBox(box);
  // A press on a child box may arm passToHandle_. While it is armed, moves and releases go to the
  // stretch handle so the drag goes on there; otherwise they drive the band logic like the canvas.
  box->OnMouseDown = [this](TEditPaintBox* b, QMouseEvent* e, const QPoint& p) { ChildMouseDown(b, e, p); };
  box->OnMouseMove = [this](TEditPaintBox*, QMouseEvent* e, const QPoint& p) {
    if (!PassToHandle(e)) PaintBoxMouseMove(e, p);
  };
  box->OnMouseUp = [this](TEditPaintBox*, QMouseEvent* e, const QPoint& p) {
    if (!PassToHandle(e)) PaintBoxMouseUp(e, p);
  };
  child->SetOnSizeChanged([this](TBaseField& field) { FieldResized(field); });
  // The cursor follows the current mode. The handle and band overlay are raised so a new box never
  // covers them.
  box->setCursor(ScreenCursor(newFieldMode_ ? crDragField : crDefault));
  box->show();
  if (StretchHandle1->IsAttached()) StretchHandle1->raise();
  bandOverlay_->raise();
  return box;
}

// touched_ starts false for each element. With a null field, the old boxes are freed and nothing
// else changes.
void TFormEditField::SelectElement(TBaseField* field) {
  touched_ = false;
  if (element_ != nullptr) element_->DetachPaintBox();
  FreePaintBoxes();
  element_ = field;
  if (field == nullptr) return;
  // Shifting PaintBox by minus the scroll offset puts its origin on the content origin.
  PaintBox->move(-ScrollPos());
  PaintBox->show();
  field->AttachPaintBox(PaintBox);
  field->SetZoom(zoom_);
  for (int32_t i = 0; i < field->ChildCount(); ++i) {
    field->Child(i)->SetZoom(zoom_);
    MakeChildBox(field->Child(i));
  }
  {
    TUpdatingGuard guard(updating_);
    // The element's size in model units divided by 100 sets the ranges of the boxes, so a width of
    // 21000 allows values from 0 to 210. The guard keeps the boxes' change handlers quiet.
    const double width = field->Width / 100.0, height = field->Height / 100.0;
    for (TSpinEdit* box : {EditX, EWidth, EGenX, EGenWidth}) box->setRange(0.0, std::max(0.0, width));
    for (TSpinEdit* box : {EditY, EHeight, EGenY, EGenHeight}) box->setRange(0.0, std::max(0.0, height));
    EGenHeight->setValue(height);
  }
  RefreshPages();
  PaintBox->update();
}

// The selection is released first, because the grips would no longer match boxes drawn at the new
// zoom. element_ must not be null; both callers check this.
void TFormEditField::ApplyZoom(long double zoom) {
  zoom_ = zoom;
  ReleaseSelection();
  RigHorz->SetZoom(static_cast<double>(zoom));
  RigVert->SetZoom(static_cast<double>(zoom));
  element_->SetZoom(zoom);
  PaintBox->update();
}

void TFormEditField::FitZoom() {
  if (element_ == nullptr) return;
  const QSize client = ScrollBox1->viewport()->size();
  // The zoom is worked out from the viewport's client size and the element's width.
  ApplyZoom(TLayoutCanvasLogic::FitZoom(Screen(), client.width(), client.height(), element_->Width));
}

void TFormEditField::BtnZoomInClick() {
  // Clearing fitPending_ keeps later show and resize events from replacing the zoom the user
  // chose.
  fitPending_ = false;
  if (element_ != nullptr) ApplyZoom(TLayoutCanvasLogic::ZoomIn(zoom_));
}

// Like zoom in, only with a current element.
void TFormEditField::BtnZoomOutClick() {
  fitPending_ = false;
  if (element_ != nullptr) ApplyZoom(TLayoutCanvasLogic::ZoomOut(zoom_));
}

void TFormEditField::PaintBoxPaint() {
  Canvas* canvas = PaintBox->PaintCanvas();
  if (canvas == nullptr || element_ == nullptr) return;
  // The whole box is filled with a solid brush and outlined. The old brush and pen are restored
  // afterwards, so the element paints with its own.
  const LogBrush oldBrush = canvas->SelectBrush(LogBrush{kBrushSolid, 0xFFFFFF, 0});
  const LogPen oldPen = canvas->SelectPen(LogPen{kPenSolid, 0, 0xFF0000});
  canvas->Rectangle(0, 0, PaintBox->width(), PaintBox->height());
  canvas->SelectBrush(oldBrush);
  canvas->SelectPen(oldPen);
  // The element paints itself only when it has no children; otherwise the child boxes do the
  // painting. The ruler origins are updated on every paint so they follow scrolling.
  if (element_->ChildCount() == 0) element_->PaintAll();
  UpdateRulerOrigins();
}

void TFormEditField::UpdateRulerOrigins() {
  const QPoint scroll = ScrollPos();
  // The scroll offset is converted to model units, so each ruler's zero stays on the content
  // origin.
  TPoint p{scroll.x(), scroll.y()};
  DeviceToModelPoint(Screen(), p, zoom_);
  RigHorz->SetOrigin(p.X);
  RigVert->SetOrigin(p.Y);
}

void TFormEditField::ChildMouseDown(TEditPaintBox* box, QMouseEvent* event, const QPoint& client) {
  // In select mode, a click on an unlocked child selects it. Only a left press with the handle
  // attached arms the forwarding. In new-field mode, or on a locked child, the press starts a band
  // as on the empty canvas.
  if (!newFieldMode_ && box->Tag != nullptr && box->Tag->Locked == 0) {
    SelectControl(box, event->modifiers());
    passToHandle_ = event->button() == Qt::LeftButton && StretchHandle1->IsAttached();
    return;
  }
  PaintBoxMouseDown(event, client);
}

bool TFormEditField::PassToHandle(QMouseEvent* event) {
  if (!passToHandle_) return false;
  // A release disarms the flag before the attachment check, so forwarding covers exactly one
  // press-drag-release. If the handle has lost its attachment, false lets the band logic take the
  // event.
  if (event->type() == QEvent::MouseButtonRelease) passToHandle_ = false;
  if (!StretchHandle1->IsAttached()) return false;
  // The event is rebuilt in the handle's local coordinates and sent directly, so the handle treats
  // it as its own.
  const QPointF local = StretchHandle1->mapFromGlobal(event->globalPosition());
  QMouseEvent passed(event->type(), local, event->globalPosition(), event->button(), event->buttons(),
                     event->modifiers());
  QCoreApplication::sendEvent(StretchHandle1.data(), &passed);
  return true;
}

void TFormEditField::PaintBoxMouseDown(QMouseEvent*, const QPoint& client) {
  bandDragging_ = true;
  // The band corners are kept in content coordinates, and the start is also kept in model units
  // for the size display.
  bandStart_ = bandEnd_ = client + ScrollPos();
  bandStartModel_ = TPoint{bandStart_.x(), bandStart_.y()};
  DeviceToModelPoint(Screen(), bandStartModel_, zoom_);
  TUpdatingGuard guard(updating_);
  ShowMillimetres(EditX, bandStartModel_.X / 100.0);
  ShowMillimetres(EditY, bandStartModel_.Y / 100.0);
}

void TFormEditField::ShowMillimetres(TSpinEdit* box, double value) { box->SetValueQuietly(value); }

// While a band is drawn with nothing selected, marker 2 and the size boxes
// follow its far corner.
void TFormEditField::ShowBandSize(const QPoint& client) {
  if (StretchHandle1->IsAttached()) return;
  const TPoint q = ClientToModel(client);
  RigHorz->SetMarker(2, q);
  RigVert->SetMarker(2, q);
  {
    TUpdatingGuard guard(updating_);
    // The size is the model distance from the band start. A start X of 1000 and a corner X of 3500
    // show a width of 25.
    ShowMillimetres(EWidth, std::abs(q.X - bandStartModel_.X) / 100.0);
    ShowMillimetres(EHeight, std::abs(q.Y - bandStartModel_.Y) / 100.0);
  }
  UpdateRulerOrigins();
}

void TFormEditField::PaintBoxMouseMove(QMouseEvent*, const QPoint& client) {
  if (bandDragging_) {
    // The timer stops on every move and restarts only if TrackBand scrolls again.
    TimerScroll->stop();
    TrackBand(client);
    ShowBandSize(client);
    return;
  }
  // With nothing selected, marker 1 and the X and Y boxes follow the pointer. With a selection,
  // they keep the selection's bounds.
  if (StretchHandle1->IsAttached()) return;
  const TPoint q = ClientToModel(client);
  RigHorz->SetMarker(1, q);
  RigVert->SetMarker(1, q);
  TUpdatingGuard guard(updating_);
  ShowMillimetres(EditX, q.X / 100.0);
  ShowMillimetres(EditY, q.Y / 100.0);
}

void TFormEditField::TrackBand(const QPoint& client) {
  bandOverlay_->Erase();
  bandEnd_ = client + ScrollPos();
  const QSize size = ScrollBox1->viewport()->size();
  const int32_t horz = ScrollBox1->HorzPosition(), vert = ScrollBox1->VertPosition();
  // The view scrolls by 2 pixels when the pointer is within about 5 pixels of an edge. With a
  // viewport width of 400, a client x of 397 is greater than 395, so the view scrolls right as
  // long as it is not at the maximum.
  if (horz >= 1 && client.x() <= 4) ScrollBox1->SetHorzPosition(horz - 2);
  if (horz < ScrollBox1->horizontalScrollBar()->maximum() && client.x() > size.width() - 5)
    ScrollBox1->SetHorzPosition(horz + 2);
  if (vert > 0 && client.y() < 5) ScrollBox1->SetVertPosition(vert - 2);
  if (vert < ScrollBox1->verticalScrollBar()->maximum() && client.y() > size.height() - 5)
    ScrollBox1->SetVertPosition(vert + 2);
  // After a scroll, the viewport is repainted at once and the timer keeps the scrolling going
  // while the mouse stays still.
  if (ScrollBox1->HorzPosition() != horz || ScrollBox1->VertPosition() != vert) {
    ScrollBox1->viewport()->repaint();
    TimerScroll->start();
  }
  const QPoint scroll = ScrollPos();
  // The normalised content rectangle is shifted back into viewport coordinates for the overlay.
  bandOverlay_->DrawRect(TRect{std::min(bandStart_.x(), bandEnd_.x()) - scroll.x(),
                               std::min(bandStart_.y(), bandEnd_.y()) - scroll.y(),
                               std::max(bandStart_.x(), bandEnd_.x()) - scroll.x(),
                               std::max(bandStart_.y(), bandEnd_.y()) - scroll.y()});
}

void TFormEditField::TimerScrollTimer() {
  if (!bandDragging_) {
    TimerScroll->stop();
    return;
  }
  // No mouse events arrive while the pointer is still, so the cursor position is read directly.
  const QPoint client = ScrollBox1->viewport()->mapFromGlobal(QCursor::pos());
  TrackBand(client);
  ShowBandSize(client);
}

void TFormEditField::PaintBoxMouseUp(QMouseEvent* event, const QPoint&) {
  if (!bandDragging_) return;
  bandOverlay_->Erase();
  ScrollBox1->viewport()->update();
  bandDragging_ = false;
  TimerScroll->stop();
  if (newFieldMode_) {
    CreateFieldFromBand();
  } else {
    BandSelect(event->modifiers());
  }
}

void TFormEditField::BandSelect(Qt::KeyboardModifiers shift) {
  if (!HasShift(shift)) ReleaseSelection();
  // Without Shift, the old selection is dropped. A band of zero size, which is a plain click,
  // selects nothing new.
  if (bandStart_ == bandEnd_) return;
  const TRect band{std::min(bandStart_.x(), bandEnd_.x()), std::min(bandStart_.y(), bandEnd_.y()),
                   std::max(bandStart_.x(), bandEnd_.x()), std::max(bandStart_.y(), bandEnd_.y())};
  const QPoint scroll = ScrollPos();
  for (QObject* child : ScrollBox1->viewport()->children()) {
    auto* box = dynamic_cast<TEditPaintBox*>(child);
    if (box == nullptr || box == PaintBox || box->Tag == nullptr) continue;
    // Box geometry is moved into content coordinates to match the band. Each box that intersects
    // is added with Shift so the picks pile up; locked ones are refused by SelectControl.
    const QRect g = box->geometry().translated(scroll);
    const TRect r{g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
    if (RectsIntersect(r, band)) SelectControl(box, Qt::ShiftModifier);
  }
}

void TFormEditField::SelectControl(TEditPaintBox* box, Qt::KeyboardModifiers shift) {
  // touched_ is set and fitPending_ cleared even when the box is locked and nothing is attached.
  touched_ = true;
  fitPending_ = false;
  if (box->Tag != nullptr && box->Tag->Locked != 0) return;
  if (!HasShift(shift)) StretchHandle1->ReleaseAll();
  StretchHandle1->Attach(box);
  bandOverlay_->raise();
  ShowSelectionBounds();
  UpdateEnabledState();
}

void TFormEditField::ReleaseSelection() {
  StretchHandle1->ReleaseAll();
  // The release also unlocks the handle, so a new selection starts unlocked.
  StretchHandle1->SetLocked(false);
  UpdateEnabledState();
}

void TFormEditField::AttachToHandle(TBaseField* child) {
  if (TEditPaintBox* box = BoxOf(child)) StretchHandle1->Attach(box);
}

void TFormEditField::RestackPaintBoxes() {
  if (element_ == nullptr) return;
  for (int32_t i = 0; i < element_->ChildCount(); ++i) {
    // Raising the boxes in child order leaves the last child on top. boxes_ is then sorted into
    // the same order, and the sort is stable, so boxes with equal indices keep their relative
    // order.
    if (TEditPaintBox* box = BoxOf(element_->Child(i))) box->raise();
  }
  std::stable_sort(boxes_.begin(), boxes_.end(), [this](TEditPaintBox* a, TEditPaintBox* b) {
    return element_->Children->IndexOf(a->Tag) < element_->Children->IndexOf(b->Tag);
  });
  if (StretchHandle1->IsAttached()) StretchHandle1->raise();
  bandOverlay_->raise();
}

// Ctrl-click on the only selected field steps down through the fields
// under the point, and wraps around.
void TFormEditField::StretchHandle1MouseDownAction(Qt::KeyboardModifiers shift, int32_t x, int32_t y,
                                                   bool& okToProc) {
  if ((shift & Qt::ControlModifier) == 0 || StretchHandle1->AttachedCount() != 1) return;
  // The click point is moved from handle coordinates into viewport coordinates.
  const QPoint point = StretchHandle1->pos() + QPoint(x, y);
  std::vector<TEditPaintBox*> stack;
  for (QObject* child : ScrollBox1->viewport()->children()) {
    auto* box = dynamic_cast<TEditPaintBox*>(child);
    if (box != nullptr && box != PaintBox) stack.push_back(box);
  }
  const auto selected = std::find(stack.begin(), stack.end(), StretchHandle1->AttachedControl(0));
  if (selected == stack.end()) return;
  const int32_t index = static_cast<int32_t>(selected - stack.begin());
  const int32_t count = static_cast<int32_t>(stack.size());
  TEditPaintBox* found = nullptr;
  // The search walks backwards from the selected box and wraps around. With 4 boxes and the
  // selected one at index 1, it checks 0, 3 and 2.
  for (int32_t step = 1; step < count && found == nullptr; ++step) {
    TEditPaintBox* box = stack[static_cast<size_t>((index - step + count) % count)];
    if (box->geometry().contains(point)) found = box;
  }
  if (found == nullptr) return;
  // okToProc set to false stops the handle from handling the press itself.
  okToProc = false;
  if (!HasShift(shift)) ReleaseSelection();
  // Only Shift is passed on, so Ctrl never reaches SelectControl.
  SelectControl(found, shift & Qt::ShiftModifier);
  StretchHandle1->update();
}

TRect TFormEditField::SelectionRect() const { return TLayoutCanvasLogic::SelectionRect(SelectedFields()); }

void TFormEditField::ShowSelectionBounds() {
  const TRect u = SelectionRect();
  UpdateRulerOrigins();
  MarkRulers(u);
  TUpdatingGuard guard(updating_);
  ShowPositionAndSize(u);
  // The next generated field goes to the right of the selection.
  ShowMillimetres(EGenX, EditX->value() + EWidth->value());
  ShowMillimetres(EGenY, EditY->value());
  ShowMillimetres(EGenHeight, EHeight->value());
}

void TFormEditField::MarkRulers(const TRect& r) {
  RigHorz->SetMarkerRect(r);
  RigVert->SetMarkerRect(r);
}

void TFormEditField::ShowPositionAndSize(const TRect& r) {
  // The limits are set before the values, so the new values are not clamped by stale maxima.
  UpdatePositionLimits();
  ShowMillimetres(EditX, r.Left / 100.0);
  ShowMillimetres(EditY, r.Top / 100.0);
  ShowMillimetres(EWidth, r.Width() / 100.0);
  ShowMillimetres(EHeight, r.Height() / 100.0);
}

void TFormEditField::UpdatePositionLimits() {
  if (element_ == nullptr) return;
  const TPositionLimits limits = TLayoutCanvasLogic::PositionLimits(element_->Width, element_->Height, SelectionRect());
  EditX->setMaximum(limits.MaxX);
  EditY->setMaximum(limits.MaxY);
  EWidth->setMaximum(limits.MaxWidth);
  EHeight->setMaximum(limits.MaxHeight);
}

void TFormEditField::UpdateEnabledState() {
  if (element_ == nullptr) return;
  const int32_t selected = StretchHandle1->AttachedCount();
  const bool hasChildren = element_->ChildCount() > 0;
  // all holds with exactly one selected field, or with none when the element has no children and
  // is edited itself. With several selected, only the position is enabled and the sizes show 0.
  // With none selected and children present, everything is disabled.
  const bool all = selected == 1 || (selected == 0 && !hasChildren);
  const bool several = selected > 1;
  {
    TUpdatingGuard guard(updating_);
    EditX->setEnabled(all || several);
    EditY->setEnabled(all || several);
    EWidth->setEnabled(all);
    EHeight->setEnabled(all);
    if (!all) {
      ShowMillimetres(EWidth, 0.0);
      ShowMillimetres(EHeight, 0.0);
    }
    PageControl1->setEnabled(all || several);
  }
  EnableChildControls();
  RefreshPages();
}

void TFormEditField::EnableChildControls() {
  // These controls are enabled only while the element has child fields.
  const bool hasChildren = element_ != nullptr && element_->ChildCount() > 0;
  for (QWidget* control : ChildControls) control->setEnabled(hasChildren);
}

void TFormEditField::StretchHandle1DragRect(const TRect& screenRect) {
  // The dragged rectangle goes from screen to viewport, then to content, then to model
  // coordinates.
  const QPoint topLeft = ScrollBox1->viewport()->mapFromGlobal(QPoint(screenRect.Left, screenRect.Top)) + ScrollPos();
  TRect r{topLeft.x(), topLeft.y(), topLeft.x() + screenRect.Width(), topLeft.y() + screenRect.Height()};
  DeviceToModelRect(Screen(), r, zoom_);
  MarkRulers(r);
  // The rulers and boxes are repainted at once so they keep up with the drag without waiting for
  // the event loop.
  RigHorz->repaint();
  RigVert->repaint();
  TUpdatingGuard guard(updating_);
  ShowPositionAndSize(r);
  for (TSpinEdit* box : {EditX, EditY, EWidth, EHeight}) box->repaint();
}

void TFormEditField::StretchHandle1KeyDown(int key) {
  if (key == Qt::Key_Delete) DeleteSelected();
}

void TFormEditField::DeleteSelected() {
  if (element_ == nullptr) return;
  std::vector<TEditPaintBox*> selected;
  // The boxes are collected before the release, because the release empties the handle.
  for (int32_t i = 0; i < StretchHandle1->AttachedCount(); ++i) {
    if (auto* box = dynamic_cast<TEditPaintBox*>(StretchHandle1->AttachedControl(i))) selected.push_back(box);
  }
  ReleaseSelection();
  for (TEditPaintBox* box : selected) {
    TBaseField* field = box->Tag;
    boxes_.erase(std::remove(boxes_.begin(), boxes_.end(), box), boxes_.end());
    delete box;
    if (field != nullptr && element_->Children) {
      // The field's box pointer is cleared before the field is freed; the box itself has already
      // been deleted and removed from boxes_.
      field->SetPaintBox(nullptr);
      element_->Children->RemoveAndFree(field);
    }
  }
  // When the last child is removed, the element is flagged as having no children.
  if (element_->HasChildren() && element_->ChildCount() == 0) {
    element_->SetHasChildren(false);
    // The element itself is edited now: its boxes and pages open again.
    UpdateEnabledState();
  }
  PaintBox->update();
  // Deleting always returns the editor to select mode.
  SelectMode();
  touched_ = true;
}

void TFormEditField::SelectMode() {
  newFieldMode_ = false;
  PaintBox->setCursor(ScreenCursor(crDefault));
  // Every child box gets the default cursor again, and the child controls follow the element's
  // child count.
  for (TEditPaintBox* box : boxes_) box->setCursor(ScreenCursor(crDefault));
  BtnDefault->setChecked(true);
  GroupGen->setEnabled(true);
  EnableChildControls();
}

void TFormEditField::NewFieldModeOn() {
  newFieldMode_ = true;
  PaintBox->setCursor(ScreenCursor(crDragField));
  for (TEditPaintBox* box : boxes_) box->setCursor(ScreenCursor(crDragField));
  BtnNewField->setChecked(true);
  // Entering new-field mode releases any selection, and the generator group stays disabled until
  // select mode returns.
  ReleaseSelection();
  GroupGen->setEnabled(false);
}
