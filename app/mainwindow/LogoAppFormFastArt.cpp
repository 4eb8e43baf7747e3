// The main window's strip customisation command: the selected field's strip
// divided into markers of whole pitches in the customisation dialog.
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <memory>

#include "app/properties/FormFastArt.h"
#include "app/widgets/FormMessageBox.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/properties/StripCustomization.h"
#include "app/widgets/UiText.h"
#include "core/model/BaseField.h"
#include "core/model/MarkerCodePage.h"
#include "core/model/TrPrj.h"
#include "core/model/TrProjects.h"
#include "core/stream/Collection.h"

namespace {

constexpr int32_t kStopFlags = 16;

}  // namespace

TBaseField* TLogoAppForm::FastArtField() const {
  TTrPrj* job = projects_ ? projects_->Current() : nullptr;
  if (job == nullptr || job->Selection.size() != 1) return nullptr;
  TBaseField* field = job->Selection.front();
  TBaseField* strip = field->Parent != nullptr ? field->Parent : field;
  return strip->Kind == fkInput ? strip : nullptr;
}

void TLogoAppForm::ActFastArtExecute() {
  TTrPrj* job = projects_ ? projects_->Current() : nullptr;
  TBaseField* strip = FastArtField();
  if (job == nullptr || strip == nullptr) return;
  const std::unique_ptr<TCollection> items = BuildStripCustomization(*strip);
  if (!items) {
    AskUser(UiText(6429), UiText(1001), kStopFlags, this);
    return;
  }
  // The plate is repainted however the dialog or the job's rebuild ends.
  struct TRepaint {
    TLogoAppForm* form;
    ~TRepaint() { form->RepaintPlateViews(); }
  } repaint{this};
  const auto dialog = std::make_unique<TFormFastArt>(this);
  dialog->SetTextCodePage(JobTextCodePage(*job));
  dialog->SetCustomization(items.get());
  const int result = dialog->exec();
  if (result == TFormFastArt::ResultOk) {
    job->ApplyStripCustomization(*items, false);
  } else if (result == TFormFastArt::ResultCompact) {
    job->ResetStripCustomization(*items);
  }
}

namespace {

// A box the operator types text into: Ctrl+A selects its text.
bool IsTextBox(const QWidget* widget) {
  if (qobject_cast<const QLineEdit*>(widget) != nullptr || qobject_cast<const QPlainTextEdit*>(widget) != nullptr ||
      qobject_cast<const QTextEdit*>(widget) != nullptr || qobject_cast<const QAbstractSpinBox*>(widget) != nullptr) {
    return true;
  }
  const auto* combo = qobject_cast<const QComboBox*>(widget);
  return combo != nullptr && combo->isEditable();
}

}  // namespace

// Ctrl+A anywhere in the main window or its docked windows, except in a
// text box, is the strip customisation command while it may be used. Its
// state is brought up to date first: the selection may have changed since
// the program was last idle after input.
bool TLogoAppForm::IsMainShortcut(QObject* watched, QEvent* event) const {
  if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_A || key->modifiers() != Qt::ControlModifier) return false;
  const auto* widget = qobject_cast<const QWidget*>(watched);
  if (widget == nullptr || IsTextBox(widget)) return false;
  const QWidget* window = widget->window();
  const bool ours = window == this || (qobject_cast<const QDockWidget*>(window) != nullptr && window->parentWidget() == this);
  QAction* action = actions_.count("ActFastArt") != 0 ? actions_.at("ActFastArt") : nullptr;
  if (!ours || action == nullptr) return false;
  action->setEnabled(FastArtField() != nullptr);
  return action->isEnabled();
}
