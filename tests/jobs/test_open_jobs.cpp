// The set of open jobs: the current job, its binding to the plate tab bar
// and the job combo box, and the job-change handler.
#include <gtest/gtest.h>

#include "core/model/Piastra.h"
#include "core/model/TrProjects.h"
#include "jobs/JobBuilders.h"
#include "jobs/JobViewFakes.h"

namespace {

class OpenJobsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllStreamClasses();
    jobs_.PaintBox = &view_;
    jobs_.TabControl = &tabs_;
    jobs_.BindComboBox(&combo_);
    jobs_.OnChangeJob = [this](TTrPrj* job) { changes_.push_back(job); };
  }

  std::unique_ptr<TTrPrj> Job(const std::string& name, int plates) {
    auto job = std::make_unique<TTrPrj>();
    job->Name = name;
    job->AddArticle(job_builders::StripArticle("A", 1));
    for (int i = 0; i < plates; ++i) job->AddPlate(job_builders::RowPlate(1));
    return job;
  }

  job_fakes::FakePaintBox view_;
  job_fakes::FakeTabs tabs_;
  job_fakes::FakeCombo combo_;
  TTrProjects jobs_;
  std::vector<TTrPrj*> changes_;
};

TEST_F(OpenJobsTest, AddingAJobMakesItCurrentAndShowsItsTabs) {
  auto owned = Job("First", 3);
  TTrPrj* first = owned.get();
  first->CurrentPlateIndex = 1;
  jobs_.Add(std::move(owned));
  EXPECT_EQ(jobs_.Current(), first);
  EXPECT_EQ(changes_, std::vector<TTrPrj*>{first});
  EXPECT_EQ(tabs_.tag, first);
  EXPECT_TRUE(tabs_.visible);
  EXPECT_EQ(tabs_.tabs, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(tabs_.index, 1);  // the job's stored current plate
  EXPECT_EQ(combo_.selected, 0);
  EXPECT_EQ(combo_.items[0].text, "First");
  EXPECT_EQ(first->PaintBox, &view_);
  EXPECT_EQ(first->Plate(2)->View, &view_);

  jobs_.Add(Job("Second", 1));
  EXPECT_FALSE(tabs_.visible);  // one plate: no tabs
  EXPECT_EQ(combo_.selected, 1);
  EXPECT_EQ(changes_.size(), 2u);  // the combo box's own notifications were ignored

  // A job whose tabs are not shown leaves the tab bar alone.
  first->AppendPlateCopy();
  EXPECT_TRUE(tabs_.tabs.empty());
}

TEST_F(OpenJobsTest, ChoosingInTheComboBoxAndClosing) {
  jobs_.Add(Job("A", 1));
  jobs_.Add(Job("B", 2));
  TTrPrj* a = jobs_.Job(0);
  TTrPrj* b = jobs_.Job(1);
  changes_.clear();
  combo_.Pick(0);
  EXPECT_EQ(jobs_.Current(), a);
  EXPECT_EQ(changes_, std::vector<TTrPrj*>{a});

  // Closing a job before the current one keeps the current job current.
  combo_.Pick(1);
  jobs_.CloseJob(a);
  EXPECT_EQ(jobs_.Current(), b);
  EXPECT_EQ(combo_.items.size(), 1u);
  EXPECT_EQ(b->ComboIndex, 0);

  // Closing the current job, the only one.
  changes_.clear();
  jobs_.CloseJob(b);
  EXPECT_EQ(jobs_.Count(), 0);
  EXPECT_EQ(jobs_.CurrentIndex, -1);
  EXPECT_EQ(jobs_.Current(), nullptr);
  EXPECT_EQ(tabs_.tag, nullptr);
  EXPECT_FALSE(tabs_.visible);
  EXPECT_EQ(combo_.selected, -1);
  EXPECT_EQ(changes_, std::vector<TTrPrj*>{nullptr});

  EXPECT_THROW(jobs_.SetCurrent(0), EListError);
}

TEST_F(OpenJobsTest, CaptionUpdateKeepsTheSelectedItemAndRemovedJobsAreNotChosen) {
  jobs_.Add(Job("A", 1));
  jobs_.Add(Job("B", 1));
  TTrPrj* b = jobs_.Job(1);
  b->Name = "Saved";
  changes_.clear();
  jobs_.UpdateJobCaption(b);
  EXPECT_EQ(combo_.items[1].text, "Saved");
  EXPECT_EQ(combo_.selected, 1);
  EXPECT_TRUE(changes_.empty());

  TTrPrj* a = jobs_.Job(0);
  jobs_.Remove(a);
  EXPECT_EQ(jobs_.Count(), 1);
  EXPECT_EQ(combo_.items.size(), 2u);  // listed until the next rebuild
  combo_.Pick(0);
  EXPECT_TRUE(changes_.empty());
  EXPECT_EQ(jobs_.Current(), nullptr);  // the caller makes another job current
  jobs_.SetCurrent(0);
  EXPECT_EQ(jobs_.Current(), b);
}

TEST_F(OpenJobsTest, ForwardingWithoutAJobIsHarmless) {
  EXPECT_EQ(jobs_.CurrentZoom(), 1.0L);
  EXPECT_FALSE(jobs_.GroupList().has_value());
  EXPECT_FALSE(jobs_.Head1List().has_value());
  EXPECT_EQ(jobs_.AnchorAt(TPoint{1, 1}), nullptr);
  jobs_.SelectAll();
  jobs_.ZoomStandard();
  jobs_.SelectByGroups({"G"});

  jobs_.Add(Job("A", 2));
  TTrPrj* job = jobs_.Current();
  job->Article(0)->StdZoom = 250;
  jobs_.ZoomStandard();
  EXPECT_EQ(jobs_.CurrentZoom(), 2.5L);
  jobs_.AlignZoomOfPlates();
  EXPECT_EQ(job->Plate(0)->Zoom, 2.5L);
  job->Generator->AddRow(job_builders::Row("X", "G"));
  EXPECT_EQ(jobs_.GroupList(), TTextList{"G"});
}

}  // namespace
