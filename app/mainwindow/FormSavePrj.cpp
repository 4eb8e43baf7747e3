/*
 * A dialog that names a job file. In save mode it edits the job's notes, and on OK it writes the
 * name, notes, article list and path into the job. In open mode it reads the chosen file's header
 * to show its notes and articles. The OK button sets okMark_ and calls done, which checks the
 * texts and asks before overwriting or before opening a missing file; only then does it close with
 * 1, and every other way out closes with 2. SetSaveMode and SetJob come before showing; each
 * change of the file name reads the header again.
 */
#include "app/mainwindow/FormSavePrj.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>

#include "app/widgets/ErrorBox.h"
#include "app/widgets/FormMessageBox.h"
#include "app/widgets/FreeText.h"
#include "app/widgets/JobFileDialog.h"
#include "app/mainwindow/JobHeader.h"
#include "app/widgets/QtFileFilter.h"
#include "app/widgets/UiText.h"
#include "core/model/TrPrj.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LangTable.h"
#include "core/stream/StreamErrors.h"
#include "platform/paths/StoredPath.h"
#include "core/model/JobName.h"

namespace {

// Description and pattern pairs separated by bars; QtFileFilter converts them when the file dialog
// is opened.
constexpr char kJobFilter[] = "TORLEN 2000 files (*.tlv)|*.tlv";
constexpr char kCsvMarkerFile[] = "Daze.dll";

QLabel* MakeLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  return label;
}

// The error_code overload turns a missing or unreadable path into false instead of an exception;
// an empty name is false without touching the disk.
bool FileExists(const QString& fileName) {
  std::error_code ec;
  return !fileName.isEmpty() && std::filesystem::is_regular_file(fileName.toStdString(), ec);
}

// The file's name without folder, cut before the first occurrence of its
// extension ("a.tlv.tlv" gives "a").
QString JobNameOf(const QString& fileName) {
  const std::filesystem::path path(fileName.toStdString());
  const QString name = QString::fromStdString(path.filename().string());
  const QString extension = QString::fromStdString(path.extension().string());
  if (extension.isEmpty()) return name;
  // For "job.v2.tlv" the extension ".tlv" is found at 6, giving "job.v2".
  return name.left(name.indexOf(extension));
}

}  // namespace

TFormSavePrj::TFormSavePrj(QWidget* owner) : QDialog(owner) {
  setObjectName("FormSavePrj");
  setWindowTitle("Salva il lavoro");
  filter_ = kJobFilter;
  // When that file is in the program folder, CSV is offered too, with the combined filter first.
  if (FindNameIgnoringCase(ProgramFolder(), kCsvMarkerFile)) {
    filter_ = QString("All (*.tlv;*.csv)|*.tlv;*.csv|") + kJobFilter + "|File CSV (*.csv)|*.csv";
  }
  BuildWindow();
}

void TFormSavePrj::BuildWindow() {
  resize(520, 260);
  auto* grid = new QGridLayout(this);
  lLav_ = MakeLabel(this, "LLav");
  lPath_ = MakeLabel(this, "LPath");
  lNotes_ = MakeLabel(this, "LNotes");
  lRif_ = MakeLabel(this, "LRif");
  eFile_ = new QLineEdit(this);
  eFile_->setObjectName("EFile");
  eFile_->setReadOnly(true);
  btnBrowse_ = new QToolButton(this);
  btnBrowse_->setObjectName("BtnBrowse");
  btnBrowse_->setText("...");
  eNotes_ = new QPlainTextEdit(this);
  eNotes_->setObjectName("ENotes");
  // The filter turns Enter in the notes into OK.
  eNotes_->installEventFilter(this);
  eRif_ = new QLineEdit(this);
  eRif_->setObjectName("ERif");
  eRif_->setReadOnly(true);
  btnOk_ = new QPushButton(this);
  btnOk_->setObjectName("BtnOk");
  btnOk_->setDefault(true);
  btnCancel_ = new QPushButton(this);
  btnCancel_->setObjectName("BtnCancel");
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(eFile_, 1);
  fileRow->addWidget(btnBrowse_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOk_);
  buttons->addWidget(btnCancel_);
  grid->addWidget(lLav_, 0, 0, 1, 2);
  grid->addWidget(lPath_, 1, 0);
  grid->addLayout(fileRow, 1, 1);
  grid->addWidget(lNotes_, 2, 0, Qt::AlignTop);
  grid->addWidget(eNotes_, 2, 1);
  grid->addWidget(lRif_, 3, 0);
  grid->addWidget(eRif_, 3, 1);
  grid->addLayout(buttons, 4, 0, 1, 2);
  connect(btnBrowse_, &QToolButton::clicked, this, [this] { Browse(); });
  // setText from SetJob or Browse also fires this, so every new name reads the header; in save
  // mode ReadHeader returns at once.
  connect(eFile_, &QLineEdit::textChanged, this, [this] { ReadHeader(); });
  connect(btnOk_, &QPushButton::clicked, this, [this] {
    // The mark tells OK apart from Escape and the close button, which also reach done but whose
    // result the override ignores.
    okMark_ = true;
    done(1);
  });
  connect(btnCancel_, &QPushButton::clicked, this, [this] { done(2); });
}

void TFormSavePrj::SetSaveMode(bool save) {
  saveMode_ = save;
  // Notes can be edited only when saving; the article line is shown only when opening.
  eNotes_->setReadOnly(!save);
  lRif_->setVisible(!save);
  eRif_->setVisible(!save);
  setWindowTitle(UiText(save ? 6335 : 6336));
}

void TFormSavePrj::SetJob(TTrPrj* job) {
  job_ = job;
  // Every new job starts unmarked.
  okMark_ = false;
  if (job == nullptr) {
    eFile_->clear();
    eNotes_->clear();
    eRif_->clear();
    return;
  }
  eNotes_->setPlainText(UiString(job->Notes));
  // A job without a path gets ProjectsDir, the job's name and ".tlv" joined directly.
  eFile_->setText(!job->FilePath.empty() ? QString::fromStdString(job->FilePath)
                                         : QString::fromStdString(ProjectsDir()) + JobNameText(*job) + ".tlv");
}

QString TFormSavePrj::GetFileName() const { return eFile_->text(); }

void TFormSavePrj::SetFileName(const QString& fileName) { eFile_->setText(fileName); }

void TFormSavePrj::Browse() {
  TJobFileDialog dialog(this);
  dialog.setAcceptMode(saveMode_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Overwriting is asked about by ConfirmClose, so the file dialog does not ask a second time.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setDefaultSuffix("tlv");
  dialog.setNameFilter(QtFileFilter(filter_));
  dialog.setDirectory(QString::fromStdString(ProjectsDir()));
  if (!eFile_->text().isEmpty()) dialog.selectFile(eFile_->text());
  // A cancelled dialog or an empty choice leaves the name as it was.
  if (dialog.exec() == QDialog::Accepted && !dialog.ChosenFile().isEmpty()) SetFileName(dialog.ChosenFile());
}

// In open mode the head of the chosen file shows its notes and articles.
void TFormSavePrj::ReadHeader() {
  if (saveMode_) return;
  TJobHeader header;
  try {
    header = ReadJobHeader(eFile_->text().toStdString());
  } catch (const std::exception& e) {
    // After an error the empty header blanks the notes and articles, so nothing of the previous
    // file stays shown.
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
    header = TJobHeader();
  }
  eNotes_->setPlainText(UiString(header.Notes));
  eRif_->setText(UiString(header.ArticleList));
}

// Overwriting asks first, so does opening a file that does not exist. An
// empty name cannot be saved to. Staying open clears the OK mark, so that a
// later Cancel closes without asking.
bool TFormSavePrj::ConfirmClose() {
  const QString file = GetFileName().trimmed();
  bool close = true;
  if (saveMode_ && file.isEmpty()) {
    close = false;
  } else if (saveMode_ && FileExists(file)) {
    // The second button is the default here; only an answer of 6 lets the dialog close.
    close = AskUser(UiText(6334), UiText(1000), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == 6;
  } else if (!saveMode_ && !FileExists(file)) {
    close = AskUser(UiText(6332), UiText(1000), MB_YESNO | MB_ICONQUESTION) == 6;
  }
  if (!close) {
    eFile_->setFocus();
    okMark_ = false;
  }
  return close;
}

// The notes are a free text; the name, taken from the file's, needs a code
// page that holds it. Either refused keeps the dialog open with the job
// unchanged.
bool TFormSavePrj::JobTextsHeld() {
  if (!TFreeText::Check({eNotes_->toPlainText().trimmed()}, this)) {
    eNotes_->setFocus();
    return false;
  }
  const QString refused = JobNameRefused(JobNameOf(GetFileName()));
  if (refused.isEmpty()) return true;
  TellUnheldJobName(refused, this);
  btnBrowse_->setFocus();
  return false;
}

void TFormSavePrj::TakeIntoJob() {
  const QString file = GetFileName();
  SetJobName(*job_, JobNameOf(file));
  // Notes that cannot be converted leave the job's previous notes in place.
  job_->Notes = TFreeText::Bytes(eNotes_->toPlainText().trimmed()).value_or(job_->Notes);
  // Called after the name and notes are set.
  job_->UpdateArticleList();
  job_->FilePath = file.toStdString();
}

// The steps run in this order: text checks in save mode with a job, then the file questions, then
// writing into the job. The passed result is ignored, since only the mark decides between 1 and 2.
void TFormSavePrj::done(int) {
  if (okMark_) {
    if (saveMode_ && job_ != nullptr && !JobTextsHeld()) {
      // Clearing the mark lets a later Cancel close without any checks.
      okMark_ = false;
      return;
    }
    if (!ConfirmClose()) return;
    if (job_ != nullptr) TakeIntoJob();
  }
  const bool ok = okMark_;
  // Reset before closing, so the next showing starts unmarked.
  okMark_ = false;
  QDialog::done(ok ? 1 : 2);
}

void TFormSavePrj::showEvent(QShowEvent* event) {
  setFont(LanguageFont());
  lPath_->setText(UiText(6327));
  lLav_->setText(UiText(6328));
  lNotes_->setText(UiText(6329));
  lRif_->setText(UiText(6330));
  btnOk_->setText(UiText(1501));
  btnCancel_->setText(UiText(1500));
  SetBackground(this, kWindowColour);
  if (TitleBarsEmpty(CurrentLanguage)) setWindowTitle(QString());
  QDialog::showEvent(event);
}

// Enter in the notes reaches the default button instead of starting a line.
bool TFormSavePrj::eventFilter(QObject* watched, QEvent* event) {
  if (watched == eNotes_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      btnOk_->click();
      // Returning true swallows the key, so no line break is inserted.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
