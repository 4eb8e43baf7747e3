#include "CPrinterCopyDlg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>

#include "CMyEdit.h"
#include "CopyErrorCode.h"
#include "CopyMessages.h"
#include "CopyWorker.h"
#include "IniFile.h"
#include "QueueServer.h"
#include "UserAdmin.h"

namespace {

// The dialog's layout in dialog units: x, y, width, height.
struct DluRect {
  int x, y, width, height;
};
constexpr DluRect kDialog{0, 0, 227, 135};
constexpr DluRect kGuide{7, 7, 213, 35};
constexpr DluRect kCombo{7, 50, 213, 12};
constexpr DluRect kProgress{22, 72, 183, 14};
constexpr DluRect kLabel{83, 95, 61, 8};
constexpr DluRect kOk{114, 112, 50, 16};
constexpr DluRect kCancel{170, 112, 50, 16};
constexpr int kDialogFontPoints = 9;
constexpr int kPopupExtraPixels = 10;

}  // namespace

CPrinterCopyDlg::CPrinterCopyDlg(const IniTable& ini, CopyMessages& messages,
                                 const std::vector<PrinterEntry>& sources, QueueServer& server,
                                 ServerFactory workerServer, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ini_(ini),
      messages_(messages),
      sources_(sources),
      server_(server),
      workerServer_(std::move(workerServer)),
      osVersionCode_(GetOsVersionCode()) {
  setObjectName(QStringLiteral("CPrinterCopyDlg"));
  setWindowIcon(QIcon(QStringLiteral(":/printercopy/printercopy_dialog.png")));
  QFont dialogFont = font();
  dialogFont.setPointSize(kDialogFontPoints);
  setFont(dialogFont);
  CreateControls();
  PlaceControls();
  SetTexts();
  count_ = ini_.CopyCount();
  progress_->setRange(0, count_);
  progress_->setValue(0);
  UpdateProgressLabel(0);
  FillPrinterCombo();
  combo_->setFocus();
}

void CPrinterCopyDlg::CreateControls() {
  guide_ = new CMyEdit(this);
  combo_ = new QComboBox(this);
  combo_->setObjectName(QStringLiteral("printers"));
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("progress"));
  progress_->setTextVisible(false);
  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("progressLabel"));
  label_->setAlignment(Qt::AlignCenter);
  ok_ = new QPushButton(this);
  ok_->setObjectName(QStringLiteral("ok"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(this);
  cancel_->setObjectName(QStringLiteral("cancel"));
  connect(ok_, &QPushButton::clicked, this, [this] { OnCopy(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  setTabOrder(combo_, ok_);
  setTabOrder(ok_, cancel_);
}

// Dialog units follow the dialog font: a quarter of the average character
// width across, an eighth of the character height down.
void CPrinterCopyDlg::PlaceControls() {
  const QFontMetrics metrics(font());
  const double unitX = metrics.averageCharWidth() / 4.0;
  const double unitY = metrics.height() / 8.0;
  auto toPixels = [&](const DluRect& r) {
    return QRect(qRound(r.x * unitX), qRound(r.y * unitY), qRound(r.width * unitX), qRound(r.height * unitY));
  };
  setFixedSize(toPixels(kDialog).size());
  guide_->setGeometry(toPixels(kGuide));
  QRect comboRect = toPixels(kCombo);
  comboRect.setHeight(std::max(comboRect.height(), combo_->sizeHint().height()));
  combo_->setGeometry(comboRect);
  progress_->setGeometry(toPixels(kProgress));
  QRect labelRect = toPixels(kLabel);
  labelRect.setHeight(std::max(labelRect.height(), metrics.height()));
  label_->setGeometry(labelRect);
  ok_->setGeometry(toPixels(kOk));
  cancel_->setGeometry(toPixels(kCancel));
}

QString CPrinterCopyDlg::Text(const char* key) const {
  QString text;
  messages_.LookupMessage(QString::fromLatin1(key), &text);
  return text;
}

void CPrinterCopyDlg::SetTexts() {
  setWindowTitle(Text("APP_TITLE"));
  guide_->SetGuideText(Text("APP_GUIDE"));
  ok_->setText(Text("APP_OK_BTN"));
  cancel_->setText(Text("APP_CANCEL_BTN"));
}

// The list shows every source as "name (port)"; its popup is as wide as
// the widest entry.
void CPrinterCopyDlg::FillPrinterCombo() {
  int widest = 0;
  const QFontMetrics metrics(combo_->font());
  for (const PrinterEntry& entry : sources_) {
    combo_->addItem(entry.Text());
    widest = std::max(widest, metrics.horizontalAdvance(entry.Text()));
  }
  combo_->view()->setMinimumWidth(widest + metrics.averageCharWidth() + kPopupExtraPixels);
  combo_->setCurrentIndex(sources_.empty() ? -1 : 0);
}

void CPrinterCopyDlg::UpdateProgressLabel(int done) {
  label_->setText(QStringLiteral("%1 / %2").arg(done).arg(count_));
}

void CPrinterCopyDlg::OnCopyProgress(int done) {
  progress_->setValue(done);
  UpdateProgressLabel(done);
}

void CPrinterCopyDlg::OnCopy() {
  sourceName_.clear();
  const QString chosen = combo_->currentText();
  for (const PrinterEntry& entry : sources_) {
    if (entry.Text() == chosen) {
      sourceName_ = entry.Name;
      break;
    }
  }
  int code = CheckSourceQueue(server_, sourceName_);
  if (code == CopyErrorCode::kSuccess) code = RunWorker();
  messages_.ShowErrorMessage(code, this);
  accept();
}

// Runs the worker on a thread of its own and serves the dialog's events
// (the worker's progress and message boxes) until it has ended.
int CPrinterCopyDlg::RunWorker() {
  SetBusy(true);
  grabMouse();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  status_ = CopyErrorCode::kSuccess;
  QThread* thread = QThread::create([this] { status_ = CopyPrinterThread(); });
  QEventLoop loop;
  connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
  thread->start();
  // A thread that could not be made is neither running nor finished.
  const bool started = thread->isRunning() || thread->isFinished();
  if (started) loop.exec();
  thread->wait();
  delete thread;
  QApplication::restoreOverrideCursor();
  releaseMouse();
  if (started && status_ == CopyErrorCode::kSuccess) {
    CopyMessages::ShowBox(this, Text("APP_TITLE"), Text("MESS_FIN_COPY"));
  }
  SetBusy(false);
  // A copy that never ran is a failed copy, not a finished one.
  return started ? status_ : CopyErrorCode::kCopyFailed;
}

int CPrinterCopyDlg::CopyPrinterThread() {
  std::unique_ptr<QueueServer> server = workerServer_();
  CopyWorker::Settings settings{sourceName_, count_, osVersionCode_, this};
  CopyWorker worker(ini_, messages_, *server, settings, [this](int done) {
    QMetaObject::invokeMethod(this, [this, done] { OnCopyProgress(done); }, Qt::BlockingQueuedConnection);
  });
  return worker.CopyPrinterThread();
}

// The controls are disabled while a copy runs; the dialog itself stays
// enabled so that the worker's message boxes it owns can be answered, and
// it ignores close requests meanwhile.
void CPrinterCopyDlg::SetBusy(bool busy) {
  busy_ = busy;
  for (QWidget* control : std::initializer_list<QWidget*>{guide_, combo_, ok_, cancel_}) control->setEnabled(!busy);
}

void CPrinterCopyDlg::reject() {
  if (!busy_) QDialog::reject();
}

void CPrinterCopyDlg::closeEvent(QCloseEvent* event) {
  if (busy_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}
