// The peer of the program's start: a bare Qt main window with a menu bar, a
// tool bar and a status bar, ending as soon as it paints.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "bench/FirstPaint.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow bare;
  bench::TEndAtFirstPaint watcher(&bare);
  QCoreApplication::instance()->installEventFilter(&watcher);
  bare.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Open"));
  bare.addToolBar(QStringLiteral("Tools"))->addAction(QStringLiteral("Open"));
  bare.statusBar()->showMessage(QStringLiteral("Ready"));
  bare.resize(1024, 768);
  bare.show();
  QApplication::exec();
  return 1;
}
