// The generator's import readers: fixed-column text files, old generator
// tables (written by an independent dBase writer, python3-dbf), generator
// files of this program, and the import position.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Registration.h"
#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/stream/ObjectStream.h"
#include "core/stream/StreamErrors.h"
#include "jobs/JobBuilders.h"
#include "output/generator/GenImports.h"
#include "gencsv/PythonCheck.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

namespace {

// Start texts of all rows in row order, used to check where imported rows landed.
Strings StartTexts(const TGenMng& generator) {
  Strings texts;
  for (int32_t i = 0; i < generator.RowCount(); ++i) texts.push_back(generator.Row(i)->StartText);
  return texts;
}

// A fixed-column line: group, heads, reference, copies, then the text.
std::string FixedLine(const std::string& group, const std::string& head1, const std::string& head2,
                      const std::string& reference, const std::string& copies, const std::string& text) {
  auto pad = [](std::string value, size_t width) {
    value.resize(width, ' ');
    return value;
  };
  return pad(group, 11) + pad(head1, 12) + pad(head2, 12) + pad(reference, 3) + pad(copies, 4) + text;
}

class GenImportTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAllStreamClasses(); }
  testing_support::TempDir dir_;
};

// Columns and text lose their outer blanks (" K1" gives "K1", "  X-1  " gives "X-1"), blank copies
// read as 1, "||" becomes a line break, and the one text fills start, end and prefix with step 1
// and numbering D.
TEST_F(GenImportTest, FixedTextLinesGiveFixedRows) {
  struct Case {
    std::string line;
    std::string group, head1, head2, reference;
    int32_t copies;
    std::string text;
  };
  const std::vector<Case> cases = {
      {FixedLine(" K1", "H1 ", "H2", "R", "  3 ", "  X-1  "), "K1", "H1", "H2", "R", 3, "X-1"},
      {FixedLine("K", "", "", "", "    ", "A||B"), "K", "", "", "", 1, "A\r\nB"},
      // 42 characters: no text, a blank marker.
      {FixedLine("G", "a", "b", "c", "2", ""), "G", "a", "b", "c", 2, ""},
      // A short line reads as empty beyond its end.
      {"Grp", "Grp", "", "", "", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Every one of these lines passes the file check before it is parsed.
    ASSERT_TRUE(CheckFixedTextFile({c.line}));
    const std::unique_ptr<TGenRec> row = ParseFixedTextLine(c.line);
    EXPECT_EQ(row->Group, c.group);
    EXPECT_EQ(row->Head1, c.head1);
    EXPECT_EQ(row->Head2, c.head2);
    EXPECT_EQ(row->Reference, c.reference);
    EXPECT_EQ(row->Copies, c.copies);
    EXPECT_EQ(row->StartText, c.text);
    EXPECT_EQ(row->EndText, c.text);
    EXPECT_EQ(row->Prefix, c.text);
    EXPECT_EQ(row->Counter1From, "");
    EXPECT_EQ(row->Step, 1.0);
    EXPECT_EQ(row->Numbering, "D");
  }
}

TEST_F(GenImportTest, ALetterInTheCopiesOfAnyLineRefusesTheWholeFile) {
  // An empty line and a blank copies column are both accepted.
  const Strings good = {FixedLine("A", "", "", "", "1", "x"), "", FixedLine("B", "", "", "", "", "y")};
  EXPECT_TRUE(CheckFixedTextFile(good));
  Strings bad = good;
  bad.push_back(FixedLine("C", "", "", "", " 1a ", "z"));
  // The one bad line refuses the file even though the lines before it are fine.
  EXPECT_FALSE(CheckFixedTextFile(bad));
}

// With the third of five rows current, the imported rows land between the
// second and the third, in file order; the empty line is skipped.
TEST_F(GenImportTest, RowsAreInsertedAtThePositionInFileOrder) {
  TGenMng generator;
  for (const char* text : {"1", "2", "3", "4", "5"}) generator.Rows->Insert(job_builders::Row(text).release());
  int32_t position = 2;
  ImportFixedTextLines({FixedLine("", "", "", "", "", "a"), "", FixedLine("", "", "", "", "", "b")}, generator,
                       position);
  // Position 2 puts "a" and "b" at indices 2 and 3; it ends at 4, the index of the row "3" that
  // was current before.
  EXPECT_EQ(StartTexts(generator), (Strings{"1", "2", "a", "b", "3", "4", "5"}));
  EXPECT_EQ(position, 4);
  TGenMng empty;
  position = 0;
  // With no rows, position 0 simply receives the lines in order.
  ImportFixedTextLines({FixedLine("", "", "", "", "", "a"), FixedLine("", "", "", "", "", "b")}, empty, position);
  EXPECT_EQ(StartTexts(empty), (Strings{"a", "b"}));
}

TEST_F(GenImportTest, GeneratorTableLinesKeepTheirParts) {
  // The sixteen quoted, comma-separated values map in order to group, two heads, prefix, first
  // counter from and to, middle, second counter from and to, suffix, step, reference, copies,
  // start, end and numbering; the option string is not in the line.
  const std::unique_ptr<TGenRec> row = ParseGenTxtLine(
      "'K1','H1','H2','A','1','9','-','','','Z','2.50','R','3','A1-Z','A9-Z','H'");
  EXPECT_EQ((Strings{row->Group, row->Head1, row->Head2, row->Prefix, row->Counter1From, row->Counter1To,
                     row->Middle, row->Counter2From, row->Counter2To, row->Suffix, row->Reference, row->StartText,
                     row->EndText, row->Numbering}),
            (Strings{"K1", "H1", "H2", "A", "1", "9", "-", "", "", "Z", "R", "A1-Z", "A9-Z", "H"}));
  EXPECT_EQ(row->Step, 2.5);
  EXPECT_EQ(row->Copies, 3);
  EXPECT_EQ(row->Options, "");
  // An empty numbering leaves the closing quote; unreadable numbers give 1.
  const std::unique_ptr<TGenRec> odd = ParseGenTxtLine("'','','','','','','','','','','x','','?','s','e',''");
  EXPECT_EQ(odd->Numbering, "'");
  EXPECT_EQ(odd->Step, 1.0);
  EXPECT_EQ(odd->Copies, 1);
  EXPECT_EQ(odd->EndText, "e");
  // The library's empty line after a failed conversion: an empty row.
  const std::unique_ptr<TGenRec> blank = ParseGenTxtLine("");
  EXPECT_EQ(blank->StartText, "");
  EXPECT_EQ(blank->Numbering, "");
  EXPECT_EQ(blank->Copies, 1);
  // A line cut short reads no further than its end.
  const std::unique_ptr<TGenRec> cut = ParseGenTxtLine("'G','H");
  // Only the fully quoted group is read; the unterminated "'H" leaves Head1 empty.
  EXPECT_EQ(cut->Group, "G");
  EXPECT_EQ(cut->Head1, "");
}

TEST_F(GenImportTest, OldGeneratorTablesAreConvertedByTheLibrary) {
  // The table is written by a separate script with python3-dbf from JSON records keyed by the old
  // column names.
  REQUIRE_TOOL(gencsv_test::HasPythonModule("dbf"), "python3-dbf");
  const fs::path table = dir_.path() / "old.gen";
  const std::string records =
      R"([{"AGRU":"K1","AINT1":"H","ATE":"A","AC1A":"1","AC2A":"3","ASTE":1,"ARIF":"R","ARIP":2,)"
      R"("PARTENZA":"A1","ARRIVO":"A3","DEC_OTT":"D"},{"AGRU":"K2","PARTENZA":"B","ARRIVO":"B","ARIP":1}])";
  const auto result = testing_support::RunCommand(
      testing_support::QuoteArg(testing_support::Python()) + " " +
      testing_support::QuoteArg(std::string(TRL_SOURCE_DIR) + "/tests/genlib/make_gen_table.py") + " " +
      testing_support::QuoteArg(table.string()) + " " + testing_support::QuoteArg(records));
  ASSERT_EQ(result.exitCode, 0) << result.output;
  TGenMng generator;
  int32_t position = 0;
  ImportGenTable(table, dir_.path(), generator, position);
  ASSERT_EQ(generator.RowCount(), 2);
  const TGenRec& first = *generator.Row(0);
  EXPECT_EQ((Strings{first.Group, first.Head1, first.Prefix, first.Counter1From, first.Counter1To,
                     first.Reference, first.StartText, first.EndText, first.Numbering}),
            (Strings{"K1", "H", "A", "1", "3", "R", "A1", "A3", "D"}));
  EXPECT_EQ(first.Copies, 2);
  EXPECT_EQ(generator.Row(1)->Group, "K2");
  // K2's record has no numbering value and reads as "'", the same as an empty numbering in a table
  // line.
  EXPECT_EQ(generator.Row(1)->Numbering, "'");

  TGenMng missing;
  position = 0;
  // A missing table still inserts one row, blank like the row parsed from an empty line.
  ImportGenTable(dir_.path() / "none.gen", dir_.path(), missing, position);
  ASSERT_EQ(missing.RowCount(), 1);
  EXPECT_EQ(missing.Row(0)->StartText, "");
  EXPECT_EQ(missing.Row(0)->Numbering, "");
}

TEST_F(GenImportTest, GeneratorFilesGiveTheirRowsButNotTheirSettings) {
  const fs::path file = dir_.path() / "rows.tgn";
  {
    // The stream lives only in this block, so it is gone before the file is imported.
    TGenMng stored;
    stored.AutoGroupRows = true;
    stored.Rows->Insert(job_builders::Row("x", "G").release());
    stored.Rows->Insert(job_builders::Row("y").release());
    TObjectStream stream(file, fmCreate);
    stream.Put(stored);
  }
  TGenMng generator;
  generator.Rows->Insert(job_builders::Row("old").release());
  int32_t position = 0;
  ImportTgnFile(file, generator, position);
  // The stored rows go in at position 0 ahead of "old", in file order, with their groups.
  EXPECT_EQ(StartTexts(generator), (Strings{"x", "y", "old"}));
  EXPECT_EQ(generator.Row(0)->Group, "G");
  // The file's AutoGroupRows was true, but the generator keeps its own setting.
  EXPECT_FALSE(generator.AutoGroupRows);

  // Another object inserts nothing; damaged bytes raise the stream error.
  const fs::path other = dir_.path() / "row.tgn";
  {
    TObjectStream stream(other, fmCreate);
    stream.Put(*job_builders::Row("z"));
  }
  // A stream holding a single row rather than a generator adds nothing.
  ImportTgnFile(other, generator, position);
  EXPECT_EQ(generator.RowCount(), 3);
  testing_support::WriteFileBytes(dir_.path() / "bad.tgn", "not a stream");
  // Bytes that are not a stream throw, and the generator keeps its three rows.
  EXPECT_THROW(ImportTgnFile(dir_.path() / "bad.tgn", generator, position), std::runtime_error);
  EXPECT_EQ(generator.RowCount(), 3);
}

}  // namespace
