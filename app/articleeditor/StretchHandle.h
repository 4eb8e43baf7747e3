// Grips around one or more controls of the same parent: they move the
// controls with the mouse or the arrow keys and resize a single one by its
// corner and side grips. While the mouse drags, an outline of the future
// bounds is drawn and reported; on release the controls move and resize by
// the same amounts as the grips' own frame. Clicks that miss the controls
// reach the control below.
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

#include "app/articleeditor/StretchGeometry.h"

#include "app/widgets/FocusOverlay.h"
class TScrollBox;

class EBadChild : public std::runtime_error {
 public:
  EBadChild() : std::runtime_error("Handles can not be attached to a Form!") {}
};

class TStretchHandle : public QWidget {
 public:
  // Detached, hidden and disabled, 24 by 24; owner keeps it while no control
  // is attached.
  explicit TStretchHandle(QWidget* owner);
  ~TStretchHandle() override;

  // Colours of the grips (Windows colour values) for one and for several
  // controls.
  uint32_t Color() const { return color_; }
  void SetColor(uint32_t color);
  uint32_t SecondaryColor() const { return secondaryColor_; }
  void SetSecondaryColor(uint32_t color);
  bool Locked() const { return locked_; }
  void SetLocked(bool locked) { locked_ = locked; }
  int32_t GridX() const { return gridX_; }
  int32_t GridY() const { return gridY_; }
  // Steps of 1 to 32 pixels.
  void SetGridX(int32_t grid);
  void SetGridY(int32_t grid);
  // True when either grid is above 1; setting True gives both grids 8,
  // False both 1.
  bool SnapToGrid() const { return gridX_ > 1 || gridY_ > 1; }
  void SetSnapToGrid(bool snap);
  int32_t DragCursor() const { return dragCursor_; }
  void SetDragCursor(int32_t cursor) { dragCursor_ = cursor; }

  // Raised after a move or resize by mouse or keyboard.
  std::function<void(TStretchHandle*)> OnMoved;
  // The drag outline, in screen coordinates (right and bottom outside).
  std::function<void(TStretchHandle*, const TRect&)> OnDragRect;
  // Before a drag starts; okToProc false prevents it.
  std::function<void(TStretchHandle*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t x, int32_t y, bool& okToProc)>
      OnMouseDownAction;
  // Raised after the grips' own handling.
  std::function<void(TStretchHandle*, QMouseEvent*)> OnMouseDown;
  std::function<void(TStretchHandle*, QMouseEvent*)> OnMouseMove;
  std::function<void(TStretchHandle*, QMouseEvent*)> OnMouseUp;
  std::function<void(TStretchHandle*, int key, Qt::KeyboardModifiers)> OnKeyDown;

  // Adds a control; a window raises EBadChild; a control of another parent
  // releases the ones attached first.
  void Attach(QWidget* control);
  // Detaches every control and hides the grips.
  void ReleaseAll();
  void BringAllToFront();
  int32_t AttachedCount() const { return static_cast<int32_t>(attached_.size()); }
  // The control, nullptr for an index out of range.
  QWidget* AttachedControl(int32_t index) const;
  bool IsAttached() const { return !attached_.empty(); }

  // Moves every attached control by the four deltas of the new bounds, then
  // takes them; nothing at all while Locked.
  void SetBounds(const QRect& bounds);
  // Takes the bounds without moving the controls (re-placing the frame).
  void SetBoundsNoMove(const QRect& bounds);

  int32_t Grip() const { return grip_; }
  bool Dragging() const { return dragging_; }
  bool ResizeAllowed() const { return resizeAllowed_; }
  // The outline drawn while dragging, in parent coordinates; none outside a
  // drag.
  const TFocusOverlay* Outline() const { return overlay_.data(); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  TScrollBox* ParentScrollBox() const;
  TStretchParent ParentInfo() const;
  std::vector<QRect> AttachedBounds() const;
  QPoint ClampToParent(const QPoint& p) const;
  void UpdateGrip(const QPoint& p);
  void DrawDragOutline(const QPoint& p, bool draw);
  void AutoScrollParent(const QPoint& p);
  void EraseOutline();
  // A press, move or release that missed the controls goes to the control
  // below; moves and the release follow the press there.
  void Forward(QMouseEvent* event);
  QWidget* ForwardTarget(const QPoint& parentPoint) const;
  // r in parent coordinates, reported in screen coordinates.
  void ReportDragRect(const TRect& r);
  void TakeFocus();

  QWidget* owner_;
  std::vector<QPointer<QWidget>> attached_;
  uint32_t color_ = 0;
  uint32_t secondaryColor_ = 0x808080;
  bool locked_ = false;
  int32_t gridX_ = 1;
  int32_t gridY_ = 1;
  int32_t dragCursor_ = 0;
  QPoint dragStart_;
  bool dragging_ = false;
  int32_t grip_ = sgMove;
  bool resizeAllowed_ = false;
  bool noMove_ = false;
  QPointer<TFocusOverlay> overlay_;
  QRect pendingOutline_;
  QPointer<QWidget> forwardTarget_;
};
