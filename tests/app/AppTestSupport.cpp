#include "AppTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <gtest/gtest.h>

#include "app/lib/ErrorBox.h"
#include "app/lib/ProgramBlock.h"
#include "app/lib/ProgramWindows.h"
#include "app/lib/TrlApplication.h"
#include "core/Registration.h"
#include "core/archive/ArcMng.h"
#include "core/settings/GlobalSettings.h"
#include "core/stream/Collection.h"
#include "core/stream/ObjectStream.h"
#include "platform/paths/StoredPath.h"
#include "support/TestApplication.h"

namespace app_test {

namespace {

std::vector<QString>& ErrorMessages() {
  static std::vector<QString> messages;
  return messages;
}

void RecordError(const QString& message, const QString&) { ErrorMessages().push_back(message); }

// The window tests run with the program's own application object.
QCoreApplication* MakeProgramApplication(int& argc, char** argv) { return new TrlApplication(argc, argv); }
[[maybe_unused]] const bool kProgramApplication = testing_support::SetApplicationMaker(MakeProgramApplication);

class ApplicationEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { CancelModalWatchers(); }
};

void WriteEmptyArchive(const std::filesystem::path& file) {
  TObjectStream stream(file, fmCreate);
  stream.WriteI32(TArcMng::kArchiveVersion);
  stream.WriteStr("Test archive");
  for (int i = 0; i < 3; ++i) {
    TCollection list;
    stream.Put(list);
  }
}

}  // namespace

void EnsureApplication() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);
  SetErrorBoxHook(RecordError);
}

void LayOutProgramFolder(const std::filesystem::path& folder, bool withArchive) {
  namespace fs = std::filesystem;
  RegisterAllStreamClasses();
  const fs::path built = TRL_PROGRAM_DIR;
  for (const char* code : {"IT", "EN", "FR", "SP", "DE", "RU", "PL", "CZ"}) {
    const std::string name = std::string("Str") + code + ".lng";
    fs::copy_file(built / name, folder / name, fs::copy_options::overwrite_existing);
  }
  fs::create_directories(folder / "imgs" / "sys");
  for (const char* name : {"varnhel_ico.ico", "zovidovi.jpg"}) {
    fs::copy_file(built / "imgs" / "sys" / name, folder / "imgs" / "sys" / name,
                  fs::copy_options::overwrite_existing);
  }
  fs::create_directories(folder / "Spool");
  if (withArchive) WriteEmptyArchive(folder / "ARTDB.DBO");
  SetProgramFolder(folder);
}

namespace {
std::vector<std::unique_ptr<QTimer>>& ModalWatchers() {
  static std::vector<std::unique_ptr<QTimer>> watchers;
  return watchers;
}
}  // namespace

void OnNextModal(std::function<void(QWidget*)> action) {
  ModalWatchers().push_back(std::make_unique<QTimer>());
  QTimer* timer = ModalWatchers().back().get();
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    timer->stop();
    // Let the window finish its own queued layout first.
    QTimer::singleShot(20, modal, [modal, action] { action(modal); });
  });
  timer->start();
}

void CancelModalWatchers() { ModalWatchers().clear(); }

void ProcessEventsFor(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
}

bool WaitUntil(const std::function<bool()>& done, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < milliseconds) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return done();
}

// The main loop clears the request when it starts and when it ends.
void ForgetQuitRequest() {
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

std::vector<QString> TakeErrorMessages() {
  std::vector<QString> messages;
  messages.swap(ErrorMessages());
  return messages;
}

void StartedProgramTest::SetUp() {
  EnsureApplication();
  testing_support::WriteFileBytes(dir_ / "torlenapp.ini", "[Properties]\r\nLanguageID=2\r\n");
  LayOutProgramFolder(dir_.path(), true);
  PrepareProgram();
  CreateProgramWindows({});
}

void StartedProgramTest::TearDown() {
  CancelModalWatchers();
  FreeProgramWindows();
  ProcessEventsFor(20);
  ResetGlobalSettings();
}

}  // namespace app_test
