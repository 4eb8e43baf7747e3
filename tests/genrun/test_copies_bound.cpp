// The bound on a generator row's copies: a row at the bound runs, a row
// above it stops the run before anything changes, naming the file the rows
// are kept in (or the job never saved) and the row.
#include <gtest/gtest.h>

#include <string>

#include "core/generator/CopiesLimit.h"
#include "core/model/JobFile.h"
#include "genrun/GenRunJobs.h"
#include "support/TestSupport.h"

namespace {

using Strings = std::vector<std::string>;

class CopiesBoundTest : public genrun_jobs::EngineTest {};

INSTANTIATE_TEST_SUITE_P(Engines, CopiesBoundTest, ::testing::Values(true, false), genrun_jobs::EngineName);

// Two plates of three input fields; the first plate's fields take no text,
// so a run stops (EGeneratorRunError) once the second plate is full instead
// of appending plates for every copy.
std::unique_ptr<TTrPrj> TwoPlateJob() {
  auto job = genrun_jobs::Job(genrun_jobs::Strip(0, 3), 2);
  for (int32_t i = 0; i < 3; ++i) job->FieldList().Field(i)->Editable = 0;
  job->Generator->AddRow(genrun_jobs::Range("B", "B"));
  return job;
}

TEST_P(CopiesBoundTest, ARowAtTheBoundRunsAndOneAboveIsRefusedBeforeAnythingChanges) {
  auto job = TwoPlateJob();
  job->Generator->AddRow(genrun_jobs::Range("A", "A", kMaxGeneratorCopies));
  job->Generator->RunPending = true;
  EXPECT_THROW(job->Generator->Run(), EGeneratorRunError);
  EXPECT_EQ(genrun_jobs::Texts(*job), (Strings{"", "", "", "B", "A", "A"}));
  EXPECT_FALSE(job->Generator->RunPending);

  testing_support::TempDir dir;
  for (const bool saved : {false, true}) {
    SCOPED_TRACE(saved);
    auto refused = TwoPlateJob();
    refused->Name = "Cabinet 7";
    if (saved) refused->FilePath = (dir / "cabinet.tlv").string();
    refused->Generator->AddRow(genrun_jobs::Range("A", "A", kMaxGeneratorCopies + 1));
    refused->Generator->RunPending = true;
    const std::string file = saved ? GeneratorFileName(dir / "cabinet.tlv").string() : "Cabinet 7";
    try {
      refused->Generator->Run();
      ADD_FAILURE() << "the run went on";
    } catch (const ECopiesOverLimit& error) {
      EXPECT_EQ(std::string(error.what()),
                file + "\nGenerator row 2 asks for 1000000 copies; at most 999999 are allowed. The generator was not run.");
    }
    EXPECT_EQ(genrun_jobs::Texts(*refused), Strings(6));
    EXPECT_TRUE(refused->Generator->RunPending);
  }
}

}  // namespace
