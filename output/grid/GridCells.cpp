/*
 * Converts between a generator row (TGenRec) and the grid's eleven cell texts, and checks grid
 * rows with the built-in range parser. Cells are read through TrimText and ReadDecimal. Yes/no and
 * numbering cells are judged by their first non-blank letter, so "yes", "True" or "hexadecimal"
 * all count. The parser works on shared globals (GenParseRow, GenParseIndex, GenDirection), so
 * every parse here is wrapped in a TGridParse that sets them for the row and clears the row
 * pointer afterwards. CheckAllRows fills defaults before checking, and GridRowToGenRec falls back
 * on the options for any cell it cannot read.
 */
#include "output/grid/GridCells.h"

#include <climits>
#include <cmath>
#include <optional>

#include "core/generator/CharTable.h"
#include "core/generator/CopiesLimit.h"
#include "core/generator/GenBridge.h"
#include "core/generator/GenRec.h"
#include "core/generator/RangeParser.h"
#include "output/csv/TextNumbers.h"
#include "platform/text/AsciiCase.h"

namespace {

char FirstUpper(std::string_view text) {
  const std::string trimmed = TrimText(text);
  // '\0' stands for blank text and matches none of the letters the callers test.
  return trimmed.empty() ? '\0' : AsciiUpper(trimmed.front());
}

// Step cells are shown with two decimals, so a step of 0.5 appears with two digits after the dot.
std::string StepText(double step) { return FormatFixed(step, 2); }

// Makes row the parser's current row for one parse, direction 1.
class TGridParse {
 public:
  // Every parse starts from the same state: index 0 and direction 1. GridRowToGenRec reads
  // GenDirection after the parse to give the step its sign.
  explicit TGridParse(TGenRec& row) {
    GenParseRow = &row;
    GenParseIndex = 0;
    GenDirection = 1;
  }
  // Only the row pointer is cleared; index and direction keep their last values until the next
  // TGridParse.
  ~TGridParse() { GenParseRow = nullptr; }
  TGridParse(const TGridParse&) = delete;
  TGridParse& operator=(const TGridParse&) = delete;
};

// Parses start and end into row with the step the row's step cell gives;
// answers whether any part was found.
bool ParseInto(TGenRec& row, const std::string& start, const std::string& end, const std::string& stepCell) {
  // A step cell that does not read, such as blank or "abc", counts as 1.
  const double step = ReadDecimal(TrimText(stepCell)).value_or(1.0);
  std::string parsedStart = start;
  std::string parsedEnd = end;
  // EscapeDotsForStep may rewrite both texts, so it works on copies and the caller's texts stay as
  // they were.
  EscapeDotsForStep(parsedStart, parsedEnd, step);
  ParseGeneratorRange(parsedStart, parsedEnd, row, CharTable);
  // Success means at least one part was found, whatever else the parser did.
  return !row.AllPartsEmpty();
}

}  // namespace

bool IsNumberingText(std::string_view text) {
  const char c = FirstUpper(text);
  return c == 'D' || c == 'H' || c == 'O';
}

std::string NormalizeNumbering(std::string_view text) {
  switch (FirstUpper(text)) {
    case 'H': return "Hex";
    case 'O': return "Ott";
    default: return "Dec";
  }
}

bool IsYesNoText(std::string_view text) {
  const char c = FirstUpper(text);
  return c != '\0' && std::string_view("01FNSTY").find(c) != std::string_view::npos;
}

bool YesNoValue(std::string_view text) {
  const char c = FirstUpper(text);
  return c == '1' || c == 'S' || c == 'T' || c == 'Y';
}

TGridRow RowToGrid(const TGenRec& row) {
  TGridRow grid;
  grid.Cell(gcStart) = row.StartText;
  // An end equal to the start shows as an empty end cell. GridRowToGenRec turns an empty end back
  // into the start, so the round trip keeps the value.
  grid.Cell(gcEnd) = row.EndText != row.StartText ? row.EndText : std::string();
  grid.Cell(gcCopies) = std::to_string(row.Copies);
  grid.Cell(gcStep) = StepText(row.Step);
  grid.Cell(gcGroup) = row.Group;
  grid.Cell(gcHead1) = row.Head1;
  grid.Cell(gcHead2) = row.Head2;
  grid.Cell(gcReference) = row.Reference;
  const char numbering = row.Numbering.empty() ? '\0' : row.Numbering.front();
  // Only the first letter counts, and only uppercase D, H and O map. Anything else shows as an
  // empty cell, which ApplyRowDefaults later replaces with DefDecHex.
  grid.Cell(gcNumbering) = numbering == 'D' ? "Dec" : numbering == 'H' ? "Hex" : numbering == 'O' ? "Ott" : "";
  grid.Cell(gcInverted) = YesNoText(row.GetBoolOption(kGenOptionInvertLeftRight));
  grid.Cell(gcSwap) = YesNoText(row.GetBoolOption(kGenOptionSwap));
  grid.StripWidth = row.StripWidth;
  return grid;
}

void ApplyRowDefaults(TGridRow& row, const TGridOpt& options) {
  const std::optional<double> copies = ReadDecimal(TrimText(row.Cell(gcCopies)));
  // A readable copies value is rounded, so "2.6" becomes "3"; an unreadable or blank one takes
  // DefRip. No range check happens here; CopiesCellFits does that.
  row.Cell(gcCopies) = copies ? FormatFixed(std::nearbyint(*copies), 0) : std::to_string(options.DefRip);
  const std::string step = TrimText(row.Cell(gcStep));
  // A step that reads keeps its text as typed, so "0.5" is not reformatted.
  if (step.empty() || !ReadDecimal(step)) row.Cell(gcStep) = StepText(static_cast<double>(options.DefStep));
  row.Cell(gcNumbering) = NormalizePastedCell(gcNumbering, row.Cell(gcNumbering), options);
  row.Cell(gcInverted) = NormalizePastedCell(gcInverted, row.Cell(gcInverted), options);
  row.Cell(gcSwap) = NormalizePastedCell(gcSwap, row.Cell(gcSwap), options);
}

void CopyFromPreviousRow(TGridRow& row, const TGridRow& above, const TGridOpt& options) {
  for (int32_t column = 1; column <= kGridColumns; ++column) {
    // CopyColumn is indexed from 0 while cells count from 1.
    if (options.CopyColumn[static_cast<size_t>(column - 1)]) row.Cell(column) = above.Cell(column);
  }
}

bool CopiesCellFits(std::string_view text) {
  const std::optional<double> copies = ReadDecimal(TrimText(text));
  if (!copies) return true;
  const double rounded = std::nearbyint(*copies);
  // Rounds before the bound test, so 2147483647.4 fits and 2147483647.6 does not.
  return rounded >= static_cast<double>(INT32_MIN) && rounded <= static_cast<double>(INT32_MAX);
}

bool CopiesCellOverLimit(std::string_view text) {
  const std::optional<double> copies = ReadDecimal(TrimText(text));
  // Text that does not read is never over the limit.
  return copies && std::nearbyint(*copies) > static_cast<double>(kMaxGeneratorCopies);
}

bool CopiesCellEditable(std::string_view text) { return CopiesCellFits(text) && !CopiesCellOverLimit(text); }

int32_t ResetUnfitCopies(std::vector<TGridRow>& rows, const TGridOpt& options) {
  int32_t reset = 0;
  for (TGridRow& row : rows) {
    if (CopiesCellFits(row.Cell(gcCopies))) continue;
    row.Cell(gcCopies) = std::to_string(options.DefRip);
    ++reset;
  }
  return reset;
}

std::string NormalizePastedCell(int32_t column, std::string_view text, const TGridOpt& options) {
  switch (column) {
    // An unrecognised numbering falls back on DefDecHex exactly as stored in the options, without
    // normalising it.
    case gcNumbering: return IsNumberingText(text) ? NormalizeNumbering(text) : options.DefDecHex;
    case gcInverted: return YesNoText(IsYesNoText(text) ? YesNoValue(text) : options.DefDirInv);
    case gcSwap: return YesNoText(IsYesNoText(text) ? YesNoValue(text) : options.DefSwap);
    default: return std::string(text);
  }
}

bool RowParses(const TGridRow& row) {
  const std::string start = TrimText(row.Cell(gcStart));
  std::string end = TrimText(row.Cell(gcEnd));
  // No start is valid only with no end; an end alone fails.
  if (start.empty()) return end.empty();
  // A start alone parses as the range from start to start.
  if (end.empty()) end = start;
  TGenRec scratch;
  TGridParse parse(scratch);
  return ParseInto(scratch, start, end, row.Cell(gcStep));
}

int32_t CheckAllRows(std::vector<TGridRow>& rows, const TGridOpt& options) {
  int32_t failing = 0;
  for (TGridRow& row : rows) {
    // Defaults come first, so the check sees the step that will be used.
    ApplyRowDefaults(row, options);
    row.Failing = !RowParses(row);
    if (row.Failing) ++failing;
  }
  return failing;
}

std::unique_ptr<TGenRec> GridRowToGenRec(const TGridRow& grid, const TGridOpt& options) {
  auto row = std::make_unique<TGenRec>();
  TGridParse parse(*row);
  const std::string start = TrimText(grid.Cell(gcStart));
  const std::string endCell = TrimText(grid.Cell(gcEnd));
  const std::string end = endCell.empty() ? start : endCell;
  // A start that does not parse, or an end without a start, yields nullptr. A row with neither
  // passes and gives a generator row with empty texts.
  if (!start.empty()) {
    if (!ParseInto(*row, start, end, grid.Cell(gcStep))) return nullptr;
  } else if (!endCell.empty()) {
    return nullptr;
  }
  // The grid refuses copies beyond the 32-bit range; a row that comes with
  // one all the same takes the default.
  const std::optional<double> copies = ReadDecimal(TrimText(grid.Cell(gcCopies)));
  // CopiesCellFits guards the cast; otherwise a value outside the 32-bit range would reach
  // static_cast<int32_t>, whose result is then undefined.
  row->Copies = copies && CopiesCellFits(grid.Cell(gcCopies)) ? static_cast<int32_t>(std::nearbyint(*copies))
                                                               : options.DefRip;
  const double step = ReadDecimal(TrimText(grid.Cell(gcStep))).value_or(static_cast<double>(options.DefStep));
  // The magnitude comes from the cell and the sign from GenDirection as the parse left it. With no
  // start there was no parse, so TGridParse's direction 1 stands: a cell of -2 then gives 2.
  row->Step = std::fabs(step) * GenDirection;
  row->Group = TrimText(grid.Cell(gcGroup));
  row->Head1 = TrimText(grid.Cell(gcHead1));
  row->Head2 = TrimText(grid.Cell(gcHead2));
  row->Reference = TrimText(grid.Cell(gcReference));
  row->StartText = start;
  row->EndText = end;
  // Only the first letter of the numbering text is kept. When the default is used and it is blank,
  // Numbering stays empty.
  const std::string& numbering = IsNumberingText(grid.Cell(gcNumbering)) ? grid.Cell(gcNumbering) : options.DefDecHex;
  const char letter = FirstUpper(numbering);
  row->Numbering = letter == '\0' ? std::string() : std::string(1, letter);
  row->SetIntOption(kGenOptionBuiltInEngine, 1);
  const std::string& inverted = grid.Cell(gcInverted);
  const std::string& swap = grid.Cell(gcSwap);
  row->SetBoolOption(kGenOptionInvertLeftRight, IsYesNoText(inverted) ? YesNoValue(inverted) : options.DefDirInv);
  row->SetBoolOption(kGenOptionSwap, IsYesNoText(swap) ? YesNoValue(swap) : options.DefSwap);
  row->StripWidth = grid.StripWidth;
  return row;
}

bool IsEmpty(const std::vector<TGridRow>& rows) {
  for (const TGridRow& row : rows) {
    // Only start and end count, so a row with just copies or heads is still empty.
    if (!TrimText(row.Cell(gcStart)).empty() || !TrimText(row.Cell(gcEnd)).empty()) return false;
  }
  return true;
}
