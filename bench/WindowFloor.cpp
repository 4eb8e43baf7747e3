// A floor for the start of the program: a bare main window with about as
// many widgets, of the same kinds, as the program's main window shows at
// its first paint (the program makes 335 before it; this makes 259): menus
// of 88 actions, two tool bars, a job row, and two docks holding a stacked
// page form and a table with buttons. It is linked against the same shared
// libraries and heap as the program, and ends at its first paint like
// bench_window_peer, so that bench_window start can be compared with what
// Qt and the loader alone take for a window of that size.
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "bench/FirstPaint.h"

namespace {
QWidget* FormPage(int rows) {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  for (int r = 0; r < rows; ++r) {
    grid->addWidget(new QLabel(QStringLiteral("Label %1").arg(r)), r, 0);
    switch (r % 4) {
      case 0: grid->addWidget(new QDoubleSpinBox, r, 1); break;
      case 1: {
        auto* combo = new QComboBox;
        combo->addItems({"a", "b", "c"});
        grid->addWidget(combo, r, 1);
        break;
      }
      case 2: grid->addWidget(new QLineEdit, r, 1); break;
      default: {
        auto* button = new QToolButton;
        button->setText("T");
        grid->addWidget(button, r, 1);
        break;
      }
    }
    auto* side = new QToolButton;
    side->setText("x");
    grid->addWidget(side, r, 2);
  }
  return page;
}
}  // namespace
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow bare;
  bench::TEndAtFirstPaint watcher(&bare);
  QCoreApplication::instance()->installEventFilter(&watcher);
  for (int m = 0; m < 4; ++m) {
    QMenu* menu = bare.menuBar()->addMenu(QStringLiteral("Menu &%1").arg(m));
    for (int a = 0; a < 22; ++a) menu->addAction(QStringLiteral("Action %1 %2...").arg(m).arg(a));
  }
  QToolBar* flags = bare.addToolBar("Flags");
  for (int i = 0; i < 7; ++i) flags->addAction(QStringLiteral("F%1").arg(i));
  QToolBar* zoom = bare.addToolBar("Zoom");
  for (int i = 0; i < 5; ++i) zoom->addAction(QStringLiteral("Z%1").arg(i));
  auto* central = new QWidget;
  auto* column = new QVBoxLayout(central);
  auto* row = new QHBoxLayout;
  for (int i = 0; i < 4; ++i) {
    auto* button = new QToolButton;
    button->setText("B");
    row->addWidget(button);
  }
  row->addWidget(new QLabel("Jobs:"));
  auto* jobs = new QComboBox;
  jobs->setEditable(true);
  row->addWidget(jobs);
  row->addWidget(new QComboBox);
  column->addLayout(row);
  column->addWidget(new QScrollArea, 1);
  bare.setCentralWidget(central);
  auto* props = new QDockWidget("Properties");
  auto* stack = new QStackedWidget;
  stack->addWidget(FormPage(20));
  stack->addWidget(FormPage(8));
  stack->addWidget(FormPage(8));
  auto* propsBody = new QWidget;
  auto* propsColumn = new QVBoxLayout(propsBody);
  propsColumn->addWidget(new QPlainTextEdit);
  propsColumn->addWidget(stack);
  props->setWidget(propsBody);
  bare.addDockWidget(Qt::RightDockWidgetArea, props);
  auto* gen = new QDockWidget("Generator");
  auto* genBody = new QWidget;
  auto* genRow = new QHBoxLayout(genBody);
  auto* buttons = new QGridLayout;
  for (int i = 0; i < 8; ++i) buttons->addWidget(new QPushButton(QStringLiteral("Button %1").arg(i)), i / 2, i % 2);
  for (int i = 0; i < 6; ++i) {
    auto* button = new QToolButton;
    button->setText("^");
    buttons->addWidget(button, 4, i);
  }
  genRow->addLayout(buttons);
  auto* table = new QTableView;
  auto* model = new QStandardItemModel(2, 6, table);
  table->setModel(model);
  genRow->addWidget(table, 1);
  QWidget* editor = FormPage(12);
  editor->hide();
  genRow->addWidget(editor);
  gen->setWidget(genBody);
  bare.addDockWidget(Qt::BottomDockWidgetArea, gen);
  bare.statusBar()->showMessage(QStringLiteral("Ready"));
  bare.resize(1024, 768);
  bare.show();
  QApplication::exec();
  return 1;
}
