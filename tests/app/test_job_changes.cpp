// What the main window does with a job's changes: which changes make a job
// be asked about when it closes (the generator's too, selections and views
// not), what a save that fails leaves, the same file opened twice, and a
// file name typed with double quotes.
#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "CatalogueFixture.h"
#include "app/widgets/FormMessageBox.h"
#include "app/mainwindow/FormSavePrj.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "core/archive/ArcMng.h"
#include "core/archive/CatalogueEntries.h"
#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/FieldInterface.h"
#include "core/model/JobFile.h"
#include "core/model/TrProjects.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LangTable.h"
#include "core/stream/AtomicSave.h"
#include "core/stream/ObjectStream.h"
#include "output/generator/FormGen.h"
#include "output/grid/FormGridGen.h"
#include "output/grid/GridWorkbook.h"
#include "platform/codepage/CodePage.h"
#include "support/FullFolder.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

template <class T>
void OnNext(std::function<void(T&)> action) {
  app_test::OnNextModal([action](QWidget* modal) {
    T* window = dynamic_cast<T*>(modal);
    ASSERT_NE(window, nullptr) << modal->objectName().toStdString();
    action(*window);
  });
}

// The texts of the job's fields in their order.
std::vector<std::string> Texts(TTrPrj& job) {
  std::vector<std::string> texts;
  TFieldInterface& fields = job.FieldList();
  for (int32_t i = 0; i < fields.Count(); ++i) texts.push_back(fields.Field(i)->Text);
  return texts;
}

class JobChangesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_test::EnsureApplication();
    app_test::TakeErrorMessages();
    app_test::LayOutCatalogueFolder(dir_.path());
    fs::rename(dir_ / "Customs" / "MyFam" / "bad.art", dir_ / "bad.art");
    fs::create_directories(dir_ / "Projects");
    WriteFileBytes(dir_ / "torlenapp.ini", "[Properties]\r\nLanguageID=2\r\n");
    ASSERT_TRUE(app_test::StartMainWindow(false));
  }
  void TearDown() override {
    app_test::CancelModalWatchers();
    FreeProgramWindows();
    app_test::ProcessEventsFor(20);
    ResetGlobalSettings();
  }

  TTrProjects& Projects() { return *LogoAppForm->Projects(); }

  // A new job of the archive article, as the customise command builds it,
  // with the messages its start posts handled.
  TTrPrj* NewJob(const std::string& code = "TB5-10") {
    for (int32_t i = 0; i < LogoAppForm->ArcMng()->ArticleInfos->Count(); ++i) {
      const TInfoArticolo* entry = LogoAppForm->ArcMng()->ArticleInfo(i);
      if (entry->ArticleCode != code) continue;
      LogoAppForm->NewJobWithArticle(LoadCatalogueArticle(*LogoAppForm->ArcMng(), *entry));
      app_test::ProcessEventsFor(30);
      return Projects().Current();
    }
    return nullptr;
  }

  // Save as through the dialog; whether the job was written.
  bool SaveAs(const fs::path& fileName) {
    OnNext<TFormSavePrj>([fileName](TFormSavePrj& dialog) {
      dialog.SetFileName(QString::fromStdString(fileName.string()));
      dialog.BtnOk()->click();
    });
    return LogoAppForm->FileSaveAs1Execute();
  }

  // Runs command; every question box it shows is counted and answered
  // with the button answer picks.
  int CountQuestions(const std::function<void()>& command,
                     QPushButton* (TFormMessageBox::*answer)() const = &TFormMessageBox::BtnCancel) {
    auto asked = std::make_shared<int>(0);
    std::function<void()> watch;
    watch = [asked, answer, &watch] {
      OnNext<TFormMessageBox>([asked, answer, &watch](TFormMessageBox& box) {
        ++*asked;
        watch();
        (box.*answer)()->click();
      });
    };
    watch();
    command();
    app_test::CancelModalWatchers();
    return *asked;
  }

  TempDir dir_;
};

// Neither a job just built nor one opened and looked at is asked about;
// its file stays byte for byte as it was.
TEST_F(JobChangesTest, UntouchedJobsCloseWithoutAQuestion) {
  TTrPrj* job = NewJob();
  ASSERT_NE(job, nullptr);
  EXPECT_FALSE(job->Modified);
  EXPECT_EQ(CountQuestions([] { LogoAppForm->Action("AClosePrj")->trigger(); }), 0);
  EXPECT_EQ(Projects().Count(), 0);

  NewJob();
  const fs::path file = dir_ / "Projects" / "looked.tlv";
  ASSERT_TRUE(SaveAs(file));
  LogoAppForm->Action("AClosePrj")->trigger();
  const std::string bytes = ReadFileBytes(file);
  const std::string generator = ReadFileBytes(dir_ / "Projects" / "looked.TGN");
  LogoAppForm->OpenRecentFile(file.string());
  app_test::ProcessEventsFor(30);
  ASSERT_EQ(Projects().Count(), 1);
  // Selections and zooms change no content.
  for (const char* command : {"ASelAll", "ASelTessEven", "AZoomIn", "MenuZoomWidth", "MenuZoomEntire"}) {
    QAction* action = LogoAppForm->Action(command);
    ASSERT_NE(action, nullptr) << command;
    action->trigger();
  }
  Projects().SelectNextField();
  app_test::ProcessEventsFor(30);
  EXPECT_FALSE(Projects().Current()->Modified);
  EXPECT_EQ(CountQuestions([] { LogoAppForm->Action("AClosePrj")->trigger(); }), 0);
  EXPECT_EQ(Projects().Count(), 0);
  EXPECT_EQ(ReadFileBytes(file), bytes);
  EXPECT_EQ(ReadFileBytes(dir_ / "Projects" / "looked.TGN"), generator);

  // At the end of the program a job never edited is not asked about.
  NewJob();
  EXPECT_EQ(CountQuestions([] { EXPECT_TRUE(LogoAppForm->close()); }), 0);
  EXPECT_TRUE(app_test::TakeErrorMessages().empty());
}

// Each way the generator changes a job makes Close job ask; Yes saves
// rows and texts.
TEST_F(JobChangesTest, GeneratorChangesAreAskedAboutAndSaved) {
  // A generator file to import and a workbook to load into the grid.
  const fs::path rows = dir_ / "rows.TGN";
  {
    TGenMng generator;
    auto row = std::make_unique<TGenRec>();
    row->StartText = "K1";
    row->EndText = "K2";
    generator.Rows->Insert(row.release());
    SaveStreamAtomically(rows, [&](TObjectStream& stream) { stream.Put(generator); });
  }
  const fs::path workbook = dir_ / "rows.xls";
  std::vector<TGridRow> gridRows(1);
  gridRows[0].Cell(gcStart) = "W1";
  gridRows[0].Cell(gcEnd) = "W3";
  gridRows[0].Cell(gcCopies) = "1";
  SaveGridWorkbook(workbook, gridRows, CodePageOfLanguage(CurrentLanguage));

  struct Case {
    const char* name;
    std::function<void()> change;
    std::vector<std::string> firstTexts;
  };
  const std::vector<Case> cases = {
      {"grid load",
       [&] {
         LogoAppForm->AShowGenGridExecute();
         FormGridGen->LoadWorkbook(workbook.string());
         ASSERT_TRUE(FormGridGen->close());
       },
       {"W1", "W2", "W3"}},
      {"row added and run",
       [] {
         FormGen->BtnNew()->click();
         FormGen->EPartenza()->setPlainText("A1");
         FormGen->EArrivo()->setPlainText("A2");
         FormGen->BtnConferma()->click();
         FormGen->BtnRun()->click();
       },
       {"A1", "A2"}},
      {"import", [&] { FormGen->ImportTgnFile(rows.string()); }, {"", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTrPrj* job = NewJob();
    const fs::path file = dir_ / "Projects" / (std::string(c.name) + ".tlv");
    ASSERT_TRUE(SaveAs(file));
    ASSERT_FALSE(job->Modified);
    c.change();
    app_test::ProcessEventsFor(30);
    EXPECT_TRUE(job->Modified);
    const int32_t rowCount = job->Generator->RowCount();
    EXPECT_EQ(CountQuestions([] { LogoAppForm->Action("AClosePrj")->trigger(); }, &TFormMessageBox::BtnYes), 1);
    ASSERT_EQ(Projects().Count(), 0);
    std::unique_ptr<TTrPrj> saved = OpenJobFile(file);
    EXPECT_EQ(saved->Generator->RowCount(), rowCount);
    EXPECT_GT(rowCount, 0);
    std::vector<std::string> texts = Texts(*saved);
    texts.resize(c.firstTexts.size());
    EXPECT_EQ(texts, c.firstTexts);
  }
  EXPECT_TRUE(app_test::TakeErrorMessages().empty());
}

// Saves into a folder with no room: the error is shown, the job stays
// modified and bound to its file, its format as it was, no new file
// appears; Close job and the end of the program ask again.
TEST_F(JobChangesTest, AFailedSaveKeepsTheJobModifiedAndItsFile) {
  testing_support::FullFolder full;
  REQUIRE_FULL_FOLDER(full);
  full.MakeRoom();
  TTrPrj* job = NewJob();
  // A row, so that the semicolon-separated writer has lines to write.
  auto row = std::make_unique<TGenRec>();
  row->StartText = row->EndText = row->Prefix = "A1";
  job->Generator->Rows->Insert(row.release());
  job->Generator->Run();
  const fs::path file = full / "kept.tlv";
  ASSERT_TRUE(SaveAs(file));
  full.Fill();
  const std::string bytes = ReadFileBytes(file);
  const std::string name = job->Name;
  job->Modified = true;

  ASSERT_TRUE(app_test::WaitUntil([] { return LogoAppForm->Action("FileSave1")->isEnabled(); }));
  LogoAppForm->Action("FileSave1")->trigger();
  EXPECT_EQ(app_test::TakeErrorMessages().size(), 1u);
  for (const char* other : {"other.tlv", "other.csv"}) {
    EXPECT_FALSE(SaveAs(full / other)) << other;
    EXPECT_EQ(app_test::TakeErrorMessages().size(), 1u) << other;
    EXPECT_FALSE(fs::exists(full / other)) << other;
  }
  EXPECT_FALSE(fs::exists(full / "other.TGN"));
  EXPECT_TRUE(job->Modified);
  EXPECT_EQ(job->FilePath, file.string());
  EXPECT_EQ(job->Name, name);
  EXPECT_FALSE(job->FromCsv);
  EXPECT_EQ(ReadFileBytes(file), bytes);

  EXPECT_EQ(CountQuestions([] { LogoAppForm->Action("AClosePrj")->trigger(); }), 1);
  int asked = CountQuestions([] { EXPECT_FALSE(LogoAppForm->close()); }, &TFormMessageBox::BtnYes);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(app_test::TakeErrorMessages().size(), 1u);
  ASSERT_EQ(Projects().Count(), 1);
  EXPECT_TRUE(job->Modified);

  full.MakeRoom();
  asked = CountQuestions([] { EXPECT_TRUE(LogoAppForm->close()); }, &TFormMessageBox::BtnYes);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(app_test::TakeErrorMessages().empty());
  // No temporary file of the failed saves is left behind.
  for (const auto& entry : fs::directory_iterator(full.path())) {
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
  }
}

// A file already open is not read again: its job becomes current, with
// the edits it holds.
TEST_F(JobChangesTest, TheSameFileOpenedTwiceMakesItsJobCurrent) {
  TTrPrj* first = NewJob();
  const fs::path file = dir_ / "Projects" / "twice.tlv";
  ASSERT_TRUE(SaveAs(file));
  TBaseField* field = first->FieldList().Field(0);
  field->SetText("unsaved");
  first->Modified = true;
  TTrPrj* second = NewJob("TB6-10H");
  const fs::path csv = dir_ / "Projects" / "twice.csv";
  ASSERT_TRUE(SaveAs(csv));
  ASSERT_EQ(Projects().Current(), second);

  OnNext<TFormSavePrj>([&](TFormSavePrj& dialog) {
    dialog.SetFileName(QString::fromStdString(file.string()));
    dialog.BtnOk()->click();
  });
  LogoAppForm->Action("FileOpen1")->trigger();
  EXPECT_EQ(Projects().Count(), 2);
  EXPECT_EQ(Projects().Current(), first);
  EXPECT_EQ(field->Text, "unsaved");
  EXPECT_EQ(LogoAppForm->windowTitle(), "Lumetrandix  10.1   TB5-10");

  LogoAppForm->OpenRecentFile((dir_ / "Projects" / "." / "twice.csv").string());
  EXPECT_EQ(Projects().Count(), 2);
  EXPECT_EQ(Projects().Current(), second);
  LogoAppForm->OpenRecentFile((dir_ / "Projects" / ".." / "Projects" / "twice.tlv").string());
  EXPECT_EQ(Projects().Count(), 2);
  EXPECT_EQ(Projects().Current(), first);
  EXPECT_TRUE(app_test::TakeErrorMessages().empty());
}

// The file dialog would take the quoted part for a name of its own; the
// name is kept as typed.
TEST_F(JobChangesTest, ANameTypedWithDoubleQuotesIsKept) {
  TTrPrj* job = NewJob();
  QString chosen;
  OnNext<TFormSavePrj>([&](TFormSavePrj& dialog) {
    OnNext<QFileDialog>([](QFileDialog& files) {
      auto* nameBox = files.findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(nameBox, nullptr);
      nameBox->setText("Panel \"A\" left");
      QTest::keyClick(nameBox, Qt::Key_Return);
    });
    dialog.BtnBrowse()->click();
    chosen = dialog.EFile()->text();
    dialog.BtnOk()->click();
  });
  ASSERT_TRUE(LogoAppForm->FileSaveAs1Execute());
  const fs::path expected = dir_ / "Projects" / "Panel \"A\" left.tlv";
  EXPECT_EQ(chosen.toStdString(), expected.string());
  EXPECT_TRUE(fs::is_regular_file(expected));
  EXPECT_TRUE(fs::is_regular_file(dir_ / "Projects" / "Panel \"A\" left.TGN"));
  EXPECT_FALSE(fs::exists(dir_ / "Projects" / "A.tlv"));
  EXPECT_EQ(job->Name, "Panel \"A\" left");
  EXPECT_EQ(job->FilePath, expected.string());
}

}  // namespace
