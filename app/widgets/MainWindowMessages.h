// The main window's private messages: the numbers the main window and the
// windows it docks or drives post to each other (see PrivateMessage.h).
#pragma once

#include <cstdint>

// Private messages of the main window.
enum : int32_t {
  UM_DOCK_PROPS = 1324,
  UM_DOCK_GEN = 1325,
  UM_DOCK_TREE = 1326,
  UM_REFRESH_TEXTS = 1424,
  UM_PROPS_FOCUS_TEXT = 1426,
  UM_OPEN_CSV_JOB = 1431,
  UM_ARCHIVE_MISSING = 3026,
  UM_AUTO_GEN_GRID = 3028,
  // Between the main window and the article tree window: 3124 carries the
  // catalogue entry of the job's first plate, 3125 says the job has no
  // plate any more, 3126 asks the main window to finish the job.
  UM_TREE_REFRESH = 3124,
  UM_TREE_CLEAR_REFERENCE = 3125,
  UM_FINISH_MULTI_JOB = 3126,
};
