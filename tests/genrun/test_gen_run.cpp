// Running the generator into a job's fields with either engine: the built-in
// one (UseNewGen set) or the library's.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/attr/AttrField.h"
#include "core/generator/CharTable.h"
#include "core/model/AnchorPoint.h"
#include "core/model/JobFile.h"
#include "core/settings/GlobalSettings.h"
#include "genrun/GenRunJobs.h"
#include "support/TestSupport.h"

namespace {

using genrun_jobs::Numbered;
using genrun_jobs::Range;
using genrun_jobs::Texts;
using Strings = std::vector<std::string>;

// Gen only shortens the path to the job's generator; each test runs on both engines.
class GenRunTest : public genrun_jobs::EngineTest {
 protected:
  static TGenMng& Gen(TTrPrj& job) { return *job.Generator; }
};

INSTANTIATE_TEST_SUITE_P(Engines, GenRunTest, ::testing::Values(true, false),
                         genrun_jobs::EngineName);

// With ten inputs per plate, 24 values need three plates. Starting from one plate the run appends
// two, and starting from five it deletes the two surplus plates.
TEST_P(GenRunTest, RangeOverTenFieldsAppendsPlatesAndDeletesTheSurplus) {
  for (int platesBefore : {1, 5}) {
    SCOPED_TRACE(platesBefore);
    auto job = genrun_jobs::Job(genrun_jobs::Strip(0, 10), platesBefore);
    Gen(*job).AddRow(Range("X1-1", "X1-24"));
    Gen(*job).Run();

    ASSERT_EQ(job->PlateCount(), 3);
    Strings expected = Numbered("X1-", 1, 24);
    // Resizing to 30 adds empty texts for fields 24..29, which no value reaches.
    expected.resize(30);
    EXPECT_EQ(Texts(*job), expected);
    TFieldInterface& fields = job->FieldList();
    ASSERT_EQ(fields.Count(), 30);
    // The list the run appended to is the job's fields in access order.
    TFieldInterface walked;
    for (int32_t p = 0; p < job->PlateCount(); ++p) walked.AddPlateFields(*job->Plate(p));
    ASSERT_EQ(walked.Count(), 30);
    for (int32_t i = 0; i < 30; ++i) EXPECT_EQ(fields.Field(i), walked.Field(i)) << i;
    // The last written field keeps row 0 and the first unwritten one has -1. That unwritten field
    // becomes the selection, on the third plate, and the row records 24 fields walked.
    EXPECT_EQ(fields.Field(23)->GenRow, 0);
    EXPECT_EQ(fields.Field(24)->GenRow, -1);
    ASSERT_EQ(job->Selection.size(), 1u);
    EXPECT_EQ(job->Selection[0], fields.Field(24));
    EXPECT_EQ(job->CurrentPlate(), job->Plate(2));
    EXPECT_EQ(Gen(*job).Row(0)->FieldsWalked, 24);
  }
}

// Only Head1 and Head2 are set, so the third header keeps "kept". Yet all six fields, including
// that header, record row 0.
TEST_P(GenRunTest, HeadersReferencesAndTheRowIndex) {
  // header, header, header, input, reference, input
  auto job = genrun_jobs::Job(genrun_jobs::Strip(3, 2, 1));
  job->FieldList().Field(2)->Text = "kept";
  auto row = Range("A1", "A2");
  row->Head1 = "H1";
  row->Head2 = "H2";
  row->Reference = "REF";
  Gen(*job).AddRow(std::move(row));
  Gen(*job).Run();
  EXPECT_EQ(Texts(*job), (Strings{"H1", "H2", "kept", "A1", "REF", "A2"}));
  EXPECT_EQ(genrun_jobs::RowIndexes(*job), (std::vector<int32_t>(6, 0)));
  EXPECT_EQ(Gen(*job).Row(0)->FirstField, 0);
}

// The strip alternates input and reference. Each reference takes the Reference of the row that
// wrote the input before it, and the third pair stays empty with -1.
TEST_P(GenRunTest, TrailingReferenceBelongsToTheRowBefore) {
  auto job = genrun_jobs::Job(genrun_jobs::Strip(0, 3, 3));  // input, reference, ...
  auto first = Range("A", "A");
  first->Reference = "RA";
  auto second = Range("B", "B");
  second->Reference = "RB";
  Gen(*job).AddRow(std::move(first));
  Gen(*job).AddRow(std::move(second));
  Gen(*job).Run();
  EXPECT_EQ(Texts(*job), (Strings{"A", "RA", "B", "RB", "", ""}));
  EXPECT_EQ(genrun_jobs::RowIndexes(*job), (std::vector<int32_t>{0, 0, 1, 1, -1, -1}));
}

// A row with zero copies writes no value but still fills one reference with "RN" and walks one
// field. The second reference, placed before A's input, and the one after it both take "RA".
TEST_P(GenRunTest, RowOfNoCopiesStillFillsTheReferenceAfterIt) {
  auto job = genrun_jobs::Job(genrun_jobs::Strip(0, 3, 3));
  job->FieldList().Field(0)->Kind = fkReference;  // reference, reference, input, reference, ...
  auto none = Range("N1", "N9", 0);
  none->Reference = "RN";
  auto row = Range("A", "A");
  row->Reference = "RA";
  Gen(*job).AddRow(std::move(none));
  Gen(*job).AddRow(std::move(row));
  Gen(*job).Run();
  EXPECT_EQ(Texts(*job), (Strings{"RN", "RA", "A", "RA", "", ""}));
  EXPECT_EQ(genrun_jobs::RowIndexes(*job), (std::vector<int32_t>{0, 1, 1, 1, -1, -1}));
  EXPECT_EQ(Gen(*job).Row(0)->FieldsWalked, 1);
}

// The picture field and the locked field keep their texts while "1" and "2" go to fields 0 and 3.
// All four fields still record row 0.
TEST_P(GenRunTest, PictureAndLockedInputsArePassedButRecordTheRow) {
  auto strip = genrun_jobs::Strip(0, 4);
  auto picture = std::make_unique<TAttrField>();
  picture->SetKind(akPicture);
  picture->Name = "picture";
  const int32_t pictureId = strip->Pool()->Intern(std::move(picture));
  strip->Field(1)->AttrId = pictureId;
  strip->Field(2)->Editable = 0;
  auto job = genrun_jobs::Job(std::move(strip));
  TFieldInterface& fields = job->FieldList();
  fields.Field(1)->Text = "pic";
  fields.Field(2)->Text = "lock";
  Gen(*job).AddRow(Range("1", "2"));
  Gen(*job).Run();
  EXPECT_EQ(Texts(*job), (Strings{"1", "pic", "lock", "2"}));
  EXPECT_EQ(genrun_jobs::RowIndexes(*job), (std::vector<int32_t>{0, 0, 0, 0}));
}

// The strip's only input is locked and a header takes no values, so no field can take a value. The
// run throws instead of appending plates, and the plate count stays 1.
TEST_P(GenRunTest, NoWritableFieldFailsInsteadOfGrowingForever) {
  auto strip = genrun_jobs::Strip(1, 1);
  strip->Field(0)->Editable = 0;
  auto job = genrun_jobs::Job(std::move(strip));
  Gen(*job).AddRow(Range("1", "3"));
  EXPECT_THROW(Gen(*job).Run(), EGeneratorRunError);
  EXPECT_EQ(job->PlateCount(), 1);
}

// Strip(1, 2, 2) gives five fields: a header and two input-reference pairs. A run with no rows
// clears all their texts and indexes, drops plates 2 and 3 and selects field 0.
TEST_P(GenRunTest, NoRowsClearsEverythingAndKeepsTheFirstPlate) {
  auto job = genrun_jobs::Job(genrun_jobs::Strip(1, 2, 2), 3);
  TFieldInterface& fields = job->FieldList();
  for (int32_t i = 0; i < fields.Count(); ++i) {
    fields.Field(i)->Text = "old";
    fields.Field(i)->GenRow = 4;
  }
  Gen(*job).Run();
  EXPECT_EQ(job->PlateCount(), 1);
  EXPECT_EQ(Texts(*job), Strings(5, ""));
  EXPECT_EQ(genrun_jobs::RowIndexes(*job), std::vector<int32_t>(5, -1));
  ASSERT_EQ(job->Selection.size(), 1u);
  EXPECT_EQ(job->Selection[0], job->FieldList().Field(0));
}

// Heads "a" and "A" count as equal, so no filler separates them. Before B, a filler row of two
// copies with Head1 "A" fills the two empty inputs, so B starts on the next strip.
TEST_P(GenRunTest, FillerRowsKeepGroupsApart) {
  // Two strips of a header and five inputs.
  auto job = genrun_jobs::Job(genrun_jobs::Strip(1, 5), 2);
  TGenMng& gen = Gen(*job);
  gen.AutoGroupRows = true;
  auto a = Range("A1", "A2");
  a->Head1 = "a";
  auto a2 = Range("A3", "A3");
  a2->Head1 = "A";  // same head, other case: no filler
  auto b = Range("B1", "B2");
  b->Head1 = "B";
  gen.AddRow(std::move(a));
  gen.AddRow(std::move(a2));
  gen.AddRow(std::move(b));
  gen.Run();
  EXPECT_EQ(Texts(*job), (Strings{"a", "A1", "A2", "A3", "", "", "B", "B1", "B2", "", "", ""}));
  ASSERT_EQ(gen.RowCount(), 4);
  EXPECT_EQ(gen.Row(2)->Copies, 2);
  EXPECT_EQ(gen.Row(2)->Head1, "A");
  // Saved with the generator; the next run meets the same heads and adds none.
  gen.Run();
  EXPECT_EQ(gen.RowCount(), 4);
  EXPECT_EQ(Texts(*job)[6], "B");
}

// A whole step keeps the ".5" of the start, so it writes 1.5, 2.5 and 3.5. Only the half step
// produces values with the other fraction.
TEST_P(GenRunTest, DotsEscapedForWholeSteps) {
  struct Case {
    double step;
    Strings texts;
  };
  // The built-in engine writes every value with the decimals of the step,
  // the library without trailing zeros.
  const Strings halves = GetParam() ? Strings{"1.5", "2.0", "2.5", "3.0", "3.5"} : Strings{"1.5", "2", "2.5", "3", "3.5"};
  for (const Case& c : {Case{1.0, {"1.5", "2.5", "3.5"}}, Case{0.5, halves}}) {
    SCOPED_TRACE(c.step);
    auto job = genrun_jobs::Job(genrun_jobs::Strip(0, 5));
    Gen(*job).AddRow(Range("1.5", "3.5", 1, c.step));
    Gen(*job).Run();
    Strings expected = c.texts;
    expected.resize(5);
    EXPECT_EQ(Texts(*job), expected);
  }
}

// Equal texts give a row whose Prefix is the whole text, written three times.
TEST_P(GenRunTest, EqualTextsCopiesAndStepZero) {
  auto job = genrun_jobs::Job(genrun_jobs::Strip(0, 6));
  auto fixed = Range("A B", "A B", 3);
  EXPECT_EQ(fixed->Prefix, "A B");
  Gen(*job).AddRow(std::move(fixed));
  Gen(*job).AddRow(Range("X1-1", "X1-24", 1, 0.0));
  Gen(*job).Run();
  const Strings texts = Texts(*job);
  EXPECT_EQ(Strings(texts.begin(), texts.begin() + 3), Strings(3, "A B"));
  // Step 0 reaches both engines as "0".
  // Step 0 reaches both engines as "0"; the built-in engine writes the
  // first value only, and both runs end.
  EXPECT_EQ(texts[3], GetParam() ? "X1-1" : "");
  EXPECT_EQ(texts[4], "");
}

TEST_P(GenRunTest, EnginesDifferInNumbering) {
  struct Case {
    const char* name;
    std::string start, end, numbering;
    double step;
    Strings builtIn, library;
  };
  // The built-in engine reads the counter texts of "O" and "H" rows as octal
  // numbers; the library counts in decimal and writes the other base.
  const std::vector<Case> cases = {
      {"hexadecimal", "1", "12", "H", 1.0, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "A"},
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C"}},
      {"octal", "6", "12", "O", 1.0, {"6", "7", "10", "11", "12"}, {"6", "7", "10", "11", "12", "13", "14"}},
      {"decimal step", "1.0", "2.0", "D", 0.25, {"1.00", "1.25", "1.50", "1.75", "2.00"},
       {"1", "1.25", "1.5", "1.75", "2"}},
      {"zero fill", "08", "11", "D", 1.0, {"08", "09", "10", "11"}, {"08", "09", "10", "11"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto job = genrun_jobs::Job(genrun_jobs::Strip(0, 12));
    // The hexadecimal case shows the difference. The built-in engine reads "12" as octal 10, so it
    // writes 1..A, while the library counts 1..12 in decimal and writes 1..C. In the octal case,
    // the built-in engine stops at octal 12 and the library goes on to 14, which is decimal 12.
    Gen(*job).AddRow(Range(c.start, c.end, 1, c.step, c.numbering));
    Gen(*job).Run();
    Strings expected = GetParam() ? c.builtIn : c.library;
    expected.resize(12);
    EXPECT_EQ(Texts(*job), expected);
  }
}

// Strip(1, 4, 4) gives a header followed by input-reference pairs, so K1 lands in field 1 and R in
// field 2. The loaded job's texts are cleared so that only its saved rows can reproduce them.
TEST_P(GenRunTest, SavedAndLoadedJobRunsToTheSameTexts) {
  testing_support::TempDir dir;
  auto job = genrun_jobs::Job(genrun_jobs::Strip(1, 4, 4));
  auto row = Range("K1", "K6", 1);
  row->Head1 = "H";
  row->Reference = "R";
  Gen(*job).AddRow(std::move(row));
  Gen(*job).AddRow(Range("Z", "Z", 2));
  Gen(*job).Run();
  const Strings before = Texts(*job);
  const std::filesystem::path file = dir / "job.tlv";
  SaveJobFile(*job, file);
  std::unique_ptr<TTrPrj> loaded = OpenJobFile(file);
  ASSERT_EQ(loaded->Generator->RowCount(), 2);
  TFieldInterface& fields = loaded->FieldList();
  for (int32_t i = 0; i < fields.Count(); ++i) fields.Field(i)->SetText("");
  loaded->Generator->Run();
  EXPECT_EQ(Texts(*loaded), before);
  EXPECT_EQ(before[1], "K1");
  EXPECT_EQ(before[2], "R");
}

}  // namespace
