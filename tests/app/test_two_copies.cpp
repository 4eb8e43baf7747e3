// Two running copies of the program on one program folder, each a process
// of its own: each changes an option of its own and closes (the program,
// or its generator grid), and the settings file and the INI file then hold
// both changes, whichever copy closes first.
#include <gtest/gtest.h>

#include <QAction>
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSpinBox>
#include <QCheckBox>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramBlock.h"
#include "app/widgets/MainIni.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/SettingsFile.h"
#include "genrun/GenRunJobs.h"
#include "output/grid/FormGridGen.h"
#include "output/grid/FormGridOptions.h"
#include "core/attr/AttrState.h"
#include "core/model/TrPrj.h"
#include "core/model/TrProjects.h"
#include "core/settings/GlobalSettings.h"
#include "platform/ini/IniFile.h"
#include "platform/paths/StoredPath.h"
#include "support/TestSupport.h"

namespace {

constexpr char kFolderVariable[] = "TRL_TEST_COPY_FOLDER";
constexpr char kRoleVariable[] = "TRL_TEST_COPY_ROLE";
constexpr char kReady[] = "COPY READY";
constexpr char kClosing[] = "COPY CLOSING JOBS";
constexpr int kWaitMs = 60000;

int32_t I32At(const std::string& bytes, size_t offset) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
  return static_cast<int32_t>(value);
}

// What each copy changes: copy "A" a layout tolerance (saved at once, as
// the options dialog's OK does) and the generator switch (written at
// close); copy "B" the printer's zero point and the jobs folder.
void ChangeOption(const std::string& role) {
  if (role == "A") {
    OverflowPercentH = 9;
    SaveSettingsFile();
    UseNewGen = 0;
  } else {
    PrinterOffsetX = 321;
    JobsFolderSetting = "Jobs\\";
  }
}

// The role a child process plays ("A" or "B"); nullptr in the parent.
const char* ChildRole() {
  return std::getenv(kFolderVariable) != nullptr ? std::getenv(kRoleVariable) : nullptr;
}

// Starts the program in the folder the child is told, its main window
// shown and past its first prompt.
void StartChildProgram() {
  app_test::EnsureApplication();
  SetProgramFolder(std::getenv(kFolderVariable));
  PrepareProgram();
  CreateProgramWindows({});
  LogoAppForm->show();
  ASSERT_TRUE(app_test::WaitUntil([] { return !LogoAppForm->FirstNewJobPrompt(); }));
}

// Says the child is ready and waits for its turn on its input.
void WaitForTurn() {
  std::cout << kReady << std::endl;
  std::string go;
  std::getline(std::cin, go);
}

// Ends the child's program; no error was shown.
void EndChildProgram() {
  EXPECT_TRUE(app_test::TakeErrorMessages().empty());
  app_test::CancelModalWatchers();
  FreeProgramWindows();
  app_test::ProcessEventsFor(20);
}

// One copy, run in a child process: starts the program in the folder it is
// told, says it is ready, waits for its turn on its input, changes its
// option and closes the program.
TEST(TwoRunningCopies, OneCopy) {
  const char* role = ChildRole();
  if (role == nullptr) GTEST_SKIP() << "runs in a child process only";
  ASSERT_NO_FATAL_FAILURE(StartChildProgram());
  WaitForTurn();
  ChangeOption(role);
  EXPECT_TRUE(LogoAppForm->close());
  EndChildProgram();
}

// What each copy changes in its grid's options dialog: copy "A" the
// default copies, copy "B" the smart clipboard.
void ChangeGridOption(const std::string& role) {
  app_test::OnNextModal([role](QWidget* window) {
    auto* dialog = dynamic_cast<TFormGridOptions*>(window);
    ASSERT_NE(dialog, nullptr);
    if (role == "A") {
      dialog->CopiesSpin()->setValue(3);
    } else {
      dialog->SmartClipboardBox()->setChecked(false);
    }
    dialog->OkButton()->click();
  });
  FormGridGen->Action("AImpostazioni")->trigger();
}

// Opens the grid of a new job; the grid's window is shown.
void ShowGrid() {
  LogoAppForm->AddNewJob(genrun_jobs::Job(genrun_jobs::Strip(0, 6)));
  QAction* showGrid = LogoAppForm->Action("AShowGenGrid");
  ASSERT_TRUE(app_test::WaitUntil([showGrid] { return showGrid->isEnabled(); }));
  showGrid->trigger();
  ASSERT_TRUE(FormGridGen->isVisible());
}

// One copy with its grid open on a new job, run in a child process: says
// it is ready, waits for its turn, changes its grid option and closes the
// grid.
TEST(TwoRunningCopies, OneGrid) {
  const char* role = ChildRole();
  if (role == nullptr) GTEST_SKIP() << "runs in a child process only";
  ASSERT_NO_FATAL_FAILURE(StartChildProgram());
  ASSERT_NO_FATAL_FAILURE(ShowGrid());
  WaitForTurn();
  ChangeGridOption(role);
  EXPECT_TRUE(FormGridGen->close());
  EndChildProgram();
}

// The named jobs copy "A" closes, each going on top of the recent files.
constexpr int kClosedJobs = 10;
std::string ClosedJobName(int index) { return "/jobs/Closed" + std::to_string(index) + ".tlv"; }

// Copy "A" closes its named jobs one after the other while copy "B", at
// the same time, changes its grid's default copies and closes its grid.
TEST(TwoRunningCopies, ClosingJobsOrTheGrid) {
  const char* role = ChildRole();
  if (role == nullptr) GTEST_SKIP() << "runs in a child process only";
  ASSERT_NO_FATAL_FAILURE(StartChildProgram());
  const bool closesJobs = std::string(role) == "A";
  if (closesJobs) {
    for (int i = 0; i < kClosedJobs; ++i) {
      std::unique_ptr<TTrPrj> job = genrun_jobs::Job(genrun_jobs::Strip(0, 2));
      job->FilePath = ClosedJobName(i);
      LogoAppForm->AddNewJob(std::move(job));
    }
  } else {
    ASSERT_NO_FATAL_FAILURE(ShowGrid());
  }
  WaitForTurn();
  if (closesJobs) {
    QAction* close = LogoAppForm->Action("AClosePrj");
    for (int i = 0; i < kClosedJobs; ++i) {
      ASSERT_TRUE(app_test::WaitUntil([close] { return close->isEnabled(); }));
      LogoAppForm->Projects()->Current()->Modified = false;
      close->trigger();
      if (i == 0) std::cout << kClosing << std::endl;
    }
    EXPECT_EQ(LogoAppForm->Projects()->Count(), 0);
  } else {
    ChangeGridOption("A");
    EXPECT_TRUE(FormGridGen->close());
  }
  EndChildProgram();
}

class RunningCopy {
 public:
  RunningCopy(const std::filesystem::path& folder, const char* role, const char* test) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kFolderVariable, QString::fromStdString(folder.string()));
    environment.insert(kRoleVariable, role);
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    const QString self = QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string());
    process_.start(self, {QString("--gtest_filter=TwoRunningCopies.") + test});
  }
  ~RunningCopy() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(kWaitMs);
    }
  }

  // Whether the copy started and waits for its turn.
  bool WaitReady() { return WaitFor(kReady); }

  // Whether the copy said text.
  bool WaitFor(const char* text) {
    while (!output_.contains(text)) {
      if (!process_.waitForReadyRead(kWaitMs)) return false;
      output_ += process_.readAll();
    }
    return true;
  }

  // Lets the copy change its option and close; whether it ended well.
  bool Run() {
    Go();
    return Finish();
  }

  // Gives the copy its turn.
  void Go() {
    process_.write("go\n");
    process_.closeWriteChannel();
  }

  // Whether the copy, given its turn, ended well.
  bool Finish() {
    const bool finished = process_.waitForFinished(kWaitMs);
    output_ += process_.readAll();
    return finished && process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
  }

  std::string Output() const { return output_.toStdString(); }

 private:
  QProcess process_;
  QByteArray output_;
};

// Lays out a program folder whose INI file starts as ini, starts copies A
// and B of the child test in it and lets them close, A first or B first.
void RunBothCopies(const std::filesystem::path& folder, const std::string& ini, const char* test, bool aFirst) {
  testing_support::WriteFileBytes(folder / "torlenapp.ini", ini);
  app_test::LayOutProgramFolder(folder, true);
  RunningCopy a(folder, "A", test);
  RunningCopy b(folder, "B", test);
  ASSERT_TRUE(a.WaitReady()) << a.Output();
  ASSERT_TRUE(b.WaitReady()) << b.Output();
  RunningCopy& first = aFirst ? a : b;
  RunningCopy& second = aFirst ? b : a;
  ASSERT_TRUE(first.Run()) << first.Output();
  ASSERT_TRUE(second.Run()) << second.Output();
}

TEST(TwoRunningCopies, BothChangesAreInTheFiles) {
  if (ChildRole() != nullptr) GTEST_SKIP() << "runs in the parent only";
  app_test::EnsureApplication();
  for (const bool aFirst : {true, false}) {
    SCOPED_TRACE(aFirst ? "A closes first" : "B closes first");
    testing_support::TempDir dir;
    ASSERT_NO_FATAL_FAILURE(RunBothCopies(dir.path(), "[Properties]\r\nLanguageID=2\r\n", "OneCopy", aFirst));

    const std::string settings = testing_support::ReadFileBytes(dir / "torlenapp.def");
    ASSERT_EQ(settings.size(), 838u);
    EXPECT_EQ(I32At(settings, 0), 321) << "printer offset X";
    EXPECT_EQ(I32At(settings, 24), 9) << "overflow H";
    EXPECT_EQ(I32At(settings, 28), 20) << "overflow V, changed by neither";
    const TIniFile ini(dir / "torlenapp.ini");
    EXPECT_EQ(ini.ReadString("Properties", "UseNewGen", ""), "0");
    EXPECT_EQ(ini.ReadString("Properties", "PathPrj", ""), "Jobs\\");
    EXPECT_EQ(ini.ReadString("Properties", "LanguageID", ""), "2");
  }
}

// The road of a user with the grid open in two copies: a grid option one
// copy changed stays when the other copy's grid closes after it, and both
// copies' changes stay whichever grid closes first.
TEST(TwoRunningCopies, BothGridChangesAreInTheIniFile) {
  if (ChildRole() != nullptr) GTEST_SKIP() << "runs in the parent only";
  app_test::EnsureApplication();
  for (const bool aFirst : {true, false}) {
    SCOPED_TRACE(aFirst ? "A closes its grid first" : "B closes its grid first");
    testing_support::TempDir dir;
    ASSERT_NO_FATAL_FAILURE(RunBothCopies(
        dir.path(), "[Properties]\r\nLanguageID=2\r\n[GridGen]\r\nDefRip=7\r\nDefStep=2\r\n", "OneGrid", aFirst));

    const TIniFile ini(dir / "torlenapp.ini");
    EXPECT_EQ(ini.ReadString("GridGen", "DefRip", ""), "3");
    EXPECT_EQ(ini.ReadString("GridGen", "SmartClipboard", ""), "0");
    EXPECT_EQ(ini.ReadString("GridGen", "DefStep", ""), "2") << "changed by neither";
    EXPECT_EQ(ini.ReadString("Properties", "LanguageID", ""), "2");
  }
}

// The road of a user closing jobs in one copy while another copy closes its
// grid: copy B takes its turn once copy A has closed its first job, so B's
// grid option is written while A goes on closing jobs. Each closed job goes
// on top of the recent files, and the grid's option stays.
TEST(TwoRunningCopies, RecentFilesOfOneCopyKeepTheOtherCopysGridOption) {
  if (ChildRole() != nullptr) GTEST_SKIP() << "runs in the parent only";
  app_test::EnsureApplication();
  std::string ini = "[Properties]\r\nLanguageID=2\r\n[GridGen]\r\nDefRip=7\r\n[RecentFiles]\r\n";
  for (int i = 1; i <= kRecentFilesMax; ++i) ini += "File" + std::to_string(i) + "=/jobs/Old" + std::to_string(i) + ".tlv\r\n";
  testing_support::TempDir dir;
  testing_support::WriteFileBytes(dir / "torlenapp.ini", ini);
  app_test::LayOutProgramFolder(dir.path(), true);
  RunningCopy a(dir.path(), "A", "ClosingJobsOrTheGrid");
  RunningCopy b(dir.path(), "B", "ClosingJobsOrTheGrid");
  ASSERT_TRUE(a.WaitReady()) << a.Output();
  ASSERT_TRUE(b.WaitReady()) << b.Output();
  a.Go();
  ASSERT_TRUE(a.WaitFor(kClosing)) << a.Output();
  b.Go();
  ASSERT_TRUE(b.Finish()) << b.Output();
  ASSERT_TRUE(a.Finish()) << a.Output();

  const TIniFile after(dir / "torlenapp.ini");
  EXPECT_EQ(after.ReadString("GridGen", "DefRip", ""), "3");
  // The closed jobs have pushed the older entries out; the order of the
  // closes is the main window's.
  std::vector<std::string> recent = ReadRecentFiles(after);
  std::vector<std::string> closed;
  for (int i = 0; i < kClosedJobs; ++i) closed.push_back(ClosedJobName(i));
  std::sort(recent.begin(), recent.end());
  std::sort(closed.begin(), closed.end());
  EXPECT_EQ(recent, closed);
  EXPECT_EQ(after.ReadString("Properties", "LanguageID", ""), "2");
}

}  // namespace
