// Semicolon-separated job files: lines and line breaks, lines read into
// generator rows, strip jobs, and a job written back and read by Python's
// csv module.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Registration.h"
#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/generator/GenRowScript.h"
#include "core/model/BaseField.h"
#include "core/model/MarkerCodePage.h"
#include "core/model/MarkerScript.h"
#include "core/model/Piastra.h"
#include "core/model/TrPrj.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LangTable.h"
#include "gencsv/PythonCheck.h"
#include "genrun/GenRunJobs.h"
#include "output/csv/CsvJob.h"
#include "output/csv/CsvLines.h"
#include "output/csv/CsvRows.h"
#include "output/csv/CsvScripts.h"
#include "platform/codepage/CodePage.h"
#include "platform/paths/AtomicFile.h"
#include "support/TestSupport.h"

using Strings = std::vector<std::string>;

namespace {

// Every test starts and ends with the global settings reset, and SetUp registers the stream
// classes before any job is built, so values one test sets do not reach the next.
class CsvJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllStreamClasses();
    ResetGlobalSettings();
  }
  void TearDown() override { ResetGlobalSettings(); }

  // Reads one string member from every generator row, in row order, through a pointer to member,
  // so a whole column is checked with one vector; with &TGenRec::Group over the rows of the next
  // test it gives {"K1", "K2", "K3"}.
  static Strings Column(const TGenMng& generator, std::string TGenRec::*member) {
    Strings values;
    for (int32_t i = 0; i < generator.RowCount(); ++i) values.push_back(generator.Row(i)->*member);
    return values;
  }

  testing_support::TempDir dir_;
};

// A "\r\n" pair is one break and a lone "\r" or "\n" is one too; a final break adds no empty line,
// but an inner empty line is kept. ExpandLineBreaks turns each "||" read from the left into
// "\r\n", so "|||" gives "\r\n" and then a lone "|", and a single "|" stays; JoinLineBreaks writes
// every kind of break as "||".
TEST_F(CsvJobTest, LinesEndAtAnyLineBreakAndAFinalBreakAddsNone) {
  EXPECT_EQ(SplitTextLines("a\r\nb\rc\nd\r\n"), (Strings{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitTextLines("a\n\nb"), (Strings{"a", "", "b"}));
  EXPECT_EQ(SplitTextLines(""), Strings{});
  EXPECT_EQ(ExpandLineBreaks("a||b|c|||"), "a\r\nb|c\r\n|");
  EXPECT_EQ(JoinLineBreaks("a\r\nb\rc\nd"), "a||b||c||d");
}

// Fields split at semicolons except inside double quotes, where a doubled quote stands for one, so
// "H;1" and say "hi" come through whole. The sixth field, with "||" as a break, fills start text,
// end text and prefix alike; copies come from the fifth field, the strip width from the eighth and
// the numbering from the ninth.
TEST_F(CsvJobTest, LinesBecomeFixedRows) {
  auto job = std::make_unique<TTrPrj>();
  const Strings lines = {
      R"(K1;"H;1";"say ""hi""";R;3;A||B;TB5-10)",
      "K2;;;;3 ;C;;;H",
      "K3;;;;0;D;; x ; ",
  };
  int32_t position = -1;
  // Each line becomes one row, in line order, and true means every line was read.
  ASSERT_TRUE(ReadCsvGeneratorLines(lines, position, *job));
  const TGenMng& generator = *job->Generator;
  EXPECT_EQ(Column(generator, &TGenRec::Group), (Strings{"K1", "K2", "K3"}));
  EXPECT_EQ(Column(generator, &TGenRec::Head1), (Strings{"H;1", "", ""}));
  EXPECT_EQ(Column(generator, &TGenRec::Head2), (Strings{"say \"hi\"", "", ""}));
  EXPECT_EQ(Column(generator, &TGenRec::StartText), (Strings{"A\r\nB", "C", "D"}));
  EXPECT_EQ(Column(generator, &TGenRec::EndText), (Strings{"A\r\nB", "C", "D"}));
  EXPECT_EQ(Column(generator, &TGenRec::Prefix), (Strings{"A\r\nB", "C", "D"}));
  // Numbering only from a value that is not blank.
  EXPECT_EQ(Column(generator, &TGenRec::Numbering), (Strings{"D", "H", "D"}));
  // "3 " is not a whole number.
  EXPECT_EQ(generator.Row(0)->Copies, 3);
  EXPECT_EQ(generator.Row(1)->Copies, 1);
  // Copies of 0 stay 0; only text that is not a whole number falls back to 1.
  EXPECT_EQ(generator.Row(2)->Copies, 0);
  // An unreadable width is 0 and no strip job.
  EXPECT_EQ(generator.Row(2)->StripWidth, 0);
  // None of the three rows gets a width above zero, so the job is not marked as a strip job.
  EXPECT_FALSE(job->HasCustomStrips);
}

// The empty second line has too few fields: reading returns false, the row from the first line
// stays, inserted at position 0 before "old", position moves past it to 1, and the third line is
// never read. That first row's width of 12 has already made the job a strip job.
TEST_F(CsvJobTest, AShortLineStopsTheReadingAndKeepsTheRowsBefore) {
  auto job = std::make_unique<TTrPrj>();
  job->Generator->Rows->Insert(genrun_jobs::Range("old", "old").release());
  int32_t position = 0;
  EXPECT_FALSE(ReadCsvGeneratorLines({"a;;;;1;x;;12", "", "b;;;;1;y"}, position, *job));
  EXPECT_EQ(Column(*job->Generator, &TGenRec::StartText), (Strings{"x", "old"}));
  EXPECT_EQ(position, 1);
  EXPECT_EQ(job->Generator->Row(0)->StripWidth, 12);
  EXPECT_TRUE(job->HasCustomStrips);
  EXPECT_FALSE(ReadCsvGeneratorLines({"a;b;c;d;1"}, position, *job));
}

// Strip fields 10 mm long (1000 hundredths), three on the plate.
class CsvStripTest : public CsvJobTest {
 protected:
  // Each row's text is both its start and its end, so every copy gives one marker; the group "G"
  // plus the text lets a test find the row a marker came from, and HasCustomStrips is set by hand
  // as reading a width would set it.
  std::unique_ptr<TTrPrj> StripJob(const std::vector<std::pair<std::string, int32_t>>& rows) {
    std::unique_ptr<TTrPrj> job = genrun_jobs::Job(genrun_jobs::Strip(0, 3));
    for (const auto& [text, width] : rows) {
      std::unique_ptr<TGenRec> row = genrun_jobs::Range(text, text);
      row->Group = "G" + text;
      row->StripWidth = width;
      job->Generator->Rows->Insert(row.release());
    }
    job->HasCustomStrips = true;
    return job;
  }

  static std::vector<int32_t> ChildCounts(TTrPrj& job) {
    std::vector<int32_t> counts;
    for (int32_t i = 0; i < 3; ++i) counts.push_back(job.Plate(0)->Anchor(0)->StripField(i)->ChildCount());
    return counts;
  }
};

TEST_F(CsvStripTest, MarkersFillStripsAndAnExactFillStartsTheNext) {
  std::unique_ptr<TTrPrj> job = StripJob({{"A", 3}, {"B", 3}, {"C", 4}, {"D", 0}});
  job->Generator->Row(0)->Copies = 2;  // A twice: 3 + 3 + 3 leaves 1 mm
  job->Generator->Row(1)->Copies = 0;  // B not at all
  ASSERT_EQ(ApplyCsvStrips(*job), TCsvStripResult::Applied);
  // Strip 1: A, A; C (4 mm) does not fit in the 4 mm left; D is a whole strip.
  EXPECT_EQ(ChildCounts(*job), (std::vector<int32_t>{2, 1, 1}));
  TBaseField* strip1 = job->Plate(0)->Anchor(0)->StripField(0);
  // Widths are kept in hundredths of a millimetre: A's 3 mm becomes 300.
  EXPECT_EQ(strip1->Child(0)->Width, 300);
  // D's width of 0 takes the whole strip, all 1000 hundredths.
  EXPECT_EQ(job->Plate(0)->Anchor(0)->StripField(2)->Child(0)->Width, 1000);
  job->Generator->Run();
  EXPECT_EQ(genrun_jobs::Texts(*job), (Strings{"A", "A", "C", "D"}));
  Strings groups;
  std::vector<int32_t> widths;
  // Each marker's GenRow is the index of the generator row it was placed for, so the group and
  // width read through it must be those of the row that asked for it.
  for (TBaseField* strip : {strip1, job->Plate(0)->Anchor(0)->StripField(1), job->Plate(0)->Anchor(0)->StripField(2)}) {
    for (int32_t i = 0; i < strip->ChildCount(); ++i) {
      const TGenRec& row = *job->Generator->Row(strip->Child(i)->GenRow);
      groups.push_back(row.Group);
      widths.push_back(row.StripWidth);
    }
  }
  EXPECT_EQ(groups, (Strings{"GA", "GA", "GC", "GD"}));
  EXPECT_EQ(widths, (std::vector<int32_t>{3, 3, 4, 0}));
}

// A width of 11 mm exceeds the 10 mm strip and -1 is refused as well; even though A would fit,
// nothing is placed and no row is removed.
TEST_F(CsvStripTest, AWidthLongerThanTheStripAppliesNothing) {
  for (int32_t width : {11, -1}) {
    std::unique_ptr<TTrPrj> job = StripJob({{"A", 3}, {"B", width}});
    EXPECT_EQ(ApplyCsvStrips(*job), TCsvStripResult::TooLong) << width;
    EXPECT_EQ(job->Generator->RowCount(), 2);
    EXPECT_EQ(ChildCounts(*job), (std::vector<int32_t>{0, 0, 0}));
  }
}

// Strip(2, 0) builds an article with no strip field, so there is nowhere to place the 3 mm marker
// and ApplyCsvStrips answers TooLong.
TEST_F(CsvStripTest, AnArticleWithoutStripFieldsEnds) {
  std::unique_ptr<TTrPrj> job = genrun_jobs::Job(genrun_jobs::Strip(2, 0));
  std::unique_ptr<TGenRec> row = genrun_jobs::Range("A", "A");
  row->StripWidth = 3;
  job->Generator->Rows->Insert(row.release());
  EXPECT_EQ(FirstStripField(*job), nullptr);
  EXPECT_EQ(ApplyCsvStrips(*job), TCsvStripResult::TooLong);
  // More markers than strips on one plate: copies of the plate take them.
  std::unique_ptr<TTrPrj> more = StripJob({{"A", 10}, {"B", 10}, {"C", 10}, {"D", 10}});
  EXPECT_EQ(ApplyCsvStrips(*more), TCsvStripResult::Applied);
  // Four 10 mm markers need four whole strips; a plate holds three, so the fourth needs a second
  // plate.
  EXPECT_EQ(more->PlateCount(), 2);
}

// Written, read by Python's csv module, then read back as rows.
TEST_F(CsvJobTest, ASavedJobReadsBackAsFixedRows) {
  REQUIRE_TOOL(gencsv_test::HasPythonModule("csv"), "python3");
  std::unique_ptr<TTrPrj> job = genrun_jobs::Job(genrun_jobs::Strip(0, 4, 4));
  std::unique_ptr<TGenRec> range = genrun_jobs::Range("A1", "A2", 1, 1.0, "H");
  // The semicolon in the group and the quotes in the head make the writer quote these fields.
  range->Group = "K;1";
  range->Head1 = "say \"x\"";
  range->Reference = "R";
  job->Generator->Rows->Insert(range.release());
  // A text with a line break is written as "||", so each record stays one physical line.
  job->Generator->Rows->Insert(genrun_jobs::Range("two\r\nlines", "two\r\nlines").release());
  job->Generator->Run();
  const std::string text = CsvJobText(*job);
  // The last record ends in "\r\n"; SplitTextLines drops that final break, so reading back adds no
  // empty row.
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  const std::filesystem::path file = dir_.path() / "job.csv";
  WriteFileAtomically(file, text);
  // newline='' leaves line endings to the csv reader, and the rows are printed as JSON so the
  // whole file is compared as one string.
  const auto result = gencsv_test::RunPython(
      "import csv,json,sys\n"
      "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
      "    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n",
      testing_support::QuoteArg(file.string()));
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // The range A1 to A2 is written as two records, one per generated text, each repeating the
  // group, head, reference, copies and numbering.
  EXPECT_EQ(result.output,
            R"([["K;1", "say \"x\"", "", "R", "1", "A1", "S", "", "H"], )"
            R"(["K;1", "say \"x\"", "", "R", "1", "A2", "", "", "H"], )"
            R"(["", "", "", "", "1", "two||lines", "", "", "D"]])"
            "\n");
  std::unique_ptr<TTrPrj> reopened = genrun_jobs::Job(genrun_jobs::Strip(0, 4, 4));
  int32_t position = -1;
  ASSERT_TRUE(ReadCsvGeneratorLines(SplitTextLines(text), position, *reopened));
  EXPECT_EQ(Column(*reopened->Generator, &TGenRec::StartText), (Strings{"A1", "A2", "two\r\nlines"}));
  EXPECT_EQ(Column(*reopened->Generator, &TGenRec::Group), (Strings{"K;1", "K;1", ""}));
  EXPECT_EQ(reopened->Generator->Row(1)->Copies, 1);
  EXPECT_EQ(reopened->Generator->Row(1)->Numbering, "H");
  reopened->Generator->Run();
  // Three single-text rows generate the same texts as the range and the line-break row did.
  EXPECT_EQ(genrun_jobs::Texts(*reopened), genrun_jobs::Texts(*job));
}

// A delete in the generator window leaves links that name no row.
TEST_F(CsvJobTest, SavingStopsAtALinkThatNamesNoRow) {
  // After the run the markers point to rows; FreeAll removes every row, and CsvJobText then gives
  // an empty string rather than a partial file.
  std::unique_ptr<TTrPrj> job = genrun_jobs::Job(genrun_jobs::Strip(0, 3));
  job->Generator->Rows->Insert(genrun_jobs::Range("A1", "A3").release());
  job->Generator->Run();
  job->Generator->Rows->FreeAll();
  EXPECT_EQ(CsvJobText(*job), "");
}

// A UTF-8 job's Cyrillic and Greek lines, and a code-page job read in the
// Russian window, open with their letters (the markers take the script that
// holds them) and are written back in the form they were read in.
TEST_F(CsvJobTest, TextsOfAnyScriptOpenWithTheirLettersAndAreSavedBack) {
  struct Case {
    int language;
    std::string file;  // the job file's bytes
    bool utf8;
    std::vector<int> charsets;  // of the three markers afterwards
  };
  const std::string utf8Lines = "\xD0\xA9\xD0\xB8\xD1\x82;;;;1;\xD0\xA9\xD0\xB8\xD1\x82-\xD0\x96" "1;S;;D\r\n"  // Щит;...;Щит-Ж1
                                ";;;;1;\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1;;;D\r\n"                     // Ωμέγα
                                ";;;;1;Caf\xC3\xA9;;;D\r\n";
  const std::vector<Case> cases = {
      {2, utf8Lines, true, {204, 161, 1}},
      {6, utf8Lines, true, {204, 161, 1}},
      // Щит-Ж1 in code page 1251, read in the Russian window.
      {6, "\xD9\xE8\xF2;;;;1;\xD9\xE8\xF2-\xC6" "1;S;;D\r\n;;;;1;A2;;;D\r\n", false, {204, 1, 1}},
  };
  // CurrentLanguage is a global the cases change; it is put back at the end.
  const int32_t savedLanguage = CurrentLanguage;
  for (const Case& c : cases) {
    CurrentLanguage = c.language;
    std::unique_ptr<TTrPrj> job = genrun_jobs::Job(genrun_jobs::Strip(0, 3));
    bool utf8 = false;
    // utf8 reports whether the bytes were taken as UTF-8, which decides the form they are written
    // back in.
    const std::string text = FileUnicodeText(c.file, utf8);
    EXPECT_EQ(utf8, c.utf8);
    int32_t position = -1;
    ASSERT_TRUE(ReadCsvGeneratorLines(SplitTextLines(text), position, *job));
    // An empty answer means the letters of every row fit a script of the markers' face.
    ASSERT_TRUE(WriteRowsInScripts(*job->Generator, 0, job->Generator->RowCount()).isEmpty());
    job->Generator->Run();
    for (int i = 0; i < static_cast<int>(c.charsets.size()); ++i) {
      EXPECT_EQ(TMarkerScript::CharsetOf(*job->FieldList().Field(i)), c.charsets[static_cast<size_t>(i)]) << i;
    }
    // The first marker's text, turned into Unicode with that marker's own code page, gives back
    // the letters of the first line whatever form the file had.
    EXPECT_EQ(ToQString(job->FieldList().Field(0)->Text, FieldTextCodePage(*job->FieldList().Field(0))),
              QString::fromUtf8("\xD0\xA9\xD0\xB8\xD1\x82-\xD0\x96" "1"));
    EXPECT_EQ(ToQString(job->Generator->Row(0)->Group, RowTextCodePage(*job->Generator, job->Generator->Row(0))),
              QString::fromUtf8("\xD0\xA9\xD0\xB8\xD1\x82"));
    job->Article(0)->Code = "S";
    // Passed in as the form the file was read in; CsvJobFileBytes sets it to the form it used,
    // which stays the same when every letter fits.
    bool writeUtf8 = c.utf8;
    EXPECT_EQ(CsvJobFileBytes(CsvJobText(*job), writeUtf8), c.file) << c.language;
    EXPECT_EQ(writeUtf8, c.utf8);
  }
  // A code-page job that now holds a letter the window's code page lacks is
  // written as UTF-8 rather than losing it.
  CurrentLanguage = 2;
  bool utf8 = false;
  EXPECT_EQ(CsvJobFileBytes("\xD0\x96;\r\n", utf8), "\xD0\x96;\r\n");
  EXPECT_TRUE(utf8);
  // A line no script of the markers' face holds leaves the rows as read.
  std::unique_ptr<TTrPrj> job = genrun_jobs::Job(genrun_jobs::Strip(0, 3));
  int32_t position = -1;
  ASSERT_TRUE(ReadCsvGeneratorLines({";;;;1;A1", ";;;;1;\xE4\xB8\xAD" "1"}, position, *job));
  // The answer names the letter no script holds, and the row keeps the bytes it was read with.
  EXPECT_EQ(WriteRowsInScripts(*job->Generator, 0, 2), QString::fromUtf8("\xE4\xB8\xAD"));
  EXPECT_EQ(job->Generator->Row(1)->StartText, "\xE4\xB8\xAD" "1");
  CurrentLanguage = savedLanguage;
}

}  // namespace
