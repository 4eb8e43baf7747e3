// All plates and plate ranges: order of the pages, repetitions, the
// finishing pass that decides what prints, and refused jobs.
#include <QJsonArray>
#include <QJsonObject>
#include <fstream>

#include "core/stream/StreamErrors.h"
#include "printprep/PrepFixture.h"
#include "spool/SpoolFixture.h"

using namespace prep_fixture;

namespace {

// Plates A, B and C, each with its letter in the first marker of slot 1.
std::unique_ptr<TTrPrj> LetteredJob() {
  // Three plates of two slots, with one marker per strip, so each page's first strip shows its
  // plate's letter.
  auto job = Job(3, 2, 1);
  for (int p = 0; p < 3; ++p) FieldOf(*job, p, 0, InputAt(1)).SetText(std::string(1, static_cast<char>('A' + p)));
  return job;
}

struct PlateCase {
  const char* name;
  int32_t mode;
  int32_t from;
  int32_t to;
  int32_t repeat;
  bool grouped;
  // The text of each page's first strip, in page order, as read back from the file.
  std::vector<std::string> pages;  // first strip of each page
};

class PlateModes : public PrepTest, public ::testing::WithParamInterface<PlateCase> {};

TEST_P(PlateModes, PagesFollowModeRangeAndRepetition) {
  const PlateCase& c = GetParam();
  auto job = LetteredJob();
  TPrintSelection s = Selection(c.mode, c.repeat, c.grouped);
  s.FromPlate = c.from;
  s.ToPlate = c.to;
  auto back = Prepare(*job, s);
  std::vector<std::string> firstStrips;
  // Inputs separates strips with a blank, so the text before the first blank is the first strip.
  for (const std::string& page : back->AllInputs()) firstStrips.push_back(page.substr(0, page.find(' ')));
  EXPECT_EQ(firstStrips, c.pages);
  // Every page is a copy of the first plate.
  for (int32_t i = 0; i < back->Spool().EntryCount(); ++i) EXPECT_EQ(back->Spool().Entry(i)->PlateName, "P1");
}

// Mode 0 takes all plates and mode 1 a one-based range, so 2 to 3 gives B and C. Without grouping,
// repeats come as whole runs; with grouping, each page repeats in place. A reversed range, zero
// repeats or an unknown mode still writes one page, with a hidden marker.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlateModes,
    ::testing::Values(PlateCase{"AllPlates", 0, 0, 0, 1, false, {"A", "B", "C"}},
                      PlateCase{"AllRepeatedInRuns", 0, 0, 0, 2, false, {"A", "B", "C", "A", "B", "C"}},
                      PlateCase{"AllRepeatedGrouped", 0, 0, 0, 2, true, {"A", "A", "B", "B", "C", "C"}},
                      PlateCase{"Range", 1, 2, 3, 1, false, {"B", "C"}},
                      PlateCase{"RangeGrouped", 1, 2, 3, 2, true, {"B", "B", "C", "C"}},
                      PlateCase{"RangeEndBeforeStart", 1, 3, 2, 1, false, {"."}},
                      PlateCase{"NoRepetition", 0, 0, 0, 0, false, {"."}},
                      PlateCase{"UnknownMode", 7, 0, 0, 1, false, {"."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrepTest, PlateOutsideTheJobRaisesTheListErrorAndWritesNothing) {
  auto job = LetteredJob();
  TPrintSelection s = Selection(1);
  // The job has three plates, so plate 4 lies outside it; the list error surfaces and no file is
  // created.
  s.FromPlate = 2;
  s.ToPlate = 4;
  EXPECT_THROW(WriteSpoolFile(*job, s, dir / "out.spl"), EListError);
  EXPECT_FALSE(std::filesystem::exists(dir / "out.spl"));
}

TEST_F(PrepTest, JobWithoutPlatesIsRefusedAndAnOldFileStays) {
  TTrPrj job;
  const auto file = dir / "old.spl";
  {
    std::ofstream old(file);
    old << "old";
  }
  // The refusal carries the text registered for it, and the older file at the target path keeps
  // its content.
  try {
    WriteSpoolFile(job, Selection(0), file);
    FAIL() << "a job without plates was prepared";
  } catch (const EPrintPreparationError& error) {
    EXPECT_STREQ(error.what(), "The job has no plates.");
  }
  std::ifstream in(file);
  std::string kept;
  in >> kept;
  EXPECT_EQ(kept, "old");
}

TEST_F(PrepTest, JobWithAnEmptyPlateAndNoArticlesGivesOneEmptyPage) {
  TTrPrj job;
  job.AddPlate(job_builders::RowPlate(2));
  // Confirms the job has no shared pool before preparing, so the single empty plate still yields
  // one page with no strips and no articles.
  ASSERT_FALSE(job.SharedPool);
  auto back = Prepare(job, Selection(0));
  ASSERT_EQ(back->Pages.size(), 1u);
  EXPECT_EQ(back->Pages[0]->StripCount(), 0);
  EXPECT_EQ(back->Spool().Articles->Count(), 0);
}

// The header of the written file, decoded from its documented layout.
TEST_F(PrepTest, WrittenFileCarriesTheJobAndOnePageEntryPerPage) {
  auto job = LetteredJob();
  // A stale article list is replaced with the job's real one before writing.
  job->ArticleList = "stale";
  TPrintSelection s = Selection(0, 2);
  s.SelectedSubfieldsOnly = true;
  WriteSpoolFile(*job, s, dir / "a.spl");
  EXPECT_EQ(job->ArticleList, "M");  // refreshed first

  const QJsonObject file = spool_fixture::Decode({dir / "a.spl"}).at(0).toObject();
  EXPECT_EQ(file["job_name"].toString(), "Panel 7");
  EXPECT_EQ(file["job_notes"].toString(), "Row A");
  EXPECT_EQ(file["article_list"].toString(), "M");
  EXPECT_EQ(file["subfields_only_text"].toString(), "A");
  const QJsonArray index = file["index"].toArray();
  // Three plates repeated twice give six page entries, each carrying the same code and the range
  // text built from the registered words.
  ASSERT_EQ(index.size(), 6);
  for (const auto& entry : index) {
    EXPECT_EQ(entry.toObject()["code_at_offset"].toInt(), 1230);
    EXPECT_EQ(entry.toObject()["range_text"].toString(), "Strip 1 , marker 1 -->Strip 1");
  }
  // No temporary file is left beside it.
  int files = 0;
  // Only the spool file may remain in the folder, so any temporary file must be gone once writing
  // ends.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1);
}

// Finishing pass ---------------------------------------------------------------

TEST_F(PrepTest, EmptyMarkersAreHiddenAndHeadersStay) {
  // Strip fields are header, input 1, reference 1, input 2, reference 2. A marker left empty is
  // hidden along with its reference, and each header stays visible.
  auto job = Job(1, 2, 2);
  FieldOf(*job, 0, 0, 0).SetText("H1");
  FieldOf(*job, 0, 1, 0).SetText("H2");
  FieldOf(*job, 0, 1, InputAt(2)).SetText("b");
  FieldOf(*job, 0, 1, RefAt(2)).SetText("r");
  auto back = Prepare(*job, Selection(0));
  EXPECT_EQ(back->Inputs(0), ".,. .,b");
  const char* expected[2][5] = {{"H1", ".", ".", ".", "."}, {"H2", ".", ".", "b", "r"}};
  for (int slot = 0; slot < 2; ++slot) {
    for (int f = 0; f < 5; ++f) {
      const TBaseField& field = back->Field(0, slot, f);
      EXPECT_EQ(field.Visible ? field.Text : ".", expected[slot][f]) << slot << "/" << f;
    }
  }
}

// With RefOnlyWhenChanged, a reference equal to the previous one in the same strip is hidden. Slot
// 1's first X2 still prints after slot 0 ended with X2, because comparison restarts per strip.
TEST_F(PrepTest, RepeatedReferenceIsEmptiedOnlyWithinItsStrip) {
  auto job = Job(1, 2, 3);
  const char* refs[2][3] = {{"X1", "X1", "X2"}, {"X2", "X2", "X1"}};
  for (int slot = 0; slot < 2; ++slot) {
    for (int n = 1; n <= 3; ++n) FieldOf(*job, 0, slot, RefAt(n)).SetText(refs[slot][n - 1]);
  }
  for (bool onlyChanged : {false, true}) {
    TPrintSelection s = Selection(0);
    s.RefOnlyWhenChanged = onlyChanged;
    auto back = Prepare(*job, s);
    std::string printed;
    for (int slot = 0; slot < 2; ++slot) {
      for (int n = 1; n <= 3; ++n) {
        const TBaseField& ref = back->Field(0, slot, RefAt(n));
        printed += ref.Visible ? ref.Text + " " : std::string(". ");
      }
    }
    EXPECT_EQ(printed, onlyChanged ? "X1 . X2 X2 . X1 " : "X1 X1 X2 X2 X2 X1 ") << onlyChanged;
  }
}

// Numbers go only to strips that print a marker or a reference, counted across both pages: plate 1
// slots 0 and 2, then plate 2 slot 1. The strip with only a header and the empty strips get an
// empty special text.
TEST_F(PrepTest, ProgressiveNumbersCountPrintingStripsAcrossPages) {
  auto job = Job(2, 3, 1);
  FieldOf(*job, 0, 0, InputAt(1)).SetText("a");
  FieldOf(*job, 0, 2, RefAt(1)).SetText("r");
  FieldOf(*job, 1, 1, InputAt(1)).SetText("b");
  FieldOf(*job, 1, 0, 0).SetText("header only");
  for (bool numbering : {false, true}) {
    TPrintSelection s = Selection(0);
    s.ProgressiveNumbering = numbering;
    auto back = Prepare(*job, s);
    std::vector<std::string> specials;
    for (int p = 0; p < 2; ++p) {
      for (int slot = 0; slot < 3; ++slot) specials.push_back(back->Pages[p]->Anchor(slot)->Special->Text);
    }
    const std::vector<std::string> expected =
        numbering ? std::vector<std::string>{"1", "", "2", "", "3", ""} : std::vector<std::string>(6, "");
    EXPECT_EQ(specials, expected) << numbering;
  }
}

}  // namespace
