// A job assembled strip by strip from several articles: the main window in
// its assembly mode with the real article tree window docked beside the
// plate view, driven through the tree's buttons, the Delete key and the
// plate view's mouse, on the built default archive.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <map>

#include "AppTestSupport.h"
#include "CatalogueFixture.h"
#include "app/catalogue/FormTreeArt.h"
#include "app/widgets/FormMessageBox.h"
#include "app/widgets/JobViewControls.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/widgets/MainIni.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/SpinEdit.h"
#include "app/widgets/UiText.h"
#include "core/archive/ArcMng.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/Piastra.h"
#include "core/model/TrProjects.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/Units.h"
#include "platform/ini/IniFile.h"
#include "output/generator/FormGen.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

// The text and caption of the next message box, answered with its first
// button (OK, or Yes).
struct TSeenBox {
  QString Text;
  QString Caption;
};

void AnswerNextBox(TSeenBox* seen, QPushButton* (TFormMessageBox::*button)() const = &TFormMessageBox::BtnOk) {
  app_test::OnNextModal([seen, button](QWidget* modal) {
    auto* box = dynamic_cast<TFormMessageBox*>(modal);
    ASSERT_NE(box, nullptr) << modal->objectName().toStdString();
    if (seen != nullptr) *seen = TSeenBox{box->LMessage()->text(), box->windowTitle()};
    (box->*button)()->click();
  });
}

bool Received(const std::vector<int32_t>& messages, int32_t number) {
  return std::find(messages.begin(), messages.end(), number) != messages.end();
}

// The enabled state of every named command of the main window, of the
// recent-files items and of the job row's button and boxes, once the
// command rules have been applied.
std::map<std::string, bool> CommandStates() {
  LogoAppForm->ApplyCommandState();
  std::map<std::string, bool> states;
  int recent = 0;
  for (const QAction* action : LogoAppForm->findChildren<QAction*>()) {
    const std::string name = action->objectName().toStdString();
    if (name == "MRUItem") {
      states[name + std::to_string(recent++)] = action->isEnabled();
    } else if (!name.empty()) {
      states[name] = action->isEnabled();
    }
  }
  for (const char* name : {"BtnNewLavSingle", "CBProjects", "CBZoom"}) {
    states[name] = LogoAppForm->findChild<QWidget*>(name)->isEnabled();
  }
  return states;
}

class MultiArticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_test::EnsureApplication();
    app_test::TakeErrorMessages();
    app_test::LayOutCatalogueFolder(dir_.path());
    fs::remove(dir_ / "Customs" / "MyFam" / "bad.art");
    WriteFileBytes(dir_ / "torlenapp.ini", "[Properties]\r\nLanguageID=2\r\n");
    ASSERT_TRUE(app_test::StartMainWindow());
  }
  void TearDown() override {
    app_test::CancelModalWatchers();
    FreeProgramWindows();
    app_test::ProcessEventsFor(20);
    ResetGlobalSettings();
  }

  TTrProjects& Projects() { return *LogoAppForm->Projects(); }

  const TInfoArticolo* Entry(const std::string& code) {
    const TArcMng& archive = *LogoAppForm->ArcMng();
    for (int32_t i = 0; i < archive.ArticleInfos->Count(); ++i) {
      if (archive.ArticleInfo(i)->ArticleCode == code) return archive.ArticleInfo(i);
    }
    return nullptr;
  }

  void StartAssembly() {
    LogoAppForm->SetMultiArticleMode(true);
    app_test::ProcessEventsFor(20);
    ASSERT_NE(FormTreeArt, nullptr);
  }

  // Chooses code in the tree window and adds it count times with its Add
  // button.
  void AddFromTree(const QString& code, int count) {
    QTreeWidget* tree = FormTreeArt->TreeFamiglie();
    QTreeWidgetItem* node = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it != nullptr && node == nullptr; ++it) {
      if ((*it)->text(0) == code) node = *it;
    }
    ASSERT_NE(node, nullptr) << code.toStdString();
    tree->setCurrentItem(node);
    FormTreeArt->ERip()->setValue(count);
    FormTreeArt->BtnAdd()->click();
    app_test::ProcessEventsFor(20);
  }

  void FinishFromTree() {
    FormTreeArt->BtnOk()->click();
    app_test::ProcessEventsFor(20);
  }

  // The paint box point of a plate point of the current plate.
  QPoint DevicePoint(const TPoint& model) {
    TPiastra* plate = LogoAppForm->MultiArticleJob()->CurrentPlate();
    TPoint p = model;
    ModelToDevicePoint(plate->View->Device(), p, plate->Zoom);
    return QPoint(p.X, p.Y);
  }

  // A point on the first tag of the strip at slot index of the current
  // plate (the tags are 4.8 mm wide and at least 10 mm high).
  TPoint OnFirstTag(int32_t index) {
    const TAnchorPoint& anchor = *LogoAppForm->MultiArticleJob()->CurrentPlate()->Anchor(index);
    const TRect r = anchor.Article->BoundsAt(anchor);
    return TPoint{r.Left + 240, (r.Top + r.Bottom) / 2};
  }

  std::vector<int32_t> FramedArticles() {
    std::vector<int32_t> framed;
    TTrPrj* job = Projects().Current();
    for (int32_t i = 0; job != nullptr && i < job->ArticleCount(); ++i) {
      if (job->Article(i)->Framed != 0) framed.push_back(i);
    }
    return framed;
  }

  TempDir dir_;
};

TEST_F(MultiArticleTest, StartDocksTheTreeBesideAnEmptyJobAndTurnsTheJobCommandsOff) {
  LogoAppForm->ShowToolWindows();
  StartAssembly();
  EXPECT_TRUE(LogoAppForm->MultiArticleMode());
  EXPECT_EQ(LogoAppForm->MouseMode(), 0);
  ASSERT_EQ(Projects().Count(), 1);
  EXPECT_EQ(Projects().Current(), LogoAppForm->MultiArticleJob());
  EXPECT_EQ(LogoAppForm->MultiArticleJob()->PlateCount(), 0);
  EXPECT_FALSE(LogoAppForm->PropDock()->isVisible());
  EXPECT_FALSE(LogoAppForm->GenDock()->isVisible());
  QDockWidget* dock = LogoAppForm->TreeDock();
  ASSERT_NE(dock, nullptr);
  EXPECT_EQ(dock->widget(), FormTreeArt);
  EXPECT_TRUE(FormTreeArt->isVisible());
  EXPECT_EQ(LogoAppForm->dockWidgetArea(dock), Qt::RightDockWidgetArea);
  EXPECT_FALSE(dock->features().testFlag(QDockWidget::DockWidgetClosable)) << "only its OK button ends the tree";
  EXPECT_TRUE(LogoAppForm->DockState().TreeDockKnown);
  EXPECT_TRUE(Received(LogoAppForm->PostedMessages(), UM_DOCK_TREE));
  for (const char* name : {"FileOpen1", "FileSave1", "FileSaveAs1", "AClosePrj", "AMakePrintFiles", "AShowGen",
                           "AShowProps", "EditSearch", "ASelAll", "EditCopyLav"}) {
    EXPECT_FALSE(LogoAppForm->Action(name)->isEnabled()) << name;
  }
  EXPECT_FALSE(LogoAppForm->CBProjects()->isEnabled());
  EXPECT_TRUE(LogoAppForm->Action("AZoomIn")->isEnabled());
  // Rubber-band zoom goes back to strip placement.
  LogoAppForm->AZoomTrackExecute();
  LogoAppForm->EndZoomTrack();
  EXPECT_EQ(LogoAppForm->MouseMode(), 0);
  // The side the tree was docked to is kept for the next assembly.
  LogoAppForm->addDockWidget(Qt::LeftDockWidgetArea, dock);
  app_test::ProcessEventsFor(20);
  EXPECT_TRUE(LogoAppForm->DockState().TreeLeftDocked);
}

TEST_F(MultiArticleTest, AddingMoreStripsThanFitPlacesWhatFitsThenSaysThereIsNoRoom) {
  StartAssembly();
  const TInfoArticolo* entry = Entry("CT30-10");
  ASSERT_NE(entry, nullptr);
  AddFromTree("CT30-10", 1);
  TTrPrj* job = LogoAppForm->MultiArticleJob();
  ASSERT_EQ(job->PlateCount(), 1);
  const int32_t slotCount = job->CurrentPlate()->AnchorCount();
  ASSERT_GE(slotCount, 3);
  EXPECT_EQ(FormTreeArt->Reference(), entry) << "the plate's article is the tree's reference";
  AddFromTree("CT30-10", slotCount - 3);
  ASSERT_EQ(job->ArticleCount(), slotCount - 2);

  TSeenBox seen;
  AnswerNextBox(&seen);
  AddFromTree("CT30-10", 3);
  EXPECT_EQ(seen.Text, "The article does not fit on the plate: there is no free position for it.");
  EXPECT_EQ(seen.Caption, UiText(1001));
  EXPECT_EQ(job->ArticleCount(), slotCount);
  EXPECT_EQ(job->PlateCount(), 1);
  // The last strip placed is the one framed.
  EXPECT_EQ(FramedArticles(), std::vector<int32_t>{slotCount - 1});
  EXPECT_EQ(LogoAppForm->HighlightedArticle(), job->Article(slotCount - 1));
}

TEST_F(MultiArticleTest, DeletingTheOnlyArticleEmptiesTheJobWhichFinishingThenCloses) {
  LogoAppForm->NewJobWithArticle(LoadCatalogueArticle(*LogoAppForm->ArcMng(), *Entry("TB5-10")));
  TTrPrj* first = Projects().Current();
  StartAssembly();
  AddFromTree("TB5-12V", 1);
  TTrPrj* job = LogoAppForm->MultiArticleJob();
  ASSERT_EQ(job->PlateCount(), 1);
  ASSERT_NE(FormTreeArt->Reference(), nullptr);

  // A click on the strip frames its article and takes the keys.
  LogoAppForm->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(LogoAppForm));
  QWidget* box = LogoAppForm->PaintBox();
  QTest::mouseClick(box, Qt::LeftButton, {}, DevicePoint(OnFirstTag(0)));
  ASSERT_EQ(QApplication::focusWidget(), box);
  QTest::keyClick(box, Qt::Key_Delete);
  app_test::ProcessEventsFor(20);
  EXPECT_EQ(job->ArticleCount(), 0);
  EXPECT_EQ(job->PlateCount(), 0);
  EXPECT_EQ(LogoAppForm->HighlightedArticle(), nullptr);
  EXPECT_EQ(FormTreeArt->Reference(), nullptr) << "3125 clears the tree's reference";

  TSeenBox seen;
  AnswerNextBox(&seen);
  FinishFromTree();
  EXPECT_EQ(seen.Text, "The job contains no article and is closed.");
  EXPECT_EQ(seen.Caption, UiText(1001));
  EXPECT_FALSE(LogoAppForm->MultiArticleMode());
  EXPECT_EQ(LogoAppForm->MultiArticleJob(), nullptr);
  EXPECT_EQ(LogoAppForm->MouseMode(), 1);
  EXPECT_EQ(FormTreeArt, nullptr);
  EXPECT_EQ(LogoAppForm->TreeDock(), nullptr);
  ASSERT_EQ(Projects().Count(), 1);
  EXPECT_EQ(Projects().Current(), first);
  EXPECT_EQ(LogoAppForm->CBProjects()->count(), 1);
  EXPECT_EQ(FormProp->Job(), first);
  EXPECT_EQ(FormGen->Job(), first);
  EXPECT_TRUE(LogoAppForm->PropDock()->isVisible()) << "the job left open gets its tool windows back";
  EXPECT_TRUE(LogoAppForm->GenDock()->isVisible());
}

TEST_F(MultiArticleTest, FinishingAJobWithPlatesMakesItReadyForTyping) {
  StartAssembly();
  AddFromTree("TB5-10", 2);
  AddFromTree("TB6-10", 1);
  TTrPrj* job = LogoAppForm->MultiArticleJob();
  ASSERT_EQ(job->ArticleCount(), 3);
  const int32_t counter = JobCounter;
  FinishFromTree();
  EXPECT_FALSE(LogoAppForm->MultiArticleMode());
  EXPECT_EQ(FormTreeArt, nullptr);
  EXPECT_EQ(LogoAppForm->MouseMode(), 1);
  EXPECT_EQ(Projects().Current(), job);
  EXPECT_GT(job->FieldList().Count(), 0);
  EXPECT_EQ(job->Selection.size(), 1u);
  EXPECT_TRUE(FramedArticles().empty());
  EXPECT_EQ(JobCounter, counter + 1);
  EXPECT_TRUE(LogoAppForm->PropDock()->isVisible());
  EXPECT_TRUE(LogoAppForm->GenDock()->isVisible());
  EXPECT_TRUE(LogoAppForm->windowTitle().endsWith("TB5-10 TB5-10 TB6-10")) << LogoAppForm->windowTitle().toStdString();
  EXPECT_TRUE(app_test::WaitUntil([] { return Received(FormProp->ReceivedMessages(), UM_PROPS_FOCUS_TEXT); }));
  EXPECT_TRUE(Received(LogoAppForm->PostedMessages(), UM_AUTO_GEN_GRID));
  EXPECT_TRUE(app_test::WaitUntil([] { return LogoAppForm->Action("FileSave1")->isEnabled(); }));
}

TEST_F(MultiArticleTest, ClosingTheProgramDuringTheAssemblyFinishesItFirst) {
  StartAssembly();
  AddFromTree("TB5-10", 1);
  TTrPrj* job = LogoAppForm->MultiArticleJob();
  // The finished job is new: the close query asks to save it; Cancel keeps
  // the program open.
  TSeenBox seen;
  AnswerNextBox(&seen, &TFormMessageBox::BtnCancel);
  EXPECT_FALSE(LogoAppForm->FormCloseQuery());
  EXPECT_FALSE(LogoAppForm->MultiArticleMode());
  EXPECT_EQ(FormTreeArt, nullptr);
  EXPECT_GT(job->FieldList().Count(), 0);
  EXPECT_FALSE(seen.Text.isEmpty());
}

// Closing the job order closes every job: the assembly is finished first,
// so that it never goes on with a freed job.
TEST_F(MultiArticleTest, ClosingTheJobOrderDuringTheAssemblyFinishesItFirst) {
  StartAssembly();
  AddFromTree("TB5-10", 1);
  AnswerNextBox(nullptr, &TFormMessageBox::BtnNo);
  LogoAppForm->MenuCloseCommessaClick();
  EXPECT_FALSE(LogoAppForm->MultiArticleMode());
  EXPECT_EQ(FormTreeArt, nullptr);
  EXPECT_EQ(Projects().Count(), 0);
}

// A strip picked up on the plate follows the pointer to a free slot where
// it fits, framed while it is dragged; onto an occupied slot it does not go.
TEST_F(MultiArticleTest, DraggedStripMovesOnlyToAFreeSlot) {
  struct Case {
    const char* name;
    int strips;
    bool moves;
  };
  for (const Case& c : {Case{"free slot", 1, true}, Case{"occupied slot", 2, false}}) {
    SCOPED_TRACE(c.name);
    StartAssembly();
    AddFromTree("TB5-10", c.strips);
    TTrPrj* job = LogoAppForm->MultiArticleJob();
    TPiastra* plate = job->CurrentPlate();
    TArticolo* dragged = plate->Anchor(0)->Article;
    ASSERT_NE(dragged, nullptr);
    const TPoint from = OnFirstTag(0);
    const TPoint slotDelta{plate->Anchor(1)->X - plate->Anchor(0)->X, plate->Anchor(1)->Y - plate->Anchor(0)->Y};
    const TPoint to{from.X + slotDelta.X, from.Y + slotDelta.Y};

    QWidget* box = LogoAppForm->PaintBox();
    QTest::mousePress(box, Qt::LeftButton, {}, DevicePoint(from));
    EXPECT_EQ(LogoAppForm->DragAnchor(), plate->Anchor(0));
    EXPECT_EQ(LogoAppForm->HighlightedArticle(), dragged);
    EXPECT_EQ(plate->Anchor(0)->Dragging, 1);
    QTest::mouseMove(box, DevicePoint(to));
    TAnchorPoint* held = plate->Anchor(c.moves ? 1 : 0);
    EXPECT_EQ(held->Article, dragged);
    EXPECT_EQ(LogoAppForm->DragAnchor(), held);
    EXPECT_EQ(held->Dragging, 1);
    if (c.moves) {
      EXPECT_EQ(plate->Anchor(0)->Article, nullptr);
      EXPECT_EQ(plate->Anchor(0)->Framed, 0);
      EXPECT_EQ(held->Framed, 1);
    } else {
      EXPECT_NE(plate->Anchor(1)->Article, dragged);
    }
    QTest::mouseRelease(box, Qt::LeftButton, {}, DevicePoint(to));
    EXPECT_EQ(LogoAppForm->DragAnchor(), nullptr);
    EXPECT_EQ(held->Article, dragged);
    EXPECT_EQ(held->Framed, 0);
    EXPECT_EQ(held->Dragging, 0);
    EXPECT_EQ(dragged->Framed, 1) << "the strip's article stays highlighted";
    FinishFromTree();
  }
}

// Before, during and after an assembly, beside a job opened before it;
// after it every command is as it is with the same two jobs opened in a
// program where no assembly ever ran.
TEST_F(MultiArticleTest, AfterTheAssemblyEveryCommandIsAsWithTheSameJobsOpenedWithoutIt) {
  LogoAppForm->NewJobWithArticle(LoadCatalogueArticle(*LogoAppForm->ArcMng(), *Entry("TB5-10")));
  TTrPrj* first = Projects().Current();
  const fs::path firstFile = dir_ / "first.tlv";
  LogoAppForm->SaveJobFile(*first, firstFile.string());
  const std::map<std::string, bool> before = CommandStates();
  StartAssembly();
  AddFromTree("TB5-10", 2);
  AddFromTree("TB6-10", 1);
  const std::map<std::string, bool> during = CommandStates();
  FinishFromTree();
  TTrPrj* assembled = Projects().Current();
  ASSERT_EQ(assembled->ArticleCount(), 3);
  const fs::path assembledFile = dir_ / "assembled.tlv";
  LogoAppForm->SaveJobFile(*assembled, assembledFile.string());
  const std::map<std::string, bool> after = CommandStates();

  struct Row {
    const char* name;
    bool before, during, after;
  };
  const Row table[] = {
      {"FileNewItem", true, false, true},      {"MenuNewDouble", true, false, true},
      {"MenuNewPluri", true, false, true},     {"BtnNewLavSingle", true, false, true},
      {"FileOpen1", true, false, true},        {"CBProjects", true, false, true},
      {"FileSave1", true, false, true},        {"FileSaveAs1", true, false, true},
      {"AClosePrj", true, false, true},        {"AMakePrintFiles", true, false, true},
      {"AShowGen", true, false, true},         {"AShowProps", true, false, true},
      {"EditSearch", true, false, true},       {"ASelAll", true, false, true},
      {"MenuArtCust", true, false, true},      {"MenuDelCustArt", true, false, true},
      {"AShowSpooler", true, true, true},      {"MenuConvASCII", true, true, true},
      {"MenuAnalisi", true, true, true},       {"MenuImpLav", true, true, true},
      {"MenuExpLav", true, true, true},        {"MenuOptions", true, true, true},
      {"PlotterSetup", true, true, true},      {"HelpAbout1", true, true, true},
      {"MenuOpenCommessa", true, true, true},  {"MenuSaveCommessa", true, true, true},
      {"AZoomIn", true, true, true},           {"CBZoom", true, true, true},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(before.count(row.name));
    EXPECT_EQ(before.at(row.name), row.before);
    EXPECT_EQ(during.at(row.name), row.during);
    EXPECT_EQ(after.at(row.name), row.after);
  }

  // The same two jobs in a program that never assembled one.
  app_test::CancelModalWatchers();
  FreeProgramWindows();
  app_test::ProcessEventsFor(20);
  ResetGlobalSettings();
  ASSERT_TRUE(app_test::StartMainWindow());
  LogoAppForm->OpenJobFile(firstFile.string());
  LogoAppForm->OpenJobFile(assembledFile.string());
  ASSERT_EQ(Projects().Count(), 2);
  const std::map<std::string, bool> opened = CommandStates();
  EXPECT_EQ(after, opened);
}

// The tree window keeps its own position when it floats, and none when it
// is docked (its window is then the main window).
TEST_F(MultiArticleTest, TheTreeWindowStoresItsPositionOnlyWhenFloating) {
  const fs::path ini = ProgramIniName();
  LogoAppForm->move(40, 30);
  StartAssembly();
  AnswerNextBox(nullptr);
  FinishFromTree();
  EXPECT_FALSE(TIniFile(ini).SectionExists("WinTreeArt"));

  StartAssembly();
  QDockWidget* dock = LogoAppForm->TreeDock();
  dock->setFloating(true);
  dock->move(321, 234);
  app_test::ProcessEventsFor(20);
  const QPoint floating = dock->pos();
  ASSERT_NE(floating, LogoAppForm->pos());
  AnswerNextBox(nullptr);
  FinishFromTree();
  const TIniFile stored(ini);
  EXPECT_EQ(stored.ReadInteger("WinTreeArt", "Left", -1), floating.x());
  EXPECT_EQ(stored.ReadInteger("WinTreeArt", "Top", -1), floating.y());
}

}  // namespace
