// Job orders in the main window: open an order (its jobs open), save it
// (every open job is recorded in it and saved), save it under another name
// with the order dialog, and close it with its jobs.
#include <QFileDialog>
#include <filesystem>

#include "app/widgets/ErrorBox.h"
#include "app/orders/FormSaveCommessa.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/widgets/MessageBoxFlags.h"
#include "app/widgets/JobViewControls.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "core/model/Commessa.h"
#include "core/model/TrPrj.h"
#include "core/model/TrProjects.h"
#include "core/settings/GlobalSettings.h"
#include "platform/text/AsciiCase.h"
#include "core/settings/DesignCaptions.h"

namespace {

constexpr int32_t kTextError = 1001;
constexpr int32_t kTextJobMissing = 6652;

bool IsCsvFile(const std::filesystem::path& file) { return AsciiUpperCase(file.extension().string()) == ".CSV"; }

}  // namespace

void TLogoAppForm::MenuOpenCommessaClick() {
  QFileDialog dialog(this, design_caption::kBrowse, QString::fromStdString(ProjectsDir()),
                     design_caption::kJobOrderFilter);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(QStringLiteral("cms"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  OpenJobOrder(dialog.selectedFiles().first().toStdString());
}

void TLogoAppForm::CloseAllJobs() {
  for (int32_t i = projects_->Count() - 1; i >= 0; --i) projects_->CloseJob(projects_->Job(i));
}

// The order is read and checked first: one that cannot be read is named and
// the open jobs stay as they were. Each job of the order opens on its own:
// a missing, refused or damaged job file is reported and the others still
// open.
// A job being assembled from several articles is finished first, as at
// the program's close: closing it unfinished would leave the assembly
// working on a freed job.
void TLogoAppForm::OpenJobOrder(const std::string& fileName) {
  auto order = std::make_unique<TCommessa>();
  try {
    order->LoadCheckedFromFile(fileName);
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
    return;
  }
  if (multiArticleMode_) FinishMultiJob();
  if (!SaveModifiedJobs()) return;
  CloseAllJobs();
  Commessa = std::move(order);
  AddRecentJobFile(fileName);
  for (size_t i = 0; i < Commessa->JobFiles.size(); ++i) {
    const std::filesystem::path job = Commessa->JobFilePath(i);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(job, ec)) {
      ShowSystemMessage(UiText(kTextJobMissing) + "\n\r" + QString::fromStdString(job.string()), UiText(kTextError),
                        MB_OK | MB_ICONSTOP);
    } else if (IsCsvFile(job)) {
      OpenCsvJob(job.string());
    } else {
      OpenJobFile(job.string());
    }
  }
  if (projects_->Count() == 0) HideToolWindows();
  UpdateCaption();
  paintBox_->update();
}

bool TLogoAppForm::CheckJobsSaved() {
  for (int32_t i = 0; i < projects_->Count(); ++i) {
    if (projects_->Job(i)->FilePath.empty()) {
      ShowSystemMessage(QStringLiteral("Prima devi salvare singolarmente i nuovi lavori creati"),
                        QStringLiteral("Informazione"), MB_OK | MB_ICONSTOP);
      return false;
    }
  }
  return true;
}

void TLogoAppForm::CollectOrderJobs() {
  Commessa->Jobs.clear();
  for (int32_t i = 0; i < projects_->Count(); ++i) Commessa->Jobs.push_back(projects_->Job(i));
}

// A job opened from a semicolon-separated file is written back as one.
void TLogoAppForm::SaveOrderJobs(TCommessa& order) {
  for (TTrPrj* job : order.Jobs) SaveJobTo(*job, job->FilePath);
}

void TLogoAppForm::WriteJobOrder() {
  CollectOrderJobs();
  try {
    Commessa->SaveToFile(Commessa->FileName);
    SaveOrderJobs(*Commessa);
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
    return;
  }
  AddRecentJobFile(Commessa->FileName);
  UpdateCaption();
}

// An order whose save as was cancelled has no file name yet: save as.
void TLogoAppForm::SaveJobOrder() {
  if (!CheckJobsSaved()) return;
  if (!Commessa || Commessa->FileName.empty()) {
    SaveJobOrderAs();
    return;
  }
  WriteJobOrder();
}

void TLogoAppForm::SaveJobOrderAs() {
  if (!CheckJobsSaved()) return;
  if (!Commessa) Commessa = std::make_unique<TCommessa>();
  if (FormSaveCommessa == nullptr) return;
  FormSaveCommessa->SetCommessa(Commessa.get());
  const bool ok = FormSaveCommessa->exec() == 1 && FormSaveCommessa->ApplyCommessa();
  FormSaveCommessa->SetCommessa(nullptr);
  if (ok) WriteJobOrder();
}

void TLogoAppForm::MenuCloseCommessaClick() {
  if (multiArticleMode_) FinishMultiJob();
  if (!SaveModifiedJobs()) return;
  CloseAllJobs();
  Commessa.reset();
  HideToolWindows();
  paintBox_->update();
  UpdateCaption();
}
