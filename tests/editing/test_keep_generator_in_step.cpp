// Manual edits of input fields followed by keeping the generator in step:
// the next run writes what the edits left in the fields.
#include <gtest/gtest.h>

#include <random>

#include "core/settings/GlobalSettings.h"
#include "editing/EditingJobs.h"

namespace {

using genrun_jobs::Range;
using editing_jobs::InputTexts;
using Strings = std::vector<std::string>;

class KeepGeneratorInStepTest : public genrun_jobs::EngineTest {};

INSTANTIATE_TEST_SUITE_P(Engines, KeepGeneratorInStepTest, ::testing::Values(true, false),
                         genrun_jobs::EngineName);

TEST_P(KeepGeneratorInStepTest, RandomEditsSurviveTheNextRun) {
  // Two plates of a strip with a header, fourteen markers (the first four
  // with references) and one locked marker that no run writes into.
  auto strip = genrun_jobs::Strip(1, 15, 4);
  strip->Field(9)->Editable = 0;
  auto job = genrun_jobs::Job(std::move(strip), 2);
  TFieldInterface& fields = job->FieldList();
  std::vector<TBaseField*> inputs;
  for (int32_t i = 0; i < fields.Count(); ++i) {
    if (fields.Field(i)->Kind == fkInput) inputs.push_back(fields.Field(i));
  }
  ASSERT_EQ(inputs.size(), 30u);
  inputs[9]->Text = "lock";
  inputs[24]->Text = "lock";
  // Single-counter rows that fill the first plate and part of the second;
  // the last markers are left without rows.
  job->Generator->AddRow(Range("X1-1", "X1-8"));
  job->Generator->AddRow(Range("A7", "A11"));
  job->Generator->AddRow(Range("K20", "K14", 1, -2.0));
  job->Generator->AddRow(Range("B1", "B6"));
  job->Generator->Run();
  ASSERT_EQ(InputTexts(*job)[0], "X1-1");

  const Strings words = {"", "Y", "Q7", "X1-3", "7", "AB-12", "k9z", "X1-1", "B6"};
  std::mt19937 rng(20261214);
  for (int edit = 0; edit < 300; ++edit) {
    TBaseField* field = inputs[rng() % inputs.size()];
    const std::string text = words[rng() % words.size()];
    SCOPED_TRACE("edit " + std::to_string(edit) + ": \"" + text + "\"");
    if (field->Editable != 0) field->SetText(text);
    job->KeepGeneratorInStep(field);
    const Strings expected = InputTexts(*job);
    job->Generator->Run();
    ASSERT_EQ(InputTexts(*job), expected);
  }
}

TEST_P(KeepGeneratorInStepTest, LockedAndOtherKindsOfFieldsGetNoRow) {
  auto strip = genrun_jobs::Strip(1, 3, 3);  // H I0 R0 I1 R1 I2 R2
  strip->Field(1)->Editable = 0;
  auto job = genrun_jobs::Job(std::move(strip));
  TFieldInterface& fields = job->FieldList();
  fields.Field(3)->Text = "lock";
  for (int32_t i : {0, 2, 3}) job->KeepGeneratorInStep(fields.Field(i));
  job->KeepGeneratorInStep(nullptr);
  EXPECT_EQ(job->Generator->RowCount(), 0);
  fields.Field(5)->SetText("Z");
  job->KeepGeneratorInStep(fields.Field(5));
  job->Generator->Run();
  EXPECT_EQ(InputTexts(*job), (Strings{"", "lock", "Z"}));
}

}  // namespace
