// The main window's print commands.
#include <QAction>
#include <QMenu>

#include "app/widgets/JobViewControls.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "core/model/TrProjects.h"
#include "core/spool/SpoolMng.h"
#include "core/settings/DesignCaptions.h"

void TLogoAppForm::BuildPrintCommands(QMenu* file) {
  // The test prints are developer commands: their items stay hidden.
  QAction* print = AddAction(file, "APrint", design_caption::kPrintDebug);
  QAction* plot = AddAction(file, "APlot", design_caption::kPlotDebug);
  print->setVisible(false);
  plot->setVisible(false);
  // All four commands are enabled here once, whatever the job state; the print commands check for
  // a current job and their windows themselves each time they run, so an empty workspace only
  // makes them do nothing.
  for (QAction* action : {print, plot, Action("AMakePrintFiles"), Action("AShowSpooler")}) {
    action->setEnabled(true);
  }
  // Both test actions share one handler, and the flag picks plotter output over printer output.
  connect(print, &QAction::triggered, this, [this] { TestPrintExecute(false); });
  connect(plot, &QAction::triggered, this, [this] { TestPrintExecute(true); });
  connect(Action("AMakePrintFiles"), &QAction::triggered, this, [this] { MakePrintFilesExecute(); });
  connect(Action("AShowSpooler"), &QAction::triggered, this, [] {
    if (FormSpool != nullptr) FormSpool->exec();
  });
}

// The spool file is queued only when the print dialog returns 1. The spooler window still opens
// when no spool manager exists, so it shows the queue without the new file.
void TLogoAppForm::MakePrintFilesExecute() {
  TTrPrj* job = Projects() != nullptr ? Projects()->Current() : nullptr;
  if (job == nullptr || FormPrintPrj == nullptr) return;
  FormPrintPrj->SetJob(job);
  if (FormPrintPrj->exec() != 1) return;
  if (spoolMng_ != nullptr) spoolMng_->AddFile(FormPrintPrj->SpoolFile().string());
  if (FormSpool != nullptr) FormSpool->exec();
}

void TLogoAppForm::TestPrintExecute(bool plotter) {
  TTrPrj* job = Projects() != nullptr ? Projects()->Current() : nullptr;
  if (job == nullptr || FormPrint == nullptr) return;
  FormPrint->SetJob(job);
  FormPrint->SetPlotter(plotter);
  FormPrint->exec();
}

// Only the one paint box is repainted.
void TLogoAppForm::RepaintPlateViews() {
  if (paintBox_ != nullptr) paintBox_->update();
}
