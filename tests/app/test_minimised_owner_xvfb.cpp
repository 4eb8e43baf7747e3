// The windows that work while the main window waits minimised, on a real X
// display with a window manager (Xvfb and openbox): a window manager hides
// the windows that belong to a minimised window, so the article editor of
// the customise command and the generator grid must stay in the normal
// state of their own while the main window is iconic.
#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QWindow>
#include <cstdlib>
#include <functional>

#include "AppTestSupport.h"
#include "XvfbChild.h"
#include "CatalogueFixture.h"
#include "app/catalogue/FormChooseOne.h"
#include "app/articleeditor/FormEditField.h"
#include "app/widgets/FormMessageBox.h"
#include "app/catalogue/FormSaveArt.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "core/archive/ArcMng.h"
#include "core/archive/CatalogueEntries.h"
#include "core/model/Articolo.h"
#include "core/model/TrProjects.h"
#include "core/settings/GlobalSettings.h"
#include "support/TestSupport.h"

namespace {

using testing_support::RunCommand;

TEST(MinimisedOwnerXvfb, WindowsStayShownUnderAWindowManager) {
  if (app_test::IsXvfbChild()) GTEST_SKIP() << "runs in the parent only";
  REQUIRE_PROGRAM("xvfb-run");
  REQUIRE_PROGRAM("openbox");
  REQUIRE_PROGRAM("xprop");
  const testing_support::CommandResult result = app_test::RunSelfUnderXvfb("1280x1024", "MinimisedOwnerChild.*");
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("[  PASSED  ] 1 test"), std::string::npos) << result.output;
}

// The ICCCM state the window manager gave a window: "Normal", "Iconic" or
// empty before it manages the window.
std::string WmState(const QWidget* window) {
  const std::string out =
      RunCommand("xprop -id " + std::to_string(window->winId()) + " WM_STATE").output;
  const auto at = out.find("window state: ");
  if (at == std::string::npos) return {};
  const auto begin = at + 14;
  return out.substr(begin, out.find('\n', begin) - begin);
}

template <class T>
void OnNext(std::function<void(T&)> action) {
  app_test::OnNextModal([action](QWidget* modal) {
    T* window = dynamic_cast<T*>(modal);
    ASSERT_NE(window, nullptr) << modal->objectName().toStdString();
    action(*window);
  });
}

class MinimisedOwnerChild : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!app_test::IsXvfbChild()) GTEST_SKIP() << "runs under Xvfb only";
    app_test::EnsureApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_TRUE(app_test::StartWindowManager(wm_));
    app_test::LayOutCatalogueFolder(dir_.path());
    std::filesystem::remove(dir_ / "Customs" / "MyFam" / "bad.art");
    testing_support::WriteFileBytes(dir_ / "torlenapp.ini", "[Properties]\r\nLanguageID=2\r\n");
    ASSERT_TRUE(app_test::StartMainWindow());
    ASSERT_TRUE(app_test::WaitUntil([] { return WmState(LogoAppForm) == "Normal"; }));
  }
  void TearDown() override {
    if (!app_test::IsXvfbChild()) return;
    app_test::CancelModalWatchers();
    FreeProgramWindows();
    app_test::ProcessEventsFor(20);
    ResetGlobalSettings();
    wm_.terminate();
    wm_.waitForFinished();
  }

  // The state of window once the window manager has iconified the main
  // window (and whatever it hides with it).
  static std::string StateWhileMainIconic(const QWidget* window) {
    EXPECT_TRUE(app_test::WaitUntil([] { return WmState(LogoAppForm) == "Iconic"; }));
    app_test::ProcessEventsFor(300);
    return WmState(window);
  }

  testing_support::TempDir dir_;
  QProcess wm_;
};

TEST_F(MinimisedOwnerChild, EditorAndGridStayNormalWhileTheMainWindowIsIconic) {
  std::string editorState;
  OnNext<TFormChooseOne>([&](TFormChooseOne& catalogue) {
    OnNext<TFormEditField>([&](TFormEditField& editor) {
      editorState = StateWhileMainIconic(&editor);
      OnNext<TFormSaveArt>([](TFormSaveArt& dialog) {
        OnNext<TFormMessageBox>([](TFormMessageBox& box) { box.BtnYes()->click(); });
        dialog.BtnCancel()->click();
      });
      editor.reject();
    });
    catalogue.SearchCodeText("TB5-10");
    ASSERT_TRUE(app_test::WaitUntil([&] { return catalogue.Chosen() != nullptr; }));
    catalogue.BtnOk()->click();
  });
  LogoAppForm->Action("MenuArtCust")->trigger();
  EXPECT_EQ(editorState, "Normal");
  EXPECT_TRUE(app_test::WaitUntil([] { return WmState(LogoAppForm) == "Normal"; }));

  const TArcMng& archive = *LogoAppForm->ArcMng();
  for (int32_t i = 0; i < archive.ArticleInfos->Count(); ++i) {
    if (archive.ArticleInfo(i)->ArticleCode == "TB5-10") {
      LogoAppForm->NewJobWithArticle(LoadCatalogueArticle(archive, *archive.ArticleInfo(i)));
    }
  }
  ASSERT_NE(LogoAppForm->Projects()->Current(), nullptr);
  app_test::ProcessEventsFor(20);
  LogoAppForm->Action("AShowGenGrid")->trigger();
  EXPECT_EQ(StateWhileMainIconic(FormGridGen), "Normal");
  FormGridGen->close();
  EXPECT_TRUE(app_test::WaitUntil([] { return WmState(LogoAppForm) == "Normal"; }));
}

}  // namespace
