// The generator's side of the generator window's draw grid: binding, cell
// contents, current row, search and sorting.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "core/generator/GenGridColumns.h"
#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/generator/GenRowScript.h"
#include "core/settings/LangTable.h"
#include "platform/codepage/CodePage.h"
#include "platform/text/AsciiCase.h"
#include "core/settings/DesignCaptions.h"

namespace {

// Heading texts of columns 0 to 6; column 7 has a fixed text.
constexpr std::array<int32_t, 7> kHeadingTexts = {6378, 6379, 6380, 6381, 6382, 6383, 6384};
constexpr int32_t kTextDecimal = 6264;
constexpr int32_t kTextOctal = 6265;
// Significant digits of a step in scientific notation. to_chars counts only the digits after the
// point, hence the one subtracted below.
constexpr int kStepPrecision = 10;

// Line breaks of a start or end text shown as the characters 1 and 2.
std::string ShowLineBreaks(std::string text) {
  // The replacement is byte for byte and keeps the length, so a CR LF pair shows as two
  // characters.
  for (char& c : text) {
    if (c == '\r') c = '\x01';
    if (c == '\n') c = '\x02';
  }
  return text;
}

// Two decimals; a value with more than ten digits before the point in
// scientific notation with ten significant digits.
std::string FormatStep(double step) {
  std::array<char, 64> buffer{};
  std::to_chars_result result{};
  // For example, 12345678901.5 is at least 1e10 and shows as 1.234567890E+10, while 3.456 shows as
  // 3.46. Infinity and NaN take the fixed branch.
  if (std::isfinite(step) && std::fabs(step) >= 1e10) {
    result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), step, std::chars_format::scientific,
                           kStepPrecision - 1);
  } else {
    result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), step, std::chars_format::fixed, 2);
  }
  std::string text(buffer.data(), result.ptr);
  // Upper-casing turns the exponent mark and the texts for infinity and NaN into capitals.
  for (char& c : text) c = AsciiUpper(c);
  return text;
}

// Any other numbering, the empty one included, shows nothing.
std::string NumberingText(const std::string& numbering) {
  if (numbering == "D") return LangText(kTextDecimal);
  if (numbering == "O") return LangText(kTextOctal);
  if (numbering == "H") return "Hex";
  return std::string();
}

// Gives null for scNone and for unknown columns. SortByColumn then sorts on blank keys, which
// keeps the rows in their present order.
const std::string* SortText(const TGenRec& row, uint8_t column) {
  switch (column) {
    case TGenMng::scStartText: return &row.StartText;
    case TGenMng::scEndText: return &row.EndText;
    case TGenMng::scGroup: return &row.Group;
    case TGenMng::scHead1: return &row.Head1;
    case TGenMng::scHead2: return &row.Head2;
    default: return nullptr;
  }
}

}  // namespace

uint8_t SortColumnOfGridColumn(int32_t column) {
  switch (column) {
    case 0: return TGenMng::scStartText;
    case 1: return TGenMng::scEndText;
    case 4: return TGenMng::scGroup;
    case 5: return TGenMng::scHead1;
    case 6: return TGenMng::scHead2;
    default: return TGenMng::scNone;
  }
}

// The grid gets at least two lines, the heading and one more, even with no rows. The handler
// captures this, so drawing goes through this manager.
void TGenMng::BindGrid(TGenGrid* grid) {
  grid_ = grid;
  if (grid_ == nullptr) return;
  grid_->SetRowCount(std::max(RowCount() + 1, 2));
  grid_->SetOnDrawCell([this](int32_t column, int32_t line, const TRect& rect, uint32_t state) {
    DrawCell(column, line, rect, state);
  });
}

// The draw state is not used. Nothing is painted while no grid is bound.
void TGenMng::DrawCell(int32_t column, int32_t line, const TRect& rect, uint32_t /*state*/) {
  if (grid_ == nullptr) return;
  grid_->PaintCell(column, line, rect, CellContent(column, line));
}

TGenCell TGenMng::CellContent(int32_t column, int32_t line) const {
  TGenCell cell;
  // In the heading line, columns 0 to 6 show language texts, column 7 shows the fixed caption, and
  // any other column shows nothing.
  if (line == 0) {
    if (column >= 0 && column < static_cast<int32_t>(kHeadingTexts.size())) {
      cell.Text = LangText(kHeadingTexts[static_cast<size_t>(column)]);
    } else if (column == 7) {
      cell.Text = design_caption::kNumberingHeading;
    }
    const uint8_t sortColumn = SortColumnOfGridColumn(column);
    // Only the heading of the column now sorted on gets the marker. Columns that stand for scNone
    // never get it, even while SortColumn is scNone.
    cell.SortMarker = sortColumn != scNone && sortColumn == SortColumn;
    // A marked heading is left-aligned because the painter places its text after the marker.
    cell.Align = cell.SortMarker ? TGenCellAlign::Left : TGenCellAlign::Centre;
    return cell;
  }
  const int32_t index = line - 1;
  // Lines past the last row draw nothing, such as the spare line of a generator without rows.
  if (index < 0 || index >= RowCount()) {
    cell.Empty = true;
    return cell;
  }
  const TGenRec& row = *Row(index);
  cell.Marked = row.Marked;
  cell.ErrorBackground = row.ParseError;
  switch (column) {
    case 0: cell.Text = ShowLineBreaks(row.StartText); break;
    case 1: cell.Text = ShowLineBreaks(row.EndText); break;
    case 2:
      cell.Text = std::to_string(row.Copies);
      cell.Align = TGenCellAlign::Right;
      break;
    case 3:
      cell.Text = FormatStep(row.Step);
      cell.Align = TGenCellAlign::Right;
      break;
    case 4: cell.Text = row.Group; break;
    case 5: cell.Text = row.Head1; break;
    case 6: cell.Text = row.Head2; break;
    case 7: cell.Text = NumberingText(row.Numbering); break;
    default: break;
  }
  // The row's texts show in the script of the markers it fills.
  if (column != 7 && Job != nullptr) cell.CodePage = RowTextCodePage(*this, &row);
  return cell;
}

int32_t TGenMng::AddRow(std::unique_ptr<TGenRec> row) {
  const int32_t index = Rows->Insert(row.release());
  if (grid_ != nullptr) {
    grid_->SetRowCount(std::max(RowCount() + 1, 2));
    grid_->SetCurrentLine(index + 1);
  }
  return index;
}

TGenRec* TGenMng::CurrentRow() const {
  if (grid_ == nullptr) return nullptr;
  // The heading line and lines past the last row give no row.
  const int32_t index = grid_->CurrentLine() - 1;
  if (index < 0 || index >= RowCount()) return nullptr;
  return Row(index);
}

void TGenMng::SelectRow(const TGenRec* row) {
  if (grid_ == nullptr) return;
  const int32_t index = IndexOfRow(row);
  // A row that is not in Rows leaves the current line as it is.
  if (index >= 0) grid_->SetCurrentLine(index + 1);
}

bool TGenMng::FindNext(const QString& text) {
  const TGenRec* current = CurrentRow();
  // Without a current row the search runs once through all rows and does not wrap. With five rows
  // and current index 2, it tries rows 3 and 4, then 0, 1 and 2.
  const int32_t currentIndex = current != nullptr ? IndexOfRow(current) : -1;
  auto matches = [&](int32_t i) {
    const TGenRec* row = Row(i);
    return ToQString(row->StartText, RowTextCodePage(*this, row)).contains(text, Qt::CaseInsensitive);
  };
  int32_t found = -1;
  for (int32_t i = currentIndex + 1; i < RowCount() && found < 0; ++i) {
    if (matches(i)) found = i;
  }
  // Past the last row the search goes on once from the first, up to and
  // including the current row, so a match only in the current row is found.
  if (currentIndex >= 0) {
    for (int32_t i = 0; i <= currentIndex && found < 0; ++i) {
      if (matches(i)) found = i;
    }
  }
  if (found < 0) return false;
  SelectRow(Row(found));
  return true;
}

void TGenMng::SortByColumn(uint8_t column) {
  // The column is kept for the heading marker, even when it is scNone.
  SortColumn = column;
  struct Keyed {
    std::string Key;
    TGenRec* Row;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(static_cast<size_t>(RowCount()));
  for (int32_t i = 0; i < RowCount(); ++i) {
    TGenRec* row = Row(i);
    const std::string* text = SortText(*row, column);
    std::string key = text != nullptr ? *text : std::string();
    // Shorter texts are padded with spaces to 30 bytes. "AB" becomes "AB" followed by 28 spaces,
    // then the row's position digits.
    if (key.size() < static_cast<size_t>(kSortKeyWidth)) key.resize(static_cast<size_t>(kSortKeyWidth), ' ');
    std::string number = std::to_string(i);
    // The six-digit position, such as "000007" for row 7, breaks ties. Rows with equal keys
    // therefore keep their earlier order.
    if (number.size() < 6) number.insert(0, 6 - number.size(), '0');
    keyed.push_back(Keyed{key + number, row});
  }
  // std::string compares its bytes as unsigned values, as the keys need.
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.Key < b.Key; });
  // The rows are written back into the same slots in sorted order. The count stays the same and
  // only the order changes.
  for (size_t i = 0; i < keyed.size(); ++i) Rows->SetItem(static_cast<int32_t>(i), keyed[i].Row);
  RepaintGrid();
}
