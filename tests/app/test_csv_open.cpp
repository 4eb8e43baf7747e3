// Semicolon-separated job files opened as jobs: the article a file names
// (the archive before the custom articles), the command line at start-up,
// the messages of a refused file, and the job written back.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <filesystem>

#include "AppTestSupport.h"
#include "CatalogueFixture.h"
#include "app/widgets/FormMessageBox.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramBlock.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "core/Registration.h"
#include "core/archive/ArcMng.h"
#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/FieldInterface.h"
#include "core/model/TrPrj.h"
#include "core/model/TrProjects.h"
#include "core/settings/GlobalSettings.h"
#include "core/attr/AttrField.h"
#include "core/model/PlateDraw.h"
#include "output/csv/CsvJob.h"
#include "output/generator/GenDrawGrid.h"
#include "output/grid/GenGridModel.h"
#include "platform/canvas/RecordingCanvas.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

class CsvOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_test::EnsureApplication();
    app_test::TakeErrorMessages();
    app_test::LayOutCatalogueFolder(dir_.path());
    testing_support::WriteFileBytes(dir_ / "torlenapp.ini", "[Properties]\r\nLanguageID=2\r\n");
  }
  void TearDown() override {
    app_test::CancelModalWatchers();
    FreeProgramWindows();
    app_test::ProcessEventsFor(20);
    ResetGlobalSettings();
  }

  void Start(const std::vector<std::string>& arguments) {
    PrepareProgram();
    CreateProgramWindows(arguments);
    LogoAppForm->show();
  }

  // Opens file as the job of a started program.
  TTrPrj* OpenJob(const fs::path& file) {
    Start({file.string()});
    if (!app_test::WaitUntil([] { return LogoAppForm->Projects()->Count() == 1; })) return nullptr;
    return LogoAppForm->Projects()->Current();
  }

  testing_support::TempDir dir_;
};

TBaseField* FirstInputField(TTrPrj& job) {
  TFieldInterface& fields = job.FieldList();
  for (int32_t i = 0; i < fields.Count(); ++i) {
    if (fields.Field(i)->Kind == fkInput) return fields.Field(i);
  }
  return nullptr;
}

// The characters the plate view draws for a field.
QString PlateText(TBaseField& field) {
  DeviceCaps caps;
  caps.logPixelsX = caps.logPixelsY = 96;
  caps.horzRes = caps.vertRes = 4000;
  caps.horzSizeMm = caps.vertSizeMm = 1000;
  caps.technology = Technology::RasterDisplay;
  RecordingCanvas canvas(caps);
  DrawField(field, canvas, std::nullopt, 1.0L, 0, 0, true, 0, 0, 0);
  QString text;
  for (const CanvasCall& call : canvas.Calls()) {
    if (call.op == CanvasOp::Text) text += call.text.text;
  }
  return text;
}

// What the generator window's list and the generator grid show of the
// first row's start text.
QString ListText(TTrPrj& job) { return TGenDrawGrid::CellText(job.Generator->CellContent(0, 1)); }
QString GridText(TTrPrj& job) {
  FormGridGen->SetGenMng(job.Generator.get());
  const TGenGridModel& model = FormGridGen->Model();
  return model.data(model.index(0, 0), Qt::DisplayRole).toString();
}

TEST_F(CsvOpenTest, TheArchiveArticleWinsOverACustomArticleOfTheSameCode) {
  RegisterAllStreamClasses();
  TArcMng archive;
  ASSERT_TRUE(archive.Open(dir_ / "ARTDB.DBO"));
  app_test::WriteCustomArticle(archive, dir_ / "Customs" / "MyFam" / "same.art", "CT30-10", "tb5-10", "OWN");
  const std::unique_ptr<TArticolo> found = FindArticleForCsv(archive, dir_.path(), "Tb5-10");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Code, "TB5-10");
  EXPECT_NE(found->PictureName, "OWN");
  // A custom article is found past the damaged file beside it.
  const std::unique_ptr<TArticolo> custom = FindArticleForCsv(archive, dir_.path(), "cust-1");
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(custom->PictureName, "GK1");
  EXPECT_EQ(FindArticleForCsv(archive, dir_.path(), "NONE"), nullptr);
}

TEST_F(CsvOpenTest, StartUpOpensTheFileOfTheCommandLineAndTheJobIsWrittenBack) {
  const fs::path file = dir_ / "order.csv";
  testing_support::WriteFileBytes(file, "K1;H;;R;1;A1;TB5-10\r\nK1;H;;R;2;A||B\r\n");
  Start({(dir_ / "order.csv").string()});
  ASSERT_TRUE(app_test::WaitUntil([] { return LogoAppForm->Projects()->Count() == 1; }));
  TTrPrj& job = *LogoAppForm->Projects()->Current();
  EXPECT_TRUE(job.FromCsv);
  EXPECT_EQ(job.Name, "order.csv");
  EXPECT_EQ(job.FilePath, file.string());
  ASSERT_EQ(job.Generator->RowCount(), 2);
  EXPECT_EQ(job.Generator->Row(1)->StartText, "A\r\nB");
  EXPECT_EQ(job.Generator->Row(1)->Copies, 2);

  const fs::path out = dir_ / "out.csv";
  LogoAppForm->SaveCsvJob(job, out.string());
  EXPECT_EQ(testing_support::ReadFileBytes(out),
            "K1;H;;R;1;A1;TB5-10;;D\r\nK1;H;;R;1;A||B;;;D\r\nK1;H;;R;1;A||B;;;D\r\n");
  EXPECT_EQ(job.FilePath, out.string());
  EXPECT_FALSE(job.Modified);
}

TEST_F(CsvOpenTest, AnUnknownCodeIsNamedAndNoJobIsAdded) {
  Start({});
  ASSERT_TRUE(app_test::WaitUntil([] { return !LogoAppForm->FirstNewJobPrompt(); }));
  const fs::path file = dir_ / "bad.csv";
  for (const auto& [content, expected] : std::vector<std::pair<std::string, QString>>{
           {"K;;;;1;A;XYZ-9\r\n", "Article not found:\r\nXYZ-9"},
           {"K;;;;1;A; ;x\r\n", "The article code (column 7 of the first line) is missing."},
           {"K;;;;1;A\r\n", QString::fromStdString(file.string()) +
                                   "\nThe file is not a valid job CSV file: a line has too few values."}}) {
    testing_support::WriteFileBytes(file, content);
    QString shown;
    app_test::OnNextModal([&shown](QWidget* modal) {
      auto* box = dynamic_cast<TFormMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      shown = box->LMessage()->text();
      box->BtnOk()->click();
    });
    LogoAppForm->OpenCsvJob(file.string());
    EXPECT_EQ(shown, expected);
  }
  // A missing or empty file does nothing.
  LogoAppForm->OpenCsvJob((dir_ / "none.csv").string());
  testing_support::WriteFileBytes(file, "");
  LogoAppForm->OpenCsvJob(file.string());
  EXPECT_EQ(LogoAppForm->Projects()->Count(), 0);
}

// The grid edits the current job's rows while the main window waits; its
// close writes them back and runs the generator.
TEST_F(CsvOpenTest, TheGridWorksOnTheCurrentJobWhileTheMainWindowWaits) {
  const fs::path file = dir_ / "order.csv";
  testing_support::WriteFileBytes(file, "K1;;;;1;A1;TB5-10\r\n");
  Start({file.string()});
  ASSERT_TRUE(app_test::WaitUntil([] { return LogoAppForm->Projects()->Count() == 1; }));
  // The commands follow the opened job at the next idle moment.
  app_test::ProcessEventsFor(20);
  TTrPrj& job = *LogoAppForm->Projects()->Current();
  LogoAppForm->Action("AShowGenGrid")->trigger();
  EXPECT_FALSE(LogoAppForm->isEnabled());
  ASSERT_TRUE(FormGridGen->isVisible());
  EXPECT_EQ(FormGridGen->Model().CellText(0, gcStart), "A1");
  FormGridGen->Model().SetCellText(0, gcEnd, "A3");
  EXPECT_TRUE(FormGridGen->close());
  EXPECT_TRUE(LogoAppForm->isEnabled());
  ASSERT_EQ(job.Generator->RowCount(), 1);
  EXPECT_EQ(job.Generator->Row(0)->EndText, "A3");
  EXPECT_FALSE(job.Generator->RunPending);
  std::vector<std::string> texts;
  TFieldInterface& fields = job.FieldList();
  for (int32_t i = 0; i < fields.Count() && texts.size() < 4; ++i) {
    if (fields.Field(i)->Kind == fkInput) texts.push_back(fields.Field(i)->Text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"A1", "A2", "A3", ""}));
}

// A semicolon-separated file written as UTF-8 and one written in the
// language's code page both show their characters and are saved back as
// they came.
TEST_F(CsvOpenTest, UtfEightAndCodePageFilesShowTheirTextAndAreSavedBackByteForByte) {
  const std::string utf8 = "K1;;;;1;Stra\xC3\x9F" "e;TB5-10;;D\r\n";
  const std::string cp1252 = "K1;;;;1;Stra\xDF" "e;TB5-10;;D\r\n";
  const fs::path first = dir_ / "street8.csv";
  const fs::path second = dir_ / "street1252.csv";
  testing_support::WriteFileBytes(first, utf8);
  testing_support::WriteFileBytes(second, cp1252);
  Start({first.string()});
  ASSERT_TRUE(app_test::WaitUntil([] { return LogoAppForm->Projects()->Count() == 1; }));
  LogoAppForm->OpenCsvJob(second.string());
  ASSERT_EQ(LogoAppForm->Projects()->Count(), 2);
  const QString street = QString::fromUtf8("Stra\xC3\x9F" "e");
  for (int32_t i = 0; i < 2; ++i) {
    TTrPrj& job = *LogoAppForm->Projects()->Job(i);
    TBaseField* field = FirstInputField(job);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(PlateText(*field), street);
    EXPECT_EQ(ListText(job), street);
    EXPECT_EQ(GridText(job), street);
    LogoAppForm->SaveCsvJob(job, job.FilePath);
  }
  EXPECT_EQ(testing_support::ReadFileBytes(first), utf8);
  EXPECT_EQ(testing_support::ReadFileBytes(second), cp1252);
}

// In a job whose marker texts are Cyrillic the generator list and the grid
// show the rows as the plate shows the markers, whatever the language.
TEST_F(CsvOpenTest, CyrillicRowsShowInTheGeneratorListAsOnThePlate) {
  const fs::path file = dir_ / "cyrillic.csv";
  // "Привет" in code page 1251.
  testing_support::WriteFileBytes(file, "K1;;;;1;\xCF\xF0\xE8\xE2\xE5\xF2;TB5-10\r\n");
  TTrPrj* job = OpenJob(file);
  ASSERT_NE(job, nullptr);
  TBaseField* field = FirstInputField(*job);
  ASSERT_NE(field, nullptr);
  ASSERT_NE(field->AttrSet(), nullptr);
  field->AttrSet()->Font.Charset = 204;
  const QString plate = PlateText(*field);
  EXPECT_EQ(plate, QString::fromUtf8("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"));
  EXPECT_EQ(ListText(*job), plate);
  EXPECT_EQ(GridText(*job), plate);
  // The grid writes what is typed in the same script.
  FormGridGen->Model().setData(FormGridGen->Model().index(0, 0), plate.left(3), Qt::EditRole);
  EXPECT_EQ(FormGridGen->Model().CellText(0, gcStart), "\xCF\xF0\xE8");
}

}  // namespace
