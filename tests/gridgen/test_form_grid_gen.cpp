// The generator grid window driven with keys and its close, the options
// dialog, find and replace, and workbooks through the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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
#include "core/Registration.h"
#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LangTable.h"
#include "genrun/GenRunJobs.h"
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

}  // namespace
