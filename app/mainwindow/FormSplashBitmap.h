// The start-up splash window: the picture "imgs\sys\zovidovi.jpg" of the
// program folder on a white borderless window, closed by its 2000 ms timer
// or by a click, and freed when closed.
#pragma once

#include <QWidget>

class QLabel;
class QTimer;

class TFormSplashBitmap : public QWidget {
 public:
  explicit TFormSplashBitmap(QWidget* owner);
  ~TFormSplashBitmap() override;

  QLabel* Image1() const { return image1_; }
  QTimer* Timer1() const { return timer1_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LoadPicture();

  QLabel* image1_;
  QTimer* timer1_;
};
