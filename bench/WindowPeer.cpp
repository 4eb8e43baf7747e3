// The peer of the program's start: a bare Qt main window with a menu bar, a
// tool bar and a status bar, ending as soon as it paints.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <cstdio>
#include <cstdlib>

namespace {

QMainWindow* window = nullptr;

// Ends the program at the first paint of the window or of a widget in it.
class TFirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Paint && widget != nullptr && widget->window() == window) {
      std::fflush(nullptr);
      std::_Exit(0);
    }
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  TFirstPaint watcher;
  QCoreApplication::instance()->installEventFilter(&watcher);
  QMainWindow bare;
  window = &bare;
  bare.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Open"));
  bare.addToolBar(QStringLiteral("Tools"))->addAction(QStringLiteral("Open"));
  bare.statusBar()->showMessage(QStringLiteral("Ready"));
  bare.resize(1024, 768);
  bare.show();
  QApplication::exec();
  return 1;
}
