// Shutdown of the main window: the close query, the keys and the settings
// file written at close, and what the window frees.
#include <QCloseEvent>
#include <QDockWidget>
#include <optional>

#include "app/mainwindow/CloseQuery.h"
#include "app/widgets/ErrorBox.h"
#include "app/widgets/FormMessageBox.h"
#include "app/mainwindow/JobFileIdentity.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/SettingsFile.h"
#include "app/widgets/SettingsNotice.h"
#include "platform/ini/IniChanges.h"
#include "app/widgets/UiText.h"
#include "core/model/JobFile.h"
#include "core/model/TrProjects.h"
#include "core/model/JobName.h"

namespace {

// The open jobs as the close query walks them, in the order of the list.
class TMainCloseQueryHost : public TCloseQueryHost {
 public:
  TMainCloseQueryHost(TLogoAppForm* owner, TTrProjects* projects) : owner_(owner), projects_(projects) {}
  int32_t JobCount() const override { return projects_ != nullptr ? projects_->Count() : 0; }
  bool JobModified(int32_t index) const override { return projects_->Job(index)->Modified; }
  std::string JobName(int32_t index) const override { return JobNameText(*projects_->Job(index)).toStdString(); }
  std::string JobFileName(int32_t index) const override { return projects_->Job(index)->FilePath; }
  int32_t Ask(const std::string& text, const std::string& caption, int32_t flags) override {
    return AskUser(QString::fromStdString(text), QString::fromStdString(caption), flags, owner_);
  }
  bool ChooseFileName(int32_t index, std::string& fileName) override {
    named_.emplace(*projects_->Job(index));
    if (owner_->ChooseJobFileName(*projects_->Job(index), fileName)) return true;
    named_.reset();
    return false;
  }
  // A job read from a semicolon-separated file is written back as one. A
  // job named just now that cannot be written keeps its old name and file.
  void SaveJobFile(int32_t index, const std::string& fileName) override {
    try {
      owner_->SaveJobTo(*projects_->Job(index), fileName);
    } catch (...) {
      if (named_) named_->RestoreInto(*projects_->Job(index));
      named_.reset();
      throw;
    }
    named_.reset();
  }
  void AddRecentFile(const std::string& fileName) override { owner_->AddRecentJobFile(fileName); }

 private:
  TLogoAppForm* owner_;
  TTrProjects* projects_;
  std::optional<TJobFileIdentity> named_;
};

}  // namespace

void TLogoAppForm::closeEvent(QCloseEvent* event) {
  if (ending_) {
    event->accept();
    return;
  }
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

bool TLogoAppForm::FormCloseQuery() {
  // An open grid closes first, through its own close query; while it stays
  // open the program does, so that it never writes into a freed job.
  if (FormGridGen != nullptr && FormGridGen->isVisible() && !FormGridGen->close()) return false;
  if (FormGen != nullptr) FormGen->BtnHideModClick();
  // A job being assembled from several articles is finished first.
  if (multiArticleMode_) FinishMultiJob();
  return SaveModifiedJobs();
}

// A save that fails keeps the program open: the error is shown and the
// job is not lost.
bool TLogoAppForm::SaveModifiedJobs() {
  TMainCloseQueryHost host(this, projects_.get());
  try {
    return ::SaveModifiedJobs(host);
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
    return false;
  }
}

// A failing write is told (a refusal told before in this run is not told
// again); the close goes on. Of the keys written at close only those this
// copy changed since it started go over what the file holds then, so
// another running copy's changes stay.
void TLogoAppForm::FormClose() {
  try {
    TIniFile ini{std::filesystem::path()};
    WriteCloseKeys(ini, language_, dock_, propDock_->isFloating(), genDock_->isFloating());
    TWindowPlacement placement;
    const QRect frame = normalGeometry();
    placement.Left = frame.left();
    placement.Top = frame.top();
    placement.Width = frame.width();
    placement.Height = frame.height();
    placement.Maximized = isMaximized();
    WriteWindowPlacement(ini, placement);
    if (FormGen != nullptr) FormGen->SavePlacement(ini);
    WritePropsPosition(ini);
    WriteChangedKeys(ProgramIniName(), ini, iniAtStart_);
  } catch (const std::exception& e) {
    TellSettingsWriteFailure(e);
  }
  try {
    SaveSettingsFile();
  } catch (const std::exception& e) {
    TellSettingsWriteFailure(e);
  }
}

// The language as stored (a choice made at start is a change), the docking
// as read, the switches and the jobs folder as the start took them.
void TLogoAppForm::RememberCloseKeysAsRead() {
  TDockState asRead = ReadDockingKeys(iniAtStart_);
  asRead.PropDockKnown = true;
  asRead.GenDockKnown = true;
  WriteCloseKeys(iniAtStart_, ReadLanguageKey(iniAtStart_), asRead, !asRead.PropDocked, !asRead.GenDocked);
}

// The open jobs go with the main window; the archive reader is not the main
// window's to free.
void TLogoAppForm::FormDestroy() {
  RemoveProgramFonts();
  projects_.reset();
}
