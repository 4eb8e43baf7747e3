/*
 * Tests the global settings, with SetUp pointing the program folder at a temporary directory and
 * TearDown restoring it and resetting every setting, so each test starts from first-start values.
 * One test shows that only the exact text "Projects\" resolves to a Projects folder under the
 * program folder, while every other value passes through unchanged; the other moves settings away
 * from their defaults and checks what ResetGlobalSettings brings back.
 */
#include <gtest/gtest.h>

#include "core/settings/GlobalSettings.h"
#include "platform/paths/StoredPath.h"
#include "support/TestSupport.h"

namespace {

class GlobalSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved so TearDown can put back the folder that later tests expect.
    saved_ = ProgramFolder();
    SetProgramFolder(dir_.path());
  }
  void TearDown() override {
    SetProgramFolder(saved_);
    ResetGlobalSettings();
  }
  testing_support::TempDir dir_;
  std::filesystem::path saved_;
};

TEST_F(GlobalSettingsTest, ProjectsDirResolvesOnlyTheExactDefault) {
  JobsFolderSetting = "Projects\\";
  EXPECT_EQ(ProjectsDir(), (dir_.path() / "Projects").string() + "/");
  // Each value differs from the default by letter case, a missing separator, an absolute path or
  // an extra sub-folder, so none of them is resolved.
  const char* const taken[] = {"projects\\", "PROJECTS\\", "Projects", "/home/user/jobs/", "Projects\\Old\\"};
  for (const char* value : taken) {
    JobsFolderSetting = value;
    // Starting from "stale" shows that the out-parameter form replaces the string rather than
    // appending to it.
    std::string dir = "stale";
    ProjectsDir(dir);
    EXPECT_EQ(dir, value);
  }
}

TEST_F(GlobalSettingsTest, ResetGivesTheFirstStartValues) {
  MultiDeviceMode = 0;
  PrinterOffsetX = 12;
  DeviceCalibrationRef[19] = {-1.0f, -1.0f};
  PasteOptions = 6;
  JobCounter = 9;
  PrintProgress = [](const std::string&) {};
  ResetGlobalSettings();
  EXPECT_EQ(JobsFolderSetting, "Projects\\");
  EXPECT_EQ(SpoolFolderSetting, "Spool\\");
  EXPECT_EQ(MultiDeviceMode, 1);
  EXPECT_EQ(UseNewGen, 1);
  EXPECT_EQ(PrinterOffsetX, 0);
  EXPECT_EQ(PlotterOffsetY, 0);
  EXPECT_EQ(DeviceCalibrationRef[19].X, 0.0f);
  EXPECT_EQ(PasteOptions, 7);
  EXPECT_EQ(WindowsVersion, 1);
  EXPECT_EQ(AutoReduceMinPercent, 70);
  EXPECT_EQ(DefaultStripPitch, 1750);
  EXPECT_EQ(JobCounter, 1);
  EXPECT_FALSE(PrintProgress);
}

}  // namespace
