// The main window of a first start on a real X display with a window
// manager (Xvfb and openbox): it covers the desktop's work area with its
// whole frame, title bar included, not with its inner area alone.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <cstdlib>
#include <filesystem>

#include "AppTestSupport.h"
#include "CatalogueFixture.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/widgets/ProgramWindows.h"
#include "core/settings/GlobalSettings.h"
#include "support/TestSupport.h"

namespace {

using testing_support::QuoteArg;
using testing_support::RunCommand;

bool IsChild() { return std::getenv("TRL_XVFB_CHILD") != nullptr; }

TEST(WorkAreaXvfb, FirstStartFitsTheWholeFrame) {
  if (IsChild()) GTEST_SKIP() << "runs in the parent only";
  REQUIRE_PROGRAM("xvfb-run");
  REQUIRE_PROGRAM("openbox");
  REQUIRE_PROGRAM("xprop");
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const testing_support::CommandResult result = RunCommand(
      "xvfb-run -a -s '-screen 0 1600x1000x24' env TRL_XVFB_CHILD=1 QT_QPA_PLATFORM=xcb "
      "ASAN_OPTIONS=detect_leaks=0 " +
      QuoteArg(self) + " --gtest_filter=WorkAreaChild.*");
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("[  PASSED  ] 1 test"), std::string::npos) << result.output;
}

TEST(WorkAreaChild, TheFrameCoversTheWorkArea) {
  if (!IsChild()) GTEST_SKIP() << "runs under Xvfb only";
  app_test::EnsureApplication();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  QProcess wm;
  wm.start("openbox", {});
  ASSERT_TRUE(wm.waitForStarted());
  ASSERT_TRUE(app_test::WaitUntil([] {
    return RunCommand("xprop -root _NET_SUPPORTING_WM_CHECK").output.find("window id") != std::string::npos;
  }));
  const testing_support::TempDir dir;
  app_test::LayOutProgramFolder(dir.path(), true);
  // No language stored: the start asks, and closing the choice gives English.
  app_test::OnNextModal([](QWidget* modal) { modal->close(); });
  ASSERT_TRUE(app_test::StartMainWindow());

  const QRect area = LogoAppForm->screen()->availableGeometry();
  EXPECT_TRUE(app_test::WaitUntil([&] { return LogoAppForm->frameGeometry() == area; }, 5000))
      << "frame " << LogoAppForm->frameGeometry().x() << "," << LogoAppForm->frameGeometry().y() << " "
      << LogoAppForm->frameGeometry().width() << "x" << LogoAppForm->frameGeometry().height();
  EXPECT_LT(LogoAppForm->geometry().height(), area.height()) << "the title bar takes its share";

  app_test::CancelModalWatchers();
  FreeProgramWindows();
  app_test::ProcessEventsFor(20);
  ResetGlobalSettings();
  wm.terminate();
  wm.waitForFinished();
}

}  // namespace
