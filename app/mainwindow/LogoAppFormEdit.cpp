// The editing commands of the main window: cut, copy and paste of the
// selected fields and of generator rows, and the find and replace window
// with the bridges it calls on the current job. The shortcuts act on the
// fields except while a text box has the focus, which keeps Ctrl+X, Ctrl+C
// and Ctrl+V for its own text.
#include <QAction>
#include <QLineEdit>

#include "app/mainwindow/FormSearchReplace.h"
#include "app/widgets/JobViewControls.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "core/model/BaseField.h"
#include "core/model/TrProjects.h"

namespace {

TTrPrj* CurrentJob(const TTrProjects* projects) { return projects != nullptr ? projects->Current() : nullptr; }

}  // namespace

void TLogoAppForm::CreateEditCommands() {
  Action("EditCutLav")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
  Action("EditCopyLav")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  Action("EditPasteLav")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  ConnectAction("EditCutLav", [this] {
    if (TTrPrj* job = CurrentJob(projects_.get())) job->CutSelection();
  });
  ConnectAction("EditCopyLav", [this] {
    if (TTrPrj* job = CurrentJob(projects_.get())) job->CopySelection();
  });
  ConnectAction("EditPasteLav", [this] {
    if (TTrPrj* job = CurrentJob(projects_.get())) {
      job->PasteSelection();
      paintBox_->update();
    }
  });
  ConnectAction("ACopyRecGen", [this] {
    if (TTrPrj* job = CurrentJob(projects_.get())) job->CopyGeneratorRows();
  });
  // The pasted rows wait for the generator to run.
  ConnectAction("APasteRecGen", [this] {
    if (TTrPrj* job = CurrentJob(projects_.get())) {
      job->PasteGeneratorRows();
      if (FormGen != nullptr) FormGen->SetModified(true);
    }
  });
  ConnectAction("EditSearch", [this] { EditSearchExecute(); });
}

void TLogoAppForm::EditSearchExecute() {
  TTrPrj* job = CurrentJob(projects_.get());
  if (job == nullptr || FormSearchReplace == nullptr) return;
  FormSearchReplace->ESearch()->setText(job->Selection.empty() ? QString() : UiString(job->Selection.front()->Text));
  FormSearchReplace->exec();
}

// An empty text is never found (it would match every field).
bool TLogoAppForm::FindNextText(const std::string& text) {
  TTrPrj* job = CurrentJob(projects_.get());
  return job != nullptr && !text.empty() && job->FindNext(text);
}

bool TLogoAppForm::FindPreviousText(const std::string& text) {
  TTrPrj* job = CurrentJob(projects_.get());
  return job != nullptr && !text.empty() && job->FindPrevious(text);
}

void TLogoAppForm::ReplaceSelected(const std::string& oldText, const std::string& newText) {
  if (TTrPrj* job = CurrentJob(projects_.get())) job->ReplaceInSelection(oldText, newText);
}

int32_t TLogoAppForm::ReplaceAll(const std::string& oldText, const std::string& newText) {
  TTrPrj* job = CurrentJob(projects_.get());
  return job != nullptr ? job->ReplaceInInputFields(oldText, newText) : 0;
}
