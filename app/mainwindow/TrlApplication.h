// The application object: an exception that escapes a command is caught at
// the event loop and shown in the default error box; the program goes on.
#pragma once

#include <QApplication>

class TrlApplication : public QApplication {
 public:
  TrlApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};
