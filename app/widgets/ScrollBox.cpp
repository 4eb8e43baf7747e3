/*
 * Scrolls the controls placed on the viewport. Their move, resize, show and hide events, and the
 * viewport's child and resize events, recompute the range, which sets the scroll bars' limits.
 * Scrolling moves the children by the scroll delta and puts marked overlays back over the whole
 * viewport.
 */
#include "app/widgets/ScrollBox.h"

#include <QChildEvent>
#include <QScrollBar>
#include <algorithm>

namespace {
constexpr char kFixedProperty[] = "trlFixedControl";
}

// Watching the viewport lets the box see controls join and leave it.
TScrollBox::TScrollBox(QWidget* parent) : QAbstractScrollArea(parent) {
  viewport()->installEventFilter(this);
  horizontalScrollBar()->setSingleStep(8);
  verticalScrollBar()->setSingleStep(8);
}

int32_t TScrollBox::HorzPosition() const { return horizontalScrollBar()->value(); }
int32_t TScrollBox::VertPosition() const { return verticalScrollBar()->value(); }
void TScrollBox::SetHorzPosition(int32_t position) { horizontalScrollBar()->setValue(position); }
void TScrollBox::SetVertPosition(int32_t position) { verticalScrollBar()->setValue(position); }

void TScrollBox::MarkFixed(QWidget* control) { control->setProperty(kFixedProperty, true); }

bool TScrollBox::IsFixed(const QWidget* control) { return control->property(kFixedProperty).toBool(); }

// A control at x 10 with width 50, while scrolled 20 to the right, reaches content pixel 80; with
// a 60-wide viewport the bar then runs from 0 to 20. Calls made while this one runs, such as those
// from moves caused by a scroll bar clamping its value, return at once.
void TScrollBox::UpdateRange() {
  if (updatingRange_) return;
  updatingRange_ = true;
  int32_t right = 0;
  int32_t bottom = 0;
  for (QObject* child : viewport()->children()) {
    auto* control = qobject_cast<QWidget*>(child);
    // Windows, hidden controls and overlays take no part in the range.
    if (control == nullptr || control->isWindow() || control->isHidden() || IsFixed(control)) continue;
    right = std::max(right, control->x() + control->width() + HorzPosition());
    bottom = std::max(bottom, control->y() + control->height() + VertPosition());
  }
  horzRange_ = right;
  vertRange_ = bottom;
  const QSize client = viewport()->size();
  horizontalScrollBar()->setPageStep(std::max(1, client.width()));
  verticalScrollBar()->setPageStep(std::max(1, client.height()));
  // Page steps are at least 1 and maxima never negative, so an empty box has the range 0 to 0.
  horizontalScrollBar()->setRange(0, std::max(0, horzRange_ - client.width()));
  verticalScrollBar()->setRange(0, std::max(0, vertRange_ - client.height()));
  updatingRange_ = false;
}

// Controls that join the viewport are watched so that the range follows
// their bounds.
bool TScrollBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport()) {
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) {
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (event->type() == QEvent::ChildAdded) {
        child->installEventFilter(this);
      } else {
        child->removeEventFilter(this);
      }
      UpdateRange();
    } else if (event->type() == QEvent::Resize) {
      UpdateRange();
      PlaceFixedControls();
    }
    return QAbstractScrollArea::eventFilter(watched, event);
  }
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      UpdateRange();
      break;
    default:
      break;
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

// The controls move with the content; overlays stay where they are.
void TScrollBox::scrollContentsBy(int dx, int dy) {
  // The flag is set only while the viewport moves its children, so their handlers can tell a
  // scroll from other moves.
  scrolling_ = true;
  viewport()->scroll(dx, dy);
  scrolling_ = false;
  PlaceFixedControls();
}

void TScrollBox::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateRange();
}

// Overlays are stretched over the whole viewport after every scroll and every viewport resize.
void TScrollBox::PlaceFixedControls() {
  for (QObject* child : viewport()->children()) {
    auto* control = qobject_cast<QWidget*>(child);
    if (control != nullptr && IsFixed(control)) control->setGeometry(viewport()->rect());
  }
}
