// The generator grid's cell rules: cells from generator rows and back,
// defaults, the row check, and the options in the INI file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Registration.h"
#include "core/generator/GenRec.h"
#include "core/settings/GlobalSettings.h"
#include "gencsv/PythonCheck.h"
#include "output/grid/GridCells.h"
#include "output/grid/GridOptions.h"
#include "platform/ini/IniFile.h"
#include "support/TestSupport.h"

namespace {

// Builds a row from texts in column order; resize pads a short list with empty cells.
TGridRow Cells(std::vector<std::string> texts) {
  TGridRow row;
  texts.resize(kGridColumns);
  for (size_t i = 0; i < texts.size(); ++i) row.Cells[i] = texts[i];
  return row;
}

TEST(GridCells, DefaultsFillCopiesStepNumberingAndSwitches) {
  TGridOpt options;
  options.DefRip = 4;
  options.DefStep = 0.5F;
  options.DefDecHex = "Ott";
  options.DefSwap = true;
  struct Case {
    std::vector<std::string> in;
    std::vector<std::string> out;  // copies, step, numbering, direction, swap
  };
  // Traces: copies "2.6" gives "3", "2.5" gives "2" and "x" gives DefRip. Step " 3 " keeps its
  // blanks, while "" and "a" give DefStep as "0.50". "hex" and "d" become "Hex" and "Dec", and "Q"
  // gives DefDecHex. "?" gives direction "No", and an empty swap cell gives DefSwap.
  const std::vector<Case> cases = {
      {{"A", "", "2.6", " 3 ", "", "", "", "", "hex", "y", "0"}, {"3", " 3 ", "Hex", "Yes", "No"}},
      {{"A", "", "2.5", "", "", "", "", "", "d", "S", "t"}, {"2", "0.50", "Dec", "Yes", "Yes"}},
      {{"A", "", "x", "a", "", "", "", "", "Q", "?", ""}, {"4", "0.50", "Ott", "No", "Yes"}},
  };
  for (const Case& c : cases) {
    TGridRow row = Cells(c.in);
    ApplyRowDefaults(row, options);
    EXPECT_EQ((std::vector<std::string>{row.Cell(gcCopies), row.Cell(gcStep), row.Cell(gcNumbering),
                                        row.Cell(gcInverted), row.Cell(gcSwap)}),
              c.out)
        << c.in[2];
  }
}

TEST(GridCells, CopyFromPreviousRowTakesTheSwitchedColumns) {
  TGridOpt options;
  // CopyColumn is indexed by column number minus one.
  options.CopyColumn[gcGroup - 1] = true;
  options.CopyColumn[gcSwap - 1] = true;
  TGridRow above = Cells({"A1", "A9", "1", "1.00", "K1", "H", "", "R", "Dec", "No", "Yes"});
  TGridRow row = Cells({"B", "", "2", "", "", "", "", "", "", "", "No"});
  // A switched column takes the text above even over the row's own, so swap "No" becomes "Yes". An
  // unswitched column keeps the row's text, even when it is empty.
  CopyFromPreviousRow(row, above, options);
  EXPECT_EQ(row.Cell(gcGroup), "K1");
  EXPECT_EQ(row.Cell(gcSwap), "Yes");
  EXPECT_EQ(row.Cell(gcStart), "B");
  EXPECT_EQ(row.Cell(gcHead1), "");
}

TEST(GridCells, GeneratorRowsRoundTripThroughTheCells) {
  RegisterAllStreamClasses();
  TGenRec rec;
  rec.StartText = "A1";
  rec.EndText = "A1";
  rec.Copies = 2;
  rec.Step = -2.0;
  rec.Group = "K";
  rec.Numbering = "O";
  rec.StripWidth = 7;
  rec.SetBoolOption(kGenOptionSwap, true);
  // The end cell stays empty because EndText equals StartText, and numbering "O" shows as "Ott".
  // StripWidth is in no cell, so the row carries it beside the cells.
  const TGridRow row = RowToGrid(rec);
  EXPECT_EQ(row.Cells, (std::array<std::string, kGridColumns>{"A1", "", "2", "-2.00", "K", "", "", "", "Ott", "No", "Yes"}));
  const std::unique_ptr<TGenRec> back = GridRowToGenRec(row, TGridOpt{});
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->StartText, "A1");
  EXPECT_EQ(back->EndText, "A1");
  // The "-2.00" cell comes back positive: the sign follows the range's direction, as the
  // descending row in the check test shows.
  EXPECT_EQ(back->Step, 2.0);
  EXPECT_EQ(back->Numbering, "O");
  EXPECT_EQ(back->StripWidth, 7);
  // The conversion sets the built-in engine option, which the record never had.
  EXPECT_EQ(GetGeneratorOption(kGenOptionBuiltInEngine, back->Options, ""), "1");
  EXPECT_TRUE(back->GetBoolOption(kGenOptionSwap));
  EXPECT_FALSE(back->GetBoolOption(kGenOptionInvertLeftRight));
  rec.Numbering = "x";
  EXPECT_EQ(RowToGrid(rec).Cell(gcNumbering), "");
}

// Copies that a generator row cannot hold are refused by the grid; a row
// that carries one all the same makes the default copies.
TEST(GridCells, CopiesBeyondTheRangeDoNotFitAndWriteBackAsTheDefault) {
  RegisterAllStreamClasses();
  // 2147483647.4 rounds into the int32 range and fits, but 2147483647.5 does not. A text that is
  // no number, even an empty one, counts as fitting.
  const std::pair<const char*, bool> cells[] = {{"2147483647", true}, {"2147483647.4", true}, {"2147483647.5", false},
                                               {"-2147483648", true}, {"-2147483649", false}, {"1e300", false},
                                               {"abc", true},         {"", true}};
  TGridOpt options;
  options.DefRip = 4;
  for (const auto& [text, fits] : cells) {
    EXPECT_EQ(CopiesCellFits(text), fits) << text;
    TGridRow row = Cells({"A1", "A2", text});
    const std::unique_ptr<TGenRec> rec = GridRowToGenRec(row, options);
    ASSERT_NE(rec, nullptr);
    if (!fits) {
      EXPECT_EQ(rec->Copies, 4) << text;
    }
  }
  std::vector<TGridRow> rows = {Cells({"A1", "", "3000000000"}), Cells({"A1", "", "7"})};
  // Only the 3000000000 row is changed and counted; its cell becomes DefRip as "4".
  EXPECT_EQ(ResetUnfitCopies(rows, options), 1);
  EXPECT_EQ(rows[0].Cell(gcCopies), "4");
  EXPECT_EQ(rows[1].Cell(gcCopies), "7");
}

TEST(GridCells, TheCheckAndTheWriteBackAgree) {
  RegisterAllStreamClasses();
  ResetGlobalSettings();
  TGridOpt options;
  options.DefStep = 2.0F;
  options.DefDecHex = "Hex";
  // A range, a descending range, an end without start, no texts at all.
  std::vector<TGridRow> rows = {Cells({"A1", "A5"}), Cells({"9", "1", "", "3"}), Cells({"", "X"}), Cells({})};
  // Only the end without a start fails, and the check marks that row in Failing.
  EXPECT_EQ(CheckAllRows(rows, options), 1);
  EXPECT_TRUE(rows[2].Failing);
  const std::unique_ptr<TGenRec> range = GridRowToGenRec(rows[0], options);
  ASSERT_NE(range, nullptr);
  // A1 to A5 splits into counters "1" and "5". Step and numbering come from the options, with
  // "Hex" stored as "H".
  EXPECT_EQ(range->Counter1From, "1");
  EXPECT_EQ(range->Counter1To, "5");
  EXPECT_EQ(range->Step, 2.0);
  EXPECT_EQ(range->Numbering, "H");
  EXPECT_EQ(range->Copies, 1);
  const std::unique_ptr<TGenRec> down = GridRowToGenRec(rows[1], options);
  ASSERT_NE(down, nullptr);
  // The step cell "3" turns negative because the range runs down from 9 to 1.
  EXPECT_EQ(down->Step, -3.0);
  EXPECT_EQ(GridRowToGenRec(rows[2], options), nullptr);
  const std::unique_ptr<TGenRec> blank = GridRowToGenRec(rows[3], options);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->StartText, "");
  EXPECT_TRUE(blank->AllPartsEmpty());
  // IsEmpty is false for rows that hold texts and true for a list holding only the blank row.
  EXPECT_FALSE(IsEmpty(rows));
  EXPECT_TRUE(IsEmpty({rows[3]}));
}

// Written by the program, read by Python's configparser.
TEST(GridCells, OptionsAreWrittenToTheIniSection) {
  testing_support::TempDir dir;
  const std::filesystem::path file = dir.path() / "torlenapp.ini";
  // OptArrivo=2 and a DefStep that is no number read below as no end copying and the default step
  // 1.0.
  testing_support::WriteFileBytes(file, "[GridGen]\r\nOptGruppo=1\r\nOptArrivo=2\r\nDefStep=x\r\nSmartClipboard=0\r\n");
  TGridOpt options;
  {
    // The reading TIniFile ends with its block before a second one opens the same file to write.
    const TIniFile ini(file);
    options = ReadGridOptions(ini);
  }
  EXPECT_TRUE(options.CopyColumn[gcGroup - 1]);
  EXPECT_FALSE(options.CopyColumn[gcEnd - 1]);
  EXPECT_EQ(options.DefStep, 1.0F);
  EXPECT_FALSE(options.SmartClipboard);
  options.DefStep = 2.5F;
  options.DefDecHex = "Hex";
  {
    TIniFile ini(file);
    WriteGridOptions(ini, options);
    ini.UpdateFile();
  }
  // optionxform = str stops configparser from lowering the keys' case.
  const auto result = gencsv_test::RunPython(
      "import configparser,sys\n"
      "c = configparser.ConfigParser()\n"
      "c.optionxform = str\n"
      "c.read(sys.argv[1])\n"
      "g = c['GridGen']\n"
      "print(g['OptGruppo'], g['OptArrivo'], g['DefStep'], g['DefDecHex'], g['SmartClipboard'], g['DefRip'])\n",
      testing_support::QuoteArg(file.string()));
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // OptArrivo comes back as 0 and DefStep with four decimals. DefRip, absent from the file, is
  // written as 1.
  EXPECT_EQ(result.output, "1 0 2.5000 Hex 0 1\n");
}

}  // namespace
