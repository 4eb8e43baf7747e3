// A window set to the desktop's work area: its inner area at once, and
// its whole frame, title bar included, once the window manager has framed
// it after it is shown (the frame's size is known only then).
#pragma once

#include <QObject>
#include <QRect>

class QWidget;

class TWorkAreaFrame : public QObject {
 public:
  // Sets window to the work area of its screen; the object belongs to the
  // window and ends once the frame fits.
  static void Fit(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit TWorkAreaFrame(QWidget* window);
  // Fits the frame when the window has one; else looks again shortly, for
  // a while (a window without a window manager never gets one).
  void Check();

  QWidget* window_;
  // The inner area set; a window placed otherwise since is left there.
  QRect set_;
  int checks_ = 0;
};
