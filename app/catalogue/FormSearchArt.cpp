/*
 * Provides the program-wide dialog in which the user types an article code, and AskArticleCode,
 * which runs it modally. The constructor builds the label, the edit and the OK/Cancel row once;
 * showEvent sets the look and the language texts on each opening and then focuses the edit. The
 * edit is never cleared here, so the last text is offered again.
 */
#include "app/catalogue/FormSearchArt.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/widgets/NameValidator.h"
#include "app/widgets/OkCancelRow.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "core/settings/LangTable.h"

TFormSearchArt::TFormSearchArt(QWidget* owner) : QDialog(owner) {
  setObjectName("FormSearchArt");
  auto* layout = new QVBoxLayout(this);
  setWindowTitle("Cerca un codice articolo");
  lCod_ = new QLabel(this);
  lCod_->setObjectName("LCod");
  eText_ = new QLineEdit(this);
  eText_->setObjectName("EText");
  // Letters become upper case as they are typed; nothing is refused.
  eText_->setValidator(new TNameValidator(eText_, {.UpperCase = true, .Filter = false}));
  buttons_ = MakeOkCancelRow(this);
  layout->addWidget(lCod_);
  layout->addWidget(eText_);
  layout->addLayout(buttons_.Layout);
}

// Surrounding blanks are dropped, so a code of only spaces comes back empty.
QString TFormSearchArt::GetCode() const { return eText_->text().trimmed(); }

void TFormSearchArt::showEvent(QShowEvent* event) {
  // The window manager draws the title bar, gradient or not.
  ApplySmallDialogLook(this, 6337, buttons_);
  lCod_->setText(UiText(6338));
  QDialog::showEvent(event);
  eText_->setFocus();
}

QString AskArticleCode(QWidget*) {
  // Without the program-wide dialog, or unless it ends with 1, the result is empty, the same as an
  // empty code typed on OK.
  if (FormSearchArt == nullptr || FormSearchArt->exec() != 1) return QString();
  return FormSearchArt->GetCode();
}
