// What every print loop of the program does around its drawing: the
// printing window shows the loop's two lines and its cancel button, the
// calling window is disabled, and the cancel flag starts and ends clear.
// Leaving the scope, also by an error, closes the printing window, clears
// the flag and enables the caller again.
//
// The printing window is application-modal, so the pump of the drawing
// chain lets through its cancel button and nothing else. The plate views do
// not paint while a loop runs (the loop changes the program-wide offsets and
// scale the drawing reads) and are repainted when it ends.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "app/widgets/PrintLoopState.h"  // IWYU pragma: export

class TPrintLoopScope {
 public:
  TPrintLoopScope(QWidget* caller, const QString& line1, const QString& line2);
  ~TPrintLoopScope();
  TPrintLoopScope(const TPrintLoopScope&) = delete;
  TPrintLoopScope& operator=(const TPrintLoopScope&) = delete;

 private:
  QPointer<QWidget> caller_;
};
