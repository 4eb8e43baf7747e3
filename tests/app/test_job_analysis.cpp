// The job analysis: its counts and report, and the window that browses,
// selects and analyses job files (offscreen).
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/analysis/FormAnalisi.h"
#include "app/widgets/FormMessageBox.h"
#include "app/analysis/JobAnalysis.h"
#include "app/analysis/PathList.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/widgets/ProgramWindows.h"
#include "app/analysis/ShellItemModel.h"
#include "app/widgets/UiText.h"
#include "core/model/BaseField.h"
#include "core/model/JobFile.h"
#include "core/settings/Beep.h"
#include "jobs/JobBuilders.h"
#include "platform/shell/ShellNamespace.h"
#include "support/OrdinaryUser.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// A path list that is there but cannot be read is told apart from a
// missing one, so that the window does not write its few paths over it.
TEST(JobAnalysisPathList, AListThatCannotBeReadIsToldFromAMissingOne) {
  // The test runs as an ordinary user because permission bits do not stop a superuser from reading
  // the file.
  testing_support::TempDir dir;
  testing_support::RunAsOrdinaryUser(dir.path(), [&] {
    const fs::path file = dir / "cbfiles.def";
    // A missing list reports no error, so it can be told apart from the EACCES of an unreadable
    // one.
    EXPECT_EQ(ReadPathList(file, 1252).Error, 0);
    testing_support::WriteFileBytes(file, "/data/jobs\r\n");
    EXPECT_EQ(ReadPathList(file, 1252).Paths, std::vector<QString>{"/data/jobs"});
    // Only the owner's write bit is left, which takes away read access.
    fs::permissions(file, fs::perms::owner_write);
    const TPathList unreadable = ReadPathList(file, 1252);
    EXPECT_EQ(unreadable.Error, EACCES);
    EXPECT_TRUE(unreadable.Paths.empty());
  });
}

TEST(JobAnalysisReport, ArticleLinesKeepTheirColumnsAndWriteLongValuesWhole) {
  struct Case {
    std::string code;
    int32_t strips, markers;
    QString line;
  };
  // The columns are a 15-character code field, then a 10-character strip count, then 10 spaces and
  // a 10-character marker count, both right-aligned: 45 characters for ABC. A longer code is
  // written whole and pushes the counts right.
  const Case cases[] = {
      {"ABC", 3, 25, " ABC" + QString(11, ' ') + QString(9, ' ') + "3" + QString(10, ' ') + QString(8, ' ') + "25"},
      {"L234567890123456789X", 0, 0, " L234567890123456789X" + QString(9, ' ') + "0" + QString(19, ' ') + "0"},
      {"X", 1234567890, 7, " X" + QString(13, ' ') + "1234567890" + QString(10, ' ') + QString(9, ' ') + "7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TJobAnalysis::WriteReportLine(c.code, c.strips, c.markers), c.line) << c.code;
  }
  EXPECT_EQ(TJobAnalysis::WriteReportLine("ABC", 3, 25).size(), 45);
}

TEST(JobAnalysisReport, SizesAreShownInThousandsOfTheWhole64BitSize) {
  // Bytes are divided by 1000 and rounded down, with at least 1: 0 and 999 give 1, and 25 600
  // gives 25.
  EXPECT_EQ(SizeInThousands(0), 1);
  EXPECT_EQ(SizeInThousands(999), 1);
  EXPECT_EQ(SizeInThousands(25'600), 25);
  // Five billion does not fit in 32 bits, so this case shows the whole 64-bit size is used.
  EXPECT_EQ(SizeInThousands(5'000'000'000), 5'000'000);
}

TEST(JobAnalysisReport, AFieldHoldsTextByItsOwnTextOrByAnyChild) {
  TBaseField plain;
  for (const auto& [text, filled] : std::vector<std::pair<std::string, bool>>{
           {"", false}, {"   ", false}, {"\t \r\n", false}, {" A1 ", true}, {"\xe9", true}}) {
    plain.Text = text;
    EXPECT_EQ(TJobAnalysis::FieldHasText(plain), filled) << text;
  }
  TBaseField parent;
  parent.Text = "OWN";
  parent.SetHasChildren(true);
  // Two blank children are added, so the parent's own "OWN" is the only text and must not count.
  for (const char* text : {" ", ""}) {
    auto* child = new TBaseField;
    child->Text = text;
    parent.Children->Insert(child);
  }
  // With children, only their texts count.
  EXPECT_FALSE(TJobAnalysis::FieldHasText(parent));
  // Child(1) is the second child, the empty one; giving it " 7" makes the parent count.
  parent.Child(1)->Text = " 7";
  EXPECT_TRUE(TJobAnalysis::FieldHasText(parent));
}

// Sets the texts of a placed strip: its input fields in order (missing
// ones blank), and every reference field to refText.
void FillStrip(TAnchorPoint& anchor, const std::vector<std::string>& inputs, const std::string& refText = "") {
  // next walks the given inputs in order; inputs past the end of the list get two spaces, which
  // count as blank.
  size_t next = 0;
  for (int32_t i = 0; i < anchor.Fields->Count(); ++i) {
    TBaseField* field = anchor.Fields->ItemAs<TBaseField>(i);
    if (field->Kind == fkInput) field->Text = next < inputs.size() ? inputs[next++] : "  ";
    if (field->Kind == fkReference) field->Text = refText;
  }
}

std::vector<std::string> Texts(int count, const std::string& prefix) {
  std::vector<std::string> texts;
  // Texts(3, "X") gives X1, X2 and X3.
  for (int i = 0; i < count; ++i) texts.push_back(prefix + std::to_string(i + 1));
  return texts;
}

// a.tlv: ABC on three strips with 9, 9 and 7 filled inputs (references
// filled too) and one blank strip; UNUSED on no plate; a 20-character code
// with one filled input.
void SaveFirstJob(const fs::path& file) {
  // In the report, ABC counts 3 strips and 25 markers (9 + 9 + 7); the blank strip and the
  // reference texts add nothing, and UNUSED, on no plate, shows 0 0.
  TTrPrj job;
  job.Name = "a";
  job.Notes = "First notes";
  job.AddArticle(job_builders::StripArticle("ABC", 9));
  job.AddArticle(job_builders::StripArticle("UNUSED", 1));
  job.AddArticle(job_builders::StripArticle("L234567890123456789X", 1));
  TPiastra* plate = job.AddPlate(job_builders::RowPlate(5));
  job_builders::Place(*plate, job.Article(0), {0, 1, 2, 3});
  job_builders::Place(*plate, job.Article(2), {4});
  FillStrip(*plate->Anchor(0), Texts(9, "X"), "REF");
  FillStrip(*plate->Anchor(1), Texts(9, "Y"));
  FillStrip(*plate->Anchor(2), Texts(7, "Z"));
  FillStrip(*plate->Anchor(3), {});
  FillStrip(*plate->Anchor(4), {"L1"});
  SaveJobFile(job, file);
}

// A job with ABC (two filled inputs) and "abc" (one), on two plates.
void SaveSecondJob(const fs::path& file) {
  // ABC's inputs "", "B1", " " and "B2" give two markers; "abc" stays apart from "ABC", so the
  // totals become ABC 4 27 and abc 1 1.
  TTrPrj job;
  job.Name = "b";
  job.Notes = "Second";
  job.AddArticle(job_builders::StripArticle("ABC", 9));
  job.AddArticle(job_builders::StripArticle("abc", 1));
  job_builders::Place(*job.AddPlate(job_builders::RowPlate(1)), job.Article(0), {0});
  job_builders::Place(*job.AddPlate(job_builders::RowPlate(1)), job.Article(1), {0});
  FillStrip(*job.Plate(0)->Anchor(0), {"", "B1", " ", "B2"});
  FillStrip(*job.Plate(1)->Anchor(0), {"b"});
  SaveJobFile(job, file);
}

// The jobs folder holds a sub-folder job with an upper-case extension, a hidden job and a file
// that is not a job; the viewer and beep hooks record reports and beeps instead of acting on them.
class JobAnalysisWindowTest : public app_test::StartedProgramTest {
 protected:
  void SetUp() override {
    StartedProgramTest::SetUp();
    jobs_ = dir_ / "jobs";
    fs::create_directories(jobs_ / "sub");
    fs::create_directories(dir_ / "empty");
    SaveSecondJob(jobs_ / "sub" / "b.TLV");
    SaveFirstJob(jobs_ / "a.tlv");
    SaveFirstJob(jobs_ / ".hidden.tlv");
    testing_support::WriteFileBytes(jobs_ / "notes.txt", "not a job");
    SetReportViewer([this](const fs::path& report) {
      shown_.push_back(report);
      return true;
    });
    SetBeepHook([this](uint32_t) { ++beeps_; });
    // An interval of 0 makes each key start a new type-ahead search instead of extending the last
    // one.
    QApplication::setKeyboardInputInterval(0);
  }
  void TearDown() override {
    SetReportViewer(nullptr);
    SetBeepHook(nullptr);
    // Network mode is switched off again so that it does not carry over from the mode-button test.
    AnalysisNetworkMode = false;
    StartedProgramTest::TearDown();
  }

  std::unique_ptr<TFormAnalisi> Open() {
    auto form = std::make_unique<TFormAnalisi>(LogoAppForm);
    form->show();
    return form;
  }
  // Typing a path and pressing Enter browses to it the way an operator would.
  static void Browse(TFormAnalisi& form, const std::string& path) {
    form.CbPath()->setEditText(QString::fromStdString(path));
    QTest::keyClick(form.CbPath(), Qt::Key_Return);
  }
  // The row is found by shown name; -1 means the name is not listed.
  static int Row(const TFormAnalisi& form, const QString& name) {
    const auto& items = form.Items().Items();
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].ShownName == name) return static_cast<int>(i);
    }
    return -1;
  }
  static void SelectOnly(TFormAnalisi& form, const QString& name) {
    const int row = Row(form, name);
    ASSERT_GE(row, 0) << name.toStdString();
    form.ReportView()->selectionModel()->setCurrentIndex(
        form.ReportView()->model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  // Answers the next message box with OK and keeps its text.
  static void AnswerOk(QString* text) {
    // The handler is set before the click that opens the box; it keeps the message text and
    // answers with OK.
    app_test::OnNextModal([text](QWidget* modal) {
      auto* box = dynamic_cast<TFormMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      *text = box->LMessage()->text();
      box->BtnOk()->click();
    });
  }

  fs::path jobs_;
  std::vector<fs::path> shown_;
  int beeps_ = 0;
};

TEST_F(JobAnalysisWindowTest, AFolderOfJobsGivesPerJobLinesAndTotalsReadByAnOutsideReader) {
  auto form = Open();
  Browse(*form, dir_.path().string());
  EXPECT_EQ(form->PathText().toStdString(), dir_.path().string());
  // Selecting the jobs folder analyses the jobs in it and in its sub-folder.
  SelectOnly(*form, "jobs");
  form->BtnAnalize()->click();
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0], dir_ / "AnRes.txt");
  // Both progress bars are back at zero once the analysis finishes.
  EXPECT_EQ(form->PBar()->value(), 0);
  EXPECT_EQ(form->PPrj()->value(), 0);
  // An outside Python reader parses the report using the given headers and prints one line per
  // job, article line and total, then OK.
  const auto read = testing_support::RunCommand(
      testing_support::QuoteArg(testing_support::Python()) + " " + TRL_SOURCE_DIR "/tests/app/read_analysis_report.py " +
      testing_support::QuoteArg(shown_[0].string()) + " 'Job: ' 'Notes: ' " +
      testing_support::QuoteArg(UiText(6403).toStdString()) + " 'TOTAL OF ALL ANALYSED JOBS'");
  ASSERT_EQ(read.exitCode, 0) << read.output;
  // The folder's own job before the sub-folder's; the hidden job left out.
  EXPECT_EQ(read.output, "job " + (jobs_ / "a.tlv").string() + "|First notes\n" +
                             "line ABC 3 25\nline UNUSED 0 0\nline L234567890123456789X 1 1\n" +
                             "job " + (jobs_ / "sub" / "b.TLV").string() + "|Second\n" +
                             "line ABC 1 2\nline abc 1 1\n" +
                             "total ABC 4 27\ntotal UNUSED 0 0\ntotal L234567890123456789X 1 1\ntotal abc 1 1\nOK\n");

  // One job alone has no totals section.
  Browse(*form, (jobs_ / "sub").string());
  SelectOnly(*form, "b.TLV");
  form->BtnAnalize()->click();
  ASSERT_EQ(shown_.size(), 2u);
  const std::string report = testing_support::ReadFileBytes(shown_[1]);
  EXPECT_EQ(report.find("TOTAL"), std::string::npos);
  // Only one job was analysed, so only one info is kept.
  EXPECT_EQ(form->Analysis().Infos().size(), 1u);
}

TEST_F(JobAnalysisWindowTest, NothingSelectedNoJobAndAJobOfAnotherVersionAreTold) {
  std::string bytes = testing_support::ReadFileBytes(jobs_ / "a.tlv");
  bytes[2] = static_cast<char>(0xCF);  // version 1999
  bytes[3] = 0x07;
  testing_support::WriteFileBytes(dir_ / "empty" / "old.tlv", bytes);
  // dir_ gets a file that is not a job.
  testing_support::WriteFileBytes(dir_ / "nojobs.txt", "");
  auto form = Open();
  Browse(*form, dir_.path().string());
  form->ReportView()->selectionModel()->clearSelection();
  QString told;
  AnswerOk(&told);
  form->BtnAnalize()->click();
  EXPECT_EQ(told, UiText(6393));
  // A selection holding no job is told with its own message, and no report is shown.
  SelectOnly(*form, "Spool");
  AnswerOk(&told);
  form->BtnAnalize()->click();
  EXPECT_EQ(told, UiText(6394));
  EXPECT_TRUE(shown_.empty());
  // The job of another version is told and skipped; the report is still
  // written, without a job.
  SelectOnly(*form, "empty");
  AnswerOk(&told);
  form->BtnAnalize()->click();
  EXPECT_EQ(told, UiText(3101));
  ASSERT_EQ(shown_.size(), 1u);
  // Skipping the only job leaves a report of a single CR LF.
  EXPECT_EQ(testing_support::ReadFileBytes(shown_[0]), "\r\n");
}

// One damaged job among good ones is listed as unreadable; the others are
// analysed and totalled, and the report is shown.
TEST_F(JobAnalysisWindowTest, ADamagedJobIsListedAsUnreadableAndTheAnalysisGoesOn) {
  // bad.tlv gets six bytes that the job reader rejects.
  testing_support::WriteFileBytes(jobs_ / "bad.tlv", std::string("\xd8\x04\xd0\x07\x00\x00", 6));
  auto form = Open();
  Browse(*form, dir_.path().string());
  SelectOnly(*form, "jobs");
  // Pending error messages are drained first, so the check below sees only those raised by the
  // analysis, and none are expected.
  app_test::TakeErrorMessages();
  form->BtnAnalize()->click();
  EXPECT_TRUE(app_test::TakeErrorMessages().empty());
  ASSERT_EQ(shown_.size(), 1u);
  const std::string report = testing_support::ReadFileBytes(shown_[0]);
  EXPECT_NE(report.find("Job: " + (jobs_ / "bad.tlv").string() +
                        "\r\nUNREADABLE: The file is damaged or is not a file of type \"job\".\r\n\r\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("Job: " + (jobs_ / "a.tlv").string() + "\r\nNotes: First notes"), std::string::npos);
  EXPECT_NE(report.find("TOTAL OF ALL ANALYSED JOBS"), std::string::npos);
  ASSERT_EQ(form->Analysis().Infos().size(), 3u);
  int unreadable = 0;
  for (const TPrjInfo& info : form->Analysis().Infos()) unreadable += info.Unreadable ? 1 : 0;
  EXPECT_EQ(unreadable, 1);
}

TEST_F(JobAnalysisWindowTest, WhenNoViewerShowsTheReportTheWindowSaysWhereItIs) {
  // The viewer reports failure, so the window tells where the report was written instead.
  SetReportViewer([](const fs::path&) { return false; });
  auto form = Open();
  Browse(*form, (jobs_ / "sub").string());
  SelectOnly(*form, "b.TLV");
  QString told;
  AnswerOk(&told);
  form->BtnAnalize()->click();
  EXPECT_EQ(told, UiText(6855) + "\n" + QString::fromStdString((dir_ / "AnRes.txt").string()));
  EXPECT_TRUE(fs::exists(dir_ / "AnRes.txt"));
}

TEST_F(JobAnalysisWindowTest, BrowsingByPathBoxListBackAndTypeAhead) {
  auto form = Open();
  EXPECT_EQ(form->BrowsedFolder(), ComputerFolder());
  EXPECT_EQ(form->PathText(), kComputerParsingName);
  // Back from the computer folder, a child of the desktop, beeps.
  form->btnBackClick();
  // The computer folder is a child of the desktop; Back beeps and stays on the computer.
  EXPECT_EQ(beeps_, 1);
  EXPECT_EQ(form->BrowsedFolder(), ComputerFolder());

  Browse(*form, "");
  EXPECT_EQ(form->BrowsedFolder(), ComputerFolder());
  Browse(*form, "/");
  EXPECT_EQ(form->PathText(), "/");
  // A path that names nothing is told; the window stays as it was.
  app_test::TakeErrorMessages();
  // The missing path produces one error message, and the path box keeps "/".
  Browse(*form, (dir_ / "missing").string());
  EXPECT_EQ(app_test::TakeErrorMessages().size(), 1u);
  EXPECT_EQ(form->PathText(), "/");

  Browse(*form, jobs_.string());
  // Folders first, then the job files; other files and the hidden job's
  // name stay listed only when they are jobs.
  std::vector<QString> names;
  for (const TShellItem& item : form->Items().Items()) names.push_back(item.ShownName);
  // The hidden job is listed though the analysis leaves it out, and notes.txt is not listed.
  EXPECT_EQ(names, (std::vector<QString>{"sub", ".hidden.tlv", "a.tlv"}));
  QTreeView* view = form->ReportView();
  QTest::keyClick(view, Qt::Key_A);
  // "A" moves to a.tlv in row 2.
  EXPECT_EQ(view->currentIndex().row(), 2);
  // Wrapping finds the item above the start.
  QTest::keyClick(view, Qt::Key_Up);
  EXPECT_EQ(view->currentIndex().row(), 1);
  // The search for "S" starts after row 1, reaches the end and wraps round to "sub" in row 0.
  QTest::keyClick(view, Qt::Key_S);
  EXPECT_EQ(view->currentIndex().row(), 0);
  // Enter on a folder opens it and clears the selection; Backspace goes back up to its parent.
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_EQ(form->PathText().toStdString(), (jobs_ / "sub").string());
  EXPECT_TRUE(view->selectionModel()->selectedRows().empty());
  QTest::keyClick(view, Qt::Key_Backspace);
  EXPECT_EQ(form->PathText().toStdString(), jobs_.string());
  // The report's size column is empty for folders.
  form->Items().FetchDetails(0, 2);
  EXPECT_EQ(TShellItemModel::ListViewData(form->Items().Items()[0], 1), "");
  const int64_t size = static_cast<int64_t>(fs::file_size(jobs_ / "a.tlv"));
  // A file's size is shown as thousands of bytes, at least 1, followed by "KB".
  EXPECT_EQ(TShellItemModel::ListViewData(form->Items().Items()[2], 1), QString("%1KB").arg(std::max<int64_t>(size / 1000, 1)));
}

TEST_F(JobAnalysisWindowTest, ModeButtonsReopenTheWindowAndThePathListCarriesOver) {
  {
    auto form = Open();
    Browse(*form, jobs_.string());
    Browse(*form, dir_.path().string());
    form->BtnClose()->click();
  }
  // At closing, the list is saved most recent first: dir_, then jobs, then the computer the window
  // started at, each ending in CR LF.
  const std::string expected = dir_.path().string() + "\r\n" + jobs_.string() + "\r\n" + kComputerParsingName + "\r\n";
  EXPECT_EQ(testing_support::ReadFileBytes(dir_ / "cbfiles.def"), expected);

  std::vector<std::string> seen;
  // Each handler sets up the next one before clicking, so every window opened from a mode button
  // is caught in turn: local, then network, then local again.
  app_test::OnNextModal([&seen](QWidget* modal) {
    auto* first = dynamic_cast<TFormAnalisi*>(modal);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->BtnLocal()->isVisible());
    EXPECT_FALSE(first->BtnBrowse()->isVisible());
    seen.push_back(first->PathText().toStdString());
    app_test::OnNextModal([&seen](QWidget* modal) {
      auto* second = dynamic_cast<TFormAnalisi*>(modal);
      ASSERT_NE(second, nullptr);
      EXPECT_TRUE(second->BtnLocal()->isVisible());
      EXPECT_FALSE(second->BtnNet()->isVisible());
      seen.push_back(second->PathText().toStdString());
      app_test::OnNextModal([&seen](QWidget* modal) {
        auto* third = dynamic_cast<TFormAnalisi*>(modal);
        ASSERT_NE(third, nullptr);
        seen.push_back(third->PathText().toStdString());
        seen.push_back(std::to_string(third->CbPath()->count()));
        third->BtnClose()->click();
      });
      second->BtnLocal()->click();
    });
    first->BtnNet()->click();
  });
  LogoAppForm->Action("MenuAnalisi")->trigger();
  // The third window starts at the computer again with four paths in its list.
  EXPECT_EQ(seen, (std::vector<std::string>{kComputerParsingName, kNetworkParsingName, kComputerParsingName, "4"}));
  // Going back to local mode leaves network mode off.
  EXPECT_FALSE(AnalysisNetworkMode);
}

// The path list keeps the form it was written in: a list in Windows-1252 with
// accents reads with its accents and is saved unchanged, a UTF-8 list stays
// UTF-8, and a path its code page cannot hold turns the list into UTF-8.
TEST_F(JobAnalysisWindowTest, PathListIsSavedInTheFormItWasRead) {
  struct TCase {
    std::string stored;
    QString firstPath;
    std::string added;      // a path typed in, or none
    std::string expected;   // the bytes written at closing
  };
  // Stored as Windows-1252 bytes; the window reads the accent correctly and saves the bytes
  // unchanged, with the computer line put first.
  const std::string cp1252 = "C:\\Lavori\\Citt\xE0\r\n/home/utente/Qualit\xE4t\r\n";
  const std::string utf8 = "/home/\xD0\xBF\xD1\x80\xD0\xB8/Citt\xC3\xA0\r\n";
  // The window starts at the computer, which it puts first in the list.
  const std::string computer = std::string(kComputerParsingName) + "\r\n";
  const std::vector<TCase> cases = {
      {cp1252, QString::fromUtf8("C:\\Lavori\\Citt\xC3\xA0"), "", computer + cp1252},
      {utf8, QString::fromUtf8("/home/\xD0\xBF\xD1\x80\xD0\xB8/Citt\xC3\xA0"), "", computer + utf8},
      {"/a\r\n", "/a", "/\xD0\xBF", "/\xD0\xBF\r\n" + computer + "/a\r\n"},
  };
  for (const TCase& c : cases) {
    testing_support::WriteFileBytes(dir_ / "cbfiles.def", c.stored);
    {
      auto form = Open();
      ASSERT_GE(form->CbPath()->count(), 2);
      // Item 0 is the computer the window starts at, so the first stored path is item 1.
      EXPECT_EQ(form->CbPath()->itemText(1), c.firstPath);
      if (!c.added.empty()) form->CbPath()->insertItem(0, QString::fromStdString(c.added));
      form->BtnClose()->click();
    }
    EXPECT_EQ(testing_support::ReadFileBytes(dir_ / "cbfiles.def"), c.expected) << c.stored;
  }
}


}  // namespace
