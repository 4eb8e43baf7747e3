// The font of a barcode's readable line between its stored 16-bit record
// and the font dialog.
#pragma once

#include <QFont>

#include "core/barcode/Obj16.h"

// The screen's vertical resolution in dots per inch (96 without a screen).
int ScreenDotsPerInch();

// The dialog's starting font for a record, its height read at dpi.
QFont FontOfRecord(const TLogFont16& record, int dpi);
// The record takes the chosen font's face, weight, italic, underline,
// strike-out and height at dpi; its other fields stay.
void TakeFontIntoRecord(const QFont& font, int dpi, TLogFont16& record);
// The font's point size in tenths of a point.
int16_t TenthsOfPoint(const QFont& font);
