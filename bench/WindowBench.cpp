// The running program: its application object, start-up and main window,
// driven through the program's own functions.
//
//   start                     ends as soon as the main window paints
//   idle                      ends once the main window has started and is
//                             idle: the common part of the modes below
//   genrun-bound <plates>     a catalogue job shown in the main window (its
//                             tab bar and plate view bound) filled by a
//                             generator run over that many plates
//   genrun-unbound <plates>   the same run on a job no view is bound to
//   gencommand <plates>       the generator window's run command as a user
//                             starts it, on the job of genrun-bound shown
//                             with its generator window: the job's texts
//                             kept before the run and compared after it,
//                             the run, the plate view and the row list
//                             redrawn
//   open-view <file>          opens the job through the main window until
//                             its plate view has painted
//   open-alone <file>         the main window up, the job opened alone
//
// The modes after "idle" time their own work, from the idle main window to
// its end, and write "<elapsed> <processor>" seconds into the file the
// environment's TRL_BENCH_WORK_TIMES names, when it names one.
//
// What scripts/bench.sh counts (bench::CountedWork): for start and idle the
// whole program up to their end, for the other modes the work they time.
#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/JobViewControls.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramBlock.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/TabStrip.h"
#include "app/mainwindow/TrlApplication.h"
#include "bench/BenchSupport.h"
#include "bench/CountedWork.h"
#include "core/model/JobFile.h"
#include "core/model/TrPrj.h"
#include "core/model/TrProjects.h"
#include "output/generator/FormGen.h"
#include "platform/paths/StoredPath.h"

namespace {

constexpr const char* kUsage =
    "start | idle | genrun-bound|genrun-unbound|gencommand <plates> | open-view|open-alone <file>";

[[noreturn]] void Finish() {
  std::fflush(nullptr);
  std::_Exit(0);
}

// Ends the program at the main window's first paint; cancels the
// catalogue that the main window offers after it.
class TStartWatcher : public QObject {
 public:
  bool endAtFirstPaint = false;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (endAtFirstPaint && event->type() == QEvent::Paint) {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget != nullptr && LogoAppForm != nullptr && widget->window() == LogoAppForm) Finish();
    }
    if (event->type() == QEvent::Show && watched->objectName() == "FormChooseOne") {
      auto* dialog = qobject_cast<QDialog*>(watched);
      if (dialog != nullptr) QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
    }
    return false;
  }
};

// Jobs not given to the main window are left to the end of the program, as
// the main window's are, so that neither side pays for freeing them.
void Keep(std::unique_ptr<TTrPrj> job) {
  static std::vector<std::unique_ptr<TTrPrj>> kept;
  kept.push_back(std::move(job));
}

// The elapsed and processor seconds (of every thread of the program) since
// it was made.
class TWorkTimes {
 public:
  TWorkTimes() : elapsed_(std::chrono::steady_clock::now()), processor_(ProcessorSeconds()) {}

  void Write() const {
    const char* path = std::getenv("TRL_BENCH_WORK_TIMES");
    if (path == nullptr || *path == '\0') return;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - elapsed_;
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr) bench::Fail(std::string("cannot write ") + path);
    std::fprintf(file, "%.6f %.6f\n", elapsed.count(), ProcessorSeconds() - processor_);
    if (std::fclose(file) != 0) bench::Fail(std::string("cannot write ") + path);
  }

 private:
  static double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
  }

  std::chrono::steady_clock::time_point elapsed_;
  double processor_;
};

void ProcessPendingEvents() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

// Waits until the main window has painted and its first catalogue is gone.
void WaitForIdleMainWindow() {
  QElapsedTimer timer;
  timer.start();
  while (LogoAppForm->FirstNewJobPrompt()) {
    // Generous: under the instruction counter the start takes many times longer.
    if (timer.elapsed() > 300000) bench::Fail("the main window did not finish its start");
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  }
  ProcessPendingEvents();
}

void RunInView(int64_t plates, bool bound) {
  std::unique_ptr<TTrPrj> job = bench::CatalogueJob();
  TTrPrj* shown = job.get();
  const int64_t markers = plates * bench::WritableFieldsPerPlate(*job);
  if (bound) {
    LogoAppForm->Projects()->Add(std::move(job));
    ProcessPendingEvents();
  }
  bench::FillJob(*shown, markers, true);
  if (bound) {
    shown->Activate();
    ProcessPendingEvents();
    LogoAppForm->PaintBox()->repaint();
  } else {
    Keep(std::move(job));
  }
}

// The job of genrun-bound with its range put in the generator's rows, shown
// in the main window with the generator window open, before the timing.
TFormGen& ShowGeneratorWindow(int64_t plates) {
  std::unique_ptr<TTrPrj> job = bench::CatalogueJob();
  TTrPrj* shown = job.get();
  bench::PutRange(*job, plates * bench::WritableFieldsPerPlate(*job), true);
  LogoAppForm->Projects()->Add(std::move(job));
  shown->Activate();
  ProcessPendingEvents();
  if (FormGen == nullptr || FormGen->Job() != shown) bench::Fail("the generator window does not show the job");
  if (!FormGen->isVisible()) LogoAppForm->Action("AShowGen")->trigger();
  ProcessPendingEvents();
  if (!FormGen->isVisible()) bench::Fail("the generator window did not open");
  if (shown->PlateCount() != 1) bench::Fail("the job was filled before the command");
  return *FormGen;
}

void RunCommand(TFormGen& window, int64_t plates) {
  const TTrPrj* job = window.Job();
  window.BtnRun()->click();
  ProcessPendingEvents();
  LogoAppForm->PaintBox()->repaint();
  if (job->PlateCount() != plates || LogoAppForm->TabControl()->count() != plates) {
    bench::Fail("the generator window's run did not fill and show the plates");
  }
}

void OpenInView(const std::string& file, bool view) {
  if (view) {
    LogoAppForm->OpenJobFile(file);
    ProcessPendingEvents();
    LogoAppForm->PaintBox()->repaint();
    if (LogoAppForm->Projects()->Current() == nullptr) bench::Fail("the main window did not open " + file);
  } else {
    std::unique_ptr<TTrPrj> job = OpenJobFile(file);
    if (job->PlateCount() == 0) bench::Fail("no plates in " + file);
    Keep(std::move(job));
  }
}

// The program as the mode given runs it; does not return.
[[noreturn]] void Run(int& argc, char** argv, const std::string& mode) {
  TrlApplication application(argc, argv);
  QApplication::setApplicationName(kApplicationTitle);
  QApplication::setApplicationDisplayName(kApplicationTitle);
  SetProgramFolder(bench::ProgramFolder());
  PrepareProgram();
  TStartWatcher watcher;
  watcher.endAtFirstPaint = mode == "start";
  QCoreApplication::instance()->installEventFilter(&watcher);
  CreateProgramWindows({});
  LogoAppForm->show();
  if (mode == "start") {
    QApplication::exec();
    bench::Fail("the main window closed before it painted");
  }
  WaitForIdleMainWindow();
  if (mode == "idle") Finish();
  if (mode == "gencommand") {
    const int64_t plates = bench::SizeArgument(argc, argv, 2, kUsage);
    TFormGen& window = ShowGeneratorWindow(plates);
    const TWorkTimes times;
    bench::CountedWork([&] { RunCommand(window, plates); });
    times.Write();
    Finish();
  }
  const TWorkTimes times;
  if (mode == "genrun-bound" || mode == "genrun-unbound") {
    const int64_t plates = bench::SizeArgument(argc, argv, 2, kUsage);
    bench::CountedWork([&] { RunInView(plates, mode == "genrun-bound"); });
  } else if (mode == "open-view" || mode == "open-alone") {
    const std::string file = bench::TextArgument(argc, argv, 2, kUsage);
    bench::CountedWork([&] { OpenInView(file, mode == "open-view"); });
  } else {
    bench::Fail(std::string("usage: ") + argv[0] + " " + kUsage);
  }
  times.Write();
  Finish();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = bench::TextArgument(argc, argv, 1, kUsage);
  // The starts count the whole program up to their end; the other modes
  // count their work only.
  if (mode == "start" || mode == "idle") bench::CountedWork([&] { Run(argc, argv, mode); });
  Run(argc, argv, mode);
}
