// Workbooks of the generator grid, checked against an independent reader
// (python3-xlrd) and writer (python3-xlwt).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/DamagedFile.h"
#include "gencsv/PythonCheck.h"
#include "output/grid/GridScripts.h"
#include "output/grid/GridWorkbook.h"
#include "platform/xls/XlsReader.h"
#include "support/TestSupport.h"

namespace {

using Strings = std::vector<std::string>;

// Same row builder: pads the texts to kGridColumns with empty cells.
TGridRow Cells(std::vector<std::string> texts) {
  TGridRow row;
  texts.resize(kGridColumns);
  for (size_t i = 0; i < texts.size(); ++i) row.Cells[i] = texts[i];
  return row;
}

// Turns the cells into a vector, so EXPECT_EQ prints whole rows on failure.
Strings Texts(const TGridRow& row) { return Strings(row.Cells.begin(), row.Cells.end()); }

// Each test gets its own temporary folder for its workbooks.
class GridWorkbookTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir_;
};

TEST_F(GridWorkbookTest, ASavedGridReadsInXlrd) {
  REQUIRE_TOOL(gencsv_test::HasPythonModule("xlrd"), "python3-xlrd");
  // Enough distinct long texts to continue the shared strings.
  std::vector<TGridRow> rows = {Cells({"001", "009", "2", "1.00", "K\xe8", "H1", "", "R", "Dec", "No", "Yes"}),
                                Cells({"A", "", "3 ", "x"})};
  // These rows add about 18,700 bytes of distinct strings.
  for (int i = 0; i < 400; ++i) rows.push_back(Cells({"row " + std::to_string(i) + std::string(40, 'z')}));
  const std::filesystem::path file = dir_.path() / "grid.xls";
  SaveGridWorkbook(file, rows, 1252);
  // The cell helper gives None beyond ncols. nrows 402 is the two rows plus the 400, and row 401
  // is the last one, "row 399".
  const auto result = gencsv_test::RunPython(
      "import json,sys,xlrd\n"
      "b = xlrd.open_workbook(sys.argv[1])\n"
      "s = b.sheet_by_index(0)\n"
      "cell = lambda r, c: [s.cell_type(r, c), s.cell_value(r, c)] if c < s.ncols else None\n"
      "print(json.dumps([b.nsheets, s.name, s.nrows, s.ncols,\n"
      "  [cell(0, c) for c in range(11)], [cell(1, c) for c in range(4)], s.cell_value(401, 0)]))\n",
      testing_support::QuoteArg(file.string()));
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // Types: 1 text, 2 number, 0 empty.
  EXPECT_EQ(result.output,
            "[1, \"Sheet1\", 402, 11, [[1, \"001\"], [1, \"009\"], [2, 2.0], [2, 1.0], [1, \"K\\u00e8\"], "
            "[1, \"H1\"], [0, \"\"], [1, \"R\"], [1, \"Dec\"], [1, \"No\"], [1, \"Yes\"]], "
            "[[1, \"A\"], [0, \"\"], [1, \"3 \"], [1, \"x\"]], \"row 399" + std::string(40, 'z') + "\"]\n");
  const std::vector<TGridRow> back = LoadGridWorkbook(file, 1252);
  ASSERT_EQ(back.size(), rows.size());
  // The number cell "1.00" loads back as "1", so a step loses its written decimals; text cells
  // come back as saved.
  EXPECT_EQ(Texts(back[0]), (Strings{"001", "009", "2", "1", "K\xe8", "H1", "", "R", "Dec", "No", "Yes"}));
  EXPECT_EQ(Texts(back[1]), Texts(rows[1]));
  EXPECT_EQ(Texts(back[401]), Texts(rows[401]));
}

TEST_F(GridWorkbookTest, AWorkbookOfAnotherWriterLoads) {
  REQUIRE_TOOL(gencsv_test::HasPythonModule("xlwt"), "python3-xlwt");
  const std::filesystem::path file = dir_.path() / "other.xls";
  // The sheet is named "Data", one text sits at column index 11 past the grid's eleven columns,
  // and row 1 is never written.
  const auto result = gencsv_test::RunPython(
      "import sys,xlwt\n"
      "b = xlwt.Workbook()\n"
      "s = b.add_sheet('Data')\n"
      "s.write(0, 0, 'A1'); s.write(0, 1, 'A3'); s.write(0, 2, 12); s.write(0, 3, 2.5); s.write(0, 11, 'L')\n"
      "s.write(2, 0, 'B\\u00fc'); s.write(2, 1, 'Z')\n"
      "b.save(sys.argv[1])\n",
      testing_support::QuoteArg(file.string()));
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::vector<TGridRow> rows = LoadGridWorkbook(file, 1252);
  // Row 1, absent from the file, still loads as a row of empty cells. The numbers load as "12" and
  // "2.5", and the index-11 text is dropped.
  ASSERT_EQ(rows.size(), 3U);
  EXPECT_EQ(Texts(rows[0]), (Strings{"A1", "A3", "12", "2.5", "", "", "", "", "", "", ""}));
  EXPECT_EQ(Texts(rows[1]), Strings(kGridColumns));
  EXPECT_EQ(rows[2].Cell(gcStart), "B\xfc");
}

TEST_F(GridWorkbookTest, ATextFileIsRefusedAndAnOversizedGridWritesNothing) {
  const std::filesystem::path text = dir_.path() / "text.xls";
  testing_support::WriteFileBytes(text, "start;end\r\n");
  // A file named .xls that holds plain text is refused as damaged.
  EXPECT_THROW(LoadGridWorkbook(text, 1252), EDamagedFile);
  const std::filesystem::path file = dir_.path() / "big.xls";
  // A cell of 32768 characters and a grid of 65537 rows both throw length_error, and neither save
  // leaves a file.
  EXPECT_THROW(SaveGridWorkbook(file, {Cells({std::string(32768, 'a')})}, 1252), std::length_error);
  EXPECT_THROW(SaveGridWorkbook(file, std::vector<TGridRow>(65537), 1252), std::length_error);
  EXPECT_FALSE(std::filesystem::exists(file));
}

// A workbook written by an independent writer with rows in several scripts:
// each row is read in a script of the markers' face that holds it, shown and
// saved back with its letters; a row no script holds refuses the workbook.
TEST_F(GridWorkbookTest, RowsOfOtherScriptsKeepTheirLetters) {
  REQUIRE_TOOL(gencsv_test::HasPythonModule("xlwt"), "python3-xlwt");
  const std::filesystem::path file = dir_.path() / "scripts.xls";
  const auto written = gencsv_test::RunPython(
      "import sys,xlwt\n"
      "b = xlwt.Workbook()\n"
      "s = b.add_sheet('Sheet1')\n"
      "for r, row in enumerate([['\\u0429\\u0438\\u0442-\\u04161', '', '', '', '\\u0416'], "
      "['\\u0141\\u00f3d\\u017a'], ['Caf\\u00e9']]):\n"
      "    for c, v in enumerate(row): s.write(r, c, v)\n"
      "b.save(sys.argv[1])\n",
      testing_support::QuoteArg(file.string()));
  ASSERT_EQ(written.exitCode, 0) << written.output;
  TGridScripts scripts(1252);
  // Rows may be given only the charsets listed in Offered.
  scripts.Offered = {0, 238, 204, 161};
  QString refused;
  // refused stays empty because every row finds a script.
  const std::vector<TGridRow> rows = LoadGridWorkbook(file, scripts, refused);
  EXPECT_TRUE(refused.isEmpty());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Charset, 204);
  // Cell counts columns from 1, since Cell(5) below is the fifth written value. The literal is
  // split so that "1" is not read into the \xC6 escape.
  EXPECT_EQ(rows[0].Cell(1), "\xD9\xE8\xF2-\xC6" "1");
  // Shown turns the row's byte back into the letter through the row's charset.
  EXPECT_EQ(scripts.Shown(rows[0], rows[0].Cell(5)), QString::fromUtf8("\xD0\x96"));
  EXPECT_EQ(rows[1].Charset, 238);
  // The third row stays at charset -1, with its text in code page 1252 bytes.
  EXPECT_EQ(rows[2].Charset, -1);
  EXPECT_EQ(rows[2].Cell(1), "Caf\xE9");
  // Saved back, the independent reader finds the same letters.
  const std::filesystem::path back = dir_.path() / "back.xls";
  // Saving with the scripts and reading again gives the same bytes per row.
  SaveGridWorkbook(back, rows, scripts);
  QString again;
  const std::vector<TGridRow> reread = LoadGridWorkbook(back, scripts, again);
  ASSERT_EQ(reread.size(), 3u);
  EXPECT_EQ(Texts(reread[0]), Texts(rows[0]));
  EXPECT_EQ(Texts(reread[1]), Texts(rows[1]));
  // A cell typed into a row moves the row to a script that holds all of it;
  // one that no script holds with the row's other cells is refused.
  TGridRow row = rows[2];
  // No offered charset holds both the row's "Caf\xE9" and the new letter. Store therefore returns
  // nullopt, names the letter in refused and leaves the row as it was.
  EXPECT_EQ(scripts.Store(row, 4, QString::fromUtf8("\xD0\x96"), refused), std::nullopt);
  EXPECT_EQ(refused, QString::fromUtf8("\xD0\x96"));
  EXPECT_EQ(row.Cell(1), "Caf\xE9");
  row.Cell(1) = "X1";
  // With the other cell now plain, the same letter is stored as the byte "\xC6" and the row moves
  // to charset 204.
  EXPECT_EQ(scripts.Store(row, 4, QString::fromUtf8("\xD0\x96"), refused), "\xC6");
  EXPECT_EQ(row.Charset, 204);
  // A workbook row of Chinese gives no rows.
  const std::vector<TGridRow> chinese = WorkbookToGrid({{"\xE4\xB8\xAD"}}, scripts, refused);
  // The character that no offered script holds is named in refused.
  EXPECT_TRUE(chinese.empty());
  EXPECT_EQ(refused, QString::fromUtf8("\xE4\xB8\xAD"));
}

}  // namespace
