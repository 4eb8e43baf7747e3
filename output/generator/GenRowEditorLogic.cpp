/*
 * Turns the editor's values into rows of the bound generator, and rows back into values.
 * ConfirmRow builds a row in new or insert mode and parses its start and end texts, either with
 * the built-in parser or with the library; the library's callback fills whichever row the global
 * GenParseRow names, which TParseScope sets for one parse. ApplyChange, in modify mode, writes one
 * field into every marked row and parses a row again when its texts or step change. Mode, insert
 * position, grid and peers all come from the TGenWindowState given at construction.
 */
#include "output/generator/GenRowEditorLogic.h"

#include <cmath>
#include <memory>

#include "app/widgets/MessageBoxFlags.h"
#include "core/generator/CharTable.h"
#include "core/generator/GenBridge.h"
#include "core/generator/GenGrid.h"
#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/generator/GenRowScript.h"
#include "core/generator/GenTextFunctions.h"
#include "core/generator/RangeParser.h"
#include "core/settings/GlobalSettings.h"
#include "genlib/vorivuva.h"
#include "output/generator/GenWindowPeers.h"
#include "output/generator/GenWindowState.h"
#include "platform/codepage/CharsetCodePage.h"

namespace {

constexpr int32_t kTextNotRecognised = 3108;
constexpr int32_t kCaptionError = 1001;

// Makes row the parsers' current row for one parse and forgets it again,
// also when the parse throws.
class TParseScope {
 public:
  // GenDirection starts at 1, and a parse may change it; the step's sign is taken from it after
  // the parse.
  explicit TParseScope(TGenRec& row) {
    GenParseRow = &row;
    GenParseIndex = 0;
    GenDirection = 1;
  }
  // Clearing the pointer means a callback arriving outside a parse has no row to write into.
  ~TParseScope() { GenParseRow = nullptr; }
  TParseScope(const TParseScope&) = delete;
  TParseScope& operator=(const TParseScope&) = delete;
};

std::string Trimmed(const std::string& text) { return TrimGeneratorText(text); }

// The step a confirmation parses with: 1 for a blank box or 0.
double ParseStep(const std::optional<double>& step) {
  // An empty step becomes 1 and a zero step becomes 1; -2.5 stays -2.5.
  return step.has_value() && *step != 0.0 ? *step : 1.0;
}

void RunLibraryParser(const std::string& start, const std::string& end) {
  INP_ORE(start.c_str(), end.c_str(), GenTextBuffer, &GenParseCallback);
}

}  // namespace

TGenConfirmResult TGenRowEditorLogic::ConfirmRow(const TGenEditorValues& values) {
  if (state_.EditMode != TGenWindowState::emNew && state_.EditMode != TGenWindowState::emInsert) {
    return TGenConfirmResult::Ignored;
  }
  auto row = std::make_unique<TGenRec>();
  std::string start = Trimmed(values.StartText);
  std::string end = Trimmed(values.EndText);
  // An empty end takes the start, and an empty start clears the end. So start "" with end "X"
  // leaves both empty, and nothing is parsed.
  if (end.empty()) end = start;
  if (start.empty()) end.clear();
  const double step = ParseStep(values.Step);
  {
    TParseScope scope(*row);
    if (!start.empty()) {
      std::string parsedStart = start;
      std::string parsedEnd = end;
      // Escaping works on copies, so the row keeps the texts as they were typed.
      EscapeDotsForStep(parsedStart, parsedEnd, step);
      if (UseNewGen != 0) {
        ParseGeneratorRange(parsedStart, parsedEnd, *row, CharTable);
      } else {
        RunLibraryParser(parsedStart, parsedEnd);
      }
      // On refusal the new row is freed when row goes out of scope, and the scope clears
      // GenParseRow first.
      if (row->AllPartsEmpty()) {
        state_.Peers().Ask(kTextNotRecognised, kCaptionError, MB_ICONINFORMATION);
        return TGenConfirmResult::Refused;
      }
    }
    // For step -2 the result is 2 after an ascending parse and -2 after a descending one. With no
    // start text, GenDirection stays 1 from the scope.
    row->Step = std::fabs(step) * GenDirection;
  }
  row->Copies = values.Copies.value_or(1);
  row->Group = Trimmed(values.Group);
  row->Head1 = Trimmed(values.Head1);
  row->Head2 = Trimmed(values.Head2);
  row->Reference = Trimmed(values.Reference);
  row->StartText = start;
  row->EndText = end;
  row->Numbering = NumberingOfItem(values.NumberingItem);
  // A Charset below 0 means the row's charset is not set.
  if (values.Charset >= 0) SetRowCharset(*row, values.Charset);
  if (UseNewGen != 0) {
    row->SetIntOption(kGenOptionBuiltInEngine, 1);
    row->SetBoolOption(kGenOptionInvertLeftRight, values.InvertLeftRight);
    row->SetBoolOption(kGenOptionSwap, values.Swap);
  }
  // Without a bound generator, the parsed row is dropped and nothing is marked as modified.
  if (state_.Generator() == nullptr) return TGenConfirmResult::Discarded;
  state_.SetModified(true);
  AddRow(std::move(row));
  return TGenConfirmResult::Added;
}

void TGenRowEditorLogic::AddRow(std::unique_ptr<TGenRec> row) {
  TGenMng& generator = *state_.Generator();
  // New mode appends the row; only insert mode uses and moves InsertPosition.
  if (state_.EditMode == TGenWindowState::emNew) {
    generator.AddRow(std::move(row));
    return;
  }
  // Rows may have been deleted, or another job bound, since the position
  // was chosen: it is kept within the list.
  const int32_t position = state_.ClampedInsertPosition();
  generator.Rows->InsertAt(position, row.release());
  // The position moves forward so the next confirmed row goes after this one.
  ++state_.InsertPosition;
  // Rebinding gives the grid the new row count before the current line is moved to the new row
  // (line = index + 1).
  state_.Rebind();
  state_.Grid().SetCurrentLine(position + 1);
  state_.Grid().Repaint();
}

bool TGenRowEditorLogic::ReparseRow(TGenRec& row) {
  // The old parts are cleared first so they cannot hide a failed parse from AllPartsEmpty.
  row.ClearParts();
  TParseScope scope(row);
  std::string start = row.StartText;
  // As in ConfirmRow, an empty end parses as the start, but the stored EndText stays empty.
  std::string end = row.EndText.empty() ? start : row.EndText;
  if (!start.empty()) {
    EscapeDotsForStep(start, end, row.Step);
    RunLibraryParser(start, end);
    if (row.AllPartsEmpty()) {
      // A failed parse leaves the step's sign unchanged.
      row.ParseError = true;
      return true;
    }
  }
  row.ParseError = false;
  row.Step = std::fabs(row.Step) * GenDirection;
  return false;
}

std::optional<bool> TGenRowEditorLogic::ApplyChange(TGenEditorField field, const TGenEditorValues& values) {
  TGenMng* generator = state_.Generator();
  // Nothing is written while Filling is set, without a generator, outside modify mode, or with an
  // empty list.
  if (state_.Filling || generator == nullptr || state_.EditMode != TGenWindowState::emModify ||
      generator->RowCount() == 0) {
    return std::nullopt;
  }
  // The state is marked as modified even when no row is marked.
  state_.SetModified(true);
  bool failed = false;
  for (int32_t i = 0; i < generator->RowCount(); ++i) {
    TGenRec& row = *generator->Row(i);
    if (!row.Marked) continue;
    if (ChangeRow(row, field, values)) failed = true;
  }
  // The check-box fields skip the repaint.
  if (field != TGenEditorField::InvertLeftRight && field != TGenEditorField::Swap) state_.Grid().Repaint();
  const bool texts = field == TGenEditorField::StartText || field == TGenEditorField::EndText;
  // A step change also parses rows again, but its failure is reported as false, because only the
  // two text fields report one.
  return texts && failed;
}

// Answers true when the row's parse failed.
bool TGenRowEditorLogic::ChangeRow(TGenRec& row, TGenEditorField field, const TGenEditorValues& values) {
  // The code page is taken over on every field change, before the field itself is written.
  TakeCodePage(row, values);
  switch (field) {
    case TGenEditorField::StartText:
      row.StartText = Trimmed(values.StartText);
      return ReparseRow(row);
    case TGenEditorField::EndText:
      row.EndText = Trimmed(values.EndText);
      return ReparseRow(row);
    case TGenEditorField::Copies: row.Copies = values.Copies.value_or(1); break;
    case TGenEditorField::Step:
      row.Step = values.Step.value_or(1.0);
      return ReparseRow(row);
    case TGenEditorField::Group: row.Group = Trimmed(values.Group); break;
    case TGenEditorField::Numbering: row.Numbering = NumberingOfItem(values.NumberingItem); break;
    case TGenEditorField::InvertLeftRight:
      row.SetBoolOption(kGenOptionInvertLeftRight, values.InvertLeftRight);
      break;
    case TGenEditorField::Swap: row.SetBoolOption(kGenOptionSwap, values.Swap); break;
    case TGenEditorField::Head1: row.Head1 = Trimmed(values.Head1); break;
    case TGenEditorField::Head2: row.Head2 = Trimmed(values.Head2); break;
    case TGenEditorField::Reference: row.Reference = Trimmed(values.Reference); break;
  }
  return false;
}

// A marked row whose texts are in another code page than the editor's moves
// them into the editor's, so that all its texts stay in one script.
void TGenRowEditorLogic::TakeCodePage(TGenRec& row, const TGenEditorValues& values) {
  // CodePage 0 means the texts are in the rows' own code page, so nothing is moved.
  if (values.CodePage == 0 || state_.Generator() == nullptr) return;
  if (RowTextCodePage(*state_.Generator(), &row) == values.CodePage) return;
  int charset = values.Charset;
  if (charset < 0) {
    // If the code page has no known charset, the row is left as it is.
    try {
      charset = CodePageCharset(values.CodePage);
    } catch (const TCharsetError&) {
      return;
    }
  }
  // When the texts cannot be moved into the charset, only the row's charset is set.
  if (!MoveRowToCharset(*state_.Generator(), row, charset)) SetRowCharset(row, charset);
}

TGenEditorValues TGenRowEditorLogic::ShowRow(const TGenRec& row) {
  TGenEditorValues values;
  values.StartText = row.StartText;
  values.EndText = row.EndText;
  values.Copies = row.Copies;
  // The step is shown with its sign, as the parse left it.
  values.Step = row.Step;
  values.Group = row.Group;
  values.NumberingItem = ItemOfNumbering(row.Numbering);
  values.InvertLeftRight = row.GetBoolOption(kGenOptionInvertLeftRight);
  values.Swap = row.GetBoolOption(kGenOptionSwap);
  values.Head1 = row.Head1;
  values.Head2 = row.Head2;
  values.Reference = row.Reference;
  values.Error = row.ParseError;
  return values;
}

TGenEditorValues TGenRowEditorLogic::ClearEditor(const TGenEditorValues& current) {
  TGenEditorValues values;
  values.InvertLeftRight = current.InvertLeftRight;
  values.Swap = current.Swap;
  return values;
}

std::string TGenRowEditorLogic::NumberingOfItem(int32_t item) {
  switch (item) {
    case 1: return "O";
    case 2: return "H";
    // Item 0, item -1 and any other value give "D".
    default: return "D";
  }
}

int32_t TGenRowEditorLogic::ItemOfNumbering(const std::string& numbering) {
  if (numbering == "D") return 0;
  if (numbering == "O") return 1;
  // Any numbering other than "D" or "O", including an empty one, gives item 2.
  return 2;
}
