// The tool commands of the main window driven through their windows: the
// customise and delete custom article commands on the built default archive
// and a "Customs" folder, the generator grid over the minimised main window
// and the print job command with the spool window.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

#include "AppTestSupport.h"
#include "CatalogueFixture.h"
#include "app/catalogue/FormChooseOne.h"
#include "app/articleeditor/FormEditField.h"
#include "app/widgets/FormMessageBox.h"
#include "app/catalogue/FormSaveArt.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "core/archive/ArcMng.h"
#include "core/archive/CatalogueEntries.h"
#include "core/model/Articolo.h"
#include "core/model/TrProjects.h"
#include "core/settings/GlobalSettings.h"
#include "core/spool/FileSpool.h"
#include "core/spool/SpoolMng.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::WriteFileBytes;

// Registers a watcher for the next modal and casts it to T. A different window fails the assertion
// with its object name, and the action is not run.
template <class T>
void OnNext(std::function<void(T&)> action) {
  app_test::OnNextModal([action](QWidget* modal) {
    T* window = dynamic_cast<T*>(modal);
    ASSERT_NE(window, nullptr) << modal->objectName().toStdString();
    action(*window);
  });
}

// Finds code with the catalogue's code search and leaves with OK.
void Choose(TFormChooseOne& catalogue, const std::string& code) {
  // The search selects through the event loop, so the test waits for the chosen article's code
  // before pressing OK. A code not in the catalogue fails once the wait ends.
  catalogue.SearchCodeText(QString::fromStdString(code));
  ASSERT_TRUE(app_test::WaitUntil(
      [&] { return catalogue.Chosen() != nullptr && catalogue.Chosen()->ArticleCode == code; }));
  catalogue.BtnOk()->click();
}

class ToolCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_test::EnsureApplication();
    app_test::TakeErrorMessages();
    // Lays out the catalogue folder, then removes bad.art so MyFam holds only valid entries. The
    // INI docks both tool windows before the main window starts.
    app_test::LayOutCatalogueFolder(dir_.path());
    fs::remove(dir_ / "Customs" / "MyFam" / "bad.art");
    WriteFileBytes(dir_ / "torlenapp.ini",
                   "[Properties]\r\nLanguageID=2\r\nFormPropDocked=1\r\nFormGenDocked=1\r\n");
    // A main window that fails to start stops the test here.
    ASSERT_TRUE(app_test::StartMainWindow());
  }
  void TearDown() override {
    app_test::CancelModalWatchers();
    FreeProgramWindows();
    app_test::ProcessEventsFor(20);
    ResetGlobalSettings();
  }

  TTrProjects& Projects() { return *LogoAppForm->Projects(); }

  // A job of the archive article code, as the customise command starts one.
  void NewJob(const std::string& code) {
    const TArcMng& archive = *LogoAppForm->ArcMng();
    // Searches the archive's article infos in order. The first match is loaded and opened as a new
    // job; running out of entries fails the test.
    for (int32_t i = 0; i < archive.ArticleInfos->Count(); ++i) {
      if (archive.ArticleInfo(i)->ArticleCode != code) continue;
      LogoAppForm->NewJobWithArticle(LoadCatalogueArticle(archive, *archive.ArticleInfo(i)));
      // Events are run so the new job is current before the check.
      app_test::ProcessEventsFor(20);
      ASSERT_NE(Projects().Current(), nullptr);
      return;
    }
    FAIL() << "no archive article " << code;
  }

  testing_support::TempDir dir_;
};

// What the customise command showed and did.
struct TCustomiseRun {
  // Catalogue mode seen when the catalogue opened.
  uint8_t CatalogueMode = 0;
  bool EditorWasCurrent = false;
  bool MainMinimisedMeanwhile = false;
  // Left as "(not shown)" if the save dialog never appears, so a missing dialog fails the name
  // check.
  QString OfferedName = "(not shown)";
};

// Customises code; the save dialog is left with OK into family `family`
// under `name` (start job as given; Yes to overwriting when asked for), or
// with Cancel for an empty name.
TCustomiseRun Customise(const std::string& code, const QString& family, const QString& name, bool startJob,
                        bool overwrite = false) {
  TCustomiseRun run;
  // Watchers nest: each window registers the watcher for the next window before acting. Catalogue,
  // editor, save dialog and box are therefore handled in that order.
  OnNext<TFormChooseOne>([&run, code, family, name, startJob, overwrite](TFormChooseOne& catalogue) {
    run.CatalogueMode = catalogue.Mode();
    OnNext<TFormEditField>([&run, family, name, startJob, overwrite](TFormEditField& editor) {
      // Recorded while the editor is up: whether it is the global FormEditField, and whether the
      // main window is minimised meanwhile.
      run.EditorWasCurrent = FormEditField == &editor;
      run.MainMinimisedMeanwhile = LogoAppForm->isMinimized();
      OnNext<TFormSaveArt>([&run, family, name, startJob, overwrite](TFormSaveArt& dialog) {
        run.OfferedName = dialog.EFileName()->text();
        // An empty name cancels. The Yes watcher registered just before answers a box that comes
        // up after Cancel.
        if (name.isEmpty()) {
          OnNext<TFormMessageBox>([](TFormMessageBox& box) { box.BtnYes()->click(); });
          dialog.BtnCancel()->click();
          return;
        }
        dialog.CBFam()->setCurrentIndex(dialog.CBFam()->findText(family));
        dialog.EFileName()->setText(name);
        dialog.ECodArt()->setText(name);
        dialog.CKStartJob()->setChecked(startJob);
        // With overwrite, the Yes watcher is set before OK for the box that asks about
        // overwriting.
        if (overwrite) OnNext<TFormMessageBox>([](TFormMessageBox& box) { box.BtnYes()->click(); });
        dialog.BtnOk()->click();
      });
      // The save dialog's watcher is already in place when the editor is rejected, so the dialog
      // that follows gets answered.
      editor.reject();
    });
    Choose(catalogue, code);
  });
  // All of the modals run inside this trigger, so run is filled in when it returns.
  LogoAppForm->Action("MenuArtCust")->trigger();
  return run;
}

TEST_F(ToolCommandsTest, CustomiseOffersTheNameWritesTheFileAndStartsAJobOnRequest) {
  struct TCase {
    const char* code;
    const char* offered;
    const char* family;
    const char* saveAs;  // empty: cancel
    bool startJob;
  };
  // A new name in MyFam with no job; a second article saved as CX-C in the Other family with a job
  // started; and an empty name that cancels.
  const TCase cases[] = {
      {"TB5-10", "", "MYFAM", "NEWTB", false},
      {"CX-A", "CX-A", "OTHER", "CX-C", true},
      {"TB5-10", "", "MYFAM", "", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " as " + c.saveAs);
    const int32_t counter = JobCounter;
    const int jobs = Projects().Count();
    const TCustomiseRun run = Customise(c.code, c.family, c.saveAs, c.startJob);
    // Every run, cancelled or not, opens the catalogue in mode 2, minimises the main window while
    // editing and restores it afterwards.
    EXPECT_EQ(run.CatalogueMode, 2);
    EXPECT_TRUE(run.EditorWasCurrent);
    EXPECT_TRUE(run.MainMinimisedMeanwhile);
    EXPECT_EQ(run.OfferedName, QString::fromLatin1(c.offered));
    EXPECT_EQ(FormEditField, nullptr);
    EXPECT_FALSE(LogoAppForm->isMinimized());

    // saveAs is empty only in the cancel case, which adds no count, no job and no file.
    const bool saved = *c.saveAs != 0;
    const fs::path folder = dir_ / "Customs" / (std::string(c.family) == "MYFAM" ? "MyFam" : "Other");
    const fs::path file = folder / (std::string(c.saveAs) + ".art");
    EXPECT_EQ(JobCounter, counter + (saved ? 1 : 0));
    EXPECT_EQ(Projects().Count(), jobs + (c.startJob ? 1 : 0));
    if (!saved) continue;
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(ReadCustomEntry(file, folder.filename().string())->ArticleCode, c.saveAs);
    // An outside Python reader checks the written file. Its first output line must be 1130, then
    // the family, then the name.
    const auto read = testing_support::RunCommand(testing_support::QuoteArg(testing_support::Python()) + " " +
                                                  TRL_SOURCE_DIR "/tests/app/read_custom_article.py " +
                                                  testing_support::QuoteArg(file.string()));
    ASSERT_EQ(read.exitCode, 0) << read.output;
    EXPECT_EQ(read.output.substr(0, read.output.find('\n')), std::string("1130 ") + c.family + " " + c.saveAs);
    if (c.startJob) {
      EXPECT_EQ(Projects().Current()->Article(0)->Code, c.saveAs);
    }
  }
  // The cancelled run wrote nothing beside the first run's file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "Customs" / "MyFam"), fs::directory_iterator()), 2);
  EXPECT_TRUE(app_test::TakeErrorMessages().empty());
}

// A file that cannot be written is reported and ends the command: no job,
// no count, the main window back.
TEST_F(ToolCommandsTest, ACustomArticleThatCannotBeWrittenIsReported) {
  const fs::path blocked = dir_ / "Customs" / "MyFam" / "BLOCKED.art";
  // A directory with a child at the target path makes the file unwritable. overwrite is true, so
  // the overwrite question is answered Yes.
  fs::create_directories(blocked / "inside");
  const int32_t counter = JobCounter;
  Customise("TB5-10", "MYFAM", "BLOCKED", true, true);
  EXPECT_EQ(app_test::TakeErrorMessages().size(), 1u);
  // The directory survives the failed write.
  EXPECT_TRUE(fs::is_directory(blocked / "inside"));
  EXPECT_EQ(Projects().Count(), 0);
  EXPECT_EQ(JobCounter, counter);
  EXPECT_FALSE(LogoAppForm->isMinimized());
}

TEST_F(ToolCommandsTest, DeleteAsksRemovesTheFileAndAFamilyFolderLeftEmpty) {
  // notes.txt gives MyFam a file that is not an article, so removing its last article must keep
  // the folder.
  WriteFileBytes(dir_ / "Customs" / "MyFam" / "notes.txt", "kept");
  // Deletes code, answering the question with Yes or No; the question's
  // text and caption.
  const auto remove = [](const std::string& code, bool yes) {
    std::pair<QString, QString> asked;
    OnNext<TFormChooseOne>([&asked, code, yes](TFormChooseOne& catalogue) {
      // The delete command opens the catalogue in mode 3, without the open-job button.
      EXPECT_EQ(catalogue.Mode(), 3);
      EXPECT_FALSE(catalogue.BtnApriLavoro()->isVisible());
      OnNext<TFormMessageBox>([&asked, yes](TFormMessageBox& box) {
        asked = {box.LMessage()->text(), box.windowTitle()};
        (yes ? box.BtnYes() : box.BtnNo())->click();
      });
      Choose(catalogue, code);
    });
    LogoAppForm->Action("MenuDelCustArt")->trigger();
    return asked;
  };
  const fs::path other = dir_ / "Customs" / "Other";

  const auto asked = remove("CX-A", false);
  EXPECT_EQ(asked.first, UiText(5003) + " CX-A");
  EXPECT_EQ(asked.second, UiText(1000));
  EXPECT_TRUE(fs::exists(other / "CX-A.art"));

  remove("CX-A", true);
  EXPECT_FALSE(fs::exists(other / "CX-A.art"));
  EXPECT_TRUE(fs::is_directory(other));
  // Removing CX-B leaves Other empty, so the folder is removed with it.
  remove("CX-B", true);
  EXPECT_FALSE(fs::exists(other));
  // A folder holding another file stays.
  remove("CUST-1", true);
  EXPECT_FALSE(fs::exists(dir_ / "Customs" / "MyFam" / "CUST-1.art"));
  EXPECT_TRUE(fs::exists(dir_ / "Customs" / "MyFam" / "notes.txt"));
  // The Customs root stays even when a family folder goes.
  EXPECT_TRUE(fs::is_directory(dir_ / "Customs"));
}

// The buttons are pressed exactly while their docked window is visible,
// also after the dock's own close box.
TEST_F(ToolCommandsTest, GeneratorAndPropertiesButtonsFollowTheirWindows) {
  ASSERT_NO_FATAL_FAILURE(NewJob("TB5-10"));
  // Each action is paired with its dock; the same four steps run for both.
  const std::pair<const char*, QDockWidget*> tools[] = {{"AShowProps", LogoAppForm->PropDock()},
                                                        {"AShowGen", LogoAppForm->GenDock()}};
  for (const auto& tool : tools) {
    SCOPED_TRACE(tool.first);
    QAction* action = LogoAppForm->Action(tool.first);
    // Dock visibility is checked at once. The action's checked state follows through the event
    // loop, so it is waited for.
    const auto expectShown = [&](bool shown) {
      EXPECT_EQ(tool.second->isVisible(), shown);
      EXPECT_TRUE(app_test::WaitUntil([&] { return action->isChecked() == shown; }));
    };
    expectShown(true);
    action->trigger();
    expectShown(false);
    action->trigger();
    expectShown(true);
    // Closing the dock with its own close box must uncheck the action too.
    tool.second->close();
    expectShown(false);
  }
}

// The grid is a window of its own: it stays shown and usable while the
// main window waits minimised and disabled.
TEST_F(ToolCommandsTest, GridStaysShownOverTheMinimisedMainWindow) {
  ASSERT_NO_FATAL_FAILURE(NewJob("TB5-10"));
  // Showing the grid minimises and disables the main window. The grid is a top-level window with
  // no parent, so it stays enabled; closing it brings the main window back enabled.
  LogoAppForm->Action("AShowGenGrid")->trigger();
  EXPECT_TRUE(LogoAppForm->isMinimized());
  EXPECT_FALSE(LogoAppForm->isEnabled());
  EXPECT_TRUE(FormGridGen->isVisible());
  EXPECT_TRUE(FormGridGen->isEnabled());
  EXPECT_TRUE(FormGridGen->isWindow());
  EXPECT_EQ(FormGridGen->parentWidget(), nullptr);
  FormGridGen->close();
  EXPECT_TRUE(LogoAppForm->isEnabled());
  EXPECT_FALSE(LogoAppForm->isMinimized());
}

TEST_F(ToolCommandsTest, PrintJobAddsTheWrittenSpoolFileAndShowsTheSpoolWindow) {
  ASSERT_NO_FATAL_FAILURE(NewJob("TB5-10"));
  const int32_t listed = LogoAppForm->SpoolMng()->Count();
  fs::path written;
  std::string listedLast;
  // The print form's watcher registers the spool window's watcher before confirming, so the spool
  // window that follows is answered.
  OnNext<TFormPrintPrj>([&](TFormPrintPrj& form) {
    OnNext<TFormSpool>([&](TFormSpool& spool) {
      const TSpoolMng& manager = *LogoAppForm->SpoolMng();
      // The last listed spool is read while the spool window is up, showing the new file was
      // listed by the time the window appeared.
      if (manager.Count() > 0) listedLast = manager.Spool(manager.Count() - 1)->Path;
      spool.reject();
    });
    form.Confirm();
    // SpoolFile is read after Confirm, once the file has been written.
    written = form.SpoolFile();
  });
  LogoAppForm->Action("AMakePrintFiles")->trigger();
  ASSERT_FALSE(written.empty());
  EXPECT_TRUE(fs::exists(written));
  EXPECT_EQ(LogoAppForm->SpoolMng()->Count(), listed + 1);
  EXPECT_EQ(listedLast, written.string());
  EXPECT_TRUE(app_test::TakeErrorMessages().empty());
}

}  // namespace
