// The main window's commands in one place: which handler each action runs,
// the recent-files items of the File menu, the tool windows' show and hide
// commands, and the command state applied when the program goes idle.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QMenu>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

#include "app/widgets/ErrorBox.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/MainCommandState.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/SettingsNotice.h"
#include "app/mainwindow/StandardIcon.h"
#include "core/model/TrProjects.h"
#include "platform/clipboard/ClipboardAccess.h"
#include "core/settings/GlobalSettings.h"
#include "platform/text/AsciiCase.h"
#include "core/settings/DesignCaptions.h"

namespace {

// Returns the widget that actually shows the form: the dock when the form is the dock's content,
// otherwise the form itself, and null for a null form. Visibility checks and show or hide calls go
// to this host, so a docked form is hidden together with its dock frame.
QWidget* HostOf(QWidget* form, QDockWidget* dock) {
  if (form == nullptr) return nullptr;
  return dock != nullptr && dock->widget() == form ? static_cast<QWidget*>(dock) : form;
}

// The extension keeps its dot and is upper-cased, so "a.cms" gives ".CMS" and a name without an
// extension gives an empty string; this makes the comparisons in OpenRecentFile ignore ASCII case.
std::string UpperExtension(const std::string& fileName) {
  return AsciiUpperCase(std::filesystem::path(fileName).extension().string());
}

}  // namespace

// The lambda holds its own copy of the handler, and it asks for a command-state pass after every
// run, so any handler connected here has its effects on enablement picked up at the next idle
// moment.
void TLogoAppForm::ConnectAction(const char* name, const std::function<void()>& handler) {
  QAction* action = Action(name);
  connect(action, &QAction::triggered, this, [this, handler] {
    handler();
    RequestCommandState();
  });
}

// AShowGenGrid has to be created here before it is connected below, because ConnectAction finds
// actions by name.
void TLogoAppForm::CreateActions() {
  QAction* genGrid = AddAction(nullptr, "AShowGenGrid", QString());
  genGrid->setIcon(StandardIcon(*this, QStyle::SP_FileDialogDetailedView));
  genGrid->setToolTip(design_caption::kShowGenGrid);
  Action("FileOpen1")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  Action("FileSave1")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  Action("AShowGen")->setCheckable(true);
  Action("AShowGen")->setIcon(StandardIcon(*this, QStyle::SP_FileDialogListView));
  Action("AShowProps")->setCheckable(true);
  Action("AShowProps")->setIcon(StandardIcon(*this, QStyle::SP_FileDialogInfoView));
  ConnectAction("FileNewItem", [this] { MenuNewSingleClick(); });
  ConnectAction("MenuNewDouble", [this] { MenuNewDoubleClick(); });
  ConnectAction("MenuNewPluri", [this] { MenuNewPluriClick(); });
  ConnectAction("FileOpen1", [this] { FileOpen1Execute(); });
  ConnectAction("FileSave1", [this] { FileSave1Execute(); });
  ConnectAction("FileSaveAs1", [this] { FileSaveAs1Execute(); });
  ConnectAction("AClosePrj", [this] { AClosePrjExecute(); });
  ConnectAction("AShowGen", [this] { ToggleToolWindow(FormGen, genDock_); });
  ConnectAction("AShowProps", [this] { ToggleToolWindow(FormProp, propDock_); });
  ConnectAction("MenuOpenCommessa", [this] { MenuOpenCommessaClick(); });
  ConnectAction("MenuSaveCommessa", [this] { SaveJobOrder(); });
  ConnectAction("MenuSaveCommessaAs", [this] { SaveJobOrderAs(); });
  ConnectAction("MenuCloseCommessa", [this] { MenuCloseCommessaClick(); });
  ConnectAction("AShowGenGrid", [this] { AShowGenGridExecute(); });
  Action("ActFastArt")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  ConnectAction("ActFastArt", [this] { ActFastArtExecute(); });
  // A clipboard change can change ClipboardHasJob and ClipboardHasGenerator, so it also asks for a
  // command-state pass.
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { RequestCommandState(); });
  qApp->installEventFilter(this);
}

TCommandInputs TLogoAppForm::CommandInputs() const {
  TCommandInputs in;
  // With no project list or no current job, the selection counts as empty, the selection mode is 0
  // and every generator flag is false.
  TTrPrj* job = projects_ ? projects_->Current() : nullptr;
  in.JobCurrent = job != nullptr;
  in.MultiArticleMode = multiArticleMode_;
  in.SelectionEmpty = job == nullptr || job->Selection.empty();
  in.HasGenerator = job != nullptr && job->Generator != nullptr;
  // HasGenerator is tested first, so Generator is never dereferenced when it is null.
  in.GeneratorPending = in.HasGenerator && job->Generator->RunPending;
  in.SelectionMode = job != nullptr ? job->SelectionMode : 0;
  in.ClipboardHasJob = ProgramClipboard().HasFormat(ClipboardFormatJob);
  in.ClipboardHasGenerator = ProgramClipboard().HasFormat(ClipboardFormatGen);
  in.UseNewGen = UseNewGen != 0;
  const QWidget* gen = HostOf(FormGen, genDock_);
  const QWidget* prop = HostOf(FormProp, propDock_);
  in.GeneratorVisible = gen != nullptr && gen->isVisible();
  in.PropertiesVisible = prop != nullptr && prop->isVisible();
  in.StripFieldSelected = FastArtField() != nullptr;
  return in;
}

// Outputs for a button with an action of its own go to that action.
void TLogoAppForm::ApplyCommandState() {
  // The flag is cleared before the work begins. A timer that is still queued then finds it false
  // and skips its pass, and any request made while this pass runs schedules a new one.
  commandStatePending_ = false;
  for (const auto& [name, flags] : TMainCommandState::Compute(CommandInputs())) {
    QAction* action = Action(name.c_str());
    // A widget is looked up by name only when no action carries that name.
    QWidget* widget = action == nullptr ? findChild<QWidget*>(QString::fromStdString(name)) : nullptr;
    if (auto* button = qobject_cast<QToolButton*>(widget); button != nullptr && button->defaultAction() != nullptr) {
      action = button->defaultAction();
      widget = nullptr;
    }
    // Every recent-file action is named MRUItem (see RebuildRecentMenu), so this one output
    // enables or disables all of them; separators are skipped and Checked is ignored.
    if (name == "MRUItem") {
      for (QAction* item : recentActions_) {
        if (flags.Enabled && !item->isSeparator()) item->setEnabled(*flags.Enabled);
      }
    } else if (action != nullptr) {
      if (flags.Enabled) action->setEnabled(*flags.Enabled);
      // Checked is applied only to checkable actions, such as AShowGen and AShowProps, which
      // CreateActions makes checkable.
      if (flags.Checked && action->isCheckable()) action->setChecked(*flags.Checked);
    } else if (widget != nullptr && flags.Enabled) {
      widget->setEnabled(*flags.Enabled);
    }
  }
}

// One application per idle moment, however many requests came before it.
void TLogoAppForm::RequestCommandState() {
  // Requests are merged: three triggers before the event loop is idle start one zero-delay timer
  // and produce one pass. The timer's context is this window, and the lambda checks the flag again
  // because a direct ApplyCommandState may already have run.
  if (commandStatePending_) return;
  commandStatePending_ = true;
  QTimer::singleShot(0, this, [this] {
    if (commandStatePending_) ApplyCommandState();
  });
}

void TLogoAppForm::ShowToolWindows() {
  for (QWidget* host : {HostOf(FormGen, genDock_), HostOf(FormProp, propDock_)}) {
    if (host != nullptr) host->show();
  }
  RequestCommandState();
}

void TLogoAppForm::HideToolWindows() {
  for (QWidget* host : {HostOf(FormGen, genDock_), HostOf(FormProp, propDock_)}) {
    if (host != nullptr) host->hide();
  }
  RequestCommandState();
}

void TLogoAppForm::ToggleToolWindow(QWidget* form, QDockWidget* dock) {
  // projects_ is dereferenced without a check here. No command-state request is needed, because
  // ConnectAction makes one after this returns.
  if (projects_->Current() == nullptr) return;
  if (QWidget* host = HostOf(form, dock)) host->setVisible(!host->isVisible());
}

// The recent files stand above the Exit item, newest first.
void TLogoAppForm::RebuildRecentMenu() {
  QMenu* file = Menu("MenuFile");
  // The old items, including the separator, are detached and deleted first, so a rebuild never
  // duplicates entries.
  for (QAction* action : recentActions_) {
    file->removeAction(action);
    delete action;
  }
  recentActions_.clear();
  std::vector<std::string> files;
  try {
    // If reading fails, the error is shown and the list stays empty, so the menu is left without
    // recent items.
    files = ReadRecentFiles(TIniFile(ProgramIniName()));
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
  }
  QAction* exit = Action("FileExit1");
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string fileName = files[i];
    // Labels are numbered from 1 with a mnemonic, so the third file reads "&3 name".
    auto* action = new QAction(QString("&%1 %2").arg(i + 1).arg(QString::fromStdString(fileName)), file);
    action->setObjectName("MRUItem");
    action->setData(QString::fromStdString(fileName));
    connect(action, &QAction::triggered, this, [this, fileName] { OpenRecentFile(fileName); });
    file->insertAction(exit, action);
    recentActions_.push_back(action);
  }
  // The separator is stored with the items so that the next rebuild removes it; RecentMenuFiles
  // and ApplyCommandState skip it.
  if (!files.empty()) recentActions_.push_back(file->insertSeparator(exit));
  RequestCommandState();
}

// Gives the paths held in each item's data, in menu order.
std::vector<std::string> TLogoAppForm::RecentMenuFiles() const {
  std::vector<std::string> files;
  for (const QAction* action : recentActions_) {
    if (!action->isSeparator()) files.push_back(action->data().toString().toStdString());
  }
  return files;
}

void TLogoAppForm::AddRecentJobFile(const std::string& fileName) {
  try {
    AddRecentFileToIni(ProgramIniName(), fileName);
  } catch (const std::exception& e) {
    // When the settings write fails, the user is told, and the menu is still rebuilt from whatever
    // the settings file holds.
    TellSettingsWriteFailure(e);
  }
  RebuildRecentMenu();
}

// A file that no longer exists does nothing; a job order opens as one.
void TLogoAppForm::OpenRecentFile(const std::string& fileName) {
  std::error_code ec;
  // The error_code form does not throw: a missing path, or one that is not a regular file, simply
  // returns.
  if (!std::filesystem::is_regular_file(fileName, ec)) return;
  const std::string extension = UpperExtension(fileName);
  // "b.csv" gives ".CSV" and goes to OpenCsvJob; any other extension, or none, goes to
  // OpenJobFile.
  if (extension == ".CMS") {
    OpenJobOrder(fileName);
  } else if (extension == ".CSV") {
    OpenCsvJob(fileName);
  } else {
    OpenJobFile(fileName);
  }
}
