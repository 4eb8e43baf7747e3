// The program-wide windows the start does not show: made at first use, or
// all at once after the main window's first paint, never twice, and not
// made while the program ends.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "AppTestSupport.h"
#include "app/mainwindow/AboutBox.h"
#include "app/widgets/FormMessageBox.h"
#include "app/mainwindow/FormSplashBitmap.h"
#include "output/spool/FormSpool.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramBlock.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindow.h"
#include "app/widgets/ProgramWindows.h"
#include "core/settings/GlobalSettings.h"
#include "support/TestSupport.h"

namespace {

// Counts calls to Make and owns the widget last made, so a test can see whether a pending window
// was built and compare against its pointer.
struct TCountingWindow {
  int made = 0;
  std::unique_ptr<QWidget> widget;
  QWidget* Make() {
    ++made;
    // Each Make replaces, and so destroys, the widget made before.
    widget = std::make_unique<QWidget>();
    return widget.get();
  }
};

}  // namespace

TEST(ProgramWindow, IsMadeOnceAtFirstUseAndComparedWithOthersWithoutMaking) {
  app_test::EnsureApplication();
  TCountingWindow counter;
  TProgramWindow<QWidget> window;
  // MakeLater only stores the maker; the checks after it show nothing is made yet.
  window.MakeLater([&] { return counter.Make(); });
  QWidget other;
  // Comparing with another widget does not make the window: made stays 0.
  EXPECT_FALSE(window == &other);
  EXPECT_EQ(window.IfMade(), nullptr);
  EXPECT_EQ(counter.made, 0);
  // A comparison with null stands for "does the window exist": it does.
  EXPECT_FALSE(window == nullptr);
  EXPECT_EQ(counter.made, 1);
  EXPECT_EQ(window->objectName(), QString());
  // The conversion hands back the window already made, without calling the maker again.
  QWidget* made = window;
  EXPECT_EQ(made, counter.widget.get());
  EXPECT_TRUE(window == made);
  EXPECT_EQ(counter.made, 1);
}

TEST(ProgramWindow, ClearedOrDroppedWindowIsNotMadeAgain) {
  app_test::EnsureApplication();
  TCountingWindow counter;
  TProgramWindow<QWidget> cleared;
  cleared.MakeLater([&] { return counter.Make(); });
  // A window that frees itself clears its variable.
  cleared = nullptr;
  EXPECT_TRUE(cleared == nullptr);
  TProgramWindow<QWidget> dropped;
  dropped.MakeLater([&] { return counter.Make(); });
  EXPECT_TRUE(dropped.Pending());
  // DropPending discards the stored maker: the conversion then yields null and Make is never
  // called.
  dropped.DropPending();
  EXPECT_EQ(static_cast<QWidget*>(dropped), nullptr);
  EXPECT_EQ(counter.made, 0);
}

class ProgramWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_test::EnsureApplication();
    app_test::TakeErrorMessages();
    // An INI file with LanguageID=2 is written before the folder is laid out and the program
    // prepared.
    testing_support::WriteFileBytes(dir_ / "torlenapp.ini", "[Properties]\r\nLanguageID=2\r\n");
    app_test::LayOutProgramFolder(dir_.path(), true);
    PrepareProgram();
    // Makes the main window and some dialogs at once; the others stay pending until used or until
    // the first paint.
    CreateProgramWindows({});
  }
  void TearDown() override {
    // Modal watchers go first, then the windows are freed. Events then run so deferred deletions
    // happen before the global settings are reset.
    app_test::CancelModalWatchers();
    FreeProgramWindows();
    app_test::ProcessEventsFor(20);
    ResetGlobalSettings();
  }

  testing_support::TempDir dir_;
};

TEST_F(ProgramWindowsTest, HiddenWindowsWaitForTheirFirstUseOwnedByTheMainWindow) {
  ASSERT_NE(LogoAppForm, nullptr);
  ASSERT_NE(FormProp, nullptr);
  ASSERT_NE(FormGen, nullptr);
  EXPECT_EQ(FormSpool.IfMade(), nullptr);
  EXPECT_EQ(FormGridGen.IfMade(), nullptr);
  EXPECT_EQ(FormSplashBitmap.IfMade(), nullptr);
  // Dereferencing makes the spool window, with the main window as its parent; IfMade then returns
  // the same pointer as Get.
  EXPECT_EQ(FormSpool->parentWidget(), LogoAppForm);
  EXPECT_EQ(FormSpool.IfMade(), FormSpool.Get());
  // The grid has no owner; its options dialog is the grid's.
  QWidget* optionsOwner = FormGridOptions->parentWidget();
  EXPECT_EQ(optionsOwner, FormGridGen.IfMade());
  EXPECT_EQ(FormGridGen->parentWidget(), nullptr);
  EXPECT_EQ(FormMessageBox.IfMade(), nullptr);
}

TEST_F(ProgramWindowsTest, MainWindowsFirstPaintMakesTheRest) {
  LogoAppForm->show();
  // Showing leads to the first paint; WaitUntil polls until the about box exists, the sign that
  // the rest have been made.
  ASSERT_TRUE(app_test::WaitUntil([] { return AboutBox.IfMade() != nullptr; }));
  EXPECT_NE(FormDebug.IfMade(), nullptr);
  EXPECT_NE(FormMessageBox.IfMade(), nullptr);
  EXPECT_NE(FormGridOptions.IfMade(), nullptr);
  EXPECT_TRUE(app_test::TakeErrorMessages().empty());
}

TEST_F(ProgramWindowsTest, EndingBeforeTheFirstPaintMakesNoWindow) {
  // Freed before any paint, the pending windows are dropped: the comparisons with null that follow
  // do not build them.
  FreeProgramWindows();
  EXPECT_EQ(FormSpool.IfMade(), nullptr);
  EXPECT_TRUE(FormSpool == nullptr);
  EXPECT_TRUE(AboutBox == nullptr);
}

TEST_F(ProgramWindowsTest, SpoolWindowMadeAfterTheStartIsBoundToTheSpoolList) {
  // The start-up's messages run; nothing paints.
  app_test::ProcessEventsFor(20);
  ASSERT_EQ(FormSpool.IfMade(), nullptr);
  ASSERT_NE(LogoAppForm->SpoolMng(), nullptr);
  // The spool window made now is bound to the spool list the main window already holds.
  EXPECT_EQ(FormSpool->SpoolMng(), LogoAppForm->SpoolMng());
}
