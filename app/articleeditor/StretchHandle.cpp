/*
 * Puts a grip frame over one or more sibling controls, paints small squares around them, and turns
 * mouse drags and arrow keys into moves or a resize of a single control. Attach moves the handle
 * under the controls' parent and shows it; ReleaseAll hides it and returns it to its owner. A
 * press on a control starts a drag. Each move draws an outline through a focus overlay and may
 * scroll a scroll-box parent. On release, TStretchGeometry computes the new bounds and SetBounds
 * shifts every control by the frame's deltas. A press that misses the controls is forwarded, and
 * its target is kept until the release so the whole click goes there.
 */
#include "app/articleeditor/StretchHandle.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "app/widgets/FocusOverlay.h"
#include "app/widgets/ScreenCursors.h"
#include "app/widgets/ScrollBox.h"
#include "platform/canvas/CanvasTypes.h"

namespace {
// During a drag, a point within 8 pixels of a parent edge scrolls the scroll box by 2 position
// units per mouse move (see AutoScrollParent).
constexpr int32_t kAutoScrollMargin = 8;
constexpr int32_t kAutoScrollStep = 2;
}  // namespace

TStretchHandle::TStretchHandle(QWidget* owner) : QWidget(owner), owner_(owner) {
  // With no system background, only the squares drawn in paintEvent cover the controls beneath the
  // frame.
  setAttribute(Qt::WA_NoSystemBackground);
  // Mouse tracking delivers moves with no button held, so UpdateGrip can set the cursor while the
  // pointer hovers.
  setMouseTracking(true);
  // Strong focus lets the arrow keys reach keyPressEvent once TakeFocus has run.
  setFocusPolicy(Qt::StrongFocus);
  resize(24, 24);
  setEnabled(false);
  hide();
}

// The overlay is parented to the controls' parent, not to the handle, so the destructor deletes it
// itself. The QPointer reads null if that parent already destroyed it, and deleting null does
// nothing.
TStretchHandle::~TStretchHandle() { delete overlay_.data(); }

void TStretchHandle::SetColor(uint32_t color) {
  color_ = color;
  update();
}

void TStretchHandle::SetSecondaryColor(uint32_t color) {
  secondaryColor_ = color;
  update();
}

// The clamp keeps a step of 0 or less out of NewBounds; for example, 40 becomes 32.
void TStretchHandle::SetGridX(int32_t grid) { gridX_ = std::clamp(grid, 1, 32); }
void TStretchHandle::SetGridY(int32_t grid) { gridY_ = std::clamp(grid, 1, 32); }

void TStretchHandle::SetSnapToGrid(bool snap) {
  gridX_ = gridY_ = snap ? 8 : 1;
}

void TStretchHandle::Attach(QWidget* control) {
  // A top-level window throws before anything changes; a null control is ignored after that check.
  if (control != nullptr && control->isWindow()) throw EBadChild();
  if (control == nullptr) return;
  // Attaching a control that is already attached changes nothing, not even focus.
  if (std::any_of(attached_.begin(), attached_.end(), [control](const QPointer<QWidget>& c) { return c == control; }))
    return;
  // The frame serves controls of only one parent, so a control from another parent drops the
  // current set first; this also puts the handle back under its owner.
  if (IsAttached() && control->parentWidget() != parentWidget()) ReleaseAll();
  if (!IsAttached()) {
    // Reparenting under the control's parent puts the frame's geometry in the same coordinates as
    // the control's. The first control builds the frame from an empty rectangle with the flag
    // true; a later one passes the current frame with false.
    if (parentWidget() != control->parentWidget()) setParent(control->parentWidget());
    EraseOutline();
    setEnabled(true);
    show();
    setGeometry(TStretchGeometry::AttachFrame(QRect(), true, control->geometry()));
  } else {
    setGeometry(TStretchGeometry::AttachFrame(geometry(), false, control->geometry()));
  }
  attached_.emplace_back(control);
  // Each attach resets the grip to a move, because resize grips are offered only while exactly one
  // control is attached.
  grip_ = sgMove;
  // Raising keeps the handle above its new siblings, so it receives the clicks over the controls.
  raise();
  TakeFocus();
  update();
}

void TStretchHandle::ReleaseAll() {
  // The list holds only QPointers, so clearing it detaches the controls without touching them.
  attached_.clear();
  locked_ = false;
  resizeAllowed_ = true;
  dragging_ = false;
  forwardTarget_ = nullptr;
  EraseOutline();
  hide();
  setEnabled(false);
  // Back under the owner, the handle no longer depends on the released controls' parent.
  if (parentWidget() != owner_) setParent(owner_);
  resize(24, 24);
}

void TStretchHandle::BringAllToFront() {
  // A locked frame does not reorder the controls either.
  if (!IsAttached() || locked_) return;
  for (const QPointer<QWidget>& c : attached_) {
    // Controls destroyed since attaching read as null and are skipped.
    if (c) c->raise();
  }
  // The handle is raised last so it stays above the controls it has just raised.
  raise();
  TakeFocus();
}

QWidget* TStretchHandle::AttachedControl(int32_t index) const {
  if (index < 0 || index >= AttachedCount()) return nullptr;
  return attached_[static_cast<size_t>(index)].data();
}

void TStretchHandle::SetBounds(const QRect& bounds) {
  if (locked_) return;
  // noMove_ is true only inside SetBoundsNoMove, where the frame alone changes.
  if (!noMove_) {
    const QRect old = geometry();
    // Each control moves and grows by the frame's own change, not in proportion. For example, a
    // frame going from (10,10,100,50) to (14,10,120,50) gives dl 4, dt 0, dw 20 and dh 0, so a
    // control at (20,20,30,30) becomes (24,20,50,30).
    const int32_t dl = bounds.x() - old.x(), dt = bounds.y() - old.y();
    const int32_t dw = bounds.width() - old.width(), dh = bounds.height() - old.height();
    for (const QPointer<QWidget>& c : attached_) {
      if (c) c->setGeometry(c->x() + dl, c->y() + dt, c->width() + dw, c->height() + dh);
    }
  }
  setGeometry(bounds);
}

void TStretchHandle::SetBoundsNoMove(const QRect& bounds) {
  noMove_ = true;
  SetBounds(bounds);
  noMove_ = false;
}

// The parent counts as scroll-box content only when it is exactly that box's viewport; a parent
// nested deeper in a box gives nullptr.
TScrollBox* TStretchHandle::ParentScrollBox() const {
  QWidget* parent = parentWidget();
  if (parent == nullptr) return nullptr;
  auto* box = dynamic_cast<TScrollBox*>(parent->parentWidget());
  return box != nullptr && box->viewport() == parent ? box : nullptr;
}

TStretchParent TStretchHandle::ParentInfo() const {
  TStretchParent info;
  // Without a parent, the client size keeps TStretchParent's defaults; the scroll fields are
  // filled only for a scroll-box parent.
  if (QWidget* parent = parentWidget()) {
    info.ClientWidth = parent->width();
    info.ClientHeight = parent->height();
  }
  if (const TScrollBox* box = ParentScrollBox()) {
    info.IsScrollBox = true;
    info.HorzRange = box->HorzRange();
    info.HorzPosition = box->HorzPosition();
    info.VertRange = box->VertRange();
    info.VertPosition = box->VertPosition();
  }
  return info;
}

// The rectangles are in parent coordinates. Destroyed controls drop out, so there can be fewer
// rectangles than AttachedCount.
std::vector<QRect> TStretchHandle::AttachedBounds() const {
  std::vector<QRect> bounds;
  for (const QPointer<QWidget>& c : attached_) {
    if (c) bounds.push_back(c->geometry());
  }
  return bounds;
}

QPoint TStretchHandle::ClampToParent(const QPoint& p) const {
  const TStretchParent info = ParentInfo();
  // p is in handle coordinates; pos() lets ClampDrag relate it to the parent's client width and
  // height.
  return TStretchGeometry::ClampDrag(p, pos(), info.ClientWidth, info.ClientHeight);
}

void TStretchHandle::TakeFocus() {
  // Focus is taken only while the handle is shown and enabled, which is only while controls are
  // attached.
  if (isVisible() && isEnabled()) setFocus(Qt::OtherFocusReason);
}

void TStretchHandle::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // Adding pos() moves the handle-local point into parent coordinates, the space of
  // AttachedBounds. For example, with the handle at (50,40), a press at (5,6) is tested as
  // (55,46).
  if (!TStretchGeometry::HitsAttached(AttachedBounds(), p + pos())) {
    setCursor(ScreenCursor(crDefault));
    // A miss resets the cursor and forwards the press; Forward also stores the target for the
    // moves and release that follow.
    Forward(event);
    return;
  }
  // Only the left button on an unlocked frame can start a drag, and OnMouseDownAction can veto it
  // by clearing okToProc. OnMouseDown below is raised for any button that hits the controls.
  if (event->button() == Qt::LeftButton && !locked_) {
    bool okToProc = true;
    if (OnMouseDownAction) OnMouseDownAction(this, event->button(), event->modifiers(), p.x(), p.y(), okToProc);
    if (okToProc) {
      // dragStart_ stays in handle coordinates; the outline and the release measure their deltas
      // from it.
      dragStart_ = p;
      dragging_ = true;
    }
  }
  if (OnMouseDown) OnMouseDown(this, event);
}

void TStretchHandle::UpdateGrip(const QPoint& p) {
  // GripAt is told to offer resize grips only when a single control is attached and resizing is
  // allowed.
  const bool resizable = AttachedCount() == 1 && resizeAllowed_;
  const int32_t grip = TStretchGeometry::GripAt(p.x(), p.y(), width(), height(), resizable);
  // The grip is frozen during a drag, so the operation chosen at the start holds while the pointer
  // crosses other grips.
  if (!dragging_) {
    grip_ = grip;
    setCursor(ScreenCursor(TStretchGeometry::GripCursor(grip)));
  }
  // While locked, the no-drop cursor replaces whatever was just set.
  if (locked_) setCursor(ScreenCursor(crNoDrop));
}

void TStretchHandle::mouseMoveEvent(QMouseEvent* event) {
  // A forwarded press owns all moves until its release, even when the pointer comes back over the
  // controls.
  if (forwardTarget_) {
    Forward(event);
    return;
  }
  const QPoint p = event->position().toPoint();
  const bool leftHeld = (event->buttons() & Qt::LeftButton) != 0;
  // If the left button is held but no drag is running, this move starts one at p; the outline
  // first appears on the next move.
  if (leftHeld && !dragging_ && !locked_ && IsAttached()) {
    dragStart_ = p;
    dragging_ = true;
  } else {
    UpdateGrip(p);
    if (dragging_) {
      // The outline uses the point after ClampDrag, measured against the parent's client size.
      const QPoint clamped = ClampToParent(p);
      if (grip_ == sgMove) setCursor(ScreenCursor(dragCursor_));
      DrawDragOutline(clamped, true);
    }
  }
  if (OnMouseMove) OnMouseMove(this, event);
}

void TStretchHandle::mouseReleaseEvent(QMouseEvent* event) {
  // Releases with no drag, or of another button, go through Forward, which also clears the stored
  // forward target.
  if (!dragging_ || event->button() != Qt::LeftButton) {
    Forward(event);
    return;
  }
  const QPoint p = ClampToParent(event->position().toPoint());
  // A release back at the start point leaves the bounds alone and does not raise OnMoved.
  if (p != dragStart_) {
    update();
    // The deltas are measured from dragStart_. For example, a press at (10,10) and a release at
    // (25,7) give 15 and -3, which NewBounds applies to the grabbed grip together with the grid
    // steps and the parent info.
    const QRect bounds = TStretchGeometry::NewBounds(geometry(), grip_, p.x() - dragStart_.x(),
                                                     p.y() - dragStart_.y(), gridX_, gridY_, ParentInfo());
    SetBounds(bounds);
    if (OnMoved) OnMoved(this);
  }
  // The outline is erased whether or not the controls moved.
  DrawDragOutline(QPoint(), false);
  TakeFocus();
  dragging_ = false;
  setCursor(ScreenCursor(crDefault));
  if (OnMouseUp) OnMouseUp(this, event);
}

void TStretchHandle::DrawDragOutline(const QPoint& p, bool draw) {
  QWidget* parent = parentWidget();
  if (parent == nullptr) return;
  // Clearing pendingOutline_ first means it holds bounds only while an outline is on screen.
  pendingOutline_ = QRect();
  if (!draw) {
    EraseOutline();
    return;
  }
  // This is the same bounds calculation the release uses, so the outline shows where the controls
  // would land.
  const QRect bounds = TStretchGeometry::NewBounds(geometry(), grip_, p.x() - dragStart_.x(), p.y() - dragStart_.y(),
                                                   gridX_, gridY_, ParentInfo());
  AutoScrollParent(p);
  // An overlay created under an earlier parent is deleted and recreated under the current one,
  // because the rectangle is in the current parent's coordinates.
  if (overlay_ && overlay_->parentWidget() != parent) delete overlay_.data();
  if (!overlay_) overlay_ = new TFocusOverlay(parent);
  overlay_->DrawRect(TStretchGeometry::OutlineRect(bounds));
  pendingOutline_ = bounds;
  // The OutlineRect form of the bounds is both drawn and reported.
  ReportDragRect(TStretchGeometry::OutlineRect(bounds));
}

void TStretchHandle::EraseOutline() {
  pendingOutline_ = QRect();
  if (overlay_) overlay_->Erase();
}

void TStretchHandle::ReportDragRect(const TRect& r) {
  if (!OnDragRect || parentWidget() == nullptr) return;
  // Only the top-left corner is mapped to the screen; width and height carry over unchanged.
  const QPoint topLeft = parentWidget()->mapToGlobal(QPoint(r.Left, r.Top));
  OnDragRect(this, TRect{topLeft.x(), topLeft.y(), topLeft.x() + r.Width(), topLeft.y() + r.Height()});
}

// Near an edge of a scroll box parent the box scrolls toward it.
void TStretchHandle::AutoScrollParent(const QPoint& p) {
  TScrollBox* box = ParentScrollBox();
  if (box == nullptr) return;
  // p is handle-local; q is in viewport coordinates. For example, with a viewport 300 wide and q.x
  // at 295, 300 - 295 = 5 is below 8, so a horizontal position below its range advances by 2.
  const QPoint q = p + pos();
  const QSize client = parentWidget()->size();
  const int32_t horz = box->HorzPosition(), vert = box->VertPosition();
  if (q.x() < kAutoScrollMargin && horz > 0) box->SetHorzPosition(horz - kAutoScrollStep);
  if (client.width() - q.x() < kAutoScrollMargin && horz < box->HorzRange())
    box->SetHorzPosition(horz + kAutoScrollStep);
  if (q.y() < kAutoScrollMargin && vert > 0) box->SetVertPosition(vert - kAutoScrollStep);
  if (client.height() - q.y() < kAutoScrollMargin && vert < box->VertRange())
    box->SetVertPosition(vert + kAutoScrollStep);
  // The viewport is repainted at once, and only when a position actually changed.
  if (box->HorzPosition() != horz || box->VertPosition() != vert) box->viewport()->repaint();
}

void TStretchHandle::keyPressEvent(QKeyEvent* event) {
  int32_t dx = 0, dy = 0;
  // An arrow key gives a dx or dy of 1 in its direction; any other key only reaches OnKeyDown.
  switch (event->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    default: break;
  }
  const bool arrow = dx != 0 || dy != 0;
  if (arrow && IsAttached()) {
    const QRect bounds = TStretchGeometry::ArrowBounds(geometry(), dx, dy, ParentInfo());
    update();
    SetBounds(bounds);
    // The keyboard move is reported like a drag outline, with right and bottom being x plus width
    // and y plus height.
    ReportDragRect(TRect{bounds.x(), bounds.y(), bounds.x() + bounds.width(), bounds.y() + bounds.height()});
  }
  // Every key is accepted, so none propagates to the parent widget.
  event->accept();
  if (OnKeyDown) OnKeyDown(this, event->key(), event->modifiers());
  if (arrow && IsAttached()) {
    if (OnMoved) OnMoved(this);
    // After a keyboard move, the parent repaints the area under the new frame and the handle
    // repaints itself.
    if (parentWidget() != nullptr) parentWidget()->update(geometry());
    update();
  }
}

// Clicks beside the controls go to the topmost other control under the
// point, else to the parent; the moves and the release of that click
// follow it there.
void TStretchHandle::Forward(QMouseEvent* event) {
  QWidget* parent = parentWidget();
  if (parent == nullptr) return;
  // The point is in parent coordinates, matching the hit test in mousePressEvent.
  const QPoint parentPoint = event->position().toPoint() + pos();
  // Only a press picks and stores a target. Later events reuse it; when no target is stored, each
  // event is hit-tested on its own.
  if (event->type() == QEvent::MouseButtonPress) forwardTarget_ = ForwardTarget(parentPoint);
  QWidget* target = forwardTarget_ ? forwardTarget_.data() : ForwardTarget(parentPoint);
  // The target is cleared before sending, so the next move is hit-tested afresh.
  if (event->type() == QEvent::MouseButtonRelease) forwardTarget_ = nullptr;
  if (target == nullptr) return;
  // The point is remapped into the target's coordinates, while the global position, button,
  // buttons and modifiers are copied unchanged.
  const QPointF local = target->mapFrom(parent, QPointF(parentPoint));
  QMouseEvent forwarded(event->type(), local, event->globalPosition(), event->button(), event->buttons(),
                        event->modifiers());
  // sendEvent delivers the event synchronously, so the local event on the stack is still alive
  // during delivery.
  QCoreApplication::sendEvent(target, &forwarded);
}

QWidget* TStretchHandle::ForwardTarget(const QPoint& parentPoint) const {
  QWidget* parent = parentWidget();
  const QObjectList& children = parent->children();
  // Children are walked from the end of the list, so later and raised siblings are tested first.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* control = qobject_cast<QWidget*>(*it);
    // The handle itself, hidden widgets, windows, other handles and mouse-transparent widgets are
    // skipped.
    if (control == nullptr || control == this || control->isHidden() || control->isWindow()) continue;
    if (dynamic_cast<TStretchHandle*>(control) != nullptr) continue;
    if (control->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
    if (control->geometry().contains(parentPoint)) return control;
  }
  // When nothing is hit, the parent itself takes the event; Forward has already ensured the parent
  // exists.
  return parent;
}

// Squares of 5 by 5 pixels at the corners of each control, and at the
// middles of its sides when it is the only one; nothing else is painted.
void TStretchHandle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The primary colour is used for a single control and the secondary colour for a group.
  const QColor colour = ColorRefToQColor(AttachedCount() == 1 ? color_ : secondaryColor_);
  auto square = [&painter, &colour](int32_t x, int32_t y) { painter.fillRect(QRect(x, y, 5, 5), colour); };
  for (const QRect& c : AttachedBounds()) {
    // Each control's rectangle is made relative to the handle and widened by 2 on every side. For
    // example, a control at (30,20,40,10) under a handle at (28,18) gives l 0, t 0, r 44 and b 14,
    // so the corner squares sit at (0,0), (39,0), (0,9) and (39,9).
    const int32_t l = c.x() - x() - 2, t = c.y() - y() - 2;
    const int32_t r = c.x() + c.width() - x() + 2, b = c.y() + c.height() - y() + 2;
    square(l, t);
    square(r - 5, t);
    square(l, b - 5);
    square(r - 5, b - 5);
    if (AttachedCount() != 1) continue;
    // Subtracting 2 centres each 5-pixel side square on the midpoint; in the example above, mx 22
    // and my 7 place the side squares at (20,0), (20,9), (0,5) and (39,5).
    const int32_t mx = (r - l) / 2, my = (b - t) / 2;
    square(l + mx - 2, t);
    square(l + mx - 2, b - 5);
    square(l, t + my - 2);
    square(r - 5, t + my - 2);
  }
}
