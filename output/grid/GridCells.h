// The generator grid's cell rules, without widgets: a grid row's eleven
// cell texts (8-bit, in the language's code page) from a generator row and
// back, the defaults new and invalid cells get, and the row check with the
// built-in range parser.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "output/grid/GridOptions.h"

class TGenRec;

// Grid columns, numbered from 1 as the window shows them.
enum TGridColumn : int32_t {
  gcStart = 1,
  gcEnd = 2,
  gcCopies = 3,
  gcStep = 4,
  gcGroup = 5,
  gcHead1 = 6,
  gcHead2 = 7,
  gcReference = 8,
  gcNumbering = 9,
  gcInverted = 10,
  gcSwap = 11,
};

struct TGridRow {
  std::array<std::string, kGridColumns> Cells;
  // The marker width of a row read from a strip job: no column shows it,
  // but it goes back into the generator row.
  int32_t StripWidth = 0;
  // The script (character set) the cells are written in; -1: that of the
  // markers a new row fills.
  int Charset = -1;
  // The last check failed.
  bool Failing = false;
  // Identity of the row while the grid holds it, and its place in the
  // unsorted order.
  uint64_t Id = 0;
  uint64_t Order = 0;

  std::string& Cell(int32_t column) { return Cells.at(static_cast<size_t>(column - 1)); }
  const std::string& Cell(int32_t column) const { return Cells.at(static_cast<size_t>(column - 1)); }
};

// The trimmed text starts with D, H or O (any case).
bool IsNumberingText(std::string_view text);
// "Hex" for H, "Ott" for O, "Dec" for anything else.
std::string NormalizeNumbering(std::string_view text);
// The trimmed text starts with 0, 1, F, N, S, T or Y (any case).
bool IsYesNoText(std::string_view text);
// Yes for 1, S, T, Y.
bool YesNoValue(std::string_view text);
inline const char* YesNoText(bool value) { return value ? "Yes" : "No"; }

// The cells of a generator row.
TGridRow RowToGrid(const TGenRec& row);
// Copies rounded to an integer (else DefRip), an empty or unreadable step
// DefStep, numbering, direction and swap normalised (else their defaults).
void ApplyRowDefaults(TGridRow& row, const TGridOpt& options);
// Each column whose copy switch is on takes the text of the row above.
void CopyFromPreviousRow(TGridRow& row, const TGridRow& above, const TGridOpt& options);
// A copies cell a generator row can hold: one that does not read as a
// number (it takes DefRip), or a number that rounds into the 32-bit range.
bool CopiesCellFits(std::string_view text);
// A copies cell that reads as a number rounding to more than
// kMaxGeneratorCopies.
bool CopiesCellOverLimit(std::string_view text);
// A copies cell an edit may put in (typed, pasted, replaced): one that fits
// and asks for no more copies than a run makes.
bool CopiesCellEditable(std::string_view text);
// Copies cells that do not fit (a workbook's) take DefRip; answers how
// many did.
int32_t ResetUnfitCopies(std::vector<TGridRow>& rows, const TGridOpt& options);
// A pasted cell of the numbering, direction or swap column normalised.
std::string NormalizePastedCell(int32_t column, std::string_view text, const TGridOpt& options);

// The row check: a start that the built-in parser splits, or no start and
// no end.
bool RowParses(const TGridRow& row);
// ApplyRowDefaults and the check on every row; answers the failing rows.
int32_t CheckAllRows(std::vector<TGridRow>& rows, const TGridOpt& options);
// The generator row a grid row stands for; none for a failing start or an
// end without start.
std::unique_ptr<TGenRec> GridRowToGenRec(const TGridRow& row, const TGridOpt& options);
// True when no row has a start or end text.
bool IsEmpty(const std::vector<TGridRow>& rows);
