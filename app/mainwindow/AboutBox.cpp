/*
 * Builds the about dialog once with empty labels and fills every text each time it is shown: the
 * program title, the version and the title of the archive held by the main window. The constructor
 * only creates and lays out the widgets. showEvent sets the language font, the texts and the
 * backgrounds, then resizes the dialog and centres it on the primary screen before Qt shows it.
 */
#include "app/mainwindow/AboutBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/mainwindow/LogoAppForm.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "core/archive/ArcMng.h"

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner) {
  setObjectName("AboutBox");
  setWindowTitle("About");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  panel_ = new QWidget(this);
  panel_->setObjectName("Panel1");
  auto* panelLayout = new QVBoxLayout(panel_);
  lTitProg_ = new QLabel(panel_);
  lTitProg_->setObjectName("LTitProg");
  QFont titleFont = lTitProg_->font();
  // Doubles the label's own point size, so 9 points becomes 18.
  titleFont.setPointSize(titleFont.pointSize() * 2);
  titleFont.setBold(true);
  lTitProg_->setFont(titleFont);
  lVers_ = new QLabel(panel_);
  lVers_->setObjectName("LVers");
  lArchInfo_ = new QLabel(panel_);
  lArchInfo_->setObjectName("LArchInfo");
  panelLayout->addWidget(lTitProg_);
  panelLayout->addWidget(lVers_);
  panelLayout->addWidget(lArchInfo_);
  layout->addWidget(panel_);
  okButton_ = new QPushButton("OK", this);
  okButton_->setObjectName("OKButton");
  okButton_->setDefault(true);
  // OK closes the dialog with result 1.
  connect(okButton_, &QPushButton::clicked, this, [this] { done(1); });
  layout->addWidget(okButton_, 0, Qt::AlignHCenter);
}

void TAboutBox::showEvent(QShowEvent* event) {
  // The texts are set here rather than in the constructor, so a language chosen since the last
  // showing applies at the next one.
  setFont(LanguageFont());
  setWindowTitle(UiText(6090));
  okButton_->setText(UiText(1501));
  lTitProg_->setText(QString::fromLatin1(kApplicationTitle));
  lVers_->setText(UiText(6091) + " " + " 10.1 ");
  // With no main window or no archive, the line shows only its caption.
  const TArcMng* archive = LogoAppForm != nullptr ? LogoAppForm->ArcMng() : nullptr;
  lArchInfo_->setText(UiText(6092) + " " + (archive != nullptr ? UiString(archive->Title) : QString()));
  SetBackground(this, kWindowColour);
  SetBackground(panel_, kWindowColour);
  if (TitleBarsEmpty(MainWindowLanguage())) setWindowTitle(QString());
  // The size is fixed first so that rect() gives the final centre used for placing.
  adjustSize();
  if (const QScreen* screen = QApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  QDialog::showEvent(event);
}
