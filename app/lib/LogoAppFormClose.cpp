// Shutdown of the main window: the close query, the keys and the settings
// file written at close, and what the window frees.
#include <QCloseEvent>
#include <QDockWidget>

#include "app/lib/CloseQuery.h"
#include "app/lib/ErrorBox.h"
#include "app/lib/FormMessageBox.h"
#include "app/lib/LogoAppForm.h"
#include "app/lib/ProgramForms.h"
#include "app/lib/ProgramWindows.h"
#include "app/lib/SettingsFile.h"
#include "app/lib/UiText.h"

namespace {

// The open jobs as the close query walks them.
class TMainCloseQueryHost : public TCloseQueryHost {
 public:
  explicit TMainCloseQueryHost(QWidget* owner) : owner_(owner) {}
  int32_t JobCount() const override { return 0; }
  bool JobModified(int32_t) const override { return false; }
  std::string JobName(int32_t) const override { return {}; }
  std::string JobFileName(int32_t) const override { return {}; }
  int32_t Ask(const std::string& text, const std::string& caption, int32_t flags) override {
    return AskUser(UiString(text), UiString(caption), flags, owner_);
  }
  bool ChooseFileName(int32_t, std::string&) override { return false; }
  void SaveJobFile(int32_t, const std::string&) override {}
  void AddRecentFile(const std::string& fileName) override {
    TIniFile ini(ProgramIniName());
    ::AddRecentFile(ini, fileName);
  }

 private:
  QWidget* owner_;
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
  if (FormGen != nullptr) FormGen->BtnHideModClick();
  return SaveModifiedJobs();
}

bool TLogoAppForm::SaveModifiedJobs() {
  TMainCloseQueryHost host(this);
  return ::SaveModifiedJobs(host);
}

// A failing write is reported; the close goes on.
void TLogoAppForm::FormClose() {
  try {
    TIniFile ini(ProgramIniName());
    WriteCloseKeys(ini, language_, dock_, propDock_->isFloating(), genDock_->isFloating());
    TWindowPlacement placement;
    const QRect frame = normalGeometry();
    placement.Left = frame.left();
    placement.Top = frame.top();
    placement.Width = frame.width();
    placement.Height = frame.height();
    placement.Maximized = isMaximized();
    WriteWindowPlacement(ini, placement);
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
  }
  try {
    SaveSettingsFile();
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
  }
}

// The archive reader is not the main window's to free.
void TLogoAppForm::FormDestroy() { RemoveProgramFonts(); }
