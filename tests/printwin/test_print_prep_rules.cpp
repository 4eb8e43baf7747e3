// The rules of the print preparation window over the shapes of jobs and the
// options that interact: print type, repetitions, "Raggruppata", "Compatta"
// and "Stampa solo i sottocampi selezionati".
#include <gtest/gtest.h>

#include <string>

#include "output/print/PrintPrepRules.h"

namespace {

// The job's counts, copied into the rules before they are refreshed.
struct Shape {
  int32_t plates;
  int32_t strips;
  int32_t markers;
  int32_t articles;
};

struct RulesCase {
  const char* name;
  Shape shape;
  int32_t mode;
  int32_t repeat;
  bool grouped;
  bool subfields;
  // E/D enabled or disabled, then the value or the check (0/1).
  const char* expected;
};

// Prints the enabled flag, the value and the maximum: an enabled 3 out of 10000000 reads
// "E3/10000000".
std::string Number(const TPrepNumber& n) {
  return (n.Enabled ? "E" : "D") + std::to_string(n.Value) + "/" + std::to_string(n.Max);
}

// E or D for the enabled state, then 1 or 0 for the check: "D1" is checked but disabled.
std::string Check(const TPrepControl& c) { return std::string(c.Enabled ? "E" : "D") + (c.Checked ? "1" : "0"); }

// Every control's state on one line in a fixed order, so a mismatch shows all of them at once.
std::string Describe(const TPrintPrepRules& r) {
  return "from " + Number(r.FromPlate) + " to " + Number(r.ToPlate) + " strip " + Number(r.FirstStrip) +
         " marker " + Number(r.FirstMarker) + " repeat " + Number(r.Repeat) + " compact " + Check(r.Compact) +
         " grouped " + Check(r.Grouped) + " sub " + Check(r.SelectedSubfieldsOnly) + " commands " +
         (r.MarkerCommandsEnabled ? "E" : "D") + " caption " + std::to_string(r.GroupedCaption);
}

TPrintPrepRules Applied(const RulesCase& c) {
  TPrintPrepRules rules;
  rules.PlateCount = c.shape.plates;
  rules.StripsOnFirstPlate = c.shape.strips;
  rules.MarkersOfFirstArticle = c.shape.markers;
  rules.ArticleCount = c.shape.articles;
  rules.Mode = c.mode;
  rules.Repeat.Value = c.repeat;
  rules.Grouped.Checked = c.grouped;
  rules.SelectedSubfieldsOnly.Checked = c.subfields;
  // RefreshPage(2, 3) recomputes every control. The expected lines show a start strip of 2 and a
  // start marker of 3 wherever the maxima allow, as in "strip E2/4" and "marker E3/5", and 1 where
  // a maximum is 1.
  rules.RefreshPage(2, 3);
  return rules;
}

}  // namespace

TEST(PrintPrepRules, ControlsFollowModeShapeAndOptions) {
  const Shape job{3, 4, 5, 1};
  const RulesCase cases[] = {
      {"whole job", job, 0, 1, false, false,
       "from D1/3 to D3/3 strip D1/4 marker D1/5 repeat E1/10000000 compact D0 grouped D0 sub D0 commands D caption 6298"},
      {"pages of a three-plate job", job, 1, 3, false, false,
       "from E1/3 to E3/3 strip D1/4 marker D1/5 repeat E3/10000000 compact D0 grouped E0 sub D0 commands D caption 6298"},
      {"pages of a one-plate job", {1, 4, 5, 1}, 1, 1, false, false,
       "from D1/1 to D1/1 strip D1/4 marker D1/5 repeat E1/10000000 compact D0 grouped D0 sub D0 commands D caption 6298"},
      {"selected strips, grouped repetitions force compact", job, 2, 3, true, false,
       "from D1/3 to D3/3 strip E2/4 marker D1/5 repeat E3/10000000 compact D1 grouped E1 sub D0 commands D caption 6300"},
      {"selected strips once", job, 2, 1, true, false,
       "from D1/3 to D3/3 strip E2/4 marker D1/5 repeat E1/10000000 compact E0 grouped D0 sub D0 commands D caption 6300"},
      {"one strip on the first plate", {3, 1, 5, 1}, 2, 1, false, false,
       "from D1/3 to D3/3 strip D1/1 marker D1/5 repeat E1/10000000 compact E0 grouped D0 sub D0 commands D caption 6300"},
      {"selected markers on one strip", {3, 1, 5, 1}, 3, 1, false, false,
       "from D1/3 to D3/3 strip D1/1 marker E3/5 repeat E1/10000000 compact E0 grouped D0 sub E0 commands E caption 6302"},
      {"selected markers three times: compact cannot be unchecked", job, 3, 3, false, false,
       "from D1/3 to D3/3 strip E2/4 marker E3/5 repeat E3/10000000 compact D1 grouped E0 sub E0 commands E caption 6302"},
      {"selected sub-fields only: one repetition, no compact, no grouping", job, 3, 5, true, true,
       "from D1/3 to D3/3 strip E2/4 marker E3/5 repeat D1/10000000 compact D0 grouped D0 sub E1 commands E caption 6302"},
      {"empty job: ranges of 1 to 1", {0, 0, 0, 0}, 3, 1, false, false,
       "from D1/1 to D1/1 strip E1/1 marker E1/1 repeat E1/10000000 compact E0 grouped D0 sub E0 commands E caption 6302"},
  };
  // The trace names the failing case; the caption number follows the mode: 6298 for modes 0 and 1,
  // 6300 for mode 2 and 6302 for mode 3.
  for (const RulesCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Describe(Applied(c)), c.expected);
  }
}

// Leaving the selected-markers mode with sub-fields only gives the
// repetitions back; empty markers are written only in that mode.
TEST(PrintPrepRules, OtherModesUndoTheSubfieldLimits) {
  TPrintPrepRules rules;
  rules.PlateCount = 2;
  rules.StripsOnFirstPlate = 3;
  rules.MarkersOfFirstArticle = 3;
  rules.ArticleCount = 1;
  rules.Mode = pmSelectedMarkers;
  rules.SelectedSubfieldsOnly.Checked = true;
  rules.PrintEmptyMarkers.Checked = true;
  // With sub-fields only in the selected-markers mode, repetitions are disabled and empty markers
  // reach the selection.
  rules.RefreshPage(1, 1);
  EXPECT_FALSE(rules.Repeat.Enabled);
  EXPECT_TRUE(rules.Selection().PrintEmptyMarkers);
  rules.Mode = pmAllPlates;
  // After the mode changes, UpdateControls enables repetitions again, unchecks sub-fields only and
  // drops the empty markers, while the selection reports the new mode.
  rules.UpdateControls();
  EXPECT_TRUE(rules.Repeat.Enabled);
  EXPECT_FALSE(rules.SelectedSubfieldsOnly.Checked);
  EXPECT_FALSE(rules.Selection().PrintEmptyMarkers);
  EXPECT_EQ(rules.Selection().Mode, pmAllPlates);
}
