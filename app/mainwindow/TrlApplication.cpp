/*
 * Wraps each event dispatch so that any escaping exception shows an error box and the event counts
 * as unhandled (false).
 */
#include "app/mainwindow/TrlApplication.h"

#include "app/widgets/ErrorBox.h"

TrlApplication::TrlApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TrlApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    ShowErrorBox(QStringLiteral("Unknown error"));
  }
  return false;
}
