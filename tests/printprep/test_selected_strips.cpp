// Selected strips: placing from a start strip, gaps kept or closed,
// repetitions, and pages appended as the cursor runs past the last one.
#include "printprep/PrepFixture.h"

using namespace prep_fixture;

namespace {

// One plate of four strips "S1".."S4"; strips 1 and 4 are selected.
std::unique_ptr<TTrPrj> FourStrips() {
  auto job = Job(1, 4, 1);
  for (int s = 0; s < 4; ++s) FieldOf(*job, 0, s, InputAt(1)).SetText("S" + std::to_string(s + 1));
  job->SelectField(&FieldOf(*job, 0, 0, InputAt(1)));
  job->SelectField(&FieldOf(*job, 0, 3, RefAt(1)));
  return job;
}

struct StripCase {
  const char* name;
  int32_t firstStrip;
  int32_t repeat;
  bool grouped;
  bool compact;
  std::vector<std::string> pages;
};

class SelectedStrips : public PrepTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(SelectedStrips, StripsLandByStartGapAndRepetition) {
  const StripCase& c = GetParam();
  auto job = FourStrips();
  TPrintSelection s = Selection(2, c.repeat, c.grouped);
  s.FirstStripNo = c.firstStrip;
  s.Compact = c.compact;
  EXPECT_EQ(Prepare(*job, s)->AllInputs(), c.pages);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectedStrips,
    ::testing::Values(StripCase{"GapKept", 1, 1, false, false, {"S1 . . S4"}},
                      StripCase{"Compact", 1, 1, false, true, {"S1 S4 . ."}},
                      StripCase{"GroupedNeverKeepsGaps", 1, 3, true, false, {"S1 S1 S1 S4", "S4 S4 . ."}},
                      StripCase{"GapCountsAcrossRepetitions", 1, 2, false, false, {"S1 . . S4", "S1 . . S4"}},
                      StripCase{"StartStripPushesOntoNewPage", 2, 1, false, false, {". S1 . .", "S4 . . ."}},
                      StripCase{"StartBeyondLastStrip", 9, 1, false, true, {". . . S1", "S4 . . ."}},
                      StripCase{"NoRepetition", 1, 0, false, false, {". . . ."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrepTest, WholeSelectedStripTravelsWithItsHeader) {
  auto job = FourStrips();
  FieldOf(*job, 0, 3, 0).SetText("H4");
  FieldOf(*job, 0, 3, RefAt(1)).SetText("R4");
  TPrintSelection s = Selection(2);
  s.Compact = true;
  auto back = Prepare(*job, s);
  const TBaseField& header = back->Field(0, 1, 0);
  EXPECT_EQ(header.Text, "H4");
  EXPECT_TRUE(header.Visible);
  EXPECT_EQ(back->Field(0, 1, RefAt(1)).Text, "R4");
  EXPECT_TRUE(back->Field(0, 1, RefAt(1)).Visible);
  // Selection marks do not travel in this mode.
  EXPECT_EQ(back->Field(0, 0, InputAt(1)).Selected, 0);
}

// A job whose first plate holds no strip leaves nothing to place on: the
// preparation ends with its one empty page instead of searching forever.
TEST_F(PrepTest, FirstPlateWithoutStripsPlacesNothing) {
  auto job = Job(2, 2, 1);
  for (int s = 0; s < 2; ++s) {
    job->Plate(0)->Anchor(s)->ClearFields();
    job->Plate(0)->Anchor(s)->SetArticle(nullptr);
  }
  FieldOf(*job, 1, 0, InputAt(1)).SetText("x");
  job->SelectField(&FieldOf(*job, 1, 0, InputAt(1)));
  for (int32_t mode : {2, 3}) {
    auto back = Prepare(*job, Selection(mode, 2));
    ASSERT_EQ(back->Pages.size(), 1u) << mode;
    EXPECT_EQ(back->Pages[0]->StripCount(), 0) << mode;
  }
}

// With no start strip given, placing starts at the first strip, also when
// the first slot of the plate is empty.
TEST_F(PrepTest, NoStartStripStartsAtTheFirstStrip) {
  auto job = Job(1, 3, 1);
  job->Plate(0)->Anchor(0)->ClearFields();
  job->Plate(0)->Anchor(0)->SetArticle(nullptr);
  FieldOf(*job, 0, 2, InputAt(1)).SetText("x");
  job->SelectField(&FieldOf(*job, 0, 2, InputAt(1)));
  for (int32_t mode : {2, 3}) {
    TPrintSelection s = Selection(mode);
    s.FirstStripNo = 0;
    s.FirstMarkerNo = 0;
    EXPECT_EQ(Prepare(*job, s)->AllInputs(), (std::vector<std::string>{"x ."})) << mode;
  }
}

}  // namespace
