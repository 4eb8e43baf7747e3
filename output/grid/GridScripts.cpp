/*
 * Keeps each grid row's cells as bytes in one code page: that of the row's Charset, or
 * DefaultCodePage when Charset is negative. Shown decodes a cell for display. Store and FillRow
 * encode new text. When the row's code page cannot hold the text, ScriptFor looks for a script
 * that holds it together with the row's other cells, and the whole row is re-encoded in that
 * script.
 */
#include "output/grid/GridScripts.h"

#include "platform/codepage/CodePage.h"
#include "platform/codepage/TextScript.h"

int TGridScripts::CodePageOf(const TGridRow& row) const {
  return row.Charset >= 0 ? CodePageOfCharset(row.Charset) : DefaultCodePage;
}

QString TGridScripts::Shown(const TGridRow& row, const std::string& cell) const {
  return ToQString(cell, CodePageOf(row));
}

std::optional<int> TGridScripts::ScriptFor(const QString& joined) const {
  // The default code page wins whenever it holds everything, and -1 makes the row follow the
  // default.
  if (TTextScript::Holds(joined, DefaultCodePage)) return -1;
  return TTextScript::CharsetHolding(joined, Offered);
}

std::optional<std::string> TGridScripts::Store(TGridRow& row, int column, const QString& text,
                                               QString& refused) const {
  const int codePage = CodePageOf(row);
  // The common case: text the row's code page already holds is encoded without touching the other
  // cells.
  if (TTextScript::Holds(text, codePage)) return FromQString(text, codePage);
  std::vector<QString> cells;
  QString joined = text;
  for (int c = 1; c <= kGridColumns; ++c) {
    // All cells are decoded before Charset changes, because decoding needs the old code page.
    cells.push_back(Shown(row, row.Cell(c)));
    // The column's old content is left out of the joined text, since text replaces it.
    if (c != column) joined += cells.back();
  }
  const std::optional<int> script = ScriptFor(joined);
  if (!script) {
    refused = TTextScript::Unheld(text, codePage);
    return std::nullopt;
  }
  row.Charset = *script;
  // Every cell is re-encoded in the new code page, the target column's old text included.
  for (int c = 1; c <= kGridColumns; ++c) row.Cell(c) = FromQString(cells[static_cast<size_t>(c - 1)], CodePageOf(row));
  return FromQString(text, CodePageOf(row));
}

bool TGridScripts::FillRow(TGridRow& row, const std::vector<QString>& cells, QString& refused) const {
  QString joined;
  for (const QString& cell : cells) joined += cell;
  const std::optional<int> script = ScriptFor(joined);
  if (!script) {
    // The refused characters are those the default code page lacks, even when an offered script
    // holds some of them.
    refused = TTextScript::Unheld(joined, DefaultCodePage);
    return false;
  }
  row.Charset = *script;
  // Cells beyond the eleventh are ignored.
  for (size_t c = 0; c < cells.size() && c < static_cast<size_t>(kGridColumns); ++c) {
    row.Cells[c] = FromQString(cells[c], CodePageOf(row));
  }
  return true;
}
