// The program on a real X display (Xvfb): it starts, shows its main window
// with the English texts of the language file, and closes on request.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QWindow>
#include <cstdlib>

#include "AppTestSupport.h"
#include "XvfbChild.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramBlock.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "core/settings/LangTable.h"
#include "platform/ini/IniFile.h"
#include "support/TestSupport.h"

namespace {


// Runs this same binary under xvfb-run with a 1280x1024 screen and only the XvfbChild tests
// selected; the child's exit code and its summary line of exactly one passed test decide the
// result here.
TEST(XvfbStart, ProgramRunsOnAnXDisplay) {
  if (app_test::IsXvfbChild()) GTEST_SKIP() << "runs in the parent only";
  REQUIRE_PROGRAM("xvfb-run");
  const testing_support::CommandResult result = app_test::RunSelfUnderXvfb("1280x1024", "XvfbChild.*");
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("[  PASSED  ] 1 test"), std::string::npos) << result.output;
}

TEST(XvfbChild, MainWindowShowsAndCloses) {
  if (!app_test::IsXvfbChild()) GTEST_SKIP() << "runs under Xvfb only";
  app_test::EnsureApplication();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  testing_support::TempDir dir;
  // LanguageID=2 is stored before the program is prepared; the checks below expect the English
  // texts of the language file, and after the exit the file must still hold "2".
  testing_support::WriteFileBytes(dir / "torlenapp.ini", "[Properties]\r\nLanguageID=2\r\n");
  PrepareProgram();
  app_test::LayOutProgramFolder(dir.path(), true);
  CreateProgramWindows({});
  LogoAppForm->show();
  // The handle is tested for null first because windowHandle() has nothing to return until show()
  // has created the native window; the X server then has to report the window exposed.
  ASSERT_TRUE(app_test::WaitUntil(
      [] { return LogoAppForm->windowHandle() != nullptr && LogoAppForm->windowHandle()->isExposed(); }));
  // Menu texts may be filled in after the window is exposed, so this waits for a non-empty File
  // title; the result is not asserted, because the EXPECTs below report it if the wait timed out.
  app_test::WaitUntil([] { return !LogoAppForm->Menu("MenuFile")->title().isEmpty(); });
  EXPECT_EQ(LogoAppForm->windowTitle(), "Lumetrandix  10.1 ");
  EXPECT_EQ(LogoAppForm->Menu("MenuFile")->title(), UiString(LangText(6000)));
  EXPECT_EQ(LogoAppForm->Menu("MenuFile")->title(), "&File");
  EXPECT_EQ(LogoAppForm->Action("FileExit1")->text(), "E&xit");
  EXPECT_EQ(LogoAppForm->Action("PrinterSetup")->text(), "Printer setup...");
  EXPECT_TRUE(app_test::TakeErrorMessages().empty());

  // Triggering Exit must hide the main window and leave the stored language untouched; the windows
  // are freed only afterwards.
  LogoAppForm->Action("FileExit1")->trigger();
  EXPECT_FALSE(LogoAppForm->isVisible());
  EXPECT_EQ(TIniFile(dir / "torlenapp.ini").ReadString("Properties", "LanguageID", ""), "2");
  FreeProgramWindows();
}

}  // namespace
