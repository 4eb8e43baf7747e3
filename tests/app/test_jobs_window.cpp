// The jobs of the main window driven through its windows: the catalogue at
// the first paint, new, open, save and close, the save job dialog and the
// close query, in a program folder with the default archive.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <set>

#include "AppTestSupport.h"
#include "CatalogueFixture.h"
#include "app/catalogue/CatalogueDelegates.h"
#include "app/catalogue/FormChooseOne.h"
#include "app/catalogue/FormSearchArt.h"
#include "app/widgets/FormMessageBox.h"
#include "app/orders/FormSaveCommessa.h"
#include "app/mainwindow/FormSavePrj.h"
#include "app/catalogue/FormTreeArt.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/MainCommandState.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/QtFileFilter.h"
#include "app/widgets/UiText.h"
#include "core/archive/ArcMng.h"
#include "core/archive/CatalogueEntries.h"
#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/model/Articolo.h"
#include "core/model/AnchorPoint.h"
#include "core/model/BaseField.h"
#include "core/model/Commessa.h"
#include "core/model/JobFile.h"
#include "core/model/Piastra.h"
#include "core/model/TrProjects.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LangTable.h"
#include "platform/ini/IniFile.h"
#include "platform/paths/StoredPath.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

// Selects the row of code in the catalogue's list.
QTreeWidgetItem* SelectRow(TFormChooseOne& catalogue, const QString& code) {
  QTreeWidget* list = catalogue.ListArt();
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    if (list->topLevelItem(i)->text(0) == code) {
      list->setCurrentItem(list->topLevelItem(i));
      return list->topLevelItem(i);
    }
  }
  return nullptr;
}

// What the list does on a double click of the row.
void DoubleClickRow(TFormChooseOne& catalogue, QTreeWidgetItem* item) {
  QTreeWidget* list = catalogue.ListArt();
  list->setCurrentItem(item);
  emit list->itemDoubleClicked(item, 0);
}

std::vector<QString> RowCodes(const TFormChooseOne& catalogue) {
  std::vector<QString> codes;
  for (int i = 0; i < catalogue.ListArt()->topLevelItemCount(); ++i) {
    codes.push_back(catalogue.ListArt()->topLevelItem(i)->text(0));
  }
  return codes;
}

// Runs action on the next modal window when it is of type T.
template <class T>
void OnNext(std::function<void(T&)> action) {
  app_test::OnNextModal([action](QWidget* modal) {
    T* window = dynamic_cast<T*>(modal);
    ASSERT_NE(window, nullptr) << modal->objectName().toStdString();
    action(*window);
  });
}

void Answer(QPushButton* (TFormMessageBox::*button)() const, QString* text = nullptr) {
  OnNext<TFormMessageBox>([button, text](TFormMessageBox& box) {
    if (text != nullptr) *text = box.LMessage()->text();
    (box.*button)()->click();
  });
}

// Yes to the save question, then Cancel in the save dialog that follows.
void AnswerYesThenCancelTheSaveDialog() {
  OnNext<TFormMessageBox>([](TFormMessageBox& box) {
    OnNext<TFormSavePrj>([](TFormSavePrj& dialog) { dialog.BtnCancel()->click(); });
    box.BtnYes()->click();
  });
}

class JobsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_test::EnsureApplication();
    app_test::TakeErrorMessages();
    app_test::LayOutCatalogueFolder(dir_.path());
    // The damaged custom file is reported at every showing; the catalogue
    // tests without it expect no message.
    std::filesystem::rename(dir_ / "Customs" / "MyFam" / "bad.art", dir_ / "bad.art");
    WriteFileBytes(dir_ / "torlenapp.ini", "[Properties]\r\nLanguageID=2\r\n");
  }
  void TearDown() override {
    app_test::SetCatalogueAutoCancel(true);
    app_test::CancelModalWatchers();
    FreeProgramWindows();
    app_test::ProcessEventsFor(20);
    ResetGlobalSettings();
  }

  // Starts the program; the catalogue of the first paint is cancelled
  // unless the test handles it.
  void Start(bool handleFirstCatalogue = false) { ASSERT_TRUE(app_test::StartMainWindow(handleFirstCatalogue)); }

  TTrProjects& Projects() { return *LogoAppForm->Projects(); }

  // A new job of the archive article code, built as the customise command
  // does it.
  TTrPrj* NewJob(const std::string& code) {
    for (int32_t i = 0; i < LogoAppForm->ArcMng()->ArticleInfos->Count(); ++i) {
      const TInfoArticolo* entry = LogoAppForm->ArcMng()->ArticleInfo(i);
      if (entry->ArticleCode == code) {
        LogoAppForm->NewJobWithArticle(LoadCatalogueArticle(*LogoAppForm->ArcMng(), *entry));
        return Projects().Current();
      }
    }
    return nullptr;
  }

  // Saves the current job under fileName through the save-as dialog.
  void SaveAs(const fs::path& fileName, const QString& notes = QString()) {
    OnNext<TFormSavePrj>([fileName, notes](TFormSavePrj& dialog) {
      dialog.SetFileName(QString::fromStdString(fileName.string()));
      if (!notes.isNull()) dialog.ENotes()->setPlainText(notes);
      dialog.BtnOk()->click();
    });
    ASSERT_TRUE(LogoAppForm->FileSaveAs1Execute());
  }

  TempDir dir_;
};

TEST_F(JobsWindowTest, FirstPaintCatalogueDoubleClickMakesAJob) {
  bool openButtonShown = false;
  int32_t counterBefore = -1;
  OnNext<TFormChooseOne>([&](TFormChooseOne& catalogue) {
    openButtonShown = catalogue.BtnApriLavoro()->isVisible();
    EXPECT_EQ(catalogue.BtnApriLavoro()->text(), LogoAppForm->Action("FileOpen1")->text());
    EXPECT_EQ(catalogue.TreeFamiglie()->currentItem()->text(0), "Terminal block markers");
    counterBefore = JobCounter;
    QTreeWidgetItem* row = SelectRow(catalogue, "TB5-10");
    ASSERT_NE(row, nullptr);
    DoubleClickRow(catalogue, row);
  });
  Start(true);
  ASSERT_TRUE(app_test::WaitUntil([this] { return Projects().Count() == 1; }));
  EXPECT_TRUE(openButtonShown);
  TTrPrj* job = Projects().Current();
  EXPECT_EQ(job->PlateCount(), 1);
  EXPECT_FALSE(job->FieldList().Count() == 0);
  ASSERT_EQ(job->Selection.size(), 1u);
  EXPECT_EQ(JobCounter, counterBefore + 1);
  EXPECT_EQ(LogoAppForm->windowTitle(), "Lumetrandix  10.1   TB5-10");
  EXPECT_TRUE(app_test::WaitUntil([] {
    const auto& received = FormProp->ReceivedMessages();
    return std::find(received.begin(), received.end(), UM_PROPS_FOCUS_TEXT) != received.end();
  }));
  const auto& posted = LogoAppForm->PostedMessages();
  EXPECT_NE(std::find(posted.begin(), posted.end(), UM_AUTO_GEN_GRID), posted.end());
  EXPECT_TRUE(LogoAppForm->PropDock()->isVisible());
  EXPECT_TRUE(app_test::WaitUntil([] { return LogoAppForm->Action("FileSave1")->isEnabled(); }));
  EXPECT_TRUE(app_test::TakeErrorMessages().empty());
}

TEST_F(JobsWindowTest, LaterCatalogueHidesTheOpenButtonAndCancelAddsNothing) {
  Start();
  std::filesystem::rename(dir_ / "bad.art", dir_ / "Customs" / "MyFam" / "bad.art");
  bool openButtonShown = true;
  OnNext<TFormChooseOne>([&](TFormChooseOne& catalogue) {
    openButtonShown = catalogue.BtnApriLavoro()->isVisible();
    catalogue.SearchCodeText("cust-1");
    EXPECT_TRUE(app_test::WaitUntil([&] { return !RowCodes(catalogue).empty() && RowCodes(catalogue)[0] == "CUST-1"; }));
    SelectRow(catalogue, "TB5-10");
    catalogue.BtnCancel()->click();
  });
  LogoAppForm->Action("FileNewItem")->trigger();
  EXPECT_FALSE(openButtonShown);
  EXPECT_EQ(Projects().Count(), 0);
  // The damaged custom file is named in one box; the rest was shown.
  const std::vector<QString> messages = app_test::TakeErrorMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].contains("bad.art"));
}

TEST_F(JobsWindowTest, OpenButtonEndsTheCatalogueAndShowsTheOpenDialog) {
  bool openDialogShown = false;
  OnNext<TFormChooseOne>([&](TFormChooseOne& catalogue) {
    OnNext<TFormSavePrj>([&](TFormSavePrj& dialog) {
      openDialogShown = !dialog.SaveMode() && dialog.EFile()->text().isEmpty();
      dialog.BtnCancel()->click();
    });
    catalogue.BtnApriLavoro()->click();
  });
  Start(true);
  EXPECT_TRUE(app_test::WaitUntil([&] { return openDialogShown; }));
  EXPECT_EQ(Projects().Count(), 0);
}

TEST_F(JobsWindowTest, SearchesAndThePreview) {
  Start();
  OnNext<TFormChooseOne>([&](TFormChooseOne& catalogue) {
    // The word search lists once the timer has run.
    QTest::keyClicks(catalogue.SearchBox(), "cx");
    EXPECT_TRUE(catalogue.Timer1()->isActive());
    EXPECT_NE(RowCodes(catalogue), (std::vector<QString>{"CX-A", "CX-B"}));
    EXPECT_TRUE(app_test::WaitUntil([&] { return RowCodes(catalogue) == std::vector<QString>{"CX-A", "CX-B"}; }));

    // A custom article found by its code ends selected in its folder. The
    // search dialog turns what is typed to upper case.
    OnNext<TFormSearchArt>([](TFormSearchArt& search) {
      QTest::keyClicks(search.EText(), " cx-b");
      EXPECT_EQ(search.EText()->text(), " CX-B");
      search.BtnOk()->click();
    });
    catalogue.BtnSearch()->click();
    EXPECT_TRUE(app_test::WaitUntil([&] {
      return catalogue.ListArt()->currentItem() != nullptr && catalogue.ListArt()->currentItem()->text(0) == "CX-B";
    }));
    EXPECT_EQ(catalogue.TreeFamiglie()->currentItem()->text(0), "OTHER");
    EXPECT_EQ(catalogue.ListArt()->indexOfTopLevelItem(catalogue.ListArt()->currentItem()), 1);
    EXPECT_EQ(catalogue.Chosen()->ArticleCode, "CX-B");
    EXPECT_EQ(catalogue.PictureFile().filename(), "noimg.jpg");
    catalogue.SearchCodeText("nothing");
    catalogue.BtnCancel()->click();
  });
  LogoAppForm->MenuNewSingleClick();
  const std::vector<app_test::TRecordedBox> boxes = app_test::TakeErrorBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Message, UiText(6280) + " : NOTHING ??");
  EXPECT_EQ(boxes[0].Caption, UiText(1000));
  EXPECT_EQ(boxes[0].Flags, 0x40);
}

// The technical data's labels are bold, their values are not; a missing
// picture shows the archive's fallback.
TEST_F(JobsWindowTest, TechnicalDataAndPictureFallback) {
  fs::remove(dir_ / "imgs" / "tb5-12v.jpg");
  Start();
  std::vector<std::pair<QString, bool>> runs;
  fs::path shown;
  fs::path fallback;
  OnNext<TFormChooseOne>([&](TFormChooseOne& catalogue) {
    SelectRow(catalogue, "TB5-10");
    shown = catalogue.PictureFile();
    EXPECT_FALSE(catalogue.PreviewImg()->pixmap().isNull());
    for (QTextBlock block = catalogue.RichEdit1()->document()->begin(); block.isValid(); block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        runs.emplace_back(it.fragment().text(), it.fragment().charFormat().fontWeight() == QFont::Bold);
      }
    }
    SelectRow(catalogue, "TB5-12V");
    fallback = catalogue.PictureFile();
    // The panels in the program's colour, the tree's own box around the
    // first node's plus.
    const QImage shot = catalogue.grab().toImage();
    QWidget* panTop = catalogue.findChild<QWidget*>("PanTop");
    EXPECT_EQ(shot.pixelColor(panTop->mapTo(&catalogue, QPoint(2, 2))), QColor(182, 236, 189));
    QTreeWidget* tree = catalogue.TreeFamiglie();
    const QModelIndex root = tree->model()->index(0, 0);
    tree->collapse(root);
    const QImage treeShot = tree->viewport()->grab().toImage();
    const QRect box = TFamilyTreeDelegate::BoxRect(tree->visualRect(root), 0);
    EXPECT_EQ(treeShot.pixelColor(box.topLeft()), QColor(Qt::black));
    EXPECT_EQ(treeShot.pixelColor(box.topLeft() + QPoint(1, 1)), QColor(Qt::white));
    EXPECT_EQ(treeShot.pixelColor(box.left() + box.width() / 2, box.top() + 3), QColor(Qt::black)) << "the plus";
    catalogue.BtnCancel()->click();
  });
  LogoAppForm->MenuNewSingleClick();
  EXPECT_EQ(shown.filename(), "tb5-10.jpg");
  EXPECT_EQ(fallback.filename(), "noimgvarnhel.jpg");
  const std::vector<std::pair<QString, bool>> expected = {
      {"TECHNICAL DATA", true},
      {"Code: ", true},
      {"TB5-10", false},
      {"Material: ", true},
      {"Polyamide 6.6 (PA66)", false},
      {"Self-extinguishing: ", true},
      {"UL94 V2", false},
      {"Operating temperature: ", true},
      {QString::fromUtf8("-40 °C to +100 °C"), false},
      {"Indelibility: ", true},
      {"Excellent with thermal transfer printing", false},
      {"UV resistance: ", true},
      {"Good", false},
  };
  EXPECT_EQ(runs, expected);
  EXPECT_TRUE(app_test::TakeErrorMessages().empty());
}

TEST_F(JobsWindowTest, SaveAsThenOpenAgain) {
  Start();
  TTrPrj* job = NewJob("TB6-10H");
  ASSERT_NE(job, nullptr);
  const fs::path file = dir_ / "Projects" / "first.tlv";
  fs::create_directories(file.parent_path());
  // A ".csv" name makes the job a CSV job, written by the CSV writer.
  OnNext<TFormSavePrj>([this](TFormSavePrj& dialog) {
    dialog.SetFileName(QString::fromStdString((dir_ / "Projects" / "first.csv").string()));
    dialog.BtnOk()->click();
  });
  EXPECT_TRUE(LogoAppForm->FileSaveAs1Execute());
  EXPECT_TRUE(job->FromCsv);
  EXPECT_TRUE(fs::is_regular_file(dir_ / "Projects" / "first.csv"));
  EXPECT_TRUE(app_test::TakeErrorMessages().empty());
  SaveAs(file, "  My notes  ");
  EXPECT_FALSE(job->FromCsv);
  EXPECT_EQ(job->Name, "first");
  EXPECT_FALSE(job->Modified);
  const auto decoded = testing_support::RunCommand(
      testing_support::QuoteArg(testing_support::Python()) + " " + TRL_SOURCE_DIR "/tests/app/decode_job_head.py " +
      testing_support::QuoteArg(file.string()) + " " + testing_support::QuoteArg((dir_ / "Projects" / "first.TGN").string()));
  ASSERT_EQ(decoded.exitCode, 0) << decoded.output;
  EXPECT_EQ(decoded.output, "1240 2000 first|My notes|TB6-10H\n1270\n");

  // The open dialog shows the head of the chosen file, and nothing of a
  // CSV file. A copy opens as a job of its own (the saved file itself would
  // make its open job current).
  const fs::path copy = dir_ / "Projects" / "copy.tlv";
  fs::copy_file(file, copy);
  fs::copy_file(dir_ / "Projects" / "first.TGN", dir_ / "Projects" / "copy.TGN");
  WriteFileBytes(dir_ / "Projects" / "list.csv", "TB6-10H;A1\r\n");
  OnNext<TFormSavePrj>([&](TFormSavePrj& dialog) {
    dialog.SetFileName(QString::fromStdString(file.string()));
    EXPECT_EQ(dialog.ENotes()->toPlainText(), "My notes");
    EXPECT_EQ(dialog.ERif()->text(), "TB6-10H");
    EXPECT_TRUE(dialog.ERif()->isVisible());
    dialog.SetFileName(QString::fromStdString((dir_ / "Projects" / "list.csv").string()));
    EXPECT_TRUE(dialog.ENotes()->toPlainText().isEmpty());
    EXPECT_TRUE(dialog.ERif()->text().isEmpty());
    dialog.SetFileName(QString::fromStdString(copy.string()));
    dialog.BtnOk()->click();
  });
  LogoAppForm->Action("FileOpen1")->trigger();
  ASSERT_EQ(Projects().Count(), 2);
  TTrPrj* opened = Projects().Current();
  EXPECT_EQ(opened->FilePath, copy.string());
  EXPECT_EQ(opened->Notes, "My notes");
  EXPECT_EQ(opened->PlateCount(), job->PlateCount());
  EXPECT_EQ(opened->FieldList().Count(), job->FieldList().Count());
  EXPECT_EQ(opened->Selection.size(), 1u);

  // A job file of another version is refused; the open jobs stay.
  std::string bytes = testing_support::ReadFileBytes(file);
  bytes[2] = static_cast<char>(1999 & 0xFF);
  WriteFileBytes(dir_ / "old.tlv", bytes);
  QString refusal;
  Answer(&TFormMessageBox::BtnOk, &refusal);
  LogoAppForm->OpenJobFile((dir_ / "old.tlv").string());
  EXPECT_EQ(refusal, UiText(3101));
  EXPECT_EQ(Projects().Count(), 2);
  EXPECT_EQ(Projects().Current(), opened);
}

// The dialog's close check, and what it puts into the job.
TEST_F(JobsWindowTest, SaveDialogCases) {
  Start();
  TTrPrj* job = NewJob("TB5-10");
  TFormSavePrj& dialog = *FormSavePrj;
  int finished = 0;
  int lastResult = 0;
  QObject::connect(&dialog, &QDialog::finished, [&](int result) {
    ++finished;
    lastResult = result;
  });
  dialog.SetSaveMode(true);
  dialog.SetJob(job);
  EXPECT_EQ(dialog.EFile()->text().toStdString(), ProjectsDir() + job->Name + ".tlv");
  EXPECT_FALSE(dialog.LRif()->isVisibleTo(&dialog));
  EXPECT_FALSE(dialog.ENotes()->isReadOnly());

  // Overwriting: No keeps the dialog, a later Cancel closes it unasked.
  WriteFileBytes(dir_ / "exists.tlv", "x");
  dialog.SetFileName(QString::fromStdString((dir_ / "exists.tlv").string()));
  QString question;
  Answer(&TFormMessageBox::BtnNo, &question);
  dialog.BtnOk()->click();
  EXPECT_EQ(question, UiText(6334));
  EXPECT_EQ(finished, 0);
  dialog.BtnCancel()->click();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(lastResult, 2);
  EXPECT_EQ(job->FilePath, "");

  // "a.tlv.tlv" names the job "a".
  dialog.SetJob(job);
  dialog.SetFileName(QString::fromStdString((dir_ / "a.tlv.tlv").string()));
  dialog.ENotes()->setPlainText(" note ");
  dialog.BtnOk()->click();
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(lastResult, 1);
  EXPECT_EQ(job->Name, "a");
  EXPECT_EQ(job->Notes, "note");
  EXPECT_EQ(job->FilePath, (dir_ / "a.tlv.tlv").string());

  // Opening a missing file asks; No keeps the dialog open.
  dialog.SetSaveMode(false);
  dialog.SetJob(nullptr);
  EXPECT_TRUE(dialog.ENotes()->isReadOnly());
  dialog.SetFileName(QString::fromStdString((dir_ / "missing.tlv").string()));
  Answer(&TFormMessageBox::BtnNo, &question);
  dialog.BtnOk()->click();
  EXPECT_EQ(question, UiText(6332));
  EXPECT_EQ(finished, 2);
  dialog.BtnCancel()->click();
  EXPECT_EQ(finished, 3);

  // The CSV choices come with "Daze.dll" only.
  EXPECT_EQ(dialog.FileFilter(), "TORLEN 2000 files (*.tlv)|*.tlv");
  WriteFileBytes(dir_ / "Daze.dll", "");
  TFormSavePrj withCsv(nullptr);
  EXPECT_EQ(withCsv.FileFilter(),
            "All (*.tlv;*.csv)|*.tlv;*.csv|TORLEN 2000 files (*.tlv)|*.tlv|File CSV (*.csv)|*.csv");
  EXPECT_EQ(QtFileFilter(withCsv.FileFilter()),
            "All (*.tlv *.csv);;TORLEN 2000 files (*.tlv);;File CSV (*.csv)");
}

// Two articles chosen one after the other: the second list offers only
// what goes with the first, and the job holds both.
TEST_F(JobsWindowTest, DoubleArticleJobAndTheJobOrderInTheCaption) {
  Start();
  QString header;
  std::vector<QString> secondRows;
  OnNext<TFormChooseOne>([&](TFormChooseOne& catalogue) {
    catalogue.SearchCodeText("CX-A");
    ASSERT_TRUE(app_test::WaitUntil([&] {
      return catalogue.ListArt()->currentItem() != nullptr && catalogue.ListArt()->currentItem()->text(0) == "CX-A";
    }));
    EXPECT_EQ(catalogue.Chosen(), nullptr);
    DoubleClickRow(catalogue, catalogue.ListArt()->currentItem());
    ASSERT_TRUE(app_test::WaitUntil([&] { return catalogue.PanelTopArt()->text().endsWith("CX-A"); }));
    header = catalogue.PanelTopArt()->text();
    QTreeWidgetItem* second = SelectRow(catalogue, "CX-B");
    ASSERT_NE(second, nullptr);
    DoubleClickRow(catalogue, second);
  });
  LogoAppForm->MenuNewDoubleClick();
  EXPECT_EQ(header, UiText(6122) + "CX-A");
  ASSERT_EQ(Projects().Count(), 1);
  EXPECT_EQ(LogoAppForm->windowTitle(), "Lumetrandix  10.1   CX-A CX-B");

  LogoAppForm->Commessa = std::make_unique<TCommessa>();
  LogoAppForm->Commessa->FileName = (dir_ / "Plant 4.cms.cms").string();
  LogoAppForm->UpdateCaption();
  EXPECT_EQ(LogoAppForm->windowTitle(), "Lumetrandix  10.1   CX-A CX-B - " + UiText(6681) + ":Plant 4");
  LogoAppForm->Commessa->FileName = (dir_ / "NoExtension").string();
  LogoAppForm->UpdateCaption();
  EXPECT_EQ(LogoAppForm->windowTitle(), "Lumetrandix  10.1   CX-A CX-B");
}

// Clicks the entry of the command name in a menu that is showing.
void ClickMenuEntry(QMenu* menu, const char* name) {
  ASSERT_TRUE(menu->isVisible());
  QAction* action = LogoAppForm->Action(name);
  ASSERT_TRUE(menu->actions().contains(action)) << name;
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

// The File menu offers the three new jobs one below the other, and the
// new-job button's arrow the same three; each entry starts its command.
TEST_F(JobsWindowTest, NewJobEntriesOfTheFileMenuAndOfTheNewJobButtonStartTheirCommands) {
  Start();
  QMenu* file = LogoAppForm->Menu("MenuFile");
  auto* button = LogoAppForm->findChild<QToolButton*>("BtnNewLavSingle");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->menu(), nullptr);
  EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
  const QList<QAction*> three = {LogoAppForm->Action("FileNewItem"), LogoAppForm->Action("MenuNewDouble"),
                                 LogoAppForm->Action("MenuNewPluri")};
  EXPECT_EQ(file->actions().mid(0, 3), three);
  EXPECT_EQ(button->menu()->actions(), three);
  EXPECT_EQ(three[1]->text(), "New job with two articles");
  EXPECT_EQ(three[2]->text(), "Assemble a job from several articles");

  struct Case {
    const char* name;
    int catalogueMode;  // -1: the assembly starts, no catalogue
  };
  for (const bool dropDown : {false, true}) {
    for (const Case& c : {Case{"FileNewItem", 0}, Case{"MenuNewDouble", 1}, Case{"MenuNewPluri", -1}}) {
      SCOPED_TRACE(std::string(c.name) + (dropDown ? " from the button" : " from the File menu"));
      LogoAppForm->ApplyCommandState();
      int shownMode = -1;
      if (c.catalogueMode >= 0) {
        OnNext<TFormChooseOne>([&shownMode](TFormChooseOne& catalogue) {
          shownMode = catalogue.Mode();
          catalogue.BtnCancel()->click();
        });
      }
      if (dropDown) {
        QTimer::singleShot(50, button, [button, c] { ClickMenuEntry(button->menu(), c.name); });
        button->showMenu();
      } else {
        file->popup(LogoAppForm->mapToGlobal(QPoint(0, 0)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
        ClickMenuEntry(file, c.name);
      }
      app_test::ProcessEventsFor(20);
      EXPECT_EQ(shownMode, c.catalogueMode);
      EXPECT_EQ(LogoAppForm->MultiArticleMode(), c.catalogueMode < 0);
      if (c.catalogueMode < 0) {
        ASSERT_NE(FormTreeArt, nullptr);
        Answer(&TFormMessageBox::BtnOk);
        FormTreeArt->BtnOk()->click();
        ASSERT_TRUE(app_test::WaitUntil([] { return !LogoAppForm->MultiArticleMode(); }));
      }
      EXPECT_EQ(Projects().Count(), 0);
    }
  }
  EXPECT_TRUE(app_test::TakeErrorMessages().empty());
}

// Two articles from the catalogue: the plate's first row takes the first,
// the second row the second; the job and a text typed into the second row
// come back from its file.
TEST_F(JobsWindowTest, DoubleArticleJobFillsOneRowWithEachArticleAndReadsBackFromItsFile) {
  Start();
  OnNext<TFormChooseOne>([](TFormChooseOne& catalogue) {
    QTreeWidgetItem* first = SelectRow(catalogue, "TB5-10");
    ASSERT_NE(first, nullptr);
    DoubleClickRow(catalogue, first);
    ASSERT_TRUE(app_test::WaitUntil([&] { return catalogue.PanelTopArt()->text().endsWith("TB5-10"); }));
    QTreeWidgetItem* second = SelectRow(catalogue, "TB8-8");
    ASSERT_NE(second, nullptr);
    DoubleClickRow(catalogue, second);
  });
  LogoAppForm->Action("MenuNewDouble")->trigger();
  ASSERT_EQ(Projects().Count(), 1);
  TTrPrj* job = Projects().Current();
  auto rows = [](const TTrPrj& j) {
    std::map<int32_t, std::vector<std::string>> codes;
    const TPiastra& plate = *j.Plate(0);
    for (int32_t i = 0; i < plate.AnchorCount(); ++i) {
      const TAnchorPoint* anchor = plate.Anchor(i);
      codes[anchor->Row].push_back(anchor->Article != nullptr ? anchor->Article->Code : "");
    }
    return codes;
  };
  const std::vector<std::string> firstRow(3, "TB5-10");
  const std::vector<std::string> secondRow(3, "TB8-8");
  const std::vector<std::string> emptyRow(3, "");
  auto made = rows(*job);
  ASSERT_EQ(made.size(), 8u);
  EXPECT_EQ(made[1], firstRow);
  EXPECT_EQ(made[2], secondRow);
  for (int32_t row = 3; row <= 8; ++row) EXPECT_EQ(made[row], emptyRow) << row;
  EXPECT_EQ(job->ArticleCount(), 2);
  EXPECT_EQ(job->Selection.size(), 1u) << "the first input field is ready for typing";
  EXPECT_EQ(LogoAppForm->windowTitle(), "Lumetrandix  10.1   TB5-10 TB8-8");

  job->Plate(0)->Anchor(3)->StripField(0)->SetText("K7");
  const fs::path file = dir_ / "double.tlv";
  SaveAs(file);
  std::unique_ptr<TTrPrj> read = OpenJobFile(file);
  ASSERT_NE(read, nullptr);
  auto readRows = rows(*read);
  EXPECT_EQ(readRows[1], firstRow);
  EXPECT_EQ(readRows[2], secondRow);
  EXPECT_EQ(read->ArticleList, "TB5-10 TB8-8");
  EXPECT_EQ(read->Plate(0)->Anchor(3)->StripField(0)->Text, "K7");
  EXPECT_TRUE(fs::exists(dir_ / "double.TGN"));
}

TEST_F(JobsWindowTest, CloseCommand) {
  Start();
  // Modified, never saved: Yes, then a cancelled save dialog keeps it.
  NewJob("TB5-10")->Modified = true;
  AnswerYesThenCancelTheSaveDialog();
  LogoAppForm->AClosePrjExecute();
  EXPECT_EQ(Projects().Count(), 1);

  // Cancel keeps it too.
  Answer(&TFormMessageBox::BtnCancel);
  LogoAppForm->AClosePrjExecute();
  EXPECT_EQ(Projects().Count(), 1);

  // Saved, modified again, No: closed, in the recent files; the last job
  // hides the tool windows.
  const fs::path file = dir_ / "kept.tlv";
  SaveAs(file);
  Projects().Current()->Modified = true;
  Answer(&TFormMessageBox::BtnNo);
  LogoAppForm->Action("AClosePrj")->trigger();
  EXPECT_EQ(Projects().Count(), 0);
  EXPECT_EQ(LogoAppForm->RecentMenuFiles(), std::vector<std::string>{file.string()});
  EXPECT_FALSE(LogoAppForm->PropDock()->isVisible());
  EXPECT_FALSE(LogoAppForm->GenDock()->isVisible());

  // The recent item opens the file again; once deleted it does nothing.
  LogoAppForm->OpenRecentFile(file.string());
  EXPECT_EQ(Projects().Count(), 1);
  fs::remove(file);
  LogoAppForm->OpenRecentFile(file.string());
  EXPECT_EQ(Projects().Count(), 1);
  EXPECT_TRUE(app_test::TakeErrorMessages().empty());
}

TEST_F(JobsWindowTest, CloseQuerySavesAnUnnamedJobThroughTheDialog) {
  Start();
  NewJob("TB5-10")->Modified = true;
  // Cancel in the dialog keeps the program open.
  AnswerYesThenCancelTheSaveDialog();
  EXPECT_FALSE(LogoAppForm->close());
  EXPECT_EQ(Projects().Count(), 1);

  const fs::path file = dir_ / "atexit.tlv";
  OnNext<TFormMessageBox>([file](TFormMessageBox& box) {
    OnNext<TFormSavePrj>([file](TFormSavePrj& dialog) {
      EXPECT_TRUE(dialog.SaveMode());
      dialog.SetFileName(QString::fromStdString(file.string()));
      dialog.BtnOk()->click();
    });
    box.BtnYes()->click();
  });
  EXPECT_TRUE(LogoAppForm->close());
  EXPECT_TRUE(fs::is_regular_file(file));
  EXPECT_TRUE(fs::is_regular_file(dir_ / "atexit.TGN"));
}

// A job read from a CSV file is not overwritten by the binary writer at
// shutdown: its own writer is asked, and while it cannot write the program
// stays open.
TEST_F(JobsWindowTest, CloseQueryWritesACsvJobWithItsOwnWriter) {
  Start();
  TTrPrj* job = NewJob("TB5-10");
  auto row = std::make_unique<TGenRec>();
  row->StartText = row->EndText = row->Prefix = "A1";
  job->Generator->Rows->Insert(row.release());
  job->Generator->Run();
  job->FilePath = (dir_ / "missing" / "list.csv").string();
  job->FromCsv = true;
  job->Modified = true;
  app_test::TakeErrorMessages();
  Answer(&TFormMessageBox::BtnYes);
  EXPECT_FALSE(LogoAppForm->close());
  EXPECT_EQ(app_test::TakeErrorMessages().size(), 1u);
  const fs::path csv = dir_ / "list.csv";
  job->FilePath = csv.string();
  Answer(&TFormMessageBox::BtnYes);
  EXPECT_TRUE(LogoAppForm->close());
  EXPECT_EQ(testing_support::ReadFileBytes(csv), ";;;;1;A1;TB5-10;;D\r\n");
}

// The order file name for what is typed in the job order dialog.
TEST(JobOrderFilePath, Cases) {
  TempDir dir;
  const QString jobs = QString::fromStdString(dir.path().string());
  const QString existing = QString::fromStdString((dir / "sub").string());
  fs::create_directories(dir / "sub");
  struct Case {
    QString typed;
    QString expected;
  };
  for (const Case& c : {Case{"A001", jobs + "/A001.cms"}, Case{"plant.CMS.old", jobs + "/plant.CMS.old"},
                        Case{existing + "/order", existing + "/order.cms"},
                        Case{existing + "/missing/order", QString()}}) {
    EXPECT_EQ(JobOrderFilePath(c.typed, jobs), c.expected) << c.typed.toStdString();
  }
}

// Save as records the open jobs in a new order, the order opens them again
// (a missing job file is told, a blank entry left out), saving records a job
// opened later, and closing the order closes its jobs.
TEST_F(JobsWindowTest, JobOrderSaveOpenAndClose) {
  Start();
  NewJob("TB5-10");
  // The command state of the new job comes at the next idle moment.
  app_test::ProcessEventsFor(20);
  EXPECT_TRUE(LogoAppForm->Action("MenuOpenCommessa")->isEnabled());
  // A job without a file name stops the save before the dialog.
  LogoAppForm->Action("MenuSaveCommessaAs")->trigger();
  auto boxes = app_test::TakeErrorBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Message, "Prima devi salvare singolarmente i nuovi lavori creati");
  EXPECT_EQ(boxes[0].Caption, "Informazione");
  EXPECT_EQ(LogoAppForm->Commessa, nullptr);

  fs::create_directories(dir_ / "Projects");
  const fs::path first = dir_ / "Projects" / "first.tlv";
  SaveAs(first);
  NewJob("TB6-10H");
  const fs::path second = dir_ / "second.tlv";
  SaveAs(second);

  // A blank file name is refused and the dialog stays; then a bare name
  // goes into the jobs folder.
  QString refusal;
  OnNext<TFormSaveCommessa>([&](TFormSaveCommessa& dialog) {
    dialog.Edit(0)->setText("Plant works");
    dialog.EFile()->setText("  ");
    Answer(&TFormMessageBox::BtnOk, &refusal);
    dialog.BtnOk()->click();
    EXPECT_TRUE(dialog.isVisible());
    dialog.EFile()->setText("A001");
    dialog.BtnOk()->click();
  });
  LogoAppForm->Action("MenuSaveCommessaAs")->trigger();
  EXPECT_EQ(refusal, UiText(6331));
  const fs::path order = dir_ / "Projects" / "A001.cms";
  ASSERT_TRUE(fs::is_regular_file(order));
  TIniFile ini(order);
  EXPECT_EQ(ini.ReadString("Default", "Client", ""), "Plant works");
  EXPECT_EQ(ini.ReadString("Default", "PrjCount", ""), "2");
  EXPECT_EQ(ini.ReadString("Projects", "Prj0", ""), first.string());
  EXPECT_EQ(ini.ReadString("Projects", "Prj1", ""), second.string());
  EXPECT_EQ(LogoAppForm->windowTitle().right(5), ":A001");

  // Closing the order closes its jobs.
  LogoAppForm->Action("MenuCloseCommessa")->trigger();
  EXPECT_EQ(Projects().Count(), 0);
  EXPECT_EQ(LogoAppForm->Commessa, nullptr);

  // Three entries, the middle one blank, one more naming a missing file.
  WriteFileBytes(order, "[Default]\r\nClient=Plant works\r\nPrjCount=4\r\n[Projects]\r\nPrj0=" + first.string() +
                            "\r\nPrj1=  \r\nPrj2=" + second.string() + "\r\nPrj3=" + (dir_ / "gone.tlv").string() +
                            "\r\n");
  app_test::TakeErrorBoxes();
  LogoAppForm->OpenJobOrder(order.string());
  ASSERT_EQ(Projects().Count(), 2);
  EXPECT_EQ(Projects().Job(0)->FilePath, first.string());
  EXPECT_EQ(Projects().Job(1)->FilePath, second.string());
  boxes = app_test::TakeErrorBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Message, UiText(6652) + "\n\r" + QString::fromStdString((dir_ / "gone.tlv").string()));
  EXPECT_EQ(boxes[0].Caption, UiText(1001));

  // Saving after closing one job and opening another records the open ones.
  LogoAppForm->Projects()->SetCurrent(0);
  LogoAppForm->AClosePrjExecute();
  NewJob("TB5-10");
  const fs::path third = dir_ / "third.tlv";
  SaveAs(third);
  app_test::ProcessEventsFor(20);
  LogoAppForm->Action("MenuSaveCommessa")->trigger();
  TIniFile saved(order);
  EXPECT_EQ(saved.ReadString("Default", "PrjCount", ""), "2");
  EXPECT_EQ(saved.ReadString("Projects", "Prj0", ""), second.string());
  EXPECT_EQ(saved.ReadString("Projects", "Prj1", ""), third.string());
  EXPECT_EQ(LogoAppForm->RecentMenuFiles().front(), order.string());
  EXPECT_TRUE(app_test::TakeErrorMessages().empty());
}

// File > Save job order as with a note the window language's code page
// cannot hold: the note is refused with its letters shown, the dialog stays
// and no order is written. In the Russian window the same note is kept in
// its code page, and the reopened order shows it again.
TEST_F(JobsWindowTest, JobOrderNoteKeepsItsLettersOrIsRefusedWithThemShown) {
  struct TLanguageBack {
    ~TLanguageBack() { CurrentLanguage = 2; }
  } languageBack;
  Start();
  NewJob("TB5-10");
  app_test::ProcessEventsFor(20);
  fs::create_directories(dir_ / "Projects");
  SaveAs(dir_ / "Projects" / "first.tlv");
  const QString note = QString::fromUtf8("Щит");
  const fs::path order = dir_ / "Projects" / "A002.cms";

  QString refusal;
  bool stayedOpen = false;
  OnNext<TFormSaveCommessa>([&](TFormSaveCommessa& dialog) {
    dialog.Edit(6)->setText(note);
    dialog.EFile()->setText("A002");
    Answer(&TFormMessageBox::BtnOk, &refusal);
    dialog.BtnOk()->click();
    stayedOpen = dialog.isVisible();
    EXPECT_EQ(dialog.focusWidget(), dialog.Edit(6));
    dialog.BtnCancel()->click();
  });
  LogoAppForm->Action("MenuSaveCommessaAs")->trigger();
  EXPECT_EQ(refusal, UiText(6883) + "\n" + note);
  EXPECT_TRUE(stayedOpen);
  EXPECT_FALSE(fs::exists(order));
  ASSERT_NE(LogoAppForm->Commessa, nullptr);
  EXPECT_EQ(LogoAppForm->Commessa->Note1, "");

  CurrentLanguage = 6;
  OnNext<TFormSaveCommessa>([&](TFormSaveCommessa& dialog) {
    dialog.Edit(6)->setText(note);
    dialog.EFile()->setText("A002");
    dialog.BtnOk()->click();
  });
  LogoAppForm->Action("MenuSaveCommessaAs")->trigger();
  ASSERT_TRUE(fs::is_regular_file(order));
  EXPECT_EQ(TIniFile(order).ReadString("Default", "Note1", ""), "\xD9\xE8\xF2");
  LogoAppForm->Action("MenuCloseCommessa")->trigger();
  LogoAppForm->OpenJobOrder(order.string());
  QString shown;
  OnNext<TFormSaveCommessa>([&](TFormSaveCommessa& dialog) {
    shown = dialog.Edit(6)->text();
    dialog.BtnCancel()->click();
  });
  LogoAppForm->Action("MenuSaveCommessaAs")->trigger();
  EXPECT_EQ(shown, note);
}

TEST(MainCommandState, JobsTable) {
  using Flags = TMainCommandState::TFlags;
  auto enabled = [](const Flags& flags, const char* name) {
    const auto it = flags.find(name);
    return it != flags.end() && it->second.Enabled.value_or(false);
  };
  TCommandInputs in;
  Flags none = TMainCommandState::Compute(in);
  for (const char* name : {"FileNewItem", "FileOpen1", "BtnNewLavSingle", "CBProjects"}) {
    EXPECT_TRUE(enabled(none, name)) << name;
  }
  for (const char* name : {"FileSave1", "FileSaveAs1", "AClosePrj", "AMakePrintFiles", "AShowProps", "AShowGen",
                           "AShowGenGrid", "MenuSaveCommessa", "MenuCloseCommessa"}) {
    EXPECT_FALSE(enabled(none, name)) << name;
  }

  in.JobCurrent = true;
  in.UseNewGen = true;
  in.GeneratorVisible = true;
  Flags job = TMainCommandState::Compute(in);
  for (const char* name : {"FileSave1", "FileSaveAs1", "AClosePrj", "AMakePrintFiles", "AShowProps", "AShowGen",
                           "AShowGenGrid", "MenuSaveCommessa", "MenuSaveCommessaAs", "MenuCloseCommessa"}) {
    EXPECT_TRUE(enabled(job, name)) << name;
  }
  EXPECT_TRUE(job["BtnShowGen"].Checked.value_or(false));
  EXPECT_FALSE(job["BtnShowProps"].Checked.value_or(true));
  in.UseNewGen = false;
  EXPECT_FALSE(enabled(TMainCommandState::Compute(in), "AShowGenGrid"));

  // Multi-article mode: the job commands, the find, clipboard and selection
  // commands and the commands that bring in another job are off; the
  // job-order items and every other command keep their state.
  TCommandInputs all;
  all.JobCurrent = true;
  all.SelectionEmpty = false;
  all.ClipboardHasJob = true;
  all.ClipboardHasGenerator = true;
  all.HasGenerator = true;
  all.UseNewGen = true;
  const Flags outside = TMainCommandState::Compute(all);
  all.MultiArticleMode = true;
  const Flags inside = TMainCommandState::Compute(all);
  std::set<std::string> off;
  for (const auto& [name, flags] : outside) {
    const auto it = inside.find(name);
    if (flags.Enabled.value_or(false) && it != inside.end() && it->second.Enabled == false) off.insert(name);
  }
  const std::set<std::string> assemblyOff = {
      // open, save, save as, close, print, generator, properties, grid
      "FileOpen1", "BtnNewLavSingle", "CBProjects", "FileSave1", "FileSaveAs1", "AClosePrj", "AMakePrintFiles",
      "AShowGen", "BtnShowGen", "AShowProps", "BtnShowProps", "AShowGenGrid",
      // find, clipboard, selection
      "EditSearch", "EditCutLav", "EditCopyLav", "EditPasteLav", "ACopyRecGen", "APasteRecGen", "ASelToFirst",
      "ASelToLast", "ASelTessEven", "ASelTessOdd", "ASelLischeEven", "ASelLischeOdd", "ASelTessRight",
      "ASelTessLeft", "ASelTessRefRight", "ASelTessRefLeft", "ASelAll", "ASelGroup", "ASelTesta1", "ASelTesta2",
      "AInvertiOrdine",
      // the other ways to another job: the new-job menu items, the recent
      // files, and the customise and delete custom article commands
      "FileNewItem", "MenuNewDouble", "MenuNewPluri", "MRUItem", "MenuArtCust", "MenuDelCustArt"};
  EXPECT_EQ(off, assemblyOff);
  for (const char* name : {"AShowSpooler", "HelpAbout1", "PrinterSetup", "PlotterSetup", "MenuOptions",
                           "MenuZeroPrinter", "MenuConvASCII", "MenuImpLav", "MenuSaveCommessa", "AZoomIn"}) {
    EXPECT_FALSE(inside.count(name) && inside.at(name).Enabled == false) << name;
  }

  // Whatever the inputs, a command the assembly sets is set without it too,
  // so that its end gives every command back the state it would have had.
  for (int bits = 0; bits < 128; ++bits) {
    TCommandInputs any;
    any.JobCurrent = bits & 1;
    any.SelectionEmpty = bits & 2;
    any.ClipboardHasJob = bits & 4;
    any.ClipboardHasGenerator = bits & 8;
    any.HasGenerator = bits & 16;
    any.GeneratorPending = bits & 32;
    any.UseNewGen = bits & 64;
    const Flags plain = TMainCommandState::Compute(any);
    any.MultiArticleMode = true;
    for (const auto& [name, flags] : TMainCommandState::Compute(any)) {
      if (!flags.Enabled) continue;
      const auto it = plain.find(name);
      EXPECT_TRUE(it != plain.end() && it->second.Enabled.has_value()) << name << " inputs " << bits;
    }
  }
  EXPECT_FALSE(inside.count("MenuSaveCommessa")) << "the job-order items keep their state";
}

}  // namespace
