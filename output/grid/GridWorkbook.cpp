/*
 * Converts generator grid rows to workbook cells and back, and wraps file reading and writing
 * around those conversions. Outgoing text goes from each row's code page into UTF-16. Incoming
 * cells are read as UTF-8 and handed to TGridScripts::FillRow, which fills the row or reports the
 * characters it refused. Loading checks the copies column of each converted row and throws on the
 * first row over the limit. A caller therefore gets either all rows or an exception.
 */
#include "output/grid/GridWorkbook.h"

#include <cmath>
#include <optional>

#include "core/generator/CopiesLimit.h"
#include "core/settings/DamagedFile.h"
#include "output/csv/TextNumbers.h"
#include "platform/codepage/CodePage.h"
#include "platform/xls/XlsReader.h"

namespace {

std::u16string Utf16(const std::string& bytes, int32_t codePage) {
  const QString text = ToQString(bytes, codePage);
  // The length is counted in UTF-16 code units, matching what text.utf16() points at.
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

TXlsCell CellOf(const std::string& text, int32_t column, int32_t codePage) {
  TXlsCell cell;
  // An empty source cell stays a default-constructed cell and is not turned into empty text.
  if (text.empty()) return cell;
  if (column == gcCopies || column == gcStep) {
    // Only copies and step can become numbers, and only when ReadDecimal accepts the text. "abc"
    // in those columns falls through to text.
    if (const std::optional<double> number = ReadDecimal(text)) {
      cell.Type = TXlsCell::Kind::Number;
      cell.Number = *number;
      return cell;
    }
  }
  cell.Type = TXlsCell::Kind::Text;
  cell.Text = Utf16(text, codePage);
  return cell;
}

}  // namespace

TXlsRows GridToWorkbook(const std::vector<TGridRow>& rows, const TGridScripts& scripts) {
  TXlsRows sheet;
  sheet.reserve(rows.size());
  for (const TGridRow& row : rows) {
    std::vector<TXlsCell> cells;
    const int32_t codePage = scripts.CodePageOf(row);
    // Grid columns are 1-based here, so the first cell of each sheet row holds grid column 1.
    for (int32_t column = 1; column <= kGridColumns; ++column) cells.push_back(CellOf(row.Cell(column), column, codePage));
    sheet.push_back(std::move(cells));
  }
  return sheet;
}

std::vector<TGridRow> WorkbookToGrid(const std::vector<std::vector<std::string>>& sheet, const TGridScripts& scripts,
                                     QString& refused) {
  std::vector<TGridRow> rows;
  rows.reserve(sheet.size());
  for (const std::vector<std::string>& cells : sheet) {
    std::vector<QString> texts;
    // Cells beyond the grid's column count are dropped. A short sheet row gives fewer texts.
    for (size_t c = 0; c < cells.size() && c < static_cast<size_t>(kGridColumns); ++c) {
      texts.push_back(QString::fromUtf8(cells[c].data(), static_cast<qsizetype>(cells[c].size())));
    }
    TGridRow row;
    // One refused row discards every row already converted. The result is empty, and refused holds
    // that row's characters.
    if (!scripts.FillRow(row, texts, refused)) return {};
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<TGridRow> LoadGridWorkbook(const std::filesystem::path& file, const TGridScripts& scripts,
                                       QString& refused) {
  std::vector<std::vector<std::string>> sheet;
  try {
    sheet = ReadFirstWorksheet(file, kGridColumns);
  } catch (const EXlsError&) {
    // Any reader error becomes EDamagedFile for this file. Other exceptions pass through
    // unchanged.
    throw EDamagedFile(file, TFileKind::Workbook);
  }
  std::vector<TGridRow> rows = WorkbookToGrid(sheet, scripts, refused);
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string& copies = rows[i].Cell(gcCopies);
    if (CopiesCellOverLimit(copies)) {
      // A number cell reads as "1e+06": the message gives the whole number.
      const double asked = std::nearbyint(ReadDecimal(TrimText(copies)).value_or(0.0));
      // The reported row is 1-based: rows[0] is reported as row 1.
      throw ECopiesOverLimit(file, TCopiesPlace::WorkbookRow, static_cast<int64_t>(i) + 1, FormatFixed(asked, 0));
    }
  }
  return rows;
}

std::vector<TGridRow> WorkbookToGrid(const std::vector<std::vector<std::string>>& sheet, const TGridScripts& scripts) {
  // The refused characters land in this local and are dropped.
  QString refused;
  return WorkbookToGrid(sheet, scripts, refused);
}

std::vector<TGridRow> LoadGridWorkbook(const std::filesystem::path& file, const TGridScripts& scripts) {
  QString refused;
  return LoadGridWorkbook(file, scripts, refused);
}

void SaveGridWorkbook(const std::filesystem::path& file, const std::vector<TGridRow>& rows,
                      const TGridScripts& scripts) {
  WriteWorkbook(file, GridToWorkbook(rows, scripts));
}
