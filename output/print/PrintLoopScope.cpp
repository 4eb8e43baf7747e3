/*
 * Counts the print loops open at once in a file-wide counter. Each scope raises it on entry and
 * lowers it on exit, and only the outermost exit repaints the plate views.
 */
#include "output/print/PrintLoopScope.h"

#include "app/widgets/MainWindowServices.h"
#include "app/widgets/ProgramWindows.h"
#include "core/settings/GlobalSettings.h"
#include "output/print/FormPrintAbo.h"

namespace {

int openLoops = 0;

}  // namespace

bool PrintLoopRunning() { return openLoops > 0; }

TPrintLoopScope::TPrintLoopScope(QWidget* caller, const QString& line1, const QString& line2) : caller_(caller) {
  ++openLoops;
  PrintAborted = 0;
  if (FormPrintAbo != nullptr) FormPrintAbo->ShowForLoop(line1, line2);
  // caller_ is a QPointer, so a caller deleted during the loop is not touched.
  if (caller_) caller_->setEnabled(false);
}

TPrintLoopScope::~TPrintLoopScope() {
  if (FormPrintAbo != nullptr) FormPrintAbo->close();
  PrintAborted = 0;
  if (caller_) caller_->setEnabled(true);
  --openLoops;
  if (openLoops == 0) main_window::RepaintPlateViews();
}
