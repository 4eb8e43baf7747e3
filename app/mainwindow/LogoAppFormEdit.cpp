// The editing commands of the main window: cut, copy and paste of the
// selected fields and of generator rows, and the find and replace window
// with the bridges it calls on the current job. The shortcuts act on the
// fields except while a text box has the focus, which keeps Ctrl+X, Ctrl+C
// and Ctrl+V for its own text; the properties window's text boxes, which
// take the focus after every click on the plate, keep them only while they
// have a use there.
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>

#include "app/properties/FormProp.h"
#include "app/mainwindow/FormSearchReplace.h"
#include "app/widgets/JobViewControls.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "core/model/BaseField.h"
#include "core/model/MarkerCodePage.h"
#include "core/model/TrProjects.h"
#include "platform/clipboard/ClipboardAccess.h"
#include "core/settings/GlobalSettings.h"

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
      // The pasted texts and properties show in the properties window.
      if (FormProp != nullptr) FormProp->SetJob(job);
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

// Cut and copy act on the box's text while text is selected in it, paste
// while the clipboard holds no copied markers; otherwise the key is the
// command on the selected markers. The command state is brought up to date
// first: the selection may have changed since the program was last idle.
bool TLogoAppForm::PropTextShortcut(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
  auto* box = dynamic_cast<TPropTextBox*>(watched);
  if (box == nullptr || FormProp == nullptr || !FormProp->isAncestorOf(box)) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier) return false;
  const char* command = nullptr;
  bool boxUse = false;
  switch (key->key()) {
    case Qt::Key_X:
    case Qt::Key_C:
      command = key->key() == Qt::Key_X ? "EditCutLav" : "EditCopyLav";
      boxUse = box->textCursor().hasSelection();
      break;
    case Qt::Key_V:
      command = "EditPasteLav";
      boxUse = !ProgramClipboard().HasFormat(ClipboardFormatJob);
      break;
    default: return false;
  }
  if (boxUse) return false;
  // Not taken by the box, the key reaches the shortcut; a key press that
  // still comes (the command is disabled) triggers it, which does nothing.
  ApplyCommandState();
  event->ignore();
  if (event->type() == QEvent::KeyPress) Action(command)->trigger();
  return true;
}

void TLogoAppForm::EditSearchExecute() {
  TTrPrj* job = CurrentJob(projects_.get());
  if (job == nullptr || FormSearchReplace == nullptr) return;
  FormSearchReplace->ESearch()->setText(job->Selection.empty() ? QString()
                                                                : FieldTextCharacters(*job->Selection.front()));
  FormSearchReplace->exec();
}

// An empty text is never found (it would match every field).
bool TLogoAppForm::FindNextText(const QString& text) {
  TTrPrj* job = CurrentJob(projects_.get());
  return job != nullptr && !text.isEmpty() && job->FindNext(text);
}

bool TLogoAppForm::FindPreviousText(const QString& text) {
  TTrPrj* job = CurrentJob(projects_.get());
  return job != nullptr && !text.isEmpty() && job->FindPrevious(text);
}

TReplaceOutcome TLogoAppForm::ReplaceSelected(const QString& oldText, const QString& newText) {
  TTrPrj* job = CurrentJob(projects_.get());
  return job != nullptr ? job->ReplaceInSelection(oldText, newText) : TReplaceOutcome{};
}

TReplaceOutcome TLogoAppForm::ReplaceAll(const QString& oldText, const QString& newText) {
  TTrPrj* job = CurrentJob(projects_.get());
  return job != nullptr ? job->ReplaceInInputFields(oldText, newText) : TReplaceOutcome{};
}
