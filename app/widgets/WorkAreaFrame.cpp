/*
 * Fit sets the window to its screen's work area and leaves a window-owned helper. Once the window
 * is shown, the helper waits for a frame, shrinks the window by the frame's margins and then
 * deletes itself.
 */
#include "app/widgets/WorkAreaFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

// Forty looks 50 ms apart: the window manager frames a window well within
// two seconds.
constexpr int kChecks = 40;
constexpr int kCheckInterval = 50;

QRect WorkArea(const QWidget* window) {
  const QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

}  // namespace

void TWorkAreaFrame::Fit(QWidget* window) {
  const QRect area = WorkArea(window);
  if (area.isEmpty()) return;
  window->setGeometry(area);
  auto* frame = new TWorkAreaFrame(window);
  // The geometry the window actually took; Check compares against it to tell whether anything else
  // has moved the window since.
  frame->set_ = window->geometry();
  if (window->isVisible()) frame->Check();
}

TWorkAreaFrame::TWorkAreaFrame(QWidget* window) : QObject(window), window_(window) {
  window->installEventFilter(this);
}

bool TWorkAreaFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Show && checks_ == 0) {
    // A delay of 0 runs the check after the Show is handled, and checks_ of 0 keeps a later show
    // from starting a second chain.
    QTimer::singleShot(0, this, [this] { Check(); });
  }
  return false;
}

void TWorkAreaFrame::Check() {
  ++checks_;
  // A window maximised, placed elsewhere or hidden again is left as it is.
  if (!window_->isVisible() || window_->isMaximized() || window_->isFullScreen() || window_->geometry() != set_) {
    deleteLater();
    return;
  }
  const QRect frame = window_->frameGeometry();
  const QRect inner = window_->geometry();
  if (frame == inner) {
    if (checks_ < kChecks) {
      QTimer::singleShot(kCheckInterval, this, [this] { Check(); });
    } else {
      deleteLater();
    }
    return;
  }
  // A frame at (0,0) with the inner area at (8,31) and 8 pixels right and bottom gives margins 8,
  // 31, 8, 8, so a 1920x1040 work area leaves an inner area of 1904x1001.
  const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                         frame.bottom() - inner.bottom());
  window_->setGeometry(WorkArea(window_).marginsRemoved(margins));
  deleteLater();
}
