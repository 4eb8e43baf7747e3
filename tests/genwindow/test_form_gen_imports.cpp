// The generator window's imports: the import position, the extension that
// picks the reader, and the messages of a refused file.
#include "genwindow/FormGenFixture.h"

#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "app/widgets/UiText.h"
#include "genrun/GenRunJobs.h"
#include "output/generator/GenDrawGrid.h"

namespace genwindow_test {
namespace {

using Strings = std::vector<std::string>;

// Collects the rows' start texts in row order.
Strings StartTexts(const TGenMng& generator) {
  Strings texts;
  for (int32_t i = 0; i < generator.RowCount(); ++i) texts.push_back(generator.Row(i)->StartText);
  return texts;
}

// Builds a fixed-column line: 38 spaces, then the copies padded to four columns, then the text.
// For example, ("2", "b") puts "2" at column 38 and "b" at column 42. Copies must be at most four
// characters long.
std::string FixedLine(const std::string& copies, const std::string& text) {
  return std::string(38, ' ') + copies + std::string(4 - copies.size(), ' ') + text;
}

class FormGenImportTest : public FormGenTest {
 protected:
  std::unique_ptr<TTrPrj> FiveRowJob() {
    std::unique_ptr<TTrPrj> job = genrun_jobs::Job(genrun_jobs::Strip(0, 12));
    // release() hands each row over to the generator's row list.
    for (const char* text : {"1", "2", "3", "4", "5"}) job->Generator->Rows->Insert(genrun_jobs::Range(text, text).release());
    return job;
  }
  // A fresh folder for each test's import files.
  testing_support::TempDir dir_;
};

TEST_F(FormGenImportTest, RowsLandBeforeTheCurrentRowAndMarkTheGenerator) {
  std::unique_ptr<TTrPrj> job = FiveRowJob();
  ShowWith(job.get());
  form->Grid()->SetCurrentLine(3);
  const std::filesystem::path file = dir_ / "rows.txt";
  testing_support::WriteFileBytes(file, FixedLine("", "a") + "\r\n" + FixedLine("2", "b") + "\n");
  form->ImportChosenFile(file.string(), false);
  EXPECT_EQ(StartTexts(*job->Generator), (Strings{"1", "2", "a", "b", "3", "4", "5"}));
  EXPECT_TRUE(job->Generator->RunPending);
  EXPECT_EQ(form->State().InsertPosition, 4);
  EXPECT_EQ(form->Grid()->RowCount(), 8);
}

// One bad line refuses the whole file with message 3109. Even the good first line is not added,
// and no run becomes pending.
TEST_F(FormGenImportTest, ALetterInTheCopiesImportsNothing) {
  std::unique_ptr<TTrPrj> job = FiveRowJob();
  ShowWith(job.get());
  const std::filesystem::path file = dir_ / "rows.txt";
  testing_support::WriteFileBytes(file, FixedLine("1", "a") + "\r\n" + FixedLine("x", "b") + "\r\n");
  QString shown;
  AnswerNextBox(shown);
  form->ImportChosenFile(file.string(), false);
  EXPECT_EQ(shown, UiText(3109));
  EXPECT_EQ(job->Generator->RowCount(), 5);
  EXPECT_FALSE(job->Generator->RunPending);
}

// A ".CSV" name is read as a semicolon-separated file whatever the filter.
TEST_F(FormGenImportTest, TheExtensionPicksTheCsvReader) {
  std::unique_ptr<TTrPrj> job = FiveRowJob();
  ShowWith(job.get());
  form->Grid()->SetCurrentLine(1);
  const std::filesystem::path file = dir_ / "ROWS.CSV";
  // The sixth field gives the start text, and the eighth field, 12, gives the strip width.
  testing_support::WriteFileBytes(file, "K;;;;1;c1;ART;12\r\nK;;;;1;c2\r\n");
  form->ImportChosenFile(file.string(), false);
  EXPECT_EQ(StartTexts(*job->Generator), (Strings{"c1", "c2", "1", "2", "3", "4", "5"}));
  EXPECT_EQ(job->Generator->Row(0)->StripWidth, 12);
  testing_support::WriteFileBytes(file, "K;;;;1;c3\r\n");
  QString shown;
  AnswerNextBox(shown);
  // This file is refused. The message is the file's path, then a new line, then text 6469, and the
  // row count stays at 7.
  form->ImportChosenFile(file.string(), false);
  EXPECT_EQ(shown, QString::fromStdString(file.string()) + "\n" + UiText(6469));
  EXPECT_EQ(job->Generator->RowCount(), 7);
}

}  // namespace
}  // namespace genwindow_test
