/*
 * A modal window searches the generator rows. Its line edit text goes to the generator window's
 * FindText when Cerca is clicked, or when Enter is pressed, since Cerca is the default button. A
 * message is shown when FindText answers false or no generator window exists. Every show reloads
 * the captions from UiText, so they follow the current language. The close button and Escape both
 * reject the dialog.
 */
#include "output/generator/FormSearchGenRec.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/widgets/CaptionWidths.h"
#include "app/widgets/FormMessageBox.h"
#include "app/widgets/MessageBoxFlags.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "output/generator/FormGen.h"

namespace {
constexpr int32_t kTextCaption = 6339;
constexpr int32_t kTextLabel = 6340;
constexpr int32_t kTextSearch = 6341;
constexpr int32_t kTextNotFound = 6342;
constexpr int32_t kTextClose = 1502;
constexpr int32_t kCaptionInformation = 1002;
}  // namespace

TFormSearchGenRec::TFormSearchGenRec(QWidget* owner)
    : TProgramForm(owner, "FormSearchGenRec"),
      lSearch_(new QLabel(this)),
      eSearch_(new QLineEdit(this)),
      btnSearch_(new QPushButton(this)),
      btnClose_(new QPushButton(this)) {
  setModal(true);
  eSearch_->setObjectName("ESearch");
  btnSearch_->setObjectName("BtnSearch");
  btnClose_->setObjectName("BtnClose");
  btnSearch_->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lSearch_);
  layout->addWidget(eSearch_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnSearch_);
  buttons->addWidget(btnClose_);
  layout->addLayout(buttons);
  // Escape reaches QDialog::reject, which closes the window.
  connect(btnClose_, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnSearch_, &QPushButton::clicked, this, [this] { SearchClick(); });
}

void TFormSearchGenRec::SearchClick() {
  // A missing generator window also ends in the not-found message.
  if (FormGen != nullptr && FormGen->FindText(eSearch_->text())) return;
  AskUser(UiText(kTextNotFound), UiText(kCaptionInformation), MB_ICONINFORMATION);
}

void TFormSearchGenRec::showEvent(QShowEvent* event) {
  setFont(LanguageFont());
  // The title stays empty when the main window's language has empty title bars.
  setWindowTitle(TitleBarsEmpty(MainWindowLanguage()) ? QString() : UiText(kTextCaption));
  lSearch_->setText(UiText(kTextLabel));
  btnSearch_->setText(UiText(kTextSearch));
  btnClose_->setText(UiText(kTextClose));
  SetBackground(this, kWindowColour);
  // The minimum width fits the caption text from UiTextsOfEveryLanguage, measured with
  // TitleBarWidth in the current font.
  setMinimumWidth(TitleBarWidth(font(), UiTextsOfEveryLanguage({kTextCaption}).front()));
  TProgramForm::showEvent(event);
  // The focus is set after the base showEvent, so the search field is the one that gets it.
  eSearch_->setFocus();
}
