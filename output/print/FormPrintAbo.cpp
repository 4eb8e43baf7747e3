/*
 * A progress window for print loops, with two information lines, a label for the running strip and
 * a cancel button. The constructor installs the global PrintProgress and PrintMessagePump
 * callbacks and the destructor clears them. The printing code therefore reaches this window only
 * while it exists. Cancel just sets the global PrintAborted flag.
 */
#include "output/print/FormPrintAbo.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "app/widgets/UiText.h"
#include "core/model/PlateDraw.h"
#include "core/settings/GlobalSettings.h"
#include "output/print/PrintWindowLook.h"

TFormPrintAbo::TFormPrintAbo(QWidget* owner) : TProgramForm(owner, "FormPrintAbo") {
  setWindowTitle("Stampa in corso...");
  auto* grid = new QGridLayout(this);
  lInfo1_ = new QLabel(this);
  lInfo1_->setObjectName("LInfo1");
  lInfo2_ = new QLabel(this);
  lInfo2_->setObjectName("LInfo2");
  lPrinting_ = new QLabel("Sto stampando:", this);
  lPrinting_->setObjectName("Label1");
  lArticle_ = new QLabel("Articolo:", this);
  lArticle_->setObjectName("Label2");
  lArtNum_ = new QLabel(this);
  lArtNum_->setObjectName("LArtNum");
  lArtNum_->setMinimumWidth(60);
  btnAnnulla_ = new QPushButton("Annulla", this);
  btnAnnulla_->setObjectName("BtnAnnulla");
  grid->addWidget(lInfo1_, 0, 0, 1, 2);
  grid->addWidget(lInfo2_, 1, 0, 1, 2);
  grid->addWidget(lPrinting_, 2, 0, 1, 2);
  grid->addWidget(lArticle_, 3, 0);
  grid->addWidget(lArtNum_, 3, 1);
  grid->addWidget(btnAnnulla_, 4, 0, 1, 2, Qt::AlignHCenter);
  setMinimumWidth(300);
  // The click can only be delivered during printing because PrintMessagePump processes pending
  // events.
  connect(btnAnnulla_, &QPushButton::clicked, this, [] { PrintAborted = 1; });

  // Each progress text goes straight to the strip-number label.
  PrintProgress = [this](const std::string& text) { ShowStripNumber(QString::fromStdString(text)); };
  PrintMessagePump = [] { QCoreApplication::processEvents(); };
}

TFormPrintAbo::~TFormPrintAbo() {
  // Cleared here so that no caller invokes a callback capturing this destroyed window.
  PrintProgress = nullptr;
  PrintMessagePump = nullptr;
}

void TFormPrintAbo::showEvent(QShowEvent* event) {
  lPrinting_->setText(UiText(6279));
  lArticle_->setText(UiText(6280));
  btnAnnulla_->setText(UiText(1500));
  ApplyPrintWindowLook(this, UiText(6278), {}, {}, true);
  TProgramForm::showEvent(event);
}

void TFormPrintAbo::ShowForLoop(const QString& line1, const QString& line2) {
  lInfo1_->setText(line1);
  lInfo2_->setText(line2);
  lArtNum_->clear();
  // The window is application-modal but opened with show(), so this call returns at once while
  // other windows ignore input.
  setWindowModality(Qt::ApplicationModal);
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Centred by moving the window's own centre onto the centre of the screen's available area,
    // after adjustSize has fixed its size.
    move(screen->availableGeometry().center() - rect().center());
  }
  show();
}

void TFormPrintAbo::ShowStripNumber(const QString& text) {
  lArtNum_->setText(text);
  // repaint paints the label now instead of scheduling a later update.
  lArtNum_->repaint();
}
