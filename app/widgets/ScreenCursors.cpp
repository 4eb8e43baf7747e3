/*
 * Maps cursor numbers to Qt cursors. A number is looked up first among the added cursors, then in
 * the table of standard shapes, and otherwise falls back to the arrow. LoadProgramCursors fills
 * the added cursors from pictures built into the program, so crDragField and crPick show the arrow
 * until it has run.
 */
#include "app/widgets/ScreenCursors.h"

#include <QPixmap>
#include <map>
#include <stdexcept>
#include <string>

namespace {

// Built on the first call, whatever the order in which statics of other files are initialised.
std::map<int32_t, QCursor>& AddedCursors() {
  static std::map<int32_t, QCursor> cursors;
  return cursors;
}

struct TStandardCursor {
  int32_t number;
  Qt::CursorShape shape;
};

constexpr TStandardCursor kStandardCursors[] = {
    {crDefault, Qt::ArrowCursor},    {crArrow, Qt::ArrowCursor},       {crCross, Qt::CrossCursor},
    {crIBeam, Qt::IBeamCursor},      {crSizeNESW, Qt::SizeBDiagCursor}, {crSizeNS, Qt::SizeVerCursor},
    {crSizeNWSE, Qt::SizeFDiagCursor}, {crSizeWE, Qt::SizeHorCursor},   {crUpArrow, Qt::UpArrowCursor},
    {crHourGlass, Qt::WaitCursor},   {crDrag, Qt::DragMoveCursor},     {crNoDrop, Qt::ForbiddenCursor},
    {crHSplit, Qt::SplitHCursor},    {crVSplit, Qt::SplitVCursor},     {crMultiDrag, Qt::DragCopyCursor},
    {crNo, Qt::ForbiddenCursor},     {crAppStart, Qt::BusyCursor},     {crHelp, Qt::WhatsThisCursor},
    {crHandPoint, Qt::PointingHandCursor}, {crSizeAll, Qt::SizeAllCursor},
};

// The program's cursors: resource name, picture built into the program, hot
// spot.
struct TProgramCursor {
  int32_t number;
  const char* name;
  const char* picture;
  int hotX;
  int hotY;
};

constexpr TProgramCursor kProgramCursors[] = {
    {crDragField, "CURSORDRAGFIELD", ":/cursors/cursor_dragfield.png", 1, 1},
    {crPick, "PICK", ":/cursors/cursor_pick.png", 2, 2},
};

}  // namespace

QCursor ScreenCursor(int32_t number) {
  // An added cursor wins even over a standard number, since SetScreenCursor can put one under any
  // number.
  if (auto it = AddedCursors().find(number); it != AddedCursors().end()) return it->second;
  for (const TStandardCursor& standard : kStandardCursors) {
    if (standard.number == number) return QCursor(standard.shape);
  }
  return QCursor(Qt::ArrowCursor);
}

void SetScreenCursor(int32_t number, const QCursor& cursor) { AddedCursors()[number] = cursor; }

void LoadProgramCursors() {
  for (const TProgramCursor& cursor : kProgramCursors) {
    const QPixmap picture(QString::fromLatin1(cursor.picture));
    // A missing picture stops the load with an exception; cursors added before it stay.
    if (picture.isNull()) throw std::runtime_error(std::string("Cursor ") + cursor.name + " not found");
    SetScreenCursor(cursor.number, QCursor(picture, cursor.hotX, cursor.hotY));
  }
}
