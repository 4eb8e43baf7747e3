// The running program with one job open, for the tests of the properties
// window's pages and of the main window's strip customisation.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>

#include "AppTestSupport.h"
#include "app/properties/FormProp.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramBlock.h"
#include "app/widgets/ProgramWindows.h"
#include "core/model/AnchorPoint.h"
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "core/model/TrProjects.h"
#include "core/settings/GlobalSettings.h"
#include "jobs/JobBuilders.h"
#include "support/TestSupport.h"

class ProgramJobTest : public ::testing::Test {
 protected:
  // Program files written into the folder before the program starts.
  virtual void PrepareFolder(const std::filesystem::path& folder) { (void)folder; }
  // The job's article; by default strips of three input fields.
  virtual std::unique_ptr<TArticolo> Article() { return job_builders::StripArticle("A", 3); }

  void SetUp() override {
    app_test::EnsureApplication();
    testing_support::WriteFileBytes(dir_ / "torlenapp.ini",
                                    "[Properties]\r\nLanguageID=2\r\nFormPropDocked=1\r\n");
    app_test::LayOutProgramFolder(dir_.path(), true);
    PrepareFolder(dir_.path());
    PrepareProgram();
    CreateProgramWindows({});
    LogoAppForm->resize(900, 700);
    LogoAppForm->show();
    app_test::ProcessEventsFor(50);
    auto job = std::make_unique<TTrPrj>();
    job->AddArticle(Article());
    plate_ = job->AddPlate(job_builders::RowPlate(2));
    job_builders::Place(*plate_, job->Article(0), {0, 1});
    job->SetCurrentPlate(0);
    job_ = job.get();
    LogoAppForm->Projects()->Add(std::move(job));
    app_test::ProcessEventsFor(50);
    ASSERT_EQ(FormProp->Job(), job_);
  }
  void TearDown() override {
    app_test::CancelModalWatchers();
    FreeProgramWindows();
    app_test::ProcessEventsFor(20);
    ResetGlobalSettings();
  }

  void Select(std::initializer_list<TBaseField*> fields) {
    job_->ClearSelection();
    for (TBaseField* field : fields) job_->ToggleSelect(field, field, kCtrlKey);
  }

  testing_support::TempDir dir_;
  TTrPrj* job_ = nullptr;
  TPiastra* plate_ = nullptr;
};
