/*
 * Builds the destination folder dialog: an info label, a read-only folder edit with a browse
 * button, and OK and Cancel, which end the dialog with results 1 and 2. Each show sets the font
 * and texts from the current language and then queues the folder browser. Reset puts the jobs
 * folder back into the edit before a new command.
 */
#include "output/export/FormDestDir.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "core/settings/GlobalSettings.h"

namespace {
constexpr int32_t kTextCancel = 1500;
constexpr int32_t kTextOk = 1501;
constexpr int32_t kTextTitle = 6146;
constexpr int32_t kTextInfo = 6147;
constexpr int32_t kTextBrowse = 6148;
}  // namespace

TFormDestDir::TFormDestDir(QWidget* owner)
    : TProgramForm(owner, "FormDestDir"),
      lInfo_(new QLabel(this)),
      eDir_(new QLineEdit(this)),
      btnBrowse_(new QPushButton("...", this)),
      btnOk_(new QPushButton(this)),
      btnCancel_(new QPushButton(this)) {
  setModal(true);
  lInfo_->setObjectName("LInfo");
  eDir_->setObjectName("EDir");
  // Read-only, so the folder comes only from the browser or from Reset.
  eDir_->setReadOnly(true);
  eDir_->setMinimumWidth(360);
  btnBrowse_->setObjectName("BtnBrowse");
  btnOk_->setObjectName("BtnOk");
  btnCancel_->setObjectName("BtnCancel");
  btnOk_->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lInfo_);
  auto* folder = new QHBoxLayout;
  folder->addWidget(eDir_, 1);
  folder->addWidget(btnBrowse_);
  layout->addLayout(folder);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOk_);
  buttons->addWidget(btnCancel_);
  layout->addLayout(buttons);
  connect(btnOk_, &QPushButton::clicked, this, [this] { done(1); });
  connect(btnCancel_, &QPushButton::clicked, this, [this] { done(2); });
  connect(btnBrowse_, &QPushButton::clicked, this, [this] { BrowseFolder(); });
}

void TFormDestDir::Reset() { SetFolder(QString::fromStdString(ProjectsDir())); }

void TFormDestDir::SetFolder(const QString& folder) {
  QString text = folder;
  while (text.size() > 1 && (text.endsWith('/') || text.endsWith('\\'))) text.chop(1);
  eDir_->setText(text);
}

void TFormDestDir::BrowseFolder() {
  const QString chosen =
      QFileDialog::getExistingDirectory(this, UiText(kTextBrowse), QString::fromStdString(ProjectsDir()));
  // A cancelled browser answers an empty string, and the edit keeps its folder.
  if (!chosen.isEmpty()) SetFolder(chosen);
}

void TFormDestDir::showEvent(QShowEvent* event) {
  setFont(LanguageFont());
  // The title is left empty when the window language asks for empty title bars.
  setWindowTitle(TitleBarsEmpty(MainWindowLanguage()) ? QString() : UiText(kTextTitle));
  lInfo_->setText(UiText(kTextInfo));
  btnOk_->setText(UiText(kTextOk));
  btnCancel_->setText(UiText(kTextCancel));
  SetBackground(this, kWindowColour);
  TProgramForm::showEvent(event);
  // The folder browser opens by itself once the window is on the screen.
  QMetaObject::invokeMethod(this, [this] { BrowseFolder(); }, Qt::QueuedConnection);
}
