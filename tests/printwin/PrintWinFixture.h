// The program folder, language, printing window and private print server
// the print window tests share.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "AppTestSupport.h"
#include "app/widgets/FormMessageBox.h"
#include "app/widgets/ProgramWindows.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LangTable.h"
#include "output/print/FormPrintAbo.h"
#include "print/PrivateCupsd.h"
#include "support/TestSupport.h"

namespace printwin {

class PrintWindowTest : public ::testing::Test {
 protected:
  // One private print server serves the whole suite, and its two queues are added only when it
  // started without failure.
  static void SetUpTestSuite() {
    app_test::EnsureApplication();
    cupsd_ = new PrivateCupsd();
    if (cupsd_->Failure().empty()) {
      cupsd_->AddQueue("Plotter", true);
      cupsd_->AddQueue("Laser", false);
    }
  }
  static void TearDownTestSuite() {
    // The server lives until every test of the suite has run.
    delete cupsd_;
    cupsd_ = nullptr;
  }

  // Each test gets a fresh program folder in its own temporary directory, default global settings
  // and language 2, then new global message box and print-abort windows.
  void SetUp() override {
    app_test::LayOutProgramFolder(dir.path(), false);
    ResetGlobalSettings();
    LoadLanguage(2);
    FormMessageBox = new TFormMessageBox(nullptr);
    FormPrintAbo = new TFormPrintAbo(nullptr);
  }
  void TearDown() override {
    // Modal watchers are cancelled before the windows are deleted, and the windows are freed in
    // the reverse order of their creation.
    app_test::CancelModalWatchers();
    delete FormPrintAbo;
    FormPrintAbo = nullptr;
    delete FormMessageBox;
    FormMessageBox = nullptr;
  }

  // Skips, or fails where CI is set, without a print server.
  bool NeedServer() {
    // True means the server runs; otherwise the caller skips the test, and where CI is set the
    // missing server is also recorded as a failure.
    if (cupsd_->Failure().empty()) return true;
    if (std::getenv("CI") != nullptr) ADD_FAILURE() << "No private print server: " << cupsd_->Failure();
    return false;
  }

  testing_support::TempDir dir;
  static PrivateCupsd* cupsd_;
};

// Defining the static member inline lets several test files include this header.
inline PrivateCupsd* PrintWindowTest::cupsd_ = nullptr;

}  // namespace printwin
