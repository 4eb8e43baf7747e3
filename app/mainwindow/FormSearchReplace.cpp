/*
 * Builds the find and replace dialog with Italian placeholder texts that showEvent replaces with
 * the language's texts. Searching and replacing go through LogoAppForm and do nothing when it is
 * null; a search then counts as not found. The replace controls are unlocked by a successful
 * search and locked again whenever the search text changes or the dialog is shown.
 */
#include "app/mainwindow/FormSearchReplace.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/widgets/FormMessageBox.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "core/model/TrPrj.h"

namespace {

constexpr int32_t kTextCaption = 6343;
constexpr int32_t kTextNotFound = 6350;
constexpr int32_t kTextChanged = 6351;
constexpr int32_t kTextInformation = 1002;
constexpr int32_t kTextClose = 1502;
// The flags passed to AskUser for both information messages.
constexpr int32_t kInformationFlags = 64;

}  // namespace

TFormSearchReplace::TFormSearchReplace(QWidget* owner) : TProgramForm(owner, "FormSearchReplace") {
  setWindowTitle("Trova");
  lLine1_ = new QLabel("Trova", this);
  lLine1_->setObjectName("LLine1");
  eSearch_ = new QLineEdit(this);
  eSearch_->setObjectName("ESearch");
  ckReplace_ = new QCheckBox("Sostituisci", this);
  ckReplace_->setObjectName("CkReplace");
  eReplace_ = new QLineEdit(this);
  eReplace_->setObjectName("EReplace");
  btnNext_ = AddButton("BtnNext");
  btnPrec_ = AddButton("BtnPrec");
  btnReplace_ = AddButton("BtnReplace");
  btnReplaceAll_ = AddButton("BtnReplaceAll");
  btnClose_ = AddButton("BtnClose");
  btnNext_->setText("Successiva");
  btnPrec_->setText("Precedente");
  btnReplace_->setText("Sostituisci");
  btnReplaceAll_->setText("Sostituisci tutti");
  btnClose_->setText("Chiudi");

  auto* boxes = new QGridLayout;
  boxes->addWidget(lLine1_, 0, 0);
  boxes->addWidget(eSearch_, 0, 1);
  boxes->addWidget(ckReplace_, 1, 0);
  boxes->addWidget(eReplace_, 1, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {btnNext_, btnPrec_, btnReplace_, btnReplaceAll_, btnClose_}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(boxes);
  layout->addLayout(buttons);

  // Any edit of the search text locks replacing until the next successful search, so a replacement
  // always refers to the text last found.
  connect(eSearch_, &QLineEdit::textChanged, this, [this] { EnableReplace(false); });
  // The check box switches only the replace controls; EnableReplace also respects its state.
  connect(ckReplace_, &QCheckBox::clicked, this, [this](bool checked) { EnableReplaceControls(checked); });
  connect(btnNext_, &QPushButton::clicked, this, [this] { BtnNextClick(); });
  connect(btnPrec_, &QPushButton::clicked, this, [this] { BtnPrecClick(); });
  connect(btnReplace_, &QPushButton::clicked, this, [this] { BtnReplaceClick(); });
  connect(btnReplaceAll_, &QPushButton::clicked, this, [this] { BtnReplaceAllClick(); });
  connect(btnClose_, &QPushButton::clicked, this, &QDialog::accept);
}

// Enter in a box must never run a command: no button is a default.
QPushButton* TFormSearchReplace::AddButton(const char* name) {
  auto* button = new QPushButton(this);
  button->setObjectName(name);
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

void TFormSearchReplace::showEvent(QShowEvent* event) {
  ApplyTexts();
  // Each showing starts locked, with the old search text selected so that typing replaces it.
  EnableReplace(false);
  eSearch_->selectAll();
  eSearch_->setFocus();
  SetBackground(this, kWindowColour);
  if (TitleBarsEmpty(MainWindowLanguage())) setWindowTitle(QString());
  TProgramForm::showEvent(event);
}

void TFormSearchReplace::ApplyTexts() {
  setFont(LanguageFont());
  setWindowTitle(UiText(kTextCaption));
  lLine1_->setText(UiText(6344));
  ckReplace_->setText(UiText(6345));
  btnNext_->setText(UiText(6346));
  btnPrec_->setText(UiText(6347));
  btnReplace_->setText(UiText(6348));
  btnReplaceAll_->setText(UiText(6349));
  btnClose_->setText(UiText(kTextClose));
}

void TFormSearchReplace::EnableReplace(bool value) {
  ckReplace_->setEnabled(value);
  // After a search that finds the text with the box unchecked, the box becomes enabled but the
  // replace buttons stay disabled until it is checked.
  EnableReplaceControls(value && ckReplace_->isChecked());
}

void TFormSearchReplace::EnableReplaceControls(bool value) {
  btnReplace_->setEnabled(value);
  btnReplaceAll_->setEnabled(value);
  eReplace_->setEnabled(value);
  // Disabling empties the replacement text, so unchecking the box discards what was typed.
  if (!value) eReplace_->clear();
}

void TFormSearchReplace::ShowNotFound() { AskUser(UiText(kTextNotFound), UiText(kTextInformation), kInformationFlags, this); }

void TFormSearchReplace::FoundOrNot(bool found) {
  if (found) {
    EnableReplace(true);
  } else {
    ShowNotFound();
  }
}

void TFormSearchReplace::BtnNextClick() {
  // With no main window the result is false and is shown as not found.
  FoundOrNot(LogoAppForm != nullptr && LogoAppForm->FindNextText(eSearch_->text()));
}

void TFormSearchReplace::BtnPrecClick() {
  FoundOrNot(LogoAppForm != nullptr && LogoAppForm->FindPreviousText(eSearch_->text()));
}

// Markers no script of whose face holds the replaced text keep theirs; the
// characters that kept them out are shown.
void TFormSearchReplace::TellRefused(const TReplaceOutcome& outcome) {
  if (!outcome.Refused.isEmpty()) TellUnheldCharacters(outcome.Refused, this);
}

void TFormSearchReplace::BtnReplaceClick() {
  // A single replacement reports only the refused characters, with no count.
  if (LogoAppForm != nullptr) TellRefused(LogoAppForm->ReplaceSelected(eSearch_->text(), eReplace_->text()));
}

void TFormSearchReplace::BtnReplaceAllClick() {
  const TReplaceOutcome outcome =
      LogoAppForm != nullptr ? LogoAppForm->ReplaceAll(eSearch_->text(), eReplace_->text()) : TReplaceOutcome{};
  TellRefused(outcome);
  // The number is placed directly before the text, with no space added.
  AskUser(QString::number(outcome.Changed) + UiText(kTextChanged), UiText(kTextInformation), kInformationFlags, this);
}
