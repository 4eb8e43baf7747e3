// The screen's cursors by number, as the windows set them on their
// controls: the desktop's standard cursors under their fixed negative
// numbers, and the program's own cursors, which start-up adds under 20 and
// 21.
#pragma once

#include <QCursor>
#include <cstdint>

enum : int32_t {
  crDefault = 0,
  crArrow = -2,
  crCross = -3,
  crIBeam = -4,
  crSizeNESW = -6,
  crSizeNS = -7,
  crSizeNWSE = -8,
  crSizeWE = -9,
  crUpArrow = -10,
  crHourGlass = -11,
  crDrag = -12,
  crNoDrop = -13,
  crHSplit = -14,
  crVSplit = -15,
  crMultiDrag = -16,
  crNo = -18,
  crAppStart = -19,
  crHelp = -20,
  crHandPoint = -21,
  crSizeAll = -22,
  // The program's own.
  crDragField = 20,
  crPick = 21,
};

// The cursor of that number; the default arrow for a number without one.
QCursor ScreenCursor(int32_t number);
// Puts cursor under number (replacing the one there).
void SetScreenCursor(int32_t number, const QCursor& cursor);
// Adds the program's cursors "CURSORDRAGFIELD" and "PICK" (built into the
// program) as the cursors crDragField and crPick.
void LoadProgramCursors();
