// The main window's job commands: new jobs from the catalogue, opening,
// saving and closing jobs.
#include <QAction>
#include <QPushButton>
#include <filesystem>

#include "app/catalogue/FormChooseOne.h"
#include "app/widgets/ErrorBox.h"
#include "app/widgets/FormMessageBox.h"
#include "app/mainwindow/FormSavePrj.h"
#include "app/mainwindow/JobBuild.h"
#include "app/mainwindow/JobFileIdentity.h"
#include "app/widgets/JobViewControls.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/widgets/PrivateMessage.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "core/archive/ArcMng.h"
#include "core/model/Articolo.h"
#include "core/model/JobFile.h"
#include "core/model/Piastra.h"
#include "core/model/TrProjects.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LangTable.h"
#include "platform/text/AsciiCase.h"

namespace {

bool IsCsvName(const std::string& fileName) {
  return AsciiUpperCase(std::filesystem::path(fileName).extension().string()) == ".CSV";
}

bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

// The same file under two names (a link, "..", another spelling of the
// folder) counts as one; a file that is gone is compared by its path.
bool IsSameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec) && !ec) return true;
  const std::filesystem::path left = std::filesystem::absolute(a, ec).lexically_normal();
  const std::filesystem::path right = std::filesystem::absolute(b, ec).lexically_normal();
  return !ec && left == right;
}

// The article and plate of a catalogue entry, read while the catalogue (and
// with it a custom entry) still exists. A damaged file is reported; an entry
// without an article or plate ends the command without a message.
struct TLoadedEntry {
  std::unique_ptr<TArticolo> Article;
  std::unique_ptr<TPiastra> Plate;
};

TLoadedEntry LoadEntry(const TArcMng& archive, const TInfoArticolo* entry, bool withPlate) {
  TLoadedEntry loaded;
  if (entry == nullptr) return loaded;
  try {
    loaded.Article = LoadCatalogueArticle(archive, *entry);
    if (withPlate) loaded.Plate = archive.LoadPlateCollection(entry->PlateName);
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
    return {};
  }
  return loaded;
}

}  // namespace

bool TLogoAppForm::ChooseFromCatalogue(TFormChooseOne& catalogue, int mode) {
  catalogue.SetMode(mode);
  catalogue.SetArchive(arcMng_);
  catalogue.BtnApriLavoro()->setVisible(firstNewJobPrompt_);
  catalogue.BtnApriLavoro()->setText(Action("FileOpen1")->text());
  firstNewJobPrompt_ = false;
  catalogue_ = &catalogue;
  const int result = catalogue.exec();
  catalogue_ = nullptr;
  // The catalogue's open button: the command ends without an entry, then
  // the open command runs.
  if (catalogue.OpenJobRequested()) {
    QMetaObject::invokeMethod(this, [this] { FileOpen1Execute(); }, Qt::QueuedConnection);
    return false;
  }
  return result == 1 && catalogue.Chosen() != nullptr && arcMng_ != nullptr;
}

void TLogoAppForm::MenuNewSingleClick() {
  TLoadedEntry loaded;
  {
    TFormChooseOne catalogue(this);
    if (!ChooseFromCatalogue(catalogue, 0)) return;
    loaded = LoadEntry(*arcMng_, catalogue.Chosen(), true);
  }
  if (!loaded.Article || !loaded.Plate) return;
  BuildJob(*projects_, std::move(loaded.Article), std::move(loaded.Plate))->Modified = false;
  FinishNewJob();
  projects_->ZoomStandard();
  paintBox_->update();
  ShowZoom();
}

void TLogoAppForm::MenuNewDoubleClick() {
  TLoadedEntry first;
  TLoadedEntry second;
  {
    TFormChooseOne catalogue(this);
    catalogue.SetMode(1);
    catalogue.SetArchive(arcMng_);
    catalogue.BtnApriLavoro()->hide();
    catalogue_ = &catalogue;
    const int result = catalogue.exec();
    catalogue_ = nullptr;
    if (result != 1 || catalogue.Chosen() == nullptr || catalogue.Second() == nullptr || arcMng_ == nullptr) return;
    first = LoadEntry(*arcMng_, catalogue.Chosen(), true);
    second = LoadEntry(*arcMng_, catalogue.Second(), false);
  }
  if (!first.Article || !first.Plate || !second.Article) return;
  BuildDoubleJob(*projects_, std::move(first.Article), std::move(second.Article), std::move(first.Plate))->Modified =
      false;
  FinishNewJob();
}

// What follows a new job added here: its windows, caption and view, the
// counter, the first input field ready for typing.
void TLogoAppForm::ShowAddedJob() {
  ShowToolWindows();
  UpdateCaption();
  ResetJobView();
  paintBox_->update();
  ++JobCounter;
  projects_->Current()->SelectFirstInputField();
  PostPrivateMessage(FormProp, UM_PROPS_FOCUS_TEXT);
}

// A job just built from the catalogue holds nothing of the user's yet: its
// maker clears its modified flag, so it is not asked about until something
// in it is edited. An assembled job holds the user's work and keeps it set.
void TLogoAppForm::FinishNewJob() {
  ShowAddedJob();
  Post(UM_AUTO_GEN_GRID);
}

void TLogoAppForm::NewJobWithArticle(std::unique_ptr<TArticolo> article) {
  if (!article || arcMng_ == nullptr) return;
  std::unique_ptr<TPiastra> plate = arcMng_->LoadPlateCollection(article->PlateName);
  if (!plate) return;
  BuildJob(*projects_, std::move(article), std::move(plate))->Modified = false;
  ShowToolWindows();
  ResetJobView();
  projects_->ZoomStandard();
  paintBox_->update();
  ShowZoom();
  projects_->Current()->SelectFirstInputField();
  PostPrivateMessage(FormProp, UM_PROPS_FOCUS_TEXT);
  Post(UM_AUTO_GEN_GRID);
}

void TLogoAppForm::AddNewJob(std::unique_ptr<TTrPrj> job) {
  if (!job) return;
  projects_->Add(std::move(job));
  ShowAddedJob();
}

void TLogoAppForm::ResetJobView() {
  projects_->ResetView();
  paintBox_->update();
  ShowZoom();
}

void TLogoAppForm::FileOpen1Execute() {
  if (FormSavePrj == nullptr) return;
  FormSavePrj->SetSaveMode(false);
  FormSavePrj->SetJob(nullptr);
  if (FormSavePrj->exec() != 1) return;
  const QString fileName = FormSavePrj->GetFileName();
  if (IsBlank(fileName)) return;
  const std::string name = fileName.toStdString();
  if (IsCsvName(name)) {
    OpenCsvJob(name);
  } else {
    OpenJobFile(name);
  }
}

// Two jobs on one file would each overwrite what the other saved; the job
// already open keeps what was done in it since it was read.
bool TLogoAppForm::ShowJobOfFile(const std::string& fileName) {
  for (int32_t i = 0; i < projects_->Count(); ++i) {
    if (!IsSameFile(projects_->Job(i)->FilePath, fileName)) continue;
    projects_->SetCurrent(i);
    ShowToolWindows();
    UpdateCaption();
    paintBox_->update();
    return true;
  }
  return false;
}

// A refused or unreadable file adds no job.
void TLogoAppForm::OpenJobFile(const std::string& fileName) {
  if (ShowJobOfFile(fileName)) return;
  std::unique_ptr<TTrPrj> job;
  try {
    job = ::OpenJobFile(fileName);
  } catch (const EJobFileRefused& e) {
    AskUser(UiString(e.what()), UiString(e.Caption), MB_OK | MB_ICONSTOP, this);
    return;
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
    return;
  }
  projects_->Add(std::move(job));
  FinishOpenedJob();
}

void TLogoAppForm::FinishOpenedJob() {
  ShowToolWindows();
  UpdateCaption();
  ResetJobView();
  projects_->Current()->SelectFirstInputField();
  PostPrivateMessage(FormProp, UM_PROPS_FOCUS_TEXT);
  Post(UM_AUTO_GEN_GRID);
}

void TLogoAppForm::SaveJobFile(TTrPrj& job, const std::string& fileName) {
  ::SaveJobFile(job, fileName);
  projects_->UpdateJobCaption(&job);
}

void TLogoAppForm::SaveJobTo(TTrPrj& job, const std::string& fileName) {
  if (job.FromCsv) {
    SaveCsvJob(job, fileName);
  } else {
    SaveJobFile(job, fileName);
  }
}

bool TLogoAppForm::FileSave1Execute() {
  TTrPrj* job = projects_->Current();
  if (job == nullptr) return false;
  if (job->FilePath.empty()) return FileSaveAs1Execute();
  try {
    SaveJobTo(*job, job->FilePath);
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
    return false;
  }
  return true;
}

// A save under the new name that fails leaves the job bound to its old
// file, and modified.
bool TLogoAppForm::FileSaveAs1Execute() {
  TTrPrj* job = projects_->Current();
  if (job == nullptr) return false;
  const TJobFileIdentity before(*job);
  std::string fileName;
  if (!ChooseJobFileName(*job, fileName)) return false;
  try {
    SaveJobTo(*job, fileName);
  } catch (const std::exception& e) {
    before.RestoreInto(*job);
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
    return false;
  }
  return true;
}

// The chosen name's extension decides the format of later saves too.
bool TLogoAppForm::ChooseJobFileName(TTrPrj& job, std::string& fileName) {
  if (FormSavePrj == nullptr) return false;
  FormSavePrj->SetSaveMode(true);
  FormSavePrj->SetJob(&job);
  if (FormSavePrj->exec() != 1) return false;
  fileName = FormSavePrj->GetFileName().toStdString();
  job.FromCsv = IsCsvName(fileName);
  return true;
}

// A job the user asked to save stays open when it was not saved.
void TLogoAppForm::AClosePrjExecute() {
  TTrPrj* job = projects_->Current();
  if (job == nullptr) return;
  if (job->Modified) {
    const QString question = UiString(LangText(5000) + " " + LangText(5001) + "\r\n" + LangText(5002));
    const int32_t answer = AskUser(question, UiText(1000), MB_YESNOCANCEL | MB_ICONQUESTION, this);
    if (answer == static_cast<int32_t>(BoxResult::Yes)) {
      if (!FileSave1Execute()) return;
    } else if (answer != static_cast<int32_t>(BoxResult::No)) {
      return;
    }
  }
  if (!job->FilePath.empty()) AddRecentJobFile(job->FilePath);
  projects_->CloseJob(job);
  if (projects_->Count() == 0) {
    HideToolWindows();
  } else {
    projects_->SetCurrent(0);
  }
  paintBox_->update();
}
