// The rules of the print preparation window as a plain object: what the
// controls show, which are enabled and which are checked, for the print
// type, the shape of the job and the options chosen. The window copies the
// controls into it, runs a rule and copies the answer back.
#pragma once

#include <cstdint>

#include "core/spool/PrintSelection.h"

struct TPrepControl {
  bool Enabled = true;
  bool Checked = false;
};

struct TPrepNumber {
  bool Enabled = true;
  int32_t Value = 1;
  int32_t Max = 1;  // the lower limit is 1
};

class TPrintPrepRules {
 public:
  // The print type, kept from one showing of the window to the next.
  int32_t Mode = pmAllPlates;

  // Shape of the bound job.
  int32_t PlateCount = 0;
  int32_t StripsOnFirstPlate = 0;
  int32_t MarkersOfFirstArticle = 0;
  int32_t ArticleCount = 0;

  TPrepNumber FromPlate;
  TPrepNumber ToPlate;
  TPrepNumber FirstStrip;
  TPrepNumber FirstMarker;
  TPrepNumber Repeat{true, 1, kMaxRepeat};

  TPrepControl RefOnlyWhenChanged;
  TPrepControl ProgressiveNumbering;
  TPrepControl Compact;
  TPrepControl Grouped;
  TPrepControl SelectedSubfieldsOnly;
  TPrepControl PrintEmptyMarkers;
  TPrepControl HeaderHandling;
  // "Seleziona tutto", "Cambia articolo"
  bool MarkerCommandsEnabled = false;
  // The start position's labels.
  bool StartLabelsEnabled = true;
  // Caption and hint of "Raggruppata" by mode (language text numbers).
  int32_t GroupedCaption = 6298;
  int32_t GroupedHint = 6299;

  static constexpr int32_t kMaxRepeat = 10000000;

  // For a newly bound job: the limits, the full page range, the start
  // position's enabling and values (from the first selected position), then
  // UpdateControls.
  void RefreshPage(int32_t firstStrip, int32_t firstMarker);
  // The start position's edits and labels, "Compatta" and "Raggruppata":
  // enabled when the job holds exactly one article.
  void EnableStartPosition();
  // The enabling and coupling by print type, repetitions and options.
  void UpdateControls();

  // The record to write, from the controls as they stand.
  TPrintSelection Selection() const;

 private:
  void UpdateForPlates();
  void UpdateForStrips();
  void UpdateForMarkers();
  void StartStripBySelection();
};
