// The main window's side commands of the File and Tools menus: the
// fixed-column text conversion, and job export and import through a folder.
#include <QFileDialog>
#include <QLineEdit>
#include <exception>
#include <string>

#include "app/widgets/ErrorBox.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "core/settings/GlobalSettings.h"
#include "output/convert/FormConvTxt.h"
#include "output/transfer/JobTransfer.h"
#include "core/settings/DesignCaptions.h"

namespace {
constexpr int32_t kTextImportTitle = 6742;
constexpr int32_t kTextExportTitle = 6743;
}  // namespace

// The user picks one existing text file; Cancel or an empty choice returns before any converter is
// made, and the converter is deleted once Execute returns.
void TLogoAppForm::ConvertAsciiFile() {
  QFileDialog dialog(this);
  dialog.setObjectName("OpenDialogTxt");
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({design_caption::kTextFilesFilter, design_caption::kAllFilesFilter});
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  auto* form = new TFormConvTxt(this);
  form->SetInputFile(dialog.selectedFiles().first());
  form->Execute();
  delete form;
}

void TLogoAppForm::ExportJobs() { TransferJobs(true); }

void TLogoAppForm::ImportJobs() { TransferJobs(false); }

// The same steps serve export and import: only the dialog's title and the per-file call depend on
// exporting. Several .tlv files are picked starting in ProjectsDir, then a destination folder, and
// each file goes in selection order with one shared ask operator.
void TLogoAppForm::TransferJobs(bool exporting) {
  QFileDialog dialog(this, UiText(exporting ? kTextExportTitle : kTextImportTitle),
                     QString::fromStdString(ProjectsDir()), "TORLEN 2000 files (*.tlv)");
  dialog.setObjectName("DialogExport");
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setDefaultSuffix("tlv");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  // The destination dialog is reset before each use; only a result of 1 goes on.
  FormDestDir->Reset();
  if (FormDestDir->exec() != 1) return;
  const std::string destination = FormDestDir->EDir()->text().trimmed().toStdString();
  // The text is trimmed first, so a destination of only spaces also ends without any transfer.
  if (destination.empty()) return;
  const TAskOperator ask = MessageBoxOperator();
  try {
    for (const QString& file : dialog.selectedFiles()) {
      const std::string name = file.toStdString();
      // A false return stops the batch silently: later files are skipped, while files already
      // handled stay transferred.
      if (!(exporting ? ExportJob(name, destination, ask) : ImportJob(name, destination, ask))) return;
    }
  } catch (const std::exception& error) {
    // An exception from any file ends the whole batch with its text in an error box; earlier files
    // stay transferred.
    ShowErrorBox(QString::fromStdString(error.what()));
  }
}
