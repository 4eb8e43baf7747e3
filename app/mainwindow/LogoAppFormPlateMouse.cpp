// The plate view's mouse: strip placement while a job is assembled from
// several articles, field selection by click, and the rubber band of the
// zoom mode, which scrolls the view while the pointer stays at an edge.
// Return in the plate view confirms the properties window after a click.
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include "app/widgets/JobViewControls.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "core/model/TrProjects.h"

namespace {

constexpr int kScrollInterval = 10;

// The shift word of a click: bit 0 Shift, bit 2 Ctrl.
uint16_t ShiftWord(Qt::KeyboardModifiers modifiers) {
  uint16_t shift = 0;
  if ((modifiers & Qt::ShiftModifier) != 0) shift |= kShiftKey;
  if ((modifiers & Qt::ControlModifier) != 0) shift |= kCtrlKey;
  return shift;
}

TPoint ToPoint(const QPoint& point) { return TPoint{point.x(), point.y()}; }

}  // namespace

// Mouse and keys of the paint box are handled here and go no further (the
// application-wide filter and the paint box's own would see them twice).
bool TLogoAppForm::PlateViewEvent(QObject* watched, QEvent* event) {
  DockSiteEvent(watched, event);
  if (watched == paintBox_ && paintBox_ != nullptr) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        PaintBoxMouseDown(static_cast<QMouseEvent*>(event));
        return true;
      case QEvent::MouseMove:
        PaintBoxMouseMove(static_cast<QMouseEvent*>(event));
        return true;
      case QEvent::MouseButtonRelease:
        PaintBoxMouseUp();
        RequestCommandState();
        return true;
      case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        if (FormProp != nullptr) FormProp->ClickConfirm();
        return true;
      }
      default:
        return false;
    }
  }
  if (event->type() == QEvent::FocusIn && cbZoom_ != nullptr && (watched == cbZoom_ || watched == cbZoom_->lineEdit())) {
    if (FormProp != nullptr) FormProp->SetConfirmDefault(false);
  }
  return false;
}

void TLogoAppForm::PaintBoxMouseDown(QMouseEvent* event) {
  if (mouseMode_ == 0) {
    // Delete then removes the strip's article.
    paintBox_->setFocus(Qt::MouseFocusReason);
    StripMouseDown(ToPoint(event->position().toPoint()));
  } else if (mouseMode_ == 1) {
    TTrPrj* job = projects_ ? projects_->Current() : nullptr;
    if (job == nullptr) return;
    paintBox_->setFocus(Qt::MouseFocusReason);
    const QPoint point = event->position().toPoint();
    job->ClickSelect(ShiftWord(event->modifiers()), point.x(), point.y());
    if (FormProp != nullptr) FormProp->SetConfirmDefault(true);
  } else if (mouseMode_ == 2) {
    const QPoint client = paintBox_->mapTo(scrollBox_->viewport(), event->position().toPoint());
    tracker_.Start(ToPoint(client), paintBox_->ScrollPosition());
    paintBox_->grabMouse();
  }
}

void TLogoAppForm::PaintBoxMouseMove(QMouseEvent* event) {
  if (mouseMode_ == 0) StripMouseMove(ToPoint(event->position().toPoint()));
  if (mouseMode_ != 2 || !tracker_.Tracking) return;
  const QPoint client = paintBox_->mapTo(scrollBox_->viewport(), event->position().toPoint());
  const TPoint limited = TZoomTracker::LimitToContent(ToPoint(client), TrackView());
  timerScroll_->stop();
  TrackTo(limited);
}

void TLogoAppForm::PaintBoxMouseUp() {
  if (mouseMode_ == 0) StripMouseUp();
  if (mouseMode_ != 2 || !tracker_.Tracking) return;
  paintBox_->releaseMouse();
  band_->hide();
  tracker_.Stop();
  timerScroll_->stop();
  if (tracker_.Moved() && projects_) {
    projects_->ZoomToRect(tracker_.ZoomRect());
    paintBox_->update();
  }
  EndZoomTrack();
}

TTrackView TLogoAppForm::TrackView() const {
  TTrackView view;
  view.Scroll = paintBox_->ScrollPosition();
  view.MaxScroll = TPoint{scrollBox_->horizontalScrollBar()->maximum(), scrollBox_->verticalScrollBar()->maximum()};
  view.ClientWidth = scrollBox_->viewport()->width();
  view.ClientHeight = scrollBox_->viewport()->height();
  return view;
}

// The end follows the point; at an edge the view scrolls by 2 pixels and the
// timer goes on scrolling while the pointer stays there.
void TLogoAppForm::TrackTo(const TPoint& client) {
  const TTrackView view = TrackView();
  tracker_.MoveEnd(client, view.Scroll);
  const TPoint step = TZoomTracker::ScrollStep(client, view);
  if (step.X != 0 || step.Y != 0) {
    paintBox_->SetScrollPosition(TPoint{view.Scroll.X + step.X, view.Scroll.Y + step.Y});
    timerScroll_->start(kScrollInterval);
  }
  ShowBand();
}

void TLogoAppForm::TimerScrollTick() {
  if (!tracker_.Tracking) return;
  TrackTo(ToPoint(scrollBox_->viewport()->mapFromGlobal(QCursor::pos())));
}

// The band lies on the scroll box's client area; an empty one is not shown.
void TLogoAppForm::ShowBand() {
  const TRect rect = tracker_.BandRect(paintBox_->ScrollPosition());
  if (rect.Width() <= 0 || rect.Height() <= 0) {
    band_->hide();
    return;
  }
  band_->setGeometry(rect.Left, rect.Top, rect.Width(), rect.Height());
  band_->show();
}
