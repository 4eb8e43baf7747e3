/*
 * A modal dialog edits a job order's eight texts and its file name. SetCommessa stores a pointer
 * to the order and fills the edits. OK runs Accept, which checks the texts and the path and closes
 * with result 1. Cancel closes with 2. ApplyCommessa writes the edits back into the stored order,
 * and only when every text converts to bytes. Labels, buttons and the title are set on each show,
 * so they follow the current language. Browsing fills in only the file edit.
 */
#include "app/orders/FormSaveCommessa.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>
#include <string>

#include "app/widgets/FormMessageBox.h"
#include "app/widgets/FreeText.h"
#include "app/widgets/MessageBoxFlags.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "core/model/Commessa.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/DesignCaptions.h"

namespace {

constexpr int32_t kTextCancel = 1500;
constexpr int32_t kTextOk = 1501;
constexpr int32_t kTextError = 1001;
constexpr int32_t kTextBadPath = 6331;
constexpr int32_t kTextFile = 6640;
constexpr int32_t kTextTitle = 6681;
// Labels of the eight texts: customer, reference, person in charge,
// description, start and end date, the two notes.
constexpr int32_t kTextFirstLabel = 6641;
constexpr const char* kEditNames[TFormSaveCommessa::kTextCount] = {
    "ECliente", "ERefCliente", "EResponsabile", "EDescrizione", "EDataInizio", "EDataFine", "ENote1", "ENote2"};
const QString kFilter = design_caption::kJobOrderFilter;

// The pointers follow kEditNames' order, so index i names the same field in the edits, the labels
// (text kTextFirstLabel + i) and the order. Reordering one list without the others would swap
// fields.
std::array<std::string*, TFormSaveCommessa::kTextCount> OrderTexts(TCommessa& order) {
  return {&order.Client, &order.RefClient, &order.Resp,  &order.Descr,
          &order.DateInit, &order.DateEnd, &order.Note1, &order.Note2};
}

}  // namespace

QString JobOrderFilePath(const QString& typed, const QString& jobsFolder) {
  QString name = typed;
  // The test ignores case and matches ".CMS" anywhere in the name. For example, "plan" becomes
  // "plan.cms", while "a.cms.bak" is left as it is.
  if (!name.toUpper().contains(QStringLiteral(".CMS"))) name += QStringLiteral(".cms");
  const QString folder = QFileInfo(name).path();
  // A name with no slash of either kind goes into the jobs folder, so "plan.cms" becomes
  // jobsFolder/plan.cms. Any other name is kept only if its folder exists; otherwise the result is
  // empty, which marks a bad path.
  const bool bare = !name.contains('/') && !name.contains('\\');
  if (bare) return QDir(jobsFolder).filePath(name);
  return QFileInfo(folder).isDir() ? name : QString();
}

TFormSaveCommessa::TFormSaveCommessa(QWidget* owner)
    : TProgramForm(owner, "FormSaveCommessa"),
      lFile_(new QLabel(this)),
      eFile_(new QLineEdit(this)),
      btnBrowse_(new QPushButton(QStringLiteral("..."), this)),
      btnOk_(new QPushButton(this)),
      btnCancel_(new QPushButton(this)) {
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  for (int i = 0; i < kTextCount; ++i) {
    labels_[static_cast<size_t>(i)] = new QLabel(this);
    QLineEdit* edit = new QLineEdit(this);
    edit->setObjectName(kEditNames[i]);
    edit->setMinimumWidth(320);
    edits_[static_cast<size_t>(i)] = edit;
    grid->addWidget(labels_[static_cast<size_t>(i)], i, 0);
    grid->addWidget(edit, i, 1, 1, 2);
  }
  eFile_->setObjectName("EFile");
  btnBrowse_->setObjectName("BtnBrowse");
  grid->addWidget(lFile_, kTextCount, 0);
  grid->addWidget(eFile_, kTextCount, 1);
  grid->addWidget(btnBrowse_, kTextCount, 2);
  layout->addLayout(grid);
  btnOk_->setObjectName("BtnOk");
  btnCancel_->setObjectName("BtnCancel");
  btnOk_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOk_);
  buttons->addWidget(btnCancel_);
  layout->addLayout(buttons);
  connect(btnOk_, &QPushButton::clicked, this, [this] { Accept(); });
  // A result of 2 tells Cancel apart from the 1 that Accept sets.
  connect(btnCancel_, &QPushButton::clicked, this, [this] { done(2); });
  connect(btnBrowse_, &QPushButton::clicked, this, [this] { BrowseFile(); });
}

void TFormSaveCommessa::SetCommessa(TCommessa* order) {
  order_ = order;
  ShowCommessa();
}

void TFormSaveCommessa::ShowCommessa() {
  // With no order stored, the edits keep what they already showed.
  if (order_ == nullptr) return;
  const auto texts = OrderTexts(*order_);
  for (int i = 0; i < kTextCount; ++i) edits_[static_cast<size_t>(i)]->setText(UiString(*texts[static_cast<size_t>(i)]));
  eFile_->setText(QString::fromStdString(order_->FileName));
}

QString TFormSaveCommessa::GetFilePath() const {
  return JobOrderFilePath(eFile_->text(), QString::fromStdString(ProjectsDir()));
}

QStringList TFormSaveCommessa::EditTexts() const {
  QStringList texts;
  for (const QLineEdit* edit : edits_) texts << edit->text();
  return texts;
}

bool TFormSaveCommessa::ApplyCommessa() {
  if (order_ == nullptr) return false;
  std::array<std::string, kTextCount> bytes;
  // Every text is converted before any field is written, so one failing text leaves the whole
  // order unchanged.
  for (int i = 0; i < kTextCount; ++i) {
    const std::optional<std::string> held = TFreeText::Bytes(edits_[static_cast<size_t>(i)]->text());
    if (!held) return false;
    bytes[static_cast<size_t>(i)] = *held;
  }
  const auto texts = OrderTexts(*order_);
  for (int i = 0; i < kTextCount; ++i) *texts[static_cast<size_t>(i)] = bytes[static_cast<size_t>(i)];
  // The stored name is the resolved path, not the typed text. For example, a bare "plan" is stored
  // as the jobs-folder path ending in plan.cms.
  order_->FileName = GetFilePath().toStdString();
  return true;
}

// A text the window language's code page cannot hold, a blank name (it would
// give a hidden ".cms" file) or a missing folder (no file at all) keeps the
// dialog open.
void TFormSaveCommessa::Accept() {
  if (!TFreeText::Check(EditTexts(), this)) {
    // Focus goes to the first edit whose text does not convert.
    for (QLineEdit* edit : edits_) {
      if (!TFreeText::Bytes(edit->text())) {
        edit->setFocus();
        break;
      }
    }
    return;
  }
  if (eFile_->text().trimmed().isEmpty() || GetFilePath().isEmpty()) {
    AskUser(UiText(kTextBadPath), UiText(kTextError), MB_OK | MB_ICONSTOP, this);
    eFile_->setFocus();
    return;
  }
  done(1);
}

void TFormSaveCommessa::BrowseFile() {
  QFileDialog dialog(this, QString(), QString::fromStdString(ProjectsDir()), kFilter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("cms"));
  // The file dialog opens on the currently typed name, if there is one.
  if (!eFile_->text().isEmpty()) dialog.selectFile(eFile_->text());
  // selectedFiles is checked for entries before first() is called.
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    eFile_->setText(dialog.selectedFiles().first());
  }
}

void TFormSaveCommessa::showEvent(QShowEvent* event) {
  setFont(LanguageFont());
  // The title is left empty when title bars are off for the main window's language.
  setWindowTitle(TitleBarsEmpty(MainWindowLanguage()) ? QString() : UiText(kTextTitle));
  lFile_->setText(UiText(kTextFile));
  // Label i gets text kTextFirstLabel + i; for example, index 4 gets 6645.
  for (int i = 0; i < kTextCount; ++i) labels_[static_cast<size_t>(i)]->setText(UiText(kTextFirstLabel + i));
  btnOk_->setText(UiText(kTextOk));
  btnCancel_->setText(UiText(kTextCancel));
  SetBackground(this, kWindowColour);
  // The base showEvent runs after the texts and colours are set.
  TProgramForm::showEvent(event);
}
