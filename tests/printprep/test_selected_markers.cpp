// Selected markers: the start marker, the reference that follows a marker,
// header texts carried along and the strip change when they change, and the
// selection marks that travel for empty markers and sub-fields.
#include "printprep/PrepFixture.h"

using namespace prep_fixture;

namespace {

TEST_F(PrepTest, StartStripAndMarkerPlaceTheFirstMarker) {
  auto job = Job(1, 3, 3);
  FieldOf(*job, 0, 0, InputAt(1)).SetText("m");
  FieldOf(*job, 0, 0, InputAt(2)).SetText("n");
  job->SelectField(&FieldOf(*job, 0, 0, InputAt(1)));
  job->SelectField(&FieldOf(*job, 0, 0, InputAt(2)));
  TPrintSelection s = Selection(3);
  s.FirstStripNo = 2;
  s.FirstMarkerNo = 3;
  // The second marker follows on the next input field: the next strip.
  EXPECT_EQ(Prepare(*job, s)->AllInputs(), (std::vector<std::string>{".,.,. .,.,m n,.,."}));
  s.FirstMarkerNo = 2;
  EXPECT_EQ(Prepare(*job, s)->AllInputs(), (std::vector<std::string>{".,.,. .,m,n .,.,."}));
}

TEST_F(PrepTest, GapsBetweenMarkersAreKeptUnlessCompact) {
  auto job = Job(1, 2, 3);
  FieldOf(*job, 0, 0, InputAt(1)).SetText("a");
  FieldOf(*job, 0, 1, InputAt(1)).SetText("b");
  job->SelectField(&FieldOf(*job, 0, 0, InputAt(1)));
  job->SelectField(&FieldOf(*job, 0, 1, InputAt(1)));
  TPrintSelection s = Selection(3);
  EXPECT_EQ(Prepare(*job, s)->AllInputs(), (std::vector<std::string>{"a,.,. b,.,."}));
  s.Compact = true;
  EXPECT_EQ(Prepare(*job, s)->AllInputs(), (std::vector<std::string>{"a,b,. .,.,."}));
  // Runs without grouping start their gap afresh.
  s.Compact = false;
  s.Repeat = 2;
  EXPECT_EQ(Prepare(*job, s)->AllInputs(), (std::vector<std::string>{"a,.,. b,a,.", ".,b,. .,.,."}));
}

// Marker "a" with its selected reference "r", then marker "b" whose
// reference is not selected.
struct ReferenceCase {
  const char* name;
  int32_t repeat;
  bool grouped;
  std::string inputs;
  std::string refs;
};

class FollowingReference : public PrepTest, public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(FollowingReference, TravelsWithItsMarkerUnlessGroupedOnce) {
  const ReferenceCase& c = GetParam();
  auto job = Job(1, 1, 4);
  FieldOf(*job, 0, 0, InputAt(1)).SetText("a");
  FieldOf(*job, 0, 0, RefAt(1)).SetText("r");
  FieldOf(*job, 0, 0, InputAt(2)).SetText("b");
  FieldOf(*job, 0, 0, RefAt(2)).SetText("q");
  for (int32_t f : {InputAt(1), RefAt(1), InputAt(2)}) job->SelectField(&FieldOf(*job, 0, 0, f));
  auto back = Prepare(*job, Selection(3, c.repeat, c.grouped));
  std::string refs;
  for (int n = 1; n <= 4; ++n) {
    const TBaseField& ref = back->Field(0, 0, RefAt(n));
    refs += ref.Visible ? ref.Text : ".";
  }
  EXPECT_EQ(back->Inputs(0), c.inputs);
  EXPECT_EQ(refs, c.refs);
}

INSTANTIATE_TEST_SUITE_P(Cases, FollowingReference,
                         ::testing::Values(ReferenceCase{"InRuns", 1, false, "a,b,.,.", "r..."},
                                           ReferenceCase{"GroupedOnce", 1, true, "a,b,.,.", "...."},
                                           ReferenceCase{"GroupedTwice", 2, true, "a,a,b,b", "rr.."}),
                         [](const auto& info) { return std::string(info.param.name); });

// Strip 1 of the job: header "H1", markers "a" and "b"; strip 2: header
// "H2", marker "c". The headers are selected or not.
struct HeaderCase {
  const char* name;
  bool headerHandling;
  bool headersSelected;
  std::vector<std::string> pages;
  std::string heads;  // header texts of the output strips, "." hidden
};

class HeaderTexts : public PrepTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderTexts, HeadersTravelAndStartNewStripsWhenTheyChange) {
  const HeaderCase& c = GetParam();
  auto job = Job(1, 3, 3);
  FieldOf(*job, 0, 0, 0).SetText("H1");
  FieldOf(*job, 0, 1, 0).SetText("H2");
  FieldOf(*job, 0, 0, InputAt(1)).SetText("a");
  FieldOf(*job, 0, 0, InputAt(2)).SetText("b");
  FieldOf(*job, 0, 1, InputAt(1)).SetText("c");
  for (auto [slot, field] : {std::pair{0, InputAt(1)}, {0, InputAt(2)}, {1, InputAt(1)}}) {
    job->SelectField(&FieldOf(*job, 0, slot, field));
  }
  if (c.headersSelected) {
    job->SelectField(&FieldOf(*job, 0, 0, 0));
    job->SelectField(&FieldOf(*job, 0, 1, 0));
  }
  TPrintSelection s = Selection(3);
  s.Compact = true;
  s.HeaderHandling = c.headerHandling;
  auto back = Prepare(*job, s);
  EXPECT_EQ(back->AllInputs(), c.pages);
  std::string heads;
  for (int slot = 0; slot < 3; ++slot) {
    const TBaseField& head = back->Field(0, slot, 0);
    heads += head.Visible ? head.Text + " " : std::string(". ");
  }
  EXPECT_EQ(heads, c.heads);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderTexts,
    ::testing::Values(HeaderCase{"ChangedSelectedHeader", true, true, {"a,b,. c,.,. .,.,."}, "H1 H2 . "},
                      HeaderCase{"UnselectedHeaders", true, false, {"a,b,c .,.,. .,.,."}, "H1 . . "},
                      HeaderCase{"WithoutHeaderHandling", false, true, {"a,b,c .,.,. .,.,."}, "H1 . . "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrepTest, EmptyMarkerPrintsOnlyWhenItsMarkTravels) {
  auto job = Job(1, 1, 2);
  job->SelectField(&FieldOf(*job, 0, 0, InputAt(1)));
  FieldOf(*job, 0, 0, InputAt(2)).SetText("b");
  job->SelectField(&FieldOf(*job, 0, 0, InputAt(2)));
  TPrintSelection s = Selection(3);
  auto plain = Prepare(*job, s);
  EXPECT_EQ(plain->Inputs(0), ".,b");
  EXPECT_EQ(plain->Field(0, 0, InputAt(2)).Selected, 0);
  s.PrintEmptyMarkers = true;
  auto marked = Prepare(*job, s);
  EXPECT_EQ(marked->Inputs(0), ",b");
  EXPECT_EQ(marked->Field(0, 0, InputAt(1)).Selected, 1);
}

// A marker with one of its sub-fields selected counts as selected; with
// "selected sub-fields only" the marks of the sub-fields travel along.
TEST_F(PrepTest, MarkerWithASelectedSubFieldTravelsWithTheMarks) {
  auto job = Job(1, 1, 2);
  TBaseField& marker = FieldOf(*job, 0, 0, InputAt(2));
  marker.SetHasChildren(true);
  for (const char* text : {"L", "R"}) {
    auto child = std::make_unique<TBaseField>();
    child->Text = text;
    child->Parent = &marker;
    child->SetArticle(marker.Article);
    child->SetAnchor(marker.Anchor);
    marker.Children->Insert(child.release());
  }
  job->SelectField(marker.Child(1));
  TPrintSelection s = Selection(3);
  s.SelectedSubfieldsOnly = true;
  auto back = Prepare(*job, s);
  EXPECT_EQ(back->Spool().SubfieldsOnlyText, "A");
  const TBaseField& out = back->Field(0, 0, InputAt(1));
  ASSERT_EQ(out.ChildCount(), 2);
  EXPECT_TRUE(out.Visible);
  EXPECT_EQ(out.Child(0)->Text, "L");
  EXPECT_EQ(out.Child(0)->Selected, 0);
  EXPECT_EQ(out.Child(1)->Selected, 1);
}

}  // namespace
