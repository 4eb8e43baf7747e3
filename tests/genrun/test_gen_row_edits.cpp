// Generator rows changed after a manual edit of an input field, so that the
// next run writes the edited text where the user put it.
#include <gtest/gtest.h>

#include "core/settings/GlobalSettings.h"
#include "genrun/GenRunJobs.h"

namespace {

using genrun_jobs::Range;
using genrun_jobs::RowIndexes;
using genrun_jobs::Texts;
using Strings = std::vector<std::string>;
using Indexes = std::vector<int32_t>;

// Every test here runs once per engine through EngineTest's parameter. The helpers read the rows
// back as text, apply an edit the way the editor does, and check that the next run writes back
// exactly what was typed.
class GenRowEditsTest : public genrun_jobs::EngineTest {
 protected:
  // "start..end" of every row ("start" alone for equal texts).
  static Strings Rows(const TGenMng& gen) {
    Strings rows;
    for (int32_t i = 0; i < gen.RowCount(); ++i) {
      const TGenRec& row = *gen.Row(i);
      rows.push_back(row.StartText == row.EndText ? row.StartText : row.StartText + ".." + row.EndText);
    }
    return rows;
  }

  // Types text into field `index` the way an edit does and keeps the rows in step.
  static void Edit(TTrPrj& job, int32_t index, const std::string& text) {
    TBaseField* field = job.FieldList().Field(index);
    field->SetText(text);
    // A negative GenRow means the field belongs to no row, so a new row is added for it. An index
    // naming no existing row is also treated as no row, as RowIndexNamingNoRowCountsAsNone shows.
    if (field->GenRow >= 0) {
      job.Generator->UpdateRowForField(field);
    } else {
      job.Generator->AddRowForField(field);
    }
  }

  // After a run the texts are the edited ones.
  static void RunKeeps(TTrPrj& job) {
    // The texts are captured before the run, so a row that was split or renumbered wrongly shows
    // up as a difference after it.
    const Strings edited = Texts(job);
    job.Generator->Run();
    EXPECT_EQ(Texts(job), edited);
  }
};

INSTANTIATE_TEST_SUITE_P(Engines, GenRowEditsTest, ::testing::Values(true, false),
                         genrun_jobs::EngineName);

// Strip(1, 5) puts the header at list index 0 and the inputs at 1..5. Typing into index 4 with
// nothing written before it should give a gap row of three empty copies for inputs 1..3, then a
// fixed row "ABC".
TEST_P(GenRowEditsTest, TypingAfterEmptyFieldsAddsAGapRowAndAFixedRow) {
  auto job = genrun_jobs::Job(genrun_jobs::Strip(1, 5));
  Edit(*job, 4, "ABC");  // the fourth input field
  TGenMng& gen = *job->Generator;
  ASSERT_EQ(gen.RowCount(), 2);
  EXPECT_EQ(gen.Row(0)->Copies, 3);
  EXPECT_TRUE(gen.Row(0)->AllPartsEmpty());
  EXPECT_EQ(gen.Row(1)->Prefix, "ABC");
  // The header and the last input stay at -1 because neither row reaches them.
  EXPECT_EQ(RowIndexes(*job), (Indexes{-1, 0, 0, 0, 1, -1}));
  RunKeeps(*job);
}

// Input 1 is locked and holds "lock". The gap before field 3 counts only fields 0 and 2, so it has
// Copies 2 and the locked field keeps -1.
TEST_P(GenRowEditsTest, GapRowsCountOnlyFieldsARunWritesInto) {
  auto strip = genrun_jobs::Strip(0, 4);
  strip->Field(1)->Editable = 0;
  auto job = genrun_jobs::Job(std::move(strip));
  job->FieldList().Field(1)->Text = "lock";
  Edit(*job, 3, "ABC");
  EXPECT_EQ(job->Generator->Row(0)->Copies, 2);
  EXPECT_EQ(RowIndexes(*job), (Indexes{0, -1, 0, 1}));
  RunKeeps(*job);
  EXPECT_EQ(Texts(*job), (Strings{"", "lock", "", "ABC"}));
}

// X1-1..X1-5 fills fields 0..4 and Z fills field 5. An edit splits the range into the values
// before the field, "Y" and the values after it; for example, field 2 gives X1-1..X1-2, Y,
// X1-4..X1-5. At either end of the range, one side is left out.
TEST_P(GenRowEditsTest, EditInsideARangeCutsItAroundTheField) {
  struct Case {
    int32_t field;
    Strings rows;
  };
  const std::vector<Case> cases = {
      {0, {"Y", "X1-2..X1-5"}},
      {1, {"X1-1", "Y", "X1-3..X1-5"}},
      {2, {"X1-1..X1-2", "Y", "X1-4..X1-5"}},
      {4, {"X1-1..X1-4", "Y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    auto job = genrun_jobs::Job(genrun_jobs::Strip(0, 6));
    job->Generator->AddRow(Range("X1-1", "X1-5"));
    job->Generator->AddRow(Range("Z", "Z"));
    job->Generator->Run();
    Edit(*job, c.field, "Y");
    Strings rows = c.rows;
    rows.push_back("Z");
    EXPECT_EQ(Rows(*job->Generator), rows);
    // Field 5 must still point at the Z row, which has moved to the last index because rows were
    // inserted before it.
    EXPECT_EQ(job->FieldList().Field(5)->GenRow, static_cast<int32_t>(rows.size()) - 1);
    RunKeeps(*job);
  }
}

// Neither a row with copies nor one with a fractional step is cut into a range around the edit.
// Each of the six fields it filled becomes its own one-copy fixed row holding its previous text,
// with a row index equal to its position, and Z becomes row 6.
TEST_P(GenRowEditsTest, RowsOfCopiesOrFractionalStepsBecomeFixedRows) {
  struct Case {
    const char* name;
    std::string start, end;
    int copies;
    double step;
  };
  for (const Case& c : {Case{"copies", "A1", "A3", 2, 1.0}, Case{"half steps", "1.0", "3.5", 1, 0.5}}) {
    SCOPED_TRACE(c.name);
    auto job = genrun_jobs::Job(genrun_jobs::Strip(0, 7));
    job->Generator->AddRow(Range(c.start, c.end, c.copies, c.step));
    job->Generator->AddRow(Range("Z", "Z"));
    job->Generator->Run();
    const Strings before = Texts(*job);
    Edit(*job, 3, "Y");
    ASSERT_EQ(job->Generator->RowCount(), 7);
    for (int32_t i = 0; i < 6; ++i) {
      const TGenRec& row = *job->Generator->Row(i);
      EXPECT_EQ(row.StartText, i == 3 ? "Y" : before[static_cast<size_t>(i)]) << i;
      EXPECT_EQ(row.Copies, 1);
      EXPECT_EQ(job->FieldList().Field(i)->GenRow, i);
    }
    EXPECT_EQ(job->FieldList().Field(6)->GenRow, 6);
    RunKeeps(*job);
    EXPECT_EQ(Texts(*job)[6], "Z");
  }
}

// The range writes X1-1..X1-4 into fields 0, 1, 3 and 4, skipping the locked field 2. Editing
// field 3, which held X1-3, therefore leaves X1-4 alone as the last row.
TEST_P(GenRowEditsTest, SplitsSkipFieldsARunPassesOver) {
  auto strip = genrun_jobs::Strip(0, 5);
  strip->Field(2)->Editable = 0;
  auto job = genrun_jobs::Job(std::move(strip));
  job->FieldList().Field(2)->Text = "lock";
  job->Generator->AddRow(Range("X1-1", "X1-4"));
  job->Generator->Run();
  Edit(*job, 3, "Y");
  EXPECT_EQ(Rows(*job->Generator), (Strings{"X1-1..X1-2", "Y", "X1-4"}));
  RunKeeps(*job);
  EXPECT_EQ(Texts(*job), (Strings{"X1-1", "X1-2", "lock", "Y", "X1-4"}));
}

// Field 1 names row 7, but only row 0 exists, so the update appends a row "B" and gives the field
// index 1.
TEST_P(GenRowEditsTest, RowIndexNamingNoRowCountsAsNone) {
  auto job = genrun_jobs::Job(genrun_jobs::Strip(0, 2));
  job->Generator->AddRow(Range("A", "A"));
  job->Generator->Run();
  TBaseField* field = job->FieldList().Field(1);
  field->GenRow = 7;
  field->SetText("B");
  job->Generator->UpdateRowForField(field);
  EXPECT_EQ(Rows(*job->Generator), (Strings{"A", "B"}));
  EXPECT_EQ(field->GenRow, 1);
  RunKeeps(*job);
}

// After the run, field 0 is row 0, fields 1 and 2 are row 1 and field 3 is row 2. Deleting row 0
// lowers those later indexes to 0 and 1.
TEST_P(GenRowEditsTest, DeleteRowLowersTheLaterIndexes) {
  auto job = genrun_jobs::Job(genrun_jobs::Strip(0, 4));
  job->Generator->AddRow(Range("A", "A"));
  job->Generator->AddRow(Range("B1", "B2"));
  job->Generator->AddRow(Range("C", "C"));
  job->Generator->Run();
  job->Generator->DeleteRow(0);
  EXPECT_EQ(Rows(*job->Generator), (Strings{"B1..B2", "C"}));
  EXPECT_EQ(RowIndexes(*job), (Indexes{0, 0, 0, 1}));
}

// Fields 2 and 3 are given the texts and rows they would have if a field had just been inserted at
// position 1. InsertRowForField then places an empty row after row 0 and raises the later indexes
// to 2 and 3.
TEST_P(GenRowEditsTest, InsertedFieldGetsAnEmptyRowAfterThePreviousOne) {
  auto job = genrun_jobs::Job(genrun_jobs::Strip(0, 4));
  job->Generator->AddRow(Range("A", "A"));
  job->Generator->AddRow(Range("B", "B"));
  job->Generator->AddRow(Range("C", "C"));
  job->Generator->Run();
  // Field 1 stands for a field just added to the strip: no row yet.
  TBaseField* added = job->FieldList().Field(1);
  added->GenRow = -1;
  added->SetText("");
  job->FieldList().Field(2)->SetText("B");
  job->FieldList().Field(3)->SetText("C");
  job->FieldList().Field(2)->GenRow = 1;
  job->FieldList().Field(3)->GenRow = 2;
  job->Generator->InsertRowForField(added);
  EXPECT_EQ(Rows(*job->Generator), (Strings{"A", "", "B", "C"}));
  EXPECT_EQ(RowIndexes(*job), (Indexes{0, 1, 2, 3}));
  RunKeeps(*job);
}

}  // namespace
