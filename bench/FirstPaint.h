// Ends a benchmark program at the first paint of its main window or of a
// widget in it: what the start benchmarks measure up to. Qt only, so that
// the bare peer links nothing of the program's.
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace bench {

class TEndAtFirstPaint : public QObject {
 public:
  explicit TEndAtFirstPaint(const QWidget* window) : window_(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Paint && widget != nullptr && widget->window() == window_) {
      std::fflush(nullptr);
      std::_Exit(0);
    }
    return false;
  }

 private:
  const QWidget* window_;
};

}  // namespace bench
