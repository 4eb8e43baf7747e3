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
#include "XvfbChild.h"
#include "CatalogueFixture.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/widgets/ProgramWindows.h"
#include "core/settings/GlobalSettings.h"
#include "support/TestSupport.h"

namespace {

TEST(WorkAreaXvfb, FirstStartFitsTheWholeFrame) {
  if (app_test::IsXvfbChild()) GTEST_SKIP() << "runs in the parent only";
  REQUIRE_PROGRAM("xvfb-run");
  REQUIRE_PROGRAM("openbox");
  REQUIRE_PROGRAM("xprop");
  const testing_support::CommandResult result = app_test::RunSelfUnderXvfb("1600x1000", "WorkAreaChild.*");
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("[  PASSED  ] 1 test"), std::string::npos) << result.output;
}

TEST(WorkAreaChild, TheFrameCoversTheWorkArea) {
  if (!app_test::IsXvfbChild()) GTEST_SKIP() << "runs under Xvfb only";
  app_test::EnsureApplication();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  QProcess wm;
  ASSERT_TRUE(app_test::StartWindowManager(wm));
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
