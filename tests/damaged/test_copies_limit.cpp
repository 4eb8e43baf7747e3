// Copies without limit cost only themselves: a semicolon-separated job, a
// workbook or a generator file written elsewhere asking for more copies of
// a row than the generator grid's six digits is refused with one message
// naming the file and the line or row, and the process's memory stays
// bounded; the bound itself is taken.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "CatalogueFixture.h"
#include "DamagedFiles.h"
#include "MainWindowFixture.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "core/archive/ArcMng.h"
#include "core/archive/CatalogueEntries.h"
#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/model/Articolo.h"
#include "core/model/JobFile.h"
#include "core/model/TrPrj.h"
#include "core/model/TrProjects.h"
#include "core/settings/GlobalSettings.h"
#include "core/stream/ObjectStream.h"
#include "output/generator/FormGen.h"
#include "output/grid/FormGridGen.h"
#include "output/grid/GenGridModel.h"
#include "output/grid/GridWorkbook.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

// The largest resident size the process has had, in bytes.
int64_t PeakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<int64_t>(usage.ru_maxrss) * 1024;
}

class CopiesLimitTest : public damaged_test::MainWindowTest {
 protected:
  // A saved job of the archive article TB5-10, current and bound to the
  // generator window.
  TTrPrj* SavedJob(const fs::path& file) {
    const TArcMng& archive = *LogoAppForm->ArcMng();
    for (int32_t i = 0; i < archive.ArticleInfos->Count(); ++i) {
      if (archive.ArticleInfo(i)->ArticleCode != "TB5-10") continue;
      LogoAppForm->NewJobWithArticle(LoadCatalogueArticle(archive, *archive.ArticleInfo(i)));
      TTrPrj* job = Projects().Current();
      LogoAppForm->SaveJobFile(*job, file.string());
      return job;
    }
    return nullptr;
  }

  // The file's name on the first line of the one message shown.
  static void ExpectOneNamedMessage(const std::vector<QString>& shown, const fs::path& file, const QString& place) {
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].startsWith(QString::fromStdString(file.string()) + "\n")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(place)) << shown[0].toStdString();
  }

};

std::string CsvJob(const std::string& copies) {
  return "K;;;;1;X1;TB5-10\r\nK;;;;" + copies + ";X2\r\nK;;;;1;X3\r\n";
}

std::vector<TGridRow> WorkbookRows(const std::string& copies) {
  std::vector<TGridRow> rows(3);
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].Cell(gcStart) = "W" + std::to_string(i + 1);
    rows[i].Cell(gcCopies) = i == 1 ? copies : "1";
  }
  return rows;
}

// A generator file as another program could write it: its second row asks
// for copies.
void WriteGeneratorFile(const fs::path& file, int32_t copies) {
  TGenMng generator;
  for (int i = 0; i < 2; ++i) {
    auto row = std::make_unique<TGenRec>();
    row->StartText = row->EndText = row->Prefix = "G" + std::to_string(i + 1);
    row->Copies = i == 1 ? copies : 1;
    generator.AddRow(std::move(row));
  }
  TObjectStream stream(file, fmCreate);
  stream.Put(generator);
}

// The bound itself is taken by every import, and its generator file runs
// (a run of a million markers takes long: that it is not refused is
// checked with the generator's own tests). Above it, the imports add
// nothing and the run changes nothing.
TEST_F(CopiesLimitTest, CopiesAboveTheGridsSixDigitsAreRefusedWithTheFileAndLineNamed) {
  const fs::path jobFile = dir_ / "open.tlv";
  ASSERT_NE(SavedJob(jobFile), nullptr);
  app_test::ProcessEventsFor(50);
  const std::string jobBytes = ReadFileBytes(jobFile);
  const int64_t peakBefore = PeakResidentBytes();

  damaged_test::TBoxWatcher watcher;
  for (const std::string copies : {"999999", "1000000", "2147483647"}) {
    SCOPED_TRACE(copies);
    const bool refused = copies != "999999";
    const QString asked = " asks for " + QString::fromStdString(copies) + " copies";
    const int32_t jobs = Projects().Count();
    TTrPrj* current = Projects().Current();
    const fs::path csv = dir_ / ("job" + copies + ".csv");
    WriteFileBytes(csv, CsvJob(copies));
    watcher.Take();
    if (refused) {
      LogoAppForm->OpenCsvJob(csv.string());
      app_test::ProcessEventsFor(20);
      ExpectOneNamedMessage(watcher.Take(), csv, "Line 2" + asked);
      EXPECT_EQ(Projects().Count(), jobs);
      EXPECT_EQ(Projects().Current(), current);
    }

    // The generator window's import of the same file.
    ASSERT_EQ(FormGen->State().Generator(), current->Generator.get());
    const int32_t rows = current->Generator->RowCount();
    current->Generator->RowsChanged = false;
    FormGen->ImportCsvRows(csv.string());
    app_test::ProcessEventsFor(20);
    if (refused) {
      ExpectOneNamedMessage(watcher.Take(), csv, "Line 2" + asked);
      EXPECT_EQ(current->Generator->RowCount(), rows);
      EXPECT_FALSE(current->Generator->RowsChanged);
    } else {
      EXPECT_TRUE(watcher.Take().empty());
      ASSERT_EQ(current->Generator->RowCount(), rows + 3);
      EXPECT_EQ(current->Generator->Row(1)->Copies, 999999);
      EXPECT_TRUE(current->Generator->RowsChanged);
    }

    FormGridGen->SetGenMng(nullptr);
    const std::vector<TGridRow> gridBefore = FormGridGen->Model().Rows();
    const fs::path book = dir_ / ("book" + copies + ".xls");
    SaveGridWorkbook(book, WorkbookRows(copies), 1252);
    FormGridGen->LoadWorkbook(book.string());
    app_test::ProcessEventsFor(20);
    const std::vector<TGridRow>& grid = FormGridGen->Model().Rows();
    if (refused) {
      ExpectOneNamedMessage(watcher.Take(), book, "Row 2 of the sheet" + asked);
      ASSERT_EQ(grid.size(), gridBefore.size());
      EXPECT_EQ(grid[0].Cells, gridBefore[0].Cells);
      EXPECT_TRUE(FormGridGen->WorkbookName().empty());
    } else {
      EXPECT_TRUE(watcher.Take().empty());
      ASSERT_EQ(grid.size(), 3u);
      EXPECT_EQ(grid[1].Cell(gcCopies), "999999");
      EXPECT_EQ(FormGridGen->WorkbookName(), book.string());
    }

    // A generator file opens as it is; above the bound its run is refused
    // and changes nothing of the job.
    const fs::path other = dir_ / ("other" + copies + ".tlv");
    fs::copy_file(jobFile, other);
    WriteGeneratorFile(GeneratorFileName(other), std::stoi(copies));
    LogoAppForm->OpenJobFile(other.string());
    app_test::ProcessEventsFor(20);
    EXPECT_TRUE(watcher.Take().empty());
    ASSERT_EQ(Projects().Count(), jobs + 1);
    TTrPrj* opened = Projects().Current();
    ASSERT_EQ(opened->Generator->RowCount(), 2);
    EXPECT_EQ(opened->Generator->Row(1)->Copies, std::stoi(copies));
    if (!refused) continue;
    const int32_t plates = opened->PlateCount();
    ASSERT_EQ(FormGen->State().Generator(), opened->Generator.get());
    opened->Generator->RunPending = true;
    QTest::mouseClick(FormGen->BtnRun(), Qt::LeftButton);
    app_test::ProcessEventsFor(20);
    ExpectOneNamedMessage(watcher.Take(), GeneratorFileName(other), "Generator row 2" + asked);
    EXPECT_EQ(opened->PlateCount(), plates);
    EXPECT_TRUE(opened->Generator->RunPending);
  }
  EXPECT_EQ(ReadFileBytes(jobFile), jobBytes);
  // Nothing was generated: a run of the million copies asked for would
  // have grown the peak by some 300 MB.
  EXPECT_LT(PeakResidentBytes() - peakBefore, int64_t{200} << 20);
}

}  // namespace

