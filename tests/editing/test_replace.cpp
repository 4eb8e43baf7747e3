// Replacing a text in the selected fields and in every input field.
#include <gtest/gtest.h>

#include "core/settings/GlobalSettings.h"
#include "editing/EditingJobs.h"

namespace {

using genrun_jobs::Range;
using genrun_jobs::Texts;
using Strings = std::vector<std::string>;

class ReplaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllStreamClasses();
    saved_ = UseNewGen;
    UseNewGen = 1;
    // A header, then four markers each with a reference: H I0 R0 I1 R1 I2 R2 I3 R3.
    job_ = genrun_jobs::Job(genrun_jobs::Strip(1, 4, 4));
    job_->Generator->AddRow(Range("X1-1", "X1-4"));
    job_->Generator->Row(0)->Reference = "ref x1";
    job_->Generator->Run();
    job_->FieldList().Field(0)->Text = "head x1";
    job_->ClearSelection();  // the run selected the field after its last text
    job_->OnSelectionChange = [this](TTrPrj&, bool show, TBaseField* field) {
      ++changes_;
      EXPECT_FALSE(show);
      EXPECT_EQ(field, nullptr);
    };
  }
  void TearDown() override { UseNewGen = saved_; }

  TBaseField* F(int32_t index) { return editing_jobs::StripField(*job_, 0, index); }
  void Select(std::initializer_list<int32_t> indexes) {
    for (int32_t i : indexes) job_->SelectField(F(i));
  }
  // A run writes again what the input fields hold now.
  void RunKeepsTexts() {
    const Strings texts = editing_jobs::InputTexts(*job_);
    job_->Generator->Run();
    EXPECT_EQ(editing_jobs::InputTexts(*job_), texts);
  }

  std::unique_ptr<TTrPrj> job_;
  int changes_ = 0;
  uint8_t saved_ = 1;
};

TEST_F(ReplaceTest, ReplacesEveryOccurrenceIgnoringCase) {
  struct Case {
    std::string text, oldText, newText, expected;
  };
  const std::vector<Case> cases = {
      {"Aa", "a", "b", "bb"},
      {"X1-3 x1-3", "x1-", "Y", "Y3 Y3"},
      {"aaa", "aa", "a", "aa"},   // left to right, no overlaps
      {"ab", "a", "aA", "aAb"},   // the new text is not searched again
      {"abc", "abcd", "Z", "abc"},
      {"abc", "B", "", "ac"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.oldText);
    F(3)->SetText(c.text);
    job_->KeepGeneratorInStep(F(3));
    job_->ClearSelection();
    job_->SelectField(F(3));
    changes_ = 0;
    job_->ReplaceInSelection(c.oldText, c.newText);
    EXPECT_EQ(F(3)->Text, c.expected);
    EXPECT_EQ(changes_, 1);
    RunKeepsTexts();
  }
}

TEST_F(ReplaceTest, SelectionReplaceReachesEveryKindAndKeepsTheGeneratorInStep) {
  Select({0, 1, 2, 5});
  job_->ReplaceInSelection("x1", "K");
  EXPECT_EQ(editing_jobs::StripTexts(*job_, 0),
            (Strings{"head K", "K-1", "ref K", "X1-2", "ref x1", "K-3", "ref x1", "X1-4", "ref x1"}));
  // The markers' rows were cut around the changed ones, so a run writes the
  // new marker texts again.
  RunKeepsTexts();
  EXPECT_EQ(editing_jobs::InputTexts(*job_), (Strings{"K-1", "X1-2", "K-3", "X1-4"}));
}

TEST_F(ReplaceTest, EmptySearchTextOrSelectionChangesNothing) {
  const Strings texts = Texts(*job_);
  job_->ReplaceInSelection("x1", "K");  // nothing selected
  Select({1, 3});
  changes_ = 0;
  job_->ReplaceInSelection("", "K");
  EXPECT_EQ(job_->ReplaceInInputFields("", "K"), 0);
  EXPECT_EQ(Texts(*job_), texts);
  EXPECT_EQ(job_->Generator->RowCount(), 1);
  EXPECT_EQ(changes_, 0);
}

TEST_F(ReplaceTest, InputFieldReplaceCountsChangedInputFieldsOnly) {
  F(5)->Text = "other";
  job_->KeepGeneratorInStep(F(5));
  changes_ = 0;
  EXPECT_EQ(job_->ReplaceInInputFields("x1", "z"), 3);
  EXPECT_EQ(editing_jobs::StripTexts(*job_, 0),
            (Strings{"head x1", "z-1", "ref x1", "z-2", "ref x1", "other", "ref x1", "z-4", "ref x1"}));
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(job_->ReplaceInInputFields("absent", "z"), 0);
  RunKeepsTexts();
}

TEST_F(ReplaceTest, InputFieldReplaceReachesSubFields) {
  auto strip = genrun_jobs::Strip(0, 2);
  TBaseField& marker = *strip->Field(1);
  marker.SetHasChildren(true);
  for (int i = 0; i < 2; ++i) model_builders::AddField(*marker.Children, fkInput, "", 300 * i, 0, 300, 100);
  marker.LinkSubFields();
  strip->LinkTemplateFields();
  auto job = genrun_jobs::Job(std::move(strip));
  job->Generator->AddRow(Range("A1", "A3"));
  job->Generator->Run();
  EXPECT_EQ(Texts(*job), (Strings{"A1", "A2", "A3"}));
  EXPECT_EQ(job->ReplaceInInputFields("a", "B"), 3);
  EXPECT_EQ(Texts(*job), (Strings{"B1", "B2", "B3"}));
  job->Generator->Run();
  EXPECT_EQ(Texts(*job), (Strings{"B1", "B2", "B3"}));
}

}  // namespace
