// The main window started on a fresh program folder with the catalogue and
// English texts, and freed again after each test: the fixture of the tests
// that meet damaged and extreme files through the program's windows.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "AppTestSupport.h"
#include "CatalogueFixture.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "core/model/TrProjects.h"
#include "core/settings/GlobalSettings.h"
#include "support/TestSupport.h"

namespace damaged_test {

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_test::EnsureApplication();
    app_test::TakeErrorMessages();
    app_test::LayOutCatalogueFolder(dir_.path());
    std::filesystem::remove(dir_ / "Customs" / "MyFam" / "bad.art");
    testing_support::WriteFileBytes(dir_ / "torlenapp.ini", "[Properties]\r\nLanguageID=2\r\n");
    ASSERT_TRUE(app_test::StartMainWindow());
  }
  void TearDown() override {
    app_test::SetCatalogueAutoCancel(true);
    app_test::CancelModalWatchers();
    FreeProgramWindows();
    app_test::ProcessEventsFor(20);
    ResetGlobalSettings();
  }

  TTrProjects& Projects() { return *LogoAppForm->Projects(); }

  testing_support::TempDir dir_;
};

}  // namespace damaged_test
