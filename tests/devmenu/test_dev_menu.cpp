// The main window's hidden developer menu, driven through its actions on the
// started program: articles from the test drawings, saved, loaded, edited
// and placed on a job of test plates.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>
#include <tuple>

#include "AppTestSupport.h"
#include "CatalogueFixture.h"
#include "app/articleeditor/FormEditField.h"
#include "app/widgets/FormMessageBox.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/ThinkingBox.h"
#include "app/widgets/UiText.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/JobFile.h"
#include "core/model/Piastra.h"
#include "core/model/TrProjects.h"
#include "core/settings/GlobalSettings.h"
#include "core/stream/ObjectStream.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Kind, rectangle, number and side of each field of an article, headers,
// references and input fields in that order.
using TFieldSignature = std::tuple<int, int32_t, int32_t, int32_t, int32_t, int32_t, int, int>;

// Flattens every field of an article into one tuple each, heads first, then references, then input
// fields. Two articles compare equal only when each list keeps its order and every field matches
// in kind, rectangle, number and side, which is how a saved article is checked after it loads
// back.
std::vector<TFieldSignature> Signature(const TArticolo& article) {
  std::vector<TFieldSignature> out;
  for (const TCollection* list : {article.Heads.get(), article.Refs.get(), article.Fields.get()}) {
    for (int32_t i = 0; i < list->Count(); ++i) {
      const auto* f = list->ItemAs<TBaseField>(i);
      out.emplace_back(f->Kind, f->X, f->Y, f->Width, f->Height, f->Position, f->HasSide, f->LeftSide);
    }
  }
  return out;
}

// The number (Position) of each field in list order; for "MenuDebugCreaArt2" the input fields give
// {1, 2}.
std::vector<int32_t> Numbers(const TCollection& fields) {
  std::vector<int32_t> out;
  for (int32_t i = 0; i < fields.Count(); ++i) out.push_back(fields.ItemAs<TBaseField>(i)->Position);
  return out;
}

// Shows and hides of the progress box, with its message and whether the
// bar was shown.
class TBoxWatcher : public QObject {
 public:
  // Entries in order of events, such as "show:Reading DXF file...+bar" followed by "hide"; the
  // tests check only the first and the last.
  std::vector<std::string> seen;
  // On Show it records the box's current message and adds "+bar" when the bar panel would be
  // visible inside the box. On Hide it records "hide".
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      seen.push_back("show:" + Thinking_box->think_msg->text().toStdString() +
                     (Thinking_box->barpanel->isVisibleTo(Thinking_box) ? "+bar" : ""));
    } else if (event->type() == QEvent::Hide) {
      seen.push_back("hide");
    }
    // Returning false lets the box still handle every event, so watching does not change how it
    // shows or hides.
    return false;
  }
};

// Each test starts the whole main window on a fresh temporary program folder and frees it again,
// so no job, article or setting carries over between tests.
class DevMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_test::EnsureApplication();
    // Clears boxes left by earlier tests, so each later TakeErrorBoxes in this test sees only its
    // own.
    app_test::TakeErrorBoxes();
    testing_support::WriteFileBytes(dir_ / "torlenapp.ini", "[Properties]\r\nLanguageID=2\r\n");
    app_test::LayOutProgramFolder(dir_.path(), true);
    // The create items read their drawings from the program folder, so both test drawing folders
    // are copied there from the build folder.
    const fs::path built = TRL_PROGRAM_DIR;
    for (const char* folder : {"DXFTest", "DXFTest2"}) {
      fs::copy(built / folder, dir_ / folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    ASSERT_TRUE(app_test::StartMainWindow());
    // Waits asked of the progress box are only added up, not slept, so a test can check that none
    // was asked (waited_ stays 0).
    Thinking_box->SetWaiter([this](int ms) { waited_ += ms; });
  }
  void TearDown() override {
    // Removes any watcher still pending, so it cannot take a dialog of a later test; settings are
    // reset last, after the windows are gone.
    app_test::CancelModalWatchers();
    FreeProgramWindows();
    app_test::ProcessEventsFor(20);
    ResetGlobalSettings();
  }

  // The ASSERT returns only from Run, so a missing action fails the test without triggering
  // anything. The 20 ms of events lets queued work of the action finish before the caller checks.
  static void Run(const char* item) {
    QAction* action = LogoAppForm->Action(item);
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
    app_test::ProcessEventsFor(20);
  }

  // The next file dialog gets file typed into its name box.
  static void PickFile(const fs::path& file) {
    app_test::OnNextModal([file](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      if (dialog == nullptr) {
        ADD_FAILURE() << "expected a file dialog, got " << modal->objectName().toStdString();
        modal->close();
        return;
      }
      dialog->setDirectory(QString::fromStdString(file.parent_path().string()));
      // Types the bare name into the dialog's name box after moving to the file's folder, then
      // accepts, as a user would.
      dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(file.filename().string()));
      static_cast<QDialog*>(dialog)->accept();
    });
  }

  // A new empty job made current, with a plate of the test plate drawing.
  TTrPrj* JobWithTestPlate() {
    // The new job is taken as current by Current() below, and the debug item then adds one plate
    // from the test plate drawing. The job is returned even when the plate count check fails.
    LogoAppForm->Projects()->Add(std::make_unique<TTrPrj>());
    app_test::ProcessEventsFor(20);
    Run("MenuDebugAddPiastra");
    TTrPrj* job = LogoAppForm->Projects()->Current();
    EXPECT_EQ(job->PlateCount(), 1);
    return job;
  }

  // Anchors with no article are skipped. The same article pointer may appear many times, as when
  // one article is charged onto every anchor.
  static std::vector<TArticolo*> PlacedArticles(const TPiastra& plate) {
    std::vector<TArticolo*> out;
    for (int32_t i = 0; i < plate.AnchorCount(); ++i) {
      if (plate.Anchor(i)->Article != nullptr) out.push_back(plate.Anchor(i)->Article);
    }
    return out;
  }

  testing_support::TempDir dir_;
  // Milliseconds of all waits requested from the progress box since SetUp.
  int waited_ = 0;
};

TEST_F(DevMenuTest, MenuStaysHiddenWithItsItemsInOrder) {
  QMenu* menu = LogoAppForm->Menu("MenuDebug");
  ASSERT_NE(menu, nullptr);
  // The menu is hidden through its menu action while its items still exist and can be triggered by
  // name.
  EXPECT_FALSE(menu->menuAction()->isVisible());
  EXPECT_EQ(menu->title(), "Debug");
  std::vector<std::string> names;
  for (QAction* action : menu->actions()) names.push_back(action->objectName().toStdString());
  EXPECT_EQ(names, (std::vector<std::string>{
                       "MenuDebugEditDirect", "MenuDebugShowProp", "MenuDebugShowGen", "MenuDebufPlot",
                       "MenuDebugCreaArt1", "MenuDebugCreaArt2", "MenuDebugCreaArt3", "MenuDebugEdit",
                       "MenuDebugSave", "MenuDebugLoad", "MenuDebugLoadAndPlace", "MenuDebugLoadAndCharge",
                       "MenuDebugAddFromMem", "MenuDebugHookFields", "MenuTogglePlotterFont", "MenuDebugHintFields",
                       "MenuDebugHintArticoli", "MenuDebugHintZoom", "MenuDebugAddPiastra", "MenuDebugTestLang1",
                       "MenuDebugTestLang2"}));
}

TEST_F(DevMenuTest, EachCreateItemBuildsTheArticleOfItsDrawing) {
  struct Case {
    const char* item;
    const char* code;
    std::vector<int32_t> inputs, refs, heads;
    int32_t width, height;
    TPoint origin;
  };
  // Each origin in the table is half the width and height, e.g. 2400 by 800 gives {1200, 400}.
  const Case cases[] = {
      {"MenuDebugCreaArt1", "DT-3", {1, 2, 3}, {}, {}, 2400, 800, {1200, 400}},
      {"MenuDebugCreaArt2", "DT-2H", {1, 2}, {1, 2}, {1}, 2000, 1200, {1000, 600}},
      {"MenuDebugCreaArt3", "DT-5V", {1, 2, 3, 4, 5}, {}, {}, 800, 2000, {400, 1000}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.item);
    // Cleared first, so the later EMF check proves that this item put the outline picture there.
    QGuiApplication::clipboard()->clear();
    TBoxWatcher watcher;
    // The filter is installed only around this item, so seen holds this item's shows and hides
    // alone.
    Thinking_box->installEventFilter(&watcher);
    Run(k.item);
    Thinking_box->removeEventFilter(&watcher);
    EXPECT_EQ(LogoAppForm->Action(k.item)->text(), QString("Crea Articolo ") + k.code);
    const TArticolo* article = LogoAppForm->DevArticle.get();
    ASSERT_NE(article, nullptr);
    EXPECT_EQ(article->Code, k.code);
    EXPECT_EQ(Numbers(*article->Fields), k.inputs);
    EXPECT_EQ(Numbers(*article->Refs), k.refs);
    EXPECT_EQ(Numbers(*article->Heads), k.heads);
    EXPECT_EQ(article->Width(), k.width);
    EXPECT_EQ(article->Height(), k.height);
    EXPECT_EQ(article->OriginPoint(), k.origin);
    ASSERT_NE(article->SolidOutline, nullptr);
    EXPECT_EQ(article->SolidOutline->Solids->Count(), 1);
    // Shown with its bar while the drawing was read, hidden after; no
    // waits, no message.
    ASSERT_FALSE(watcher.seen.empty());
    EXPECT_EQ(watcher.seen.front(), "show:Reading DXF file...+bar");
    EXPECT_EQ(watcher.seen.back(), "hide");
    EXPECT_FALSE(Thinking_box->isVisible());
    EXPECT_EQ(waited_, 0);
    EXPECT_TRUE(app_test::TakeErrorBoxes().empty());
    // The outline picture went to the clipboard.
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("image/x-emf"));
  }
  // The sides of the second drawing's input fields.
  Run("MenuDebugCreaArt2");
  const TArticolo& twoSided = *LogoAppForm->DevArticle;
  EXPECT_EQ(twoSided.Field(0)->HasSide, 1);
  EXPECT_EQ(twoSided.Field(0)->LeftSide, 1);
  EXPECT_EQ(twoSided.Field(1)->HasSide, 1);
  EXPECT_EQ(twoSided.Field(1)->LeftSide, 0);
}

TEST_F(DevMenuTest, SavedArticleLoadsBackAndAJobFileIsRefused) {
  Run("MenuDebugCreaArt2");
  const std::vector<TFieldSignature> saved = Signature(*LogoAppForm->DevArticle);
  const std::string outline = LogoAppForm->DevArticle->Outline->Bytes();
  PickFile(dir_ / "dev.tlv");
  Run("MenuDebugSave");
  ASSERT_TRUE(fs::exists(dir_ / "dev.tlv"));

  // Building another article replaces the one held, so the load below must really change
  // DevArticle back to "DT-2H".
  Run("MenuDebugCreaArt1");
  PickFile(dir_ / "dev.tlv");
  Run("MenuDebugLoad");
  const TArticolo* loaded = LogoAppForm->DevArticle.get();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Code, "DT-2H");
  EXPECT_EQ(Signature(*loaded), saved);
  EXPECT_EQ(loaded->Outline->Bytes(), outline);
  EXPECT_TRUE(app_test::TakeErrorBoxes().empty());

  // A job file holds another class: the message names the file as no
  // custom article, and the article held and the current job stay as they
  // were.
  TTrPrj job;
  // An empty job saved this way gives a file of the job class, which the article loaders must
  // refuse.
  SaveJobFile(job, dir_ / "job.tlv");
  TTrPrj* current = JobWithTestPlate();
  const int32_t articles = current->ArticleCount();
  for (const char* item : {"MenuDebugLoad", "MenuDebugLoadAndPlace", "MenuDebugLoadAndCharge"}) {
    SCOPED_TRACE(item);
    PickFile(dir_ / "job.tlv");
    Run(item);
    const std::vector<app_test::TRecordedBox> boxes = app_test::TakeErrorBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].Message.contains(QString::fromStdString((dir_ / "job.tlv").string())))
        << boxes[0].Message.toStdString();
    EXPECT_TRUE(boxes[0].Message.contains("not a file of type \"custom article\"")) << boxes[0].Message.toStdString();
    // The pointer is unchanged, so a refused load neither frees nor replaces the article held.
    EXPECT_EQ(LogoAppForm->DevArticle.get(), loaded);
    EXPECT_EQ(current->ArticleCount(), articles);
    EXPECT_TRUE(PlacedArticles(*current->CurrentPlate()).empty());
  }
}

TEST_F(DevMenuTest, ArticleInMemoryPlacedTwiceAsTwoOwnedCopies) {
  TTrPrj* job = JobWithTestPlate();
  // The test plate drawing has eight anchors, and each AddFromMem fills one more of them.
  ASSERT_EQ(job->CurrentPlate()->AnchorCount(), 8);
  Run("MenuDebugCreaArt1");
  Run("MenuDebugAddFromMem");
  Run("MenuDebugAddFromMem");
  const std::vector<TArticolo*> placed = PlacedArticles(*job->CurrentPlate());
  ASSERT_EQ(placed.size(), 2u);
  // Two distinct pointers, neither of them the held article, so each placement is a separate copy
  // owned by the job.
  EXPECT_NE(placed[0], placed[1]);
  for (const TArticolo* article : placed) {
    EXPECT_NE(article, LogoAppForm->DevArticle.get());
    EXPECT_EQ(article->Code, "DT-3");
  }
  EXPECT_EQ(job->ArticleCount(), 2);
  // The strips get their fields, and the view paints them.
  Run("MenuDebugHookFields");
  // Three fields on the first anchor match the three input fields of "DT-3".
  EXPECT_EQ(job->CurrentPlate()->Anchor(0)->Fields->Count(), 3);
  LogoAppForm->repaint();
  // The job goes first, then the article held: each frees its own.
  LogoAppForm->Projects()->CloseJob(job);
  app_test::ProcessEventsFor(20);
  // The held article still reads correctly after the job closed, so the job freed only its own
  // copies.
  EXPECT_EQ(LogoAppForm->DevArticle->Code, "DT-3");
  LogoAppForm->DevArticle.reset();
}

// A saved article charged onto a job of two plates: one article is added to the job, and every one
// of the 16 anchors points to it.
TEST_F(DevMenuTest, LoadAndChargeFillsEveryPlate) {
  Run("MenuDebugCreaArt1");
  PickFile(dir_ / "strip.tlv");
  Run("MenuDebugSave");
  TTrPrj* job = JobWithTestPlate();
  Run("MenuDebugAddPiastra");
  ASSERT_EQ(job->PlateCount(), 2);
  PickFile(dir_ / "strip.tlv");
  Run("MenuDebugLoadAndCharge");
  ASSERT_EQ(job->ArticleCount(), 1);
  for (int32_t p = 0; p < 2; ++p) {
    const std::vector<TArticolo*> placed = PlacedArticles(*job->Plate(p));
    EXPECT_EQ(placed.size(), 8u) << p;
    for (const TArticolo* article : placed) EXPECT_EQ(article, job->Article(0));
  }
}

TEST_F(DevMenuTest, CommandsWithoutJobOrArticleDoNothing) {
  // No dialog may open: the watcher below would take it.
  bool modalSeen = false;
  // Any dialog opened by these commands is recorded and closed. None is expected, because they
  // lack a job, an article or both.
  app_test::OnNextModal([&modalSeen](QWidget* modal) {
    modalSeen = true;
    modal->close();
  });
  for (const char* item : {"MenuDebugSave", "MenuDebugLoadAndPlace", "MenuDebugLoadAndCharge", "MenuDebugAddFromMem",
                           "MenuDebugHookFields", "MenuDebugAddPiastra"}) {
    Run(item);
  }
  EXPECT_FALSE(modalSeen);
  // The unused watcher is removed here; otherwise it would take the message box opened by
  // "MenuDebugEdit" below.
  app_test::CancelModalWatchers();
  EXPECT_EQ(LogoAppForm->Projects()->Current(), nullptr);
  // A job without an article held: nothing is placed either.
  TTrPrj* job = JobWithTestPlate();
  // A job exists now but no article is held, so there is still nothing to place.
  Run("MenuDebugAddFromMem");
  EXPECT_EQ(job->ArticleCount(), 0);

  // "Edit Articolo" tells that there is no article.
  QString text;
  QString caption;
  bool information = false;
  app_test::OnNextModal([&](QWidget* modal) {
    auto* box = dynamic_cast<TFormMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    text = box->LMessage()->text();
    caption = box->windowTitle();
    // The asterisk image marks an information box rather than an error.
    information = box->ImAsterisk()->isVisibleTo(box);
    box->BtnOk()->click();
  });
  Run("MenuDebugEdit");
  EXPECT_EQ(text, UiText(3102));
  EXPECT_EQ(text, "No article has been loaded.");
  EXPECT_EQ(caption, UiText(1001));
  EXPECT_TRUE(information);
}

TEST_F(DevMenuTest, EditCommandsOpenTheArticleEditor) {
  // "Edit direct": the fourth drawing, with its special field.
  int fields = -1;
  bool special = false;
  app_test::OnNextModal([&](QWidget* modal) {
    auto* editor = dynamic_cast<TFormEditField*>(modal);
    ASSERT_NE(editor, nullptr);
    // Input fields and references together; the special field is checked separately.
    fields = editor->RootArticle()->Fields->Count() + editor->RootArticle()->Refs->Count();
    special = editor->RootArticle()->Special != nullptr;
    editor->BtnClose->click();
  });
  Run("MenuDebugEditDirect");
  EXPECT_EQ(fields, 8);
  EXPECT_TRUE(special);

  Run("MenuDebugCreaArt1");
  const TArticolo* held = LogoAppForm->DevArticle.get();
  const TArticolo* edited = nullptr;
  app_test::OnNextModal([&](QWidget* modal) {
    auto* editor = dynamic_cast<TFormEditField*>(modal);
    ASSERT_NE(editor, nullptr);
    edited = editor->RootArticle();
    editor->BtnClose->click();
  });
  Run("MenuDebugEdit");
  // The editor receives the held article itself, not a copy, so edits there change DevArticle
  // directly.
  EXPECT_EQ(edited, held);
}

}  // namespace
