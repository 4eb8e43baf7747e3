// The generator grid's rows as the cells of a workbook and back: row 1 of
// the sheet is the first grid row, columns A to K the grid's columns; texts
// go through the language's code page.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "output/grid/GridCells.h"
#include "output/grid/GridScripts.h"
#include "platform/xls/Biff8Writer.h"

// Copies and step are numbers when the whole cell reads as one; every
// other non-empty cell is text ("001" keeps its zeros).
TXlsRows GridToWorkbook(const std::vector<TGridRow>& rows, const TGridScripts& scripts);
// The first sheet's rows, at most 11 cells each, as grid rows, each in a
// script that holds its cells; none, with the characters in refused, when
// no script holds a row's.
std::vector<TGridRow> WorkbookToGrid(const std::vector<std::vector<std::string>>& sheet, const TGridScripts& scripts,
                                     QString& refused);
// Reading and writing the file; errors are raised (EDamagedFile for a
// workbook that cannot be read, ECopiesOverLimit for the first row asking
// for more copies than a generator row may, length and file errors) and
// nothing is changed or written then.
std::vector<TGridRow> LoadGridWorkbook(const std::filesystem::path& file, const TGridScripts& scripts,
                                       QString& refused);
// The same without the refused characters: no rows when a row is refused.
std::vector<TGridRow> WorkbookToGrid(const std::vector<std::vector<std::string>>& sheet, const TGridScripts& scripts);
std::vector<TGridRow> LoadGridWorkbook(const std::filesystem::path& file, const TGridScripts& scripts);
void SaveGridWorkbook(const std::filesystem::path& file, const std::vector<TGridRow>& rows,
                      const TGridScripts& scripts);
