// The scripts of the generator grid's rows. A row's cells are 8-bit in one
// code page: that of the markers a new row fills, or that of the script the
// row was entered in. A cell typed, pasted or read from a workbook in a
// script the row's code page lacks moves the row into a script of the
// markers' face that holds all its cells; when none does, it is refused.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "output/grid/GridCells.h"

class TGridScripts {
 public:
  TGridScripts() = default;
  // Rows in one code page, with no other script to move to.
  TGridScripts(int defaultCodePage) : DefaultCodePage(defaultCodePage) {}  // NOLINT: a code page stands for it

  // The code page of a row without script of its own.
  int DefaultCodePage = 1252;
  // The scripts (character sets) the markers' face offers.
  std::vector<int> Offered;

  int CodePageOf(const TGridRow& row) const;
  QString Shown(const TGridRow& row, const std::string& cell) const;
  // The bytes of text for the row's column, after moving the row's other
  // cells into a script that holds them and text when its own does not;
  // none, with the characters in refused and the row unchanged, when no
  // script does.
  std::optional<std::string> Store(TGridRow& row, int column, const QString& text, QString& refused) const;
  // The row of a workbook's cells (Unicode); false, with the characters in
  // refused, when no script holds them.
  bool FillRow(TGridRow& row, const std::vector<QString>& cells, QString& refused) const;

 private:
  // The script for texts: -1 for the default code page, else a charset;
  // none when no script holds them.
  std::optional<int> ScriptFor(const QString& joined) const;
};
