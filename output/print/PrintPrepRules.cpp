/*
 * Runs the preparation rules on the plain fields of TPrintPrepRules. RefreshPage sets limits and
 * values for a new job, UpdateControls picks one rule by print type, and Selection packs the
 * result into the record to write. All rules write the same fields, so within a rule the order of
 * assignments decides which enabling and checking wins.
 */
#include "output/print/PrintPrepRules.h"

#include <algorithm>

namespace {

// A job without plates, strips or input fields still gives the range 1 to 1.
int32_t Limit(int32_t count) { return std::max(1, count); }

// Pins the number to the value and disables its edit; Off and ForcedOn do the same for a check
// box, unchecked or checked.
void Fix(TPrepNumber& number, int32_t value) {
  number.Value = value;
  number.Enabled = false;
}

void Off(TPrepControl& control) {
  control.Checked = false;
  control.Enabled = false;
}

void ForcedOn(TPrepControl& control) {
  control.Checked = true;
  control.Enabled = false;
}

}  // namespace

// The start position is clamped into its limits, e.g. strip 7 with 5 strips gives 5 and strip 0
// gives 1. UpdateControls runs last because the plate modes pin both start values to 1 again.
void TPrintPrepRules::RefreshPage(int32_t firstStrip, int32_t firstMarker) {
  FromPlate.Max = ToPlate.Max = Limit(PlateCount);
  FromPlate.Value = 1;
  ToPlate.Value = Limit(PlateCount);
  FirstStrip.Max = Limit(StripsOnFirstPlate);
  FirstMarker.Max = Limit(MarkersOfFirstArticle);
  EnableStartPosition();
  FirstStrip.Value = std::clamp(firstStrip, 1, FirstStrip.Max);
  FirstMarker.Value = std::clamp(firstMarker, 1, FirstMarker.Max);
  UpdateControls();
}

void TPrintPrepRules::EnableStartPosition() {
  // Zero articles also disables them, as do two or more.
  const bool one = ArticleCount == 1;
  FirstStrip.Enabled = FirstMarker.Enabled = StartLabelsEnabled = one;
  Compact.Enabled = Grouped.Enabled = one;
}

void TPrintPrepRules::UpdateControls() {
  // Only the selected-markers mode with selected sub-fields fixes the
  // repetitions; every other state lets the operator set them.
  Repeat.Enabled = true;
  switch (Mode) {
    case pmSelectedStrips: UpdateForStrips(); break;
    case pmSelectedMarkers: UpdateForMarkers(); break;
    default: UpdateForPlates(); break;
  }
}

void TPrintPrepRules::StartStripBySelection() {
  FirstStrip.Enabled = true;
  // With a single strip there is nothing to choose, so the start strip is pinned to 1.
  if (StripsOnFirstPlate == 1) Fix(FirstStrip, 1);
}

void TPrintPrepRules::UpdateForPlates() {
  // The range edits are enabled only in the plate-range mode with at least two plates. Grouped is
  // only enabled or disabled here; its check stays as it was.
  const bool range = Mode == pmPlateRange && PlateCount > 1;
  FromPlate.Enabled = ToPlate.Enabled = range;
  if (PlateCount <= 1) FromPlate.Value = ToPlate.Value = 1;
  Fix(FirstStrip, 1);
  Fix(FirstMarker, 1);
  MarkerCommandsEnabled = PrintEmptyMarkers.Enabled = HeaderHandling.Enabled = false;
  Off(SelectedSubfieldsOnly);
  GroupedCaption = 6298;
  GroupedHint = 6299;
  Off(Compact);
  Grouped.Enabled = Repeat.Value > 1;
}

void TPrintPrepRules::UpdateForStrips() {
  FromPlate.Enabled = ToPlate.Enabled = false;
  StartStripBySelection();
  Fix(FirstMarker, 1);
  MarkerCommandsEnabled = PrintEmptyMarkers.Enabled = HeaderHandling.Enabled = false;
  Off(SelectedSubfieldsOnly);
  GroupedCaption = 6300;
  GroupedHint = 6301;
  // Grouped printing of repeated strips forces Compact on, and a single repetition clears Grouped.
  if (Repeat.Value > 1) {
    Grouped.Enabled = true;
    if (Grouped.Checked) ForcedOn(Compact);
  } else {
    Compact.Enabled = true;
    Off(Grouped);
  }
}

// Selected sub-fields pin Repeat to 1, so the later test takes its else branch: Grouped off and
// Compact left off. Without them, e.g. Repeat 3 enables Grouped and forces Compact on, and Repeat
// 1 clears Grouped and lets Compact be chosen.
void TPrintPrepRules::UpdateForMarkers() {
  FromPlate.Enabled = ToPlate.Enabled = false;
  StartStripBySelection();
  FirstMarker.Enabled = true;
  MarkerCommandsEnabled = PrintEmptyMarkers.Enabled = HeaderHandling.Enabled = true;
  SelectedSubfieldsOnly.Enabled = true;
  GroupedCaption = 6302;
  GroupedHint = 6303;
  if (SelectedSubfieldsOnly.Checked) {
    Fix(Repeat, 1);
    Off(Compact);
    Off(Grouped);
  } else {
    Repeat.Enabled = Compact.Enabled = Grouped.Enabled = true;
  }
  if (Repeat.Value > 1) {
    Grouped.Enabled = true;
    ForcedOn(Compact);
  } else {
    Off(Grouped);
    if (!SelectedSubfieldsOnly.Checked) Compact.Enabled = true;
  }
  if (Grouped.Checked) ForcedOn(Compact);
}

TPrintSelection TPrintPrepRules::Selection() const {
  TPrintSelection s;
  s.Mode = Mode;
  s.FromPlate = FromPlate.Value;
  s.ToPlate = ToPlate.Value;
  s.FirstStripNo = FirstStrip.Value;
  s.FirstMarkerNo = FirstMarker.Value;
  s.Repeat = Repeat.Value;
  s.RefOnlyWhenChanged = RefOnlyWhenChanged.Checked;
  s.ProgressiveNumbering = ProgressiveNumbering.Checked;
  s.Compact = Compact.Checked;
  s.Grouped = Grouped.Checked;
  s.SelectedSubfieldsOnly = SelectedSubfieldsOnly.Checked;
  // A PrintEmptyMarkers check left on from the markers mode counts for no other mode.
  s.PrintEmptyMarkers = Mode == pmSelectedMarkers && PrintEmptyMarkers.Checked;
  s.HeaderHandling = HeaderHandling.Checked;
  return s;
}
