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

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "AppTestSupport.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramBlock.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/SettingsFile.h"
#include "genrun/GenRunJobs.h"
#include "output/grid/FormGridGen.h"
#include "output/grid/FormGridOptions.h"
#include "core/attr/AttrState.h"
#include "core/settings/GlobalSettings.h"
#include "platform/ini/IniFile.h"
#include "platform/paths/StoredPath.h"
#include "support/TestSupport.h"

namespace {

constexpr char kFolderVariable[] = "TRL_TEST_COPY_FOLDER";
constexpr char kRoleVariable[] = "TRL_TEST_COPY_ROLE";
constexpr char kReady[] = "COPY READY";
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

// One copy with its grid open on a new job, run in a child process: says
// it is ready, waits for its turn, changes its grid option and closes the
// grid.
TEST(TwoRunningCopies, OneGrid) {
  const char* role = ChildRole();
  if (role == nullptr) GTEST_SKIP() << "runs in a child process only";
  ASSERT_NO_FATAL_FAILURE(StartChildProgram());
  LogoAppForm->AddNewJob(genrun_jobs::Job(genrun_jobs::Strip(0, 6)));
  QAction* showGrid = LogoAppForm->Action("AShowGenGrid");
  ASSERT_TRUE(app_test::WaitUntil([showGrid] { return showGrid->isEnabled(); }));
  showGrid->trigger();
  ASSERT_TRUE(FormGridGen->isVisible());
  WaitForTurn();
  ChangeGridOption(role);
  EXPECT_TRUE(FormGridGen->close());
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
  bool WaitReady() {
    while (!output_.contains(kReady)) {
      if (!process_.waitForReadyRead(kWaitMs)) return false;
      output_ += process_.readAll();
    }
    return true;
  }

  // Lets the copy change its option and close; whether it ended well.
  bool Run() {
    process_.write("go\n");
    process_.closeWriteChannel();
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

}  // namespace
