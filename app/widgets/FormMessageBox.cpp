/*
 * Serves as the single program message box. The constructor builds every button and picture
 * hidden, SetMessage stores a message, and ShowModal centres the box and runs it. showEvent sets
 * fonts, colours and title and posts Layout, which shows only the buttons and picture of the
 * stored flags and sizes the text. Each button ends the dialog with its fixed answer, which exec
 * returns.
 */
#include "app/widgets/FormMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <iostream>

#include "app/widgets/MessageBoxFlags.h"
#include "app/widgets/ModalParent.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"

namespace {

constexpr int kClientWidth = 468;
constexpr int kClientHeight = 158;
constexpr int kBottomPanelHeight = 41;
constexpr int kPictureWidth = 105;
constexpr int kPictureHeight = 117;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 25;

}  // namespace

TFormMessageBox::TFormMessageBox(QWidget* mainWindow) : QDialog(mainWindow) {
  setObjectName("FormMessageBox");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // At this fixed size, the scroll area, pictures and bottom panel sit at fixed pixel positions.
  setFixedSize(kClientWidth, kClientHeight);

  imStop_ = MakePicture("ImStop", QStyle::SP_MessageBoxCritical);
  imQuest_ = MakePicture("ImQuest", QStyle::SP_MessageBoxQuestion);
  imAsterisk_ = MakePicture("ImAsterisk", QStyle::SP_MessageBoxInformation);

  scrollBox_ = new QScrollArea(this);
  scrollBox_->setObjectName("ScrollBox");
  scrollBox_->setFrameShape(QFrame::NoFrame);
  // Places the scroll area right of the picture column and above the bottom panel.
  scrollBox_->setGeometry(kPictureWidth, 0, kClientWidth - kPictureWidth, kClientHeight - kBottomPanelHeight);
  auto* content = new QWidget;
  lMessage_ = new QLabel(content);
  lMessage_->setObjectName("LMessage");
  // Without word wrap a long line widens the content, and the scroll area scrolls sideways
  // instead.
  lMessage_->setWordWrap(false);
  lMessage_->move(8, 45);
  scrollBox_->setWidget(content);

  bottomPanel_ = new QWidget(this);
  bottomPanel_->setObjectName("PanelBottom");
  bottomPanel_->setGeometry(0, kClientHeight - kBottomPanelHeight, kClientWidth, kBottomPanelHeight);
  btnYes_ = MakeButton(bottomPanel_, "BtnYes", "&Yes", 94, 6);
  btnOk_ = MakeButton(bottomPanel_, "BtnOk", "&Ok", 194, 1);
  btnNo_ = MakeButton(bottomPanel_, "BtnNo", "&No", 194, 7);
  // Ok and No share the position at x 194; Layout shows whichever the flags ask for.
  btnCancel_ = MakeButton(bottomPanel_, "BtnCancel", "&Cancel", 294, 2);
}

QLabel* TFormMessageBox::MakePicture(const char* name, int standardIcon) {
  auto* picture = new QLabel(this);
  picture->setObjectName(name);
  picture->setGeometry(0, 0, kPictureWidth, kPictureHeight);
  picture->setAlignment(Qt::AlignCenter);
  const QIcon icon = style()->standardIcon(static_cast<QStyle::StandardPixmap>(standardIcon));
  picture->setPixmap(icon.pixmap(48, 48));
  // The picture is transparent so that the window colour set in showEvent shows through.
  picture->setAttribute(Qt::WA_TranslucentBackground);
  picture->hide();
  return picture;
}

QPushButton* TFormMessageBox::MakeButton(QWidget* panel, const char* name, const char* caption, int x,
                                         int32_t result) {
  auto* button = new QPushButton(QString::fromLatin1(caption), panel);
  button->setObjectName(name);
  button->setGeometry(x, 8, kButtonWidth, kButtonHeight);
  // The button is not auto-default, so moving focus between buttons does not change which one
  // Enter presses; Layout sets the default.
  button->setAutoDefault(false);
  // done(result) makes exec, and so ShowModal, return this button's answer.
  connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
  button->hide();
  return button;
}

void TFormMessageBox::SetMessage(QWidget* owner, const QString& text, const QString& caption, int32_t flags) {
  owner_ = owner;
  text_ = text;
  caption_ = caption;
  flags_ = flags;
}

// The box stays above the window it was asked for (the article editor runs
// while the main window is minimised), else above its owner.
int32_t TFormMessageBox::ShowModal() {
  const TModalParent parent(this, owner_ != nullptr ? owner_->window() : nullptr);
  if (const QScreen* screen = QApplication::primaryScreen()) {
    // The box has a fixed size, so putting its rect's centre on the available area's centre
    // centres it; without a primary screen it stays where it is.
    move(screen->availableGeometry().center() - rect().center());
  }
  return exec();
}

void TFormMessageBox::showEvent(QShowEvent* event) {
  QFont font = LanguageFont();
  setFont(font);
  font.setPixelSize(12);
  lMessage_->setFont(font);
  setWindowTitle(caption_);
  // Queued, so that Layout runs after the show has finished, with the fonts set here already in
  // use when the label sizes itself.
  QMetaObject::invokeMethod(this, [this] { Layout(); }, Qt::QueuedConnection);
  SetBackground(this, kWindowColour);
  SetBackground(bottomPanel_, kWindowColour);
  SetBackground(scrollBox_->viewport(), kWindowColour);
  // Comes after the caption is set, so a language whose title bars stay empty shows no title.
  if (TitleBarsEmpty(MainWindowLanguage())) setWindowTitle(QString());
  QDialog::showEvent(event);
}

void TFormMessageBox::Layout() {
  // The one instance is reused, so everything a former message showed is first hidden and made
  // non-default.
  for (QPushButton* button : {btnOk_, btnCancel_, btnYes_, btnNo_}) {
    button->hide();
    button->setDefault(false);
  }
  for (QLabel* picture : {imStop_, imQuest_, imAsterisk_}) picture->hide();

  const BoxLayout layout = LayoutForFlags(flags_);
  btnOk_->setVisible(layout.ok);
  btnCancel_->setVisible(layout.cancel);
  btnYes_->setVisible(layout.yes);
  btnNo_->setVisible(layout.no);
  switch (layout.defaultButton) {
    case BoxResult::Ok: btnOk_->setDefault(true); break;
    case BoxResult::Cancel: btnCancel_->setDefault(true); break;
    case BoxResult::Yes: btnYes_->setDefault(true); break;
    case BoxResult::No: btnNo_->setDefault(true); break;
    case BoxResult::None: break;
  }
  if (layout.icon == BoxIcon::Stop) imStop_->show();
  if (layout.icon == BoxIcon::Question) imQuest_->show();
  if (layout.icon == BoxIcon::Asterisk) imAsterisk_->show();

  lMessage_->setText(text_);
  lMessage_->adjustSize();
  // The scroll content is the label plus its offset and an 8-pixel margin: a label of 300 by 20 at
  // (8, 45) gives 316 by 73, and the area scrolls when that exceeds its view.
  lMessage_->parentWidget()->resize(lMessage_->x() + lMessage_->width() + 8,
                                    lMessage_->y() + lMessage_->height() + 8);
}

int32_t AskUser(const QString& text, const QString& caption, int32_t flags, QWidget* owner) {
  if (FormMessageBox == nullptr) {
    std::cerr << caption.toStdString() << ": " << text.toStdString() << '\n';
    const BoxLayout layout = LayoutForFlags(flags);
    return static_cast<int32_t>(layout.defaultButton);
  }
  FormMessageBox->SetMessage(owner, text, caption, flags);
  return FormMessageBox->ShowModal();
}

namespace {

constexpr int32_t kCaptionError = 1001;

// The text of number, then the characters shown on a line of their own.
void TellRefused(int32_t number, const QString& refused, QWidget* owner) {
  AskUser(UiText(number) + QStringLiteral("\n") + refused, UiText(kCaptionError), MB_OK | MB_ICONSTOP, owner);
}

}  // namespace

void TellUnheldCharacters(const QString& refused, QWidget* owner) {
  constexpr int32_t kTextNoScriptHolds = 6882;
  TellRefused(kTextNoScriptHolds, refused, owner);
}

void TellUnheldFreeText(const QString& refused, QWidget* owner) {
  constexpr int32_t kTextWindowCodePageLacks = 6883;
  TellRefused(kTextWindowCodePageLacks, refused, owner);
}

void TellUnheldJobName(const QString& refused, QWidget* owner) {
  constexpr int32_t kTextNoCodePageHoldsName = 6884;
  TellRefused(kTextNoCodePageHoldsName, refused, owner);
}
