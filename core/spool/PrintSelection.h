// What the print preparation window asks to have written into a spool file.
#pragma once

#include <cstdint>

enum TPrintMode : int32_t {
  pmAllPlates = 0,
  pmPlateRange = 1,
  pmSelectedStrips = 2,
  pmSelectedMarkers = 3,
};

struct TPrintSelection {
  int32_t Mode = pmAllPlates;  // another value gives one empty page
  int32_t FromPlate = 1;       // pmPlateRange, counted from 1
  int32_t ToPlate = 1;
  int32_t FirstStripNo = 1;   // strips of the first page, counted from 1; 0 or less: the first slot
  int32_t FirstMarkerNo = 1;  // input markers of the start strip, counted from 1; 0 or less: its first field
  int32_t Repeat = 1;         // 0 or less: nothing but the empty first page
  bool RefOnlyWhenChanged = false;
  bool ProgressiveNumbering = false;
  bool Compact = false;
  bool Grouped = false;
  bool SelectedSubfieldsOnly = false;
  bool PrintEmptyMarkers = false;
  bool HeaderHandling = false;
};
