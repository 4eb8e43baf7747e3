/*
 * Prepares one application for the window tests. Error boxes go to RecordError, which logs them
 * and answers from the queue that AnswerNextBoxes fills, and an event filter dismisses the
 * catalogue dialog when it shows. The logs, answers and watchers live in function-local statics,
 * so they last across tests until they are taken or cleared. OnNextModal polls for a visible modal
 * window, while ProcessEventsFor and WaitUntil turn the event loop.
 */
#include "AppTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <memory>
#include <gtest/gtest.h>

#include "app/widgets/ErrorBox.h"
#include "app/mainwindow/ProgramBlock.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/MessageBoxFlags.h"
#include "app/mainwindow/TrlApplication.h"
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

std::vector<TRecordedBox>& Boxes() {
  static std::vector<TRecordedBox> boxes;
  return boxes;
}

std::deque<int32_t>& BoxAnswers() {
  static std::deque<int32_t> answers;
  return answers;
}

int32_t RecordError(const QString& message, const QString& caption, int32_t flags) {
  ErrorMessages().push_back(message);
  Boxes().push_back({message, caption, flags});
  // With no queued answer, the box answers its layout's default button.
  if (BoxAnswers().empty()) return static_cast<int32_t>(LayoutForFlags(flags).defaultButton);
  // Queued answers are used first in, first out, one for each box.
  const int32_t answer = BoxAnswers().front();
  BoxAnswers().pop_front();
  return answer;
}

bool& CatalogueAutoCancel() {
  // Starts as true, so tests that never call SetCatalogueAutoCancel still get the catalogue
  // dismissed.
  static bool cancel = true;
  return cancel;
}

// The main window opens the catalogue at its first paint; tests that are
// not about it have it cancelled as soon as it shows.
class CatalogueCanceller : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The filter always returns false, so the show event still reaches the dialog.
    if (event->type() == QEvent::Show && CatalogueAutoCancel() && watched->objectName() == "FormChooseOne") {
      auto* dialog = qobject_cast<QDialog*>(watched);
      // The reject is queued with a zero timer, so it runs after the show event has been handled
      // and not inside it.
      if (dialog != nullptr) QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
    }
    return false;
  }
};

// The window tests run with the program's own application object.
QCoreApplication* MakeProgramApplication(int& argc, char** argv) { return new TrlApplication(argc, argv); }
// Registered during static initialisation, which runs before main, so the shared test main makes a
// TrlApplication.
[[maybe_unused]] const bool kProgramApplication = testing_support::SetApplicationMaker(MakeProgramApplication);

class ApplicationEnvironment : public ::testing::Environment {
 public:
  // Runs once after the whole test run and frees any modal watchers that are still waiting.
  void TearDown() override { CancelModalWatchers(); }
};

void WriteEmptyArchive(const std::filesystem::path& file) {
  TObjectStream stream(file, fmCreate);
  // The archive holds a version, a title and three empty collections, in that order.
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
  // The guard makes repeated SetUp calls install the environment, the hook and the filter only
  // once. gtest takes ownership of the environment.
  if (prepared) return;
  prepared = true;
  ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);
  SetErrorBoxHook(RecordError);
  static CatalogueCanceller canceller;
  // A filter on the application object sees the events of every object, including dialogs made
  // later.
  QCoreApplication::instance()->installEventFilter(&canceller);
}

void SetCatalogueAutoCancel(bool cancel) { CatalogueAutoCancel() = cancel; }

void LayOutProgramFolder(const std::filesystem::path& folder, bool withArchive) {
  namespace fs = std::filesystem;
  RegisterAllStreamClasses();
  const fs::path built = TRL_PROGRAM_DIR;
  // If any of the eight language files is missing, copy_file throws and the test fails during
  // setup.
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
  // The list owns the timer, so CancelModalWatchers frees it even when no modal window came; the
  // lambda holds only the raw pointer.
  ModalWatchers().push_back(std::make_unique<QTimer>());
  QTimer* timer = ModalWatchers().back().get();
  // The timer fires only while an event loop runs, for example the modal window's own loop or
  // ProcessEventsFor.
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    // Each watcher acts on one modal window only. The delayed call below uses modal as its
    // context, so it is dropped if that window is destroyed first.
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
    // Each call processes events for at most 10 ms, so the elapsed time is checked often.
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
}

bool WaitUntil(const std::function<bool()>& done, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < milliseconds) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  // done is asked once more after the loop, so a condition met on the last pass still counts.
  return done();
}

// The main loop clears the request when it starts and when it ends.
void ForgetQuitRequest() {
  // The queued exit fires only once exec below has started, so the loop starts and returns at
  // once.
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

std::vector<QString> TakeErrorMessages() {
  std::vector<QString> messages;
  // Swapping empties the message log in one step. The box records are cleared too, so the two logs
  // stay in step.
  messages.swap(ErrorMessages());
  Boxes().clear();
  return messages;
}

void StartedProgramTest::SetUp() {
  EnsureApplication();
  // The settings file is written before the program is prepared, so start-up reads it.
  testing_support::WriteFileBytes(dir_ / "torlenapp.ini", "[Properties]\r\nLanguageID=2\r\n");
  LayOutProgramFolder(dir_.path(), true);
  PrepareProgram();
  CreateProgramWindows({});
}

void StartedProgramTest::TearDown() {
  // The watchers go first, so none of them fires on a window that is being freed.
  CancelModalWatchers();
  FreeProgramWindows();
  ProcessEventsFor(20);
  ResetGlobalSettings();
}
std::vector<TRecordedBox> TakeErrorBoxes() {
  std::vector<TRecordedBox> boxes;
  boxes.swap(Boxes());
  ErrorMessages().clear();
  return boxes;
}

// Replaces any answers left over instead of adding to them.
void AnswerNextBoxes(std::vector<int32_t> answers) { BoxAnswers().assign(answers.begin(), answers.end()); }

}  // namespace app_test
