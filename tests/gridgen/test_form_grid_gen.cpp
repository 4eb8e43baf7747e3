// The generator grid window driven with keys and its close, the options
// dialog, find and replace, and workbooks through the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QUndoStack>
#include <filesystem>
#include <memory>

#include "app/AppTestSupport.h"
#include "app/widgets/MessageBoxFlags.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "core/Registration.h"
#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LangTable.h"
#include "app/widgets/LazyFileDialog.h"
#include "app/widgets/MainIni.h"
#include "platform/ini/IniFile.h"
#include "genrun/GenRunJobs.h"
#include "support/FolderWatch.h"
#include "output/grid/FormGridGen.h"
#include "output/grid/FormGridOptions.h"
#include "output/grid/GridFindDialogs.h"
#include "support/TestSupport.h"

namespace {

class FormGridGenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    app_test::EnsureApplication();
    // A program folder of this test process's own: the tests run as
    // parallel processes, and one laying out a shared folder would change
    // the files another is reading.
    static const testing_support::TempDir folder;
    app_test::LayOutProgramFolder(folder.path(), false);
  }

  void SetUp() override {
    ASSERT_TRUE(LoadLanguage(2));
    ResetGlobalSettings();
    form_ = std::make_unique<TFormGridGen>();
    (void)app_test::TakeErrorBoxes();
  }

  void TearDown() override {
    app_test::CancelModalWatchers();
    form_.reset();
  }

  void Show() {
    form_->show();
    QApplication::setActiveWindow(form_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  }

  // The generator of a job whose rows have these start and end texts.
  std::unique_ptr<TTrPrj> JobWith(const std::vector<std::pair<std::string, std::string>>& rows) {
    std::unique_ptr<TTrPrj> job = genrun_jobs::Job(genrun_jobs::Strip(0, 6));
    for (const auto& [start, end] : rows) job->Generator->Rows->Insert(genrun_jobs::Range(start, end).release());
    return job;
  }

  std::string Cell(int row, int column) const { return form_->Model().CellText(row, column); }

  // A new grid that reads the program's INI file holding gridKeys.
  void OpenWithKeys(const std::string& gridKeys) {
    form_.reset();
    testing_support::WriteFileBytes(ProgramIniName(), "[GridGen]\r\n" + gridKeys);
    form_ = std::make_unique<TFormGridGen>();
  }

  std::unique_ptr<TFormGridGen> form_;
};

TEST_F(FormGridGenTest, AJobWithoutRowsShowsOneRowOfDefaults) {
  TGenMng empty;
  form_->SetGenMng(&empty);
  ASSERT_EQ(form_->Model().rowCount(), 1);
  EXPECT_EQ(Cell(0, gcCopies), "1");
  EXPECT_EQ(Cell(0, gcStep), "1.00");
  EXPECT_EQ(Cell(0, gcNumbering), "Dec");
  EXPECT_EQ(Cell(0, gcInverted), "No");
  EXPECT_EQ(Cell(0, gcSwap), "No");
  EXPECT_EQ(form_->Model().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Start");
  EXPECT_EQ(form_->Model().headerData(9, Qt::Horizontal, Qt::DisplayRole).toString(), "==>(Y/N)");
}

// No column title is cut, in any language: each column is at least as wide
// as its title needs.
TEST_F(FormGridGenTest, EveryColumnTitleShowsWholeInEveryLanguage) {
  std::filesystem::remove(ProgramIniName());  // no widths of an earlier window
  for (int32_t language = 1; language <= kLanguageCount; ++language) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(LoadLanguage(language));
    TFormGridGen window;
    window.show();
    const QHeaderView* header = window.Grid()->horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
      const QString title = window.Grid()->model()->headerData(column, Qt::Horizontal).toString();
      EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << title.toStdString();
      EXPECT_GT(header->sectionSize(column), header->fontMetrics().horizontalAdvance(title)) << title.toStdString();
    }
  }
  ASSERT_TRUE(LoadLanguage(2));
}

TEST_F(FormGridGenTest, EnterOnTheLastRowAddsARowThatRepeatsTheGroup) {
  std::unique_ptr<TTrPrj> job = JobWith({{"A1", "A3"}});
  job->Generator->Row(0)->Group = "K1";
  TGridOpt options;
  options.CopyColumn[gcGroup - 1] = true;
  form_->SetOptions(options);
  form_->SetGenMng(job->Generator.get());
  Show();
  form_->Grid()->setCurrentIndex(form_->Model().index(0, gcGroup - 1));
  QTest::keyClick(form_->Grid(), Qt::Key_Return);
  ASSERT_EQ(form_->Model().rowCount(), 2);
  EXPECT_EQ(Cell(1, gcGroup), "K1");
  EXPECT_EQ(Cell(1, gcStart), "");
  EXPECT_EQ(Cell(1, gcCopies), "1");
  EXPECT_EQ(form_->Grid()->currentIndex().row(), 1);
  EXPECT_EQ(form_->Grid()->currentIndex().column(), 0);
  // Enter on another row moves down only.
  form_->Grid()->setCurrentIndex(form_->Model().index(0, 2));
  QTest::keyClick(form_->Grid(), Qt::Key_Return);
  EXPECT_EQ(form_->Model().rowCount(), 2);
  EXPECT_EQ(form_->Grid()->currentIndex().row(), 1);
}

TEST_F(FormGridGenTest, AnEmptyEndCellOffersTheStartText) {
  std::unique_ptr<TTrPrj> job = JobWith({{"A1", "A1"}, {"B1", "B5"}});
  TGridOpt options;
  options.CopyInArrivo = true;
  form_->SetOptions(options);
  form_->SetGenMng(job->Generator.get());
  Show();
  for (const auto& [row, expected] : std::vector<std::pair<int, QString>>{{0, "A1"}, {1, "B5"}}) {
    const QModelIndex end = form_->Model().index(row, gcEnd - 1);
    form_->Grid()->setCurrentIndex(end);
    form_->Grid()->edit(end);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), expected);
    QTest::keyClick(editor, Qt::Key_Escape);
  }
}

TEST_F(FormGridGenTest, ClosingAsksAboutFailingRowsThenWritesBack) {
  std::unique_ptr<TTrPrj> job = JobWith({{"A1", "A3"}});
  job->Generator->Row(0)->StripWidth = 5;
  form_->SetGenMng(job->Generator.get());
  Show();
  form_->Model().insertRows(1, 3);
  form_->Model().SetCellText(1, gcEnd, "X");
  form_->Model().SetCellText(2, gcEnd, "Y");
  form_->Model().SetCellText(3, gcStart, "B7");
  app_test::AnswerNextBoxes({static_cast<int32_t>(BoxResult::No)});
  EXPECT_FALSE(form_->close());
  std::vector<app_test::TRecordedBox> boxes = app_test::TakeErrorBoxes();
  ASSERT_EQ(boxes.size(), 1U);
  EXPECT_TRUE(boxes[0].Message.startsWith("2 rows are not valid")) << boxes[0].Message.toStdString();
  EXPECT_EQ(boxes[0].Flags, 0x124);
  EXPECT_TRUE(form_->Model().Row(1).Failing);
  EXPECT_EQ(job->Generator->RowCount(), 1);

  app_test::AnswerNextBoxes({static_cast<int32_t>(BoxResult::Yes)});
  EXPECT_TRUE(form_->close());
  ASSERT_EQ(job->Generator->RowCount(), 2);
  EXPECT_EQ(job->Generator->Row(0)->StripWidth, 5);
  job->Generator->Run();
  EXPECT_EQ(genrun_jobs::Texts(*job), (std::vector<std::string>{"A1", "A2", "A3", "B7", "", ""}));
}

// The workbooks the grid used go on top of the list of recent workbooks as
// the file holds it at the close, which another running copy may have
// changed meanwhile.
TEST_F(FormGridGenTest, UsedWorkbooksGoOnTopOfTheRecentListInTheFile) {
  testing_support::TempDir dir;
  const std::string first = (dir.path() / "first.xls").string();
  const std::string second = (dir.path() / "second.xls").string();
  ASSERT_TRUE(form_->SaveWorkbook(first));
  ASSERT_TRUE(form_->SaveWorkbook(second));
  testing_support::WriteFileBytes(ProgramIniName(), "[GridGen]\r\nRecent1=other.xls\r\nRecent2=" + first + "\r\n");
  Show();
  EXPECT_TRUE(form_->close());
  EXPECT_EQ(ReadRecentFiles(TIniFile(ProgramIniName()), kGridSection, TFormGridGen::kRecentKeyPrefix),
            (std::vector<std::string>{second, first, "other.xls"}));
}

TEST_F(FormGridGenTest, ATextFileNamedXlsLeavesTheGridAsItWas) {
  std::unique_ptr<TTrPrj> job = JobWith({{"A1", "A3"}});
  form_->SetGenMng(job->Generator.get());
  testing_support::TempDir dir;
  testing_support::WriteFileBytes(dir.path() / "text.xls", "not a workbook");
  form_->LoadWorkbook((dir.path() / "text.xls").string());
  EXPECT_EQ(app_test::TakeErrorMessages().size(), 1U);
  EXPECT_EQ(form_->Model().rowCount(), 1);
  EXPECT_EQ(Cell(0, gcStart), "A1");
  EXPECT_EQ(form_->WorkbookName(), "");
  // Saved and loaded again, the cells stay; failing rows are coloured.
  form_->Model().insertRows(1, 1);
  form_->Model().SetCellText(1, gcEnd, "Z");
  const std::string file = (dir.path() / "grid.xls").string();
  ASSERT_TRUE(form_->SaveWorkbook(file));
  form_->SetGenMng(job->Generator.get());
  form_->LoadWorkbook(file);
  ASSERT_EQ(form_->Model().rowCount(), 2);
  EXPECT_EQ(Cell(0, gcEnd), "A3");
  EXPECT_TRUE(form_->Model().Row(1).Failing);
  EXPECT_EQ(form_->WorkbookName(), file);
}

// Typed into the copies cell, one digit stays as six do, and Tab leaves
// the cell for the next one.
TEST_F(FormGridGenTest, TheCopiesCellKeepsOneToSixTypedDigitsAndTabLeavesIt) {
  std::unique_ptr<TTrPrj> job = JobWith({{"A1", "A3"}});
  form_->SetGenMng(job->Generator.get());
  Show();
  const QModelIndex copies = form_->Model().index(0, gcCopies - 1);
  for (const char* typed : {"5", "123456", "7"}) {
    SCOPED_TRACE(typed);
    form_->Grid()->setCurrentIndex(copies);
    QTest::keyClick(form_->Grid(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QString::fromLatin1(typed) + "9");  // a seventh digit is refused
    QTest::keyClick(editor, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(Cell(0, gcCopies), std::string(typed) + (std::string(typed).size() < 6 ? "9" : ""));
    EXPECT_EQ(form_->Grid()->currentIndex().column(), gcStep - 1);
    EXPECT_EQ(form_->Grid()->indexWidget(copies), nullptr) << "the copies cell's editor is closed";
    // Tab opened the next cell's editor: Escape leaves it as it was.
    if (QWidget* next = QApplication::focusWidget()) QTest::keyClick(next, Qt::Key_Escape);
    EXPECT_EQ(Cell(0, gcStep), "1.00");
  }
}

// A number of copies above what a run makes or below the 32-bit range,
// pasted or put in by a replace, is refused with a message that names the
// most a run makes, and the cell keeps its value; the copies of a
// workbook's row below the range take the default copies, with a message.
TEST_F(FormGridGenTest, CopiesBeyondTheRangeAreRefusedAndTheCellKeepsItsValue) {
  std::unique_ptr<TTrPrj> job = JobWith({{"A1", "A3"}});
  form_->SetGenMng(job->Generator.get());
  struct Case {
    const char* pasted;
    bool taken;
  };
  const Case cases[] = {
      {"999999", true},      {"1000000", false}, {"999999.7", false}, {"2147483647", false},
      {"2147483648", false}, {"1e12", false},    {"-2147483649", false}, {"12", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pasted);
    const std::string before = Cell(0, gcCopies);
    form_->Grid()->setCurrentIndex(form_->Model().index(0, gcCopies - 1));
    QApplication::clipboard()->setText(QString::fromLatin1(c.pasted) + "\r\n");
    form_->PasteCells();
    QApplication::processEvents();
    EXPECT_EQ(Cell(0, gcCopies), c.taken ? c.pasted : before);
    const std::vector<app_test::TRecordedBox> boxes = app_test::TakeErrorBoxes();
    ASSERT_EQ(boxes.size(), c.taken ? 0U : 1U);
    if (!c.taken) {
      EXPECT_EQ(boxes[0].Message,
                "The number of copies is out of range (the largest is 999999); the cell keeps its previous value.");
      EXPECT_EQ(boxes[0].Caption, UiText(1001));
    }
  }
  // A paste of many refused cells tells once.
  form_->Model().insertRows(1, 2);
  form_->Grid()->setCurrentIndex(form_->Model().index(0, gcCopies - 1));
  QApplication::clipboard()->setText("3000000000\r\n4000000000\r\n5\r\n");
  form_->PasteCells();
  QApplication::processEvents();
  EXPECT_EQ(app_test::TakeErrorBoxes().size(), 1U);
  EXPECT_EQ(Cell(0, gcCopies), "12");
  EXPECT_EQ(Cell(2, gcCopies), "5");
  // Written back, every row makes its copies.
  form_->WriteBack();
  EXPECT_EQ(job->Generator->Row(0)->Copies, 12);

  // A workbook's copies below the range take the default (those above the
  // six digits of a copies cell refuse the workbook).
  testing_support::TempDir dir;
  form_->Model().SetCellText(0, gcCopies, "-3000000000");
  const std::string file = (dir.path() / "copies.xls").string();
  ASSERT_TRUE(form_->SaveWorkbook(file));
  form_->LoadWorkbook(file);
  QApplication::processEvents();
  EXPECT_EQ(Cell(0, gcCopies), "1");
  const std::vector<app_test::TRecordedBox> boxes = app_test::TakeErrorBoxes();
  ASSERT_EQ(boxes.size(), 1U);
  EXPECT_EQ(boxes[0].Message, UiText(6821));
}

TEST_F(FormGridGenTest, ReplacingIsAnUndoableCellChange) {
  std::unique_ptr<TTrPrj> job = JobWith({{"A1", "A3"}, {"xA", "xA"}});
  form_->SetGenMng(job->Generator.get());
  TGridReplaceDialog& dialog = *form_->ReplaceDialog();
  dialog.TextEdit()->setText("a");
  dialog.ReplaceEdit()->setText("B");
  dialog.PromptBox()->setChecked(false);
  dialog.DirectionButton(TGridSearchOptions::ForwardByRows)->setChecked(true);
  dialog.ScopeButton(TGridSearchOptions::CurrentColumn)->setChecked(true);
  EXPECT_EQ(dialog.ReplaceAll(), 2);
  EXPECT_EQ(Cell(0, gcStart), "B1");
  EXPECT_EQ(Cell(1, gcStart), "xB");
  EXPECT_EQ(Cell(0, gcEnd), "A3");
  form_->UndoStack()->undo();
  EXPECT_EQ(Cell(1, gcStart), "xA");
  dialog.CaseBox()->setChecked(true);
  form_->Grid()->setCurrentIndex(form_->Model().index(0, 0));
  EXPECT_EQ(dialog.ReplaceAll(), 0);
}

TEST_F(FormGridGenTest, CancelKeepsTheGridsOptions) {
  TFormGridOptions dialog(form_.get());
  FormGridOptions = &dialog;
  TGridOpt options;
  options.DefDecHex = "Ott";
  options.DefRip = 7;
  form_->SetOptions(options);
  app_test::OnNextModal([&dialog](QWidget*) {
    EXPECT_EQ(dialog.NumberingList()->currentText(), "Ott");
    dialog.CopyBox(gcGroup)->setChecked(true);
    dialog.DefaultButton()->click();
    EXPECT_EQ(dialog.CopiesSpin()->value(), 1);
    dialog.CancelButton()->click();
  });
  form_->ShowOptions();
  EXPECT_EQ(form_->Options(), options);
  // An unknown numbering text keeps the list's selection, and OK stores the
  // list's text.
  options.DefDecHex = "Bin";
  form_->SetOptions(options);
  app_test::OnNextModal([&dialog](QWidget*) {
    dialog.CopyBox(gcSwap)->setChecked(true);
    dialog.OkButton()->click();
  });
  form_->ShowOptions();
  FormGridOptions = nullptr;
  EXPECT_TRUE(form_->Options().CopyColumn[gcSwap - 1]);
  EXPECT_EQ(form_->Options().DefDecHex, "Dec");
  EXPECT_EQ(form_->Options().DefRip, 7);
}

// The workbook folders may lie on a share that no longer answers: opening
// the grid makes no file dialog, not even when the main window makes the
// other windows' pending dialogs after the start, and no folder is listed,
// neither at the open nor at the close.
TEST_F(FormGridGenTest, OpeningMakesNoFileDialogAndListsNoFolder) {
  testing_support::TempDir dir;
  const std::filesystem::path workbooks = dir.path() / "workbooks";
  std::filesystem::create_directories(workbooks);
  testing_support::WriteFileBytes(workbooks / "rows.xls", "");
  testing_support::FolderWatch watch(workbooks);
  OpenWithKeys("OpenDialogDir=" + workbooks.string() + "\r\nSaveDialogDir=" + (dir.path() / "gone").string() +
               "\r\n");
  MakePendingFileDialogs();
  TGenMng empty;
  form_->SetGenMng(&empty);
  Show();
  EXPECT_EQ(form_->findChild<QFileDialog*>(), nullptr);
  EXPECT_TRUE(form_->close());
  EXPECT_EQ(form_->findChild<QFileDialog*>(), nullptr);
  EXPECT_EQ(watch.Opens(), 0);
}

// Closing puts a folder key back as read, or leaves it out as the file did,
// until its dialog was opened; then the folder it was left in. An opened
// dialog starts in the workbooks' folder, which the keys do not take.
TEST_F(FormGridGenTest, ClosingWritesTheFolderKeysAsReadUntilADialogWasOpened) {
  testing_support::TempDir dir;
  const std::filesystem::path xlsFolder = dir.path() / "xls";
  const std::filesystem::path movedTo = dir.path() / "moved";
  std::filesystem::create_directories(xlsFolder);
  std::filesystem::create_directories(movedTo);
  // A folder gone with its share, written with its trailing separator.
  const std::string gone = (dir.path() / "gone" / "share").string() + "/";
  const std::string keys = "OpenDialogDir=" + gone + "\r\nDefXLSDir=" + xlsFolder.string() + "\r\n";
  for (const bool opened : {false, true}) {
    SCOPED_TRACE(opened ? "opened" : "not opened");
    OpenWithKeys(keys);
    Show();
    QString startedIn;
    if (opened) {
      app_test::OnNextModal([&startedIn, &movedTo](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        startedIn = dialog->directory().absolutePath();
        dialog->setDirectory(QString::fromStdString(movedTo.string()));
        dialog->reject();
      });
      form_->Action("ACarica")->trigger();
      EXPECT_EQ(startedIn.toStdString(), xlsFolder.string());
    }
    ASSERT_TRUE(form_->close());
    const TIniFile ini(ProgramIniName());
    EXPECT_EQ(ini.ReadString(kGridSection, "OpenDialogDir", ""), opened ? movedTo.string() : gone);
    EXPECT_FALSE(ini.ValueExists(kGridSection, "SaveDialogDir"));
    EXPECT_EQ(ini.ReadString(kGridSection, "DefXLSDir", ""), xlsFolder.string());
  }
}

}  // namespace
