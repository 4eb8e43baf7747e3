/*
 * Builds the article code dialog: an edit above OK and Cancel buttons pushed to the right, with
 * typed letters turned to upper case as they are entered. OK ends the modal run with 1 and Cancel
 * with 2. AskArticleCode runs the program-wide instance and returns the trimmed text only on 1.
 */
#include "app/lib/FormSearchArt.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/lib/ProgramWindows.h"
#include "app/lib/UiText.h"

TFormSearchArt::TFormSearchArt(QWidget* owner) : QDialog(owner) {
  setObjectName("FormSearchArt");
  auto* layout = new QVBoxLayout(this);
  eText_ = new QLineEdit(this);
  eText_->setObjectName("EText");
  connect(eText_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // textEdited fires only on typing, not on setText, so this does not loop; the cursor is put
    // back because setText moves it to the end.
    const int position = eText_->cursorPosition();
    eText_->setText(text.toUpper());
    eText_->setCursorPosition(position);
  });
  auto* buttons = new QHBoxLayout;
  btnOk_ = new QPushButton(this);
  btnOk_->setObjectName("BtnOk");
  btnOk_->setDefault(true);
  btnCancel_ = new QPushButton(this);
  btnCancel_->setObjectName("BtnCancel");
  connect(btnOk_, &QPushButton::clicked, this, [this] { done(1); });
  connect(btnCancel_, &QPushButton::clicked, this, [this] { done(2); });
  buttons->addStretch(1);
  buttons->addWidget(btnOk_);
  buttons->addWidget(btnCancel_);
  layout->addWidget(eText_);
  layout->addLayout(buttons);
}

QString TFormSearchArt::GetCode() const { return eText_->text().trimmed(); }

void TFormSearchArt::showEvent(QShowEvent* event) {
  btnOk_->setText(UiText(1501));
  btnCancel_->setText(UiText(1500));
  SetBackground(this, kWindowColour);
  QDialog::showEvent(event);
  eText_->setFocus();
}

QString AskArticleCode(QWidget*) {
  if (FormSearchArt == nullptr || FormSearchArt->exec() != 1) return QString();
  return FormSearchArt->GetCode();
}
