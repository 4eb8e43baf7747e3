// The generator grid's rows as the cells of a workbook and back: row 1 of
// the sheet is the first grid row, columns A to K the grid's columns; texts
// go through the language's code page.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "output/grid/GridCells.h"
#include "platform/xls/Biff8Writer.h"

// Copies and step are numbers when the whole cell reads as one; every
// other non-empty cell is text ("001" keeps its zeros).
TXlsRows GridToWorkbook(const std::vector<TGridRow>& rows, int32_t codePage);
// The first sheet's rows, at most 11 cells each, as grid rows.
std::vector<TGridRow> WorkbookToGrid(const std::vector<std::vector<std::string>>& sheet, int32_t codePage);
// Reading and writing the file; errors are raised (EDamagedFile for a
// workbook that cannot be read, ECopiesOverLimit for the first row asking
// for more copies than a generator row may, length and file errors) and
// nothing is changed or written then.
std::vector<TGridRow> LoadGridWorkbook(const std::filesystem::path& file, int32_t codePage);
void SaveGridWorkbook(const std::filesystem::path& file, const std::vector<TGridRow>& rows, int32_t codePage);
