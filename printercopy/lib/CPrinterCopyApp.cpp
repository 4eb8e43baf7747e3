#include "CPrinterCopyApp.h"

#include <QApplication>
#include <QIcon>
#include <utility>

#include "CPrinterCopyDlg.h"
#include "CopyErrorCode.h"
#include "CupsQueueServer.h"
#include "InstanceLock.h"
#include "UserAdmin.h"

namespace {

const QString kAppInfo = QStringLiteral("AppInfo");

}  // namespace

CPrinterCopyApp::CPrinterCopyApp(QString programDir, std::function<void()> startUi)
    : programDir_(std::move(programDir)), startUi_(std::move(startUi)) {}

void CPrinterCopyApp::StartUi() {
  if (startUi_) std::exchange(startUi_, nullptr)();
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/printercopy/printercopy_app.png")));
}

int CPrinterCopyApp::InitInstance() {
  // The application object comes before the first lock: the lock's local
  // server answers a second start through the application's event loop,
  // and without it the request would never be read.
  StartUi();
  const int code = ReadSettings();
  if (code == CopyErrorCode::kSuccess) RunWithModelLock();
  return 0;
}

// Reads the INI file under the product's lock; a failure is shown with the
// product's name as caption, since the file's own title is not trusted then.
// Answers -1 when another instance holds the lock.
int CPrinterCopyApp::ReadSettings() {
  InstanceLock lock;
  if (!CreateInstanceMutex(CopyMessages::kProductName, &lock)) {
    BringInstanceForward(CopyMessages::kProductName, CopyMessages::kProductName);
    return -1;
  }
  const int code = ini_.ReadIniFile(programDir_);
  if (code != CopyErrorCode::kSuccess) {
    ini_.ClearValue(kAppInfo, QStringLiteral("APP_TITLE"));
    messages_.ShowErrorMessage(code, nullptr);
  }
  ReleaseInstanceMutex(&lock);
  return code;
}

// Under the model's lock: the checks, then the dialog.
void CPrinterCopyApp::RunWithModelLock() {
  const QString model = *ini_.FindIniValue(kAppInfo, QStringLiteral("MODEL_NAME"));
  InstanceLock lock;
  if (!CreateInstanceMutex(model, &lock)) {
    QString title;
    messages_.LookupMessage(QStringLiteral("APP_TITLE"), &title);
    BringInstanceForward(model, title);
    return;
  }
  CupsQueueServer server;
  const int code = CheckStart(server);
  if (code != CopyErrorCode::kSuccess) {
    messages_.ShowErrorMessage(code, nullptr);
  } else {
    CPrinterCopyDlg dialog(ini_, messages_, sources_, server,
                           [] { return std::make_unique<CupsQueueServer>(); });
    dialog.exec();
  }
  ReleaseInstanceMutex(&lock);
}

int CPrinterCopyApp::CheckStart(QueueServer& server) {
  if (!IsUserAdmin()) return CopyErrorCode::kNotAdmin;
  const QString model = *ini_.FindIniValue(kAppInfo, QStringLiteral("MODEL_NAME"));
  int code = CheckDriverQueueCount(server, model);
  if (code == CopyErrorCode::kSuccess) code = FindSourcePrinters(server, model, &sources_);
  return code;
}
