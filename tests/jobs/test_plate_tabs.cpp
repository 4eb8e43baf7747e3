// The plate tab bar following a job's plates: tabs are added and removed as
// plates come and go, never all rebuilt, so that a job of many plates costs
// the bar one change per plate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/Piastra.h"
#include "core/model/TrPrj.h"
#include "core/settings/GlobalSettings.h"
#include "genrun/GenRunJobs.h"
#include "jobs/JobViewFakes.h"

namespace {

class PlateTabsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllStreamClasses();
    saved_ = UseNewGen;
    UseNewGen = 1;
  }
  void TearDown() override { UseNewGen = saved_; }

  void Bind(TTrPrj& job) {
    tabs_.tag = &job;
    job.BindTabControl(&tabs_);
    job.RefreshTabs();
    tabs_.changes = 0;
  }

  // The tabs must name and carry the job's plates in order.
  void ExpectTabsFollow(const TTrPrj& job) {
    std::vector<std::string> captions;
    std::vector<TPiastra*> plates;
    for (int32_t p = 0; job.PlateCount() > 1 && p < job.PlateCount(); ++p) {
      captions.push_back(std::to_string(p + 1));
      plates.push_back(job.Plate(p));
    }
    EXPECT_EQ(tabs_.tabs, captions);
    EXPECT_EQ(tabs_.plates, plates);
    EXPECT_EQ(tabs_.visible, job.PlateCount() > 1);
  }

  job_fakes::FakeTabs tabs_;

 private:
  uint8_t saved_ = 1;
};

TEST_F(PlateTabsTest, EachAppendedPlateAddsItsTabOnly) {
  auto job = genrun_jobs::Job(genrun_jobs::Strip(0, 2));
  Bind(*job);
  constexpr int kAppended = 300;
  for (int i = 0; i < kAppended; ++i) job->AppendPlateCopy();

  ExpectTabsFollow(*job);
  EXPECT_EQ(tabs_.changes, kAppended + 1);  // the second plate brings the first one's tab
  EXPECT_EQ(tabs_.index, kAppended);
}

TEST_F(PlateTabsTest, GeneratorRunChangesTheTabsOnceAtItsEnd) {
  auto job = genrun_jobs::Job(genrun_jobs::Strip(0, 10), 2);
  Bind(*job);
  job->Generator->AddRow(genrun_jobs::Range("X1-1", "X1-995"));
  job->Generator->Run();

  ASSERT_EQ(job->PlateCount(), 100);
  ExpectTabsFollow(*job);
  EXPECT_EQ(tabs_.changes, 98);  // the tabs of the appended plates, added once
  EXPECT_EQ(tabs_.index, 99);

  // A shorter run deletes the surplus plates: their tabs go.
  tabs_.changes = 0;
  job->Generator->Row(0)->EndText = "X1-25";
  TGenMng::ParseRow(*job->Generator->Row(0));
  job->Generator->Run();
  ASSERT_EQ(job->PlateCount(), 3);
  ExpectTabsFollow(*job);
  EXPECT_EQ(tabs_.changes, 97);
  EXPECT_EQ(tabs_.index, 2);
}

// Tabs that no longer carry the plate at their place are replaced, from the
// first that differs.
TEST_F(PlateTabsTest, TabsOfOtherPlatesAreReplaced) {
  auto job = genrun_jobs::Job(genrun_jobs::Strip(0, 2), 4);
  Bind(*job);
  TPiastra* stranger = job->Plate(3);
  tabs_.plates[1] = stranger;
  job->RefreshTabs();
  ExpectTabsFollow(*job);
  EXPECT_EQ(tabs_.changes, 6);  // three removed, three added

  // One plate left: no tabs.
  job->Generator->AddRow(genrun_jobs::Range("A1", "A2"));
  job->Generator->Run();
  ASSERT_EQ(job->PlateCount(), 1);
  ExpectTabsFollow(*job);
}

}  // namespace
