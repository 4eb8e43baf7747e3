// Start-up and shutdown of the program in a program folder of its own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "AppTestSupport.h"
#include "support/FolderWatch.h"
#include "support/TestSupport.h"
#include <QAbstractItemView>
#include <QComboBox>

#include "app/mainwindow/FormFlags.h"
#include "app/widgets/FormMessageBox.h"
#include "app/mainwindow/FormSplashBitmap.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/widgets/MainIni.h"
#include "app/mainwindow/ProgramBlock.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/ScreenCursors.h"
#include "app/widgets/SettingsFile.h"
#include "app/widgets/TabStrip.h"
#include "app/widgets/UiText.h"
#include "core/model/JobFile.h"
#include "core/model/Piastra.h"
#include "core/model/TrProjects.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LangTable.h"
#include "core/spool/FileSpool.h"
#include "core/spool/SpoolMng.h"
#include "jobs/JobBuilders.h"
#include "spool/SpoolFixture.h"
#include "platform/ini/IniFile.h"
#include "platform/paths/AtomicFile.h"

namespace {

using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_test::EnsureApplication();
    // Drained here so that a later TakeErrorMessages in the test returns only the messages this
    // test raised.
    app_test::TakeErrorMessages();
  }
  void TearDown() override {
    // Modal watchers are cancelled first so a callback waiting for a box that never came up cannot
    // fire during teardown. The windows are then freed, events run for 20 ms so queued deletes
    // finish, and the global settings go back to their defaults for the next test.
    app_test::CancelModalWatchers();
    FreeProgramWindows();
    app_test::ProcessEventsFor(20);
    ResetGlobalSettings();
  }

  // Runs the start in its needed order: folder layout, with or without the archive, then
  // PrepareProgram, then CreateProgramWindows with the command-line arguments. Only after that is
  // the main window shown, so work that waits for the event loop or a paint runs later.
  void Start(bool withArchive, const std::vector<std::string>& arguments = {}) {
    app_test::LayOutProgramFolder(dir_.path(), withArchive);
    PrepareProgram();
    CreateProgramWindows(arguments);
    LogoAppForm->show();
  }

  // Overwrites the INI with a [Properties] section followed by the given text. Callers pass
  // CRLF-ended key=value lines and may append more sections after them.
  void WriteIni(const std::string& properties) {
    WriteFileBytes(dir_ / "torlenapp.ini", "[Properties]\r\n" + properties);
  }

  // Program folder of this test; each test gets a fresh one.
  TempDir dir_;
};

// With no INI written, the start finds no stored language and shows the language choice. Closing
// it without a button gives language 2, whose File menu reads "&File".
TEST_F(StartUpTest, FirstStartAsksForTheLanguageAndClosingItGivesEnglish) {
  bool asked = false;
  app_test::OnNextModal([&](QWidget* modal) {
    asked = dynamic_cast<TFormFlags*>(modal) != nullptr;
    EXPECT_EQ(modal->windowTitle(), "Choose your language");
    modal->close();
  });
  Start(true);
  EXPECT_TRUE(asked);
  EXPECT_EQ(LogoAppForm->Language(), 2);
  // Menu texts are set after Start returns, so the title is waited for before it is compared.
  app_test::WaitUntil([] { return !LogoAppForm->Menu("MenuFile")->title().isEmpty(); });
  EXPECT_EQ(LogoAppForm->Menu("MenuFile")->title(), "&File");
  EXPECT_EQ(LogoAppForm->windowTitle(), "Lumetrandix  10.1 ");
  EXPECT_TRUE(app_test::TakeErrorMessages().empty());

  // Closing writes the INI and the default file. No docking key is written when none was stored.
  ASSERT_TRUE(LogoAppForm->close());
  TIniFile ini(dir_ / "torlenapp.ini");
  EXPECT_EQ(ini.ReadString("Properties", "LanguageID", ""), "2");
  EXPECT_EQ(ini.ReadString("Properties", "UseNewGen", ""), "1");
  EXPECT_EQ(ini.ReadString("Properties", "AutoOpenNewTabGen", ""), "0");
  EXPECT_EQ(ini.ReadString("Properties", "PathPrj", ""), "Projects\\");
  for (const char* key : {"FormPropDocked", "FormPropLeftDocked", "FormGenDocked", "FormGenTopDocked",
                          "FormTreeDocked", "FormTreeLeftDocked"}) {
    EXPECT_FALSE(ini.ValueExists("Properties", key)) << key;
  }
  // The exact size of the written default file is pinned, so any change to what it holds shows up
  // here.
  EXPECT_EQ(ReadFileBytes(dir_ / "torlenapp.def").size(), 838u);
}

// A stored number that names no language is taken as a first start: the
// language choice, no message, and the chosen language's texts on the main
// window, which keeps the chosen number at close.
struct TLanguageNumberCase {
  // The LanguageID text written to the INI before the start.
  const char* Stored;
  const char* Button;  // none: the window is closed without a choice
  // Expected language number, checked in Language(), CurrentLanguage and the INI after close.
  int32_t Chosen;
};

// Parameterised over TLanguageNumberCase while keeping StartUpTest's folder, start and teardown.
class LanguageNumberTest : public StartUpTest, public ::testing::WithParamInterface<TLanguageNumberCase> {};

TEST_P(LanguageNumberTest, TheLanguageChoiceComesUpAndNoLabelIsEmpty) {
  const TLanguageNumberCase& c = GetParam();
  // Makes a catalogue window opened during the start cancel itself, so the language choice is the
  // only modal the test answers.
  app_test::SetCatalogueAutoCancel(true);
  WriteIni(std::string("LanguageID=") + c.Stored + "\r\n");
  bool asked = false;
  app_test::OnNextModal([&](QWidget* modal) {
    asked = dynamic_cast<TFormFlags*>(modal) != nullptr;
    if (c.Button == nullptr) {
      modal->close();
    } else if (auto* button = modal->findChild<QAbstractButton*>(c.Button)) {
      button->click();
    }
  });
  Start(true);
  EXPECT_TRUE(asked);
  EXPECT_EQ(LogoAppForm->Language(), c.Chosen);
  // Waits until the first new-job prompt has run, so every text the start sets is in place before
  // labels and menus are checked.
  ASSERT_TRUE(app_test::WaitUntil([] { return !LogoAppForm->FirstNewJobPrompt(); }));
  EXPECT_TRUE(app_test::TakeErrorMessages().empty());
  EXPECT_EQ(CurrentLanguage, c.Chosen);
  EXPECT_FALSE(LogoAppForm->findChild<QLabel*>("LLavori")->text().isEmpty());
  // Walks every top menu and each of its non-separator items. An empty text fails and names the
  // action's object.
  for (QAction* menu : LogoAppForm->menuBar()->actions()) {
    EXPECT_FALSE(menu->text().isEmpty()) << menu->objectName().toStdString();
    for (QAction* item : menu->menu()->actions()) {
      if (!item->isSeparator()) {
        EXPECT_FALSE(item->text().isEmpty()) << item->objectName().toStdString();
      }
    }
  }
  ASSERT_TRUE(LogoAppForm->close());
  EXPECT_EQ(TIniFile(dir_ / "torlenapp.ini").ReadInteger("Properties", "LanguageID", 0), c.Chosen);
}

// BtnFr gives 3, BtnDe 5 and BtnEn 2. Closing with no choice also gives 2, the same as BtnEn. The
// stored values cover the largest int32, a negative, zero and a positive number.
INSTANTIATE_TEST_SUITE_P(StoredNumbers, LanguageNumberTest,
                         ::testing::Values(TLanguageNumberCase{"2147483647", "BtnFr", 3},
                                           TLanguageNumberCase{"-5", nullptr, 2},
                                           TLanguageNumberCase{"0", "BtnDe", 5},
                                           TLanguageNumberCase{"9", "BtnEn", 2}));

// The posted messages come in their order; the language choice does not
// come up once a language is stored.
TEST_F(StartUpTest, StoredLanguageAndThePostedMessages) {
  // Docking keys set to 1 and UseNewGen=0 are the inputs whose effects the posted messages and the
  // UseNewGen check show.
  WriteIni("LanguageID=2\r\nFormPropDocked=1\r\nFormGenDocked=1\r\nUseNewGen=0\r\n");
  // The last CSV-named argument is the one kept, matched regardless of case: Last.CSV, not
  // first.csv.
  Start(true, {"x", "first.csv", "b", "Last.CSV"});
  EXPECT_EQ(LogoAppForm->CsvFileName(), "Last.CSV");
  // The expected list pins both which messages are posted and their order.
  EXPECT_EQ(LogoAppForm->PostedMessages(), (std::vector<int32_t>{1324, 1325, 1424, 1431}));
  EXPECT_EQ(PasteOptions, 6);
  EXPECT_FALSE(LogoAppForm->Action("MenuPasteAttr")->isChecked());
  EXPECT_EQ(UseNewGen, 0);
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "BarCodes"));
  // Right after Start the first new-job prompt is still pending. It clears only once the event
  // loop has painted the window.
  EXPECT_TRUE(LogoAppForm->FirstNewJobPrompt());
  EXPECT_TRUE(app_test::WaitUntil([] { return !LogoAppForm->FirstNewJobPrompt(); }))
      << "the first paint runs the new-job command";
  EXPECT_EQ(LogoAppForm->Action("FileExit1")->text(), "E&xit");
  EXPECT_FALSE(LogoAppForm->windowIcon().isNull());
}

// The splash window belongs to the main window and stays above it and above
// the catalogue that the start opens after it.
TEST_F(StartUpTest, SplashShowsAboveTheMainWindow) {
  WriteIni("LanguageID=2\r\n");
  Start(true);
  // Every splash child is collected, not just the first, so a second splash fails the count.
  std::vector<const TFormSplashBitmap*> splashes;
  for (const QWidget* child : LogoAppForm->findChildren<QWidget*>()) {
    if (const auto* splash = dynamic_cast<const TFormSplashBitmap*>(child)) splashes.push_back(splash);
  }
  ASSERT_EQ(splashes.size(), 1u);
  const TFormSplashBitmap* splash = splashes.front();
  EXPECT_TRUE(splash->isVisible());
  EXPECT_EQ(splash->parentWidget(), LogoAppForm);
  EXPECT_EQ(splash->windowType(), Qt::SplashScreen);
  EXPECT_TRUE(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
}

// Only the value 1 docks. Here 2 and 0 post no docking message, leaving 1424 alone.
TEST_F(StartUpTest, DockingKeysOtherThanOnePostNothing) {
  WriteIni("LanguageID=3\r\nFormPropDocked=2\r\nFormGenDocked=0\r\n");
  Start(true);
  EXPECT_EQ(LogoAppForm->PostedMessages(), std::vector<int32_t>{1424});
  app_test::ProcessEventsFor(50);
  // Language 3 is kept from the INI with no language choice.
  EXPECT_EQ(LogoAppForm->Language(), 3);
}

// Without the archive, the start posts only 3026 and shows its error box, which is answered with
// OK. The program is then ending, and neither the INI nor the default file is written.
TEST_F(StartUpTest, MissingArchiveShowsItsErrorAndWritesNothing) {
  WriteIni("LanguageID=2\r\n");
  // Byte copy of the INI before the start, compared at the end to show close wrote nothing.
  const std::string iniBefore = ReadFileBytes(dir_ / "torlenapp.ini");
  QString shown;
  int32_t flagsIcon = 0;
  app_test::OnNextModal([&](QWidget* modal) {
    auto* box = dynamic_cast<TFormMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    shown = box->LMessage()->text();
    // Records whether the stop icon was visible while the box was shown.
    flagsIcon = box->ImStop()->isVisible();
    box->BtnOk()->click();
  });
  Start(false, {"jobs.csv"});
  EXPECT_EQ(LogoAppForm->PostedMessages(), std::vector<int32_t>{3026});
  // The box comes up from the event loop, so the test waits until the watcher has recorded its
  // text.
  app_test::WaitUntil([&] { return !shown.isEmpty(); });
  EXPECT_EQ(shown.toStdString(), LangText(3100));
  EXPECT_FALSE(shown.isEmpty());
  EXPECT_TRUE(flagsIcon);
  EXPECT_TRUE(LogoAppForm->Ending());
  EXPECT_TRUE(LogoAppForm->close());
  // Drops the quit request the ending program's close leaves behind, so it does not reach the next
  // test.
  app_test::ForgetQuitRequest();
  EXPECT_EQ(ReadFileBytes(dir_ / "torlenapp.ini"), iniBefore);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "torlenapp.def"));
}

// The hidden files in the program folder, sorted.
std::vector<std::string> HiddenFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // A leading dot counts as hidden. A directory entry's file name is never empty, so name[0] is
    // in range.
    if (name[0] == '.') names.push_back(name);
  }
  // Sorted because directory_iterator gives no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

// A program killed while it replaced torlenapp.ini left its hidden file in
// the program folder; the next start takes it, and leaves a save another
// running copy is making, and a job's leftover, which its pair's own rule
// takes when the job is opened.
TEST_F(StartUpTest, AStartRemovesWhatACutSaveOfTheProgramsOwnFilesLeft) {
  WriteIni("LanguageID=2\r\n");
  // The save is cut in a child process, so the kill does not end the test runner.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The lock hook takes the lock, then kills its own process with SIGKILL. AddRecentFileToIni
    // dies while replacing the INI, and its hidden replacement file stays behind. The return is
    // never reached.
    FileLockSeam = [](int fd, int operation) {
      ::flock(fd, operation);
      ::raise(SIGKILL);
      return 0;
    };
    AddRecentFileToIni(dir_ / "torlenapp.ini", "/data/jobs/a.tlv");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Death by a signal shows the save was really cut rather than ending normally.
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::vector<std::string> cut = HiddenFiles(dir_.path());
  // Exactly one hidden file must be left, and it must be the INI's replacement.
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_TRUE(IsReplacementOf(cut[0], dir_ / "torlenapp.ini")) << cut[0];
  // A replacement of another file, whose exclusive lock is held below for the whole start, is what
  // marks a save as still being made.
  const std::filesystem::path running = dir_ / ".PRNDef.cfg~torlenapp.aB12cd";
  WriteFileBytes(running, "being written");
  WriteFileBytes(dir_ / ".Job.tlv~torlenapp.aB12cd", "a job's");
  // O_CLOEXEC keeps the descriptor out of any child process the start may spawn. The flock is
  // released only after Start returns.
  const int held = ::open(running.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  Start(true);
  ::close(held);
  // Only the INI's leftover is gone. The locked save and the job's leftover both remain, in sorted
  // order.
  EXPECT_EQ(HiddenFiles(dir_.path()),
            (std::vector<std::string>{".Job.tlv~torlenapp.aB12cd", ".PRNDef.cfg~torlenapp.aB12cd"}));
  // rfind at position 0 checks that the INI still begins with the section and key written before
  // the cut.
  EXPECT_EQ(ReadFileBytes(dir_ / "torlenapp.ini").rfind("[Properties]\r\nLanguageID=2\r\n", 0), 0u);
}

TEST_F(StartUpTest, MissingIconEndsTheSequenceWithItsError) {
  WriteIni("LanguageID=2\r\n");
  // The start is run by hand so the icon can be removed between layout and start. It then reports
  // one error naming the file and posts only the first two messages.
  app_test::LayOutProgramFolder(dir_.path(), true);
  std::filesystem::remove(dir_ / "imgs" / "sys" / "varnhel_ico.ico");
  PrepareProgram();
  CreateProgramWindows({"a.csv"});
  const std::vector<QString> errors = app_test::TakeErrorMessages();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].contains("varnhel_ico.ico"));
  EXPECT_EQ(LogoAppForm->PostedMessages(), (std::vector<int32_t>{1324, 1325}));
}

// A command's exception is shown by the error box at the event loop and the
// program goes on.
class FailingCommand : public QObject {
 public:
  // Counts the User events received, including the one that throws.
  int handled = 0;
  // Other event types go to QObject. The first User event throws and the second returns true, so a
  // count of 2 shows delivery went on after the throw.
  bool event(QEvent* event) override {
    if (event->type() != QEvent::User) return QObject::event(event);
    ++handled;
    if (handled == 1) throw std::runtime_error("Disk full");
    return true;
  }
};

TEST_F(StartUpTest, ExceptionEscapingACommandIsShownAndTheProgramGoesOn) {
  FailingCommand command;
  // Both events are posted before the loop runs. One "Disk full" error with two handled events
  // shows the exception was caught at the loop.
  QCoreApplication::postEvent(&command, new QEvent(QEvent::User));
  QCoreApplication::postEvent(&command, new QEvent(QEvent::User));
  app_test::ProcessEventsFor(50);
  const std::vector<QString> errors = app_test::TakeErrorMessages();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Disk full");
  EXPECT_EQ(command.handled, 2);
}

TEST_F(StartUpTest, LanguageSwitchSetsTextsAndAMissingFileKeepsTheOldNumber) {
  WriteIni("LanguageID=2\r\n");
  Start(true);
  app_test::ProcessEventsFor(50);
  EXPECT_TRUE(LogoAppForm->SetLanguage(5));
  EXPECT_EQ(LogoAppForm->Action("FileExit1")->text(), "&Beenden");
  EXPECT_EQ(LogoAppForm->Action("Inglese1")->text(), "&English");
  EXPECT_EQ(LogoAppForm->windowTitle(), "Lumetrandix  10.1 ");
  std::filesystem::remove(dir_ / "StrFR.lng");
  // Drains earlier messages so the count below sees only the failed switch's errors. The second of
  // these names the missing file.
  app_test::TakeErrorMessages();
  EXPECT_FALSE(LogoAppForm->SetLanguage(3));
  // A failed switch keeps the previous number, 5.
  EXPECT_EQ(LogoAppForm->Language(), 5);
  const std::vector<QString> errors = app_test::TakeErrorMessages();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[1], "File StrFR.lng not found!\r\nLanguage not available!");
}

// A job of one article "code" on `plates` plates of two slots each.
std::unique_ptr<TTrPrj> MakeJob(const std::string& name, const std::string& code, int plates) {
  auto job = std::make_unique<TTrPrj>();
  job->Name = name;
  // The article is made with 2, matching the two slots each plate gets.
  job->AddArticle(job_builders::StripArticle(code, 2));
  for (int i = 0; i < plates; ++i) {
    TPiastra* plate = job->AddPlate(job_builders::RowPlate(2));
    // Puts article 0 in slots 0 and 1 of each plate.
    job_builders::Place(*plate, job->Article(0), {0, 1});
  }
  // Plate 0 is made current, which the tab and zoom checks rely on.
  job->SetCurrentPlate(0);
  return job;
}

// Adding, choosing and closing jobs drives the job box, the plate tabs, both tool windows, the
// title and the zoom box together.
TEST_F(StartUpTest, OpenJobsAreBoundToTheJobBoxTabsAndToolWindows) {
  WriteIni("LanguageID=2\r\n");
  Start(true);
  TTrProjects* projects = LogoAppForm->Projects();
  ASSERT_NE(projects, nullptr);
  QComboBox* box = LogoAppForm->CBProjects();
  TTabStrip* tabs = LogoAppForm->TabControl();
  EXPECT_EQ(box->count(), 0);

  auto owned = MakeJob("Job one", "ART1", 2);
  TTrPrj* first = owned.get();
  projects->Add(std::move(owned));
  EXPECT_EQ(box->count(), 1);
  EXPECT_EQ(box->currentText(), "Job one");
  EXPECT_TRUE(tabs->isVisibleTo(LogoAppForm));
  // A two-plate job shows one tab per plate; the second tab reads "2".
  EXPECT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(1), "2");
  EXPECT_EQ(FormProp->Job(), first);
  EXPECT_EQ(FormGen->Job(), first);
  // The title gains the current job's article code after its fixed part.
  EXPECT_EQ(LogoAppForm->windowTitle(), "Lumetrandix  10.1   ART1");
  EXPECT_EQ(LogoAppForm->CBZoom()->currentText(), "100");

  auto second = MakeJob("Job two", "ART2", 1);
  second->Plate(0)->Zoom = 1.125L;  // 112.5 %: halves go to even
  projects->Add(std::move(second));
  EXPECT_EQ(box->count(), 2);
  // Adding a job makes it the current entry of the box.
  EXPECT_EQ(box->currentIndex(), 1);
  EXPECT_FALSE(tabs->isVisibleTo(LogoAppForm)) << "one plate: no tabs";
  EXPECT_EQ(LogoAppForm->windowTitle(), "Lumetrandix  10.1   ART2");
  // Zoom 1.125 is 112.5, which shows as 112 because the half goes to the even neighbour; rounding
  // half up would give 113.
  EXPECT_EQ(LogoAppForm->CBZoom()->currentText(), "112");

  // The user picks the first job in the box, then its second plate's tab.
  box->setCurrentIndex(0);
  // Choosing in the box changes the current job and the generator's job, and brings back the first
  // job's two tabs with plate 0 current.
  EXPECT_EQ(projects->Current(), first);
  EXPECT_EQ(FormGen->Job(), first);
  EXPECT_EQ(tabs->count(), 2);
  EXPECT_EQ(first->CurrentPlateIndex, 0);
  // Choosing a tab sets the job's current plate index.
  tabs->setCurrentIndex(1);
  EXPECT_EQ(first->CurrentPlateIndex, 1);

  projects->CloseJob(first);
  EXPECT_EQ(box->count(), 1);
  // After the current job closes, nothing is selected (index -1) though one job stays. The tool
  // windows hold no job and the title loses the code.
  EXPECT_EQ(box->currentIndex(), -1);
  EXPECT_FALSE(tabs->isVisibleTo(LogoAppForm));
  EXPECT_EQ(FormProp->Job(), nullptr);
  EXPECT_EQ(FormGen->Job(), nullptr);
  EXPECT_EQ(LogoAppForm->windowTitle(), "Lumetrandix  10.1 ");
}

using TBoxButton = QPushButton* (TFormMessageBox::*)() const;

// Answers the next message boxes with the given buttons in turn, keeping
// their texts.
void AnswerMessageBoxes(std::vector<TBoxButton> buttons, std::vector<QString>& asked, size_t next = 0) {
  // Stops once every listed button is used; a later box is not answered here.
  if (next >= buttons.size()) return;
  // buttons is captured by copy so the list outlives this call. asked is captured by reference and
  // must outlive the boxes. Each answer registers the watcher for the next box, chaining the
  // answers in order.
  app_test::OnNextModal([buttons, &asked, next](QWidget* modal) {
    auto* box = dynamic_cast<TFormMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    asked.push_back(box->LMessage()->text());
    (box->*buttons[next])()->click();
    AnswerMessageBoxes(buttons, asked, next + 1);
  });
}

// The close query walks the open jobs in their order: No to the first,
// Cancel to the second keeps the program open and saves nothing; Yes saves
// a named job where it came from and lists it among the recent files.
TEST_F(StartUpTest, CloseQueryAsksForEveryModifiedJob) {
  WriteIni("LanguageID=2\r\n");
  Start(true);
  // Lets the start's queued work finish before jobs are added.
  app_test::ProcessEventsFor(50);
  TTrProjects* projects = LogoAppForm->Projects();
  const std::filesystem::path named = dir_ / "Named.tlv";
  projects->Add(MakeJob("Named", "ART1", 1));
  // A file path makes job 0 named; job 1 stays unnamed.
  projects->Job(0)->FilePath = named.string();
  projects->Add(MakeJob("Unnamed", "ART2", 1));
  // Both new jobs start modified, so the close query asks about each.
  ASSERT_TRUE(projects->Job(0)->Modified && projects->Job(1)->Modified);

  std::vector<QString> asked;
  AnswerMessageBoxes({&TFormMessageBox::BtnNo, &TFormMessageBox::BtnCancel}, asked);
  // Cancel on the second box refuses the close. No to the first saved nothing, so Named.tlv is
  // absent and both jobs stay open.
  EXPECT_FALSE(LogoAppForm->close());
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_TRUE(asked[0].contains("Named")) << asked[0].toStdString();
  EXPECT_TRUE(asked[1].contains("Unnamed")) << asked[1].toStdString();
  EXPECT_FALSE(std::filesystem::exists(named));
  EXPECT_EQ(LogoAppForm->Projects()->Count(), 2);

  // Yes to the named job; the unnamed one is no longer modified.
  projects->Job(1)->Modified = false;
  asked.clear();
  AnswerMessageBoxes({&TFormMessageBox::BtnYes}, asked);
  // SaveModifiedJobs asks the same questions without closing. Yes writes the job and its generator
  // file, clears Modified and records the path as a recent file.
  EXPECT_TRUE(LogoAppForm->SaveModifiedJobs());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(named));
  EXPECT_TRUE(std::filesystem::exists(GeneratorFileName(named)));
  EXPECT_FALSE(projects->Job(0)->Modified);
  // Reopening the written file shows it holds the job's name.
  EXPECT_EQ(OpenJobFile(named)->Name, "Named");
  TIniFile ini(dir_ / "torlenapp.ini");
  EXPECT_EQ(ReadRecentFiles(ini), std::vector<std::string>{named.string()});
}

// Closing a named job puts it on top of a full list of recent files in one
// replacement of the INI file, which keeps the keys of other sections; the
// File menu lists it first.
TEST_F(StartUpTest, ClosingANamedJobReplacesTheIniFileOnce) {
  std::string recent = "[RecentFiles]\r\n";
  // Fills [RecentFiles] with kRecentFilesMax entries File1 to FileN, so adding one more must push
  // the last out.
  for (int i = 1; i <= kRecentFilesMax; ++i) recent += "File" + std::to_string(i) + "=/jobs/Old" + std::to_string(i) + ".tlv\r\n";
  // The [GridGen] key is checked later to show that other sections survive the rewrite.
  WriteIni("LanguageID=2\r\n[GridGen]\r\nDefRip=9\r\n" + recent);
  Start(true);
  app_test::ProcessEventsFor(50);
  TTrProjects* projects = LogoAppForm->Projects();
  projects->Add(MakeJob("Named", "ART1", 1));
  projects->Job(0)->FilePath = (dir_ / "Named.tlv").string();
  // An unmodified named job closes without a question.
  projects->Job(0)->Modified = false;
  projects->SetCurrent(0);
  QAction* close = LogoAppForm->Action("AClosePrj");
  // The close action enables only once the event loop has processed the current job, so the test
  // waits for it.
  ASSERT_TRUE(app_test::WaitUntil([close] { return close->isEnabled(); }));

  // Watching starts just before the trigger, so only the close's writes are counted: one rename
  // onto the INI and no write in place.
  testing_support::FolderWatch writes(dir_.path());
  close->trigger();
  EXPECT_EQ(projects->Count(), 0);
  EXPECT_EQ(writes.Renamed("torlenapp.ini"), 1);
  EXPECT_EQ(writes.WrittenInPlace("torlenapp.ini"), 0);
  const TIniFile ini(dir_ / "torlenapp.ini");
  const std::vector<std::string> files = ReadRecentFiles(ini);
  ASSERT_EQ(files.size(), static_cast<size_t>(kRecentFilesMax));
  EXPECT_EQ(files.front(), (dir_ / "Named.tlv").string());
  // Named goes on top and the list stays capped, so the last kept entry is Old(kRecentFilesMax−1),
  // Old9 with a list of ten.
  EXPECT_EQ(files.back(), "/jobs/Old9.tlv");
  EXPECT_EQ(ini.ReadString("GridGen", "DefRip", ""), "9");
  ASSERT_FALSE(LogoAppForm->RecentMenuFiles().empty());
  EXPECT_EQ(LogoAppForm->RecentMenuFiles().front(), (dir_ / "Named.tlv").string());
  EXPECT_TRUE(app_test::TakeErrorMessages().empty());
}

// Start-up and every language change tell the tool windows to reload their
// texts.
TEST_F(StartUpTest, LanguageTextsReachTheToolWindows) {
  WriteIni("LanguageID=2\r\n");
  Start(true);
  // The start posts one UM_REFRESH_TEXTS to each tool window; each successful switch adds another.
  const std::vector<int32_t> once{UM_REFRESH_TEXTS};
  EXPECT_TRUE(app_test::WaitUntil([&] { return FormGen->ReceivedMessages() == once; }));
  EXPECT_EQ(FormProp->ReceivedMessages(), once);
  ASSERT_TRUE(LogoAppForm->SetLanguage(4));
  const std::vector<int32_t> twice{UM_REFRESH_TEXTS, UM_REFRESH_TEXTS};
  EXPECT_TRUE(app_test::WaitUntil([&] { return FormProp->ReceivedMessages() == twice; }));
  EXPECT_EQ(FormGen->ReceivedMessages(), twice);

  // A language that does not load posts nothing.
  std::filesystem::remove(dir_ / "StrDE.lng");
  // With StrDE.lng removed the switch to 5 fails, and the lists stay at two.
  EXPECT_FALSE(LogoAppForm->SetLanguage(5));
  app_test::ProcessEventsFor(50);
  EXPECT_EQ(FormGen->ReceivedMessages(), twice);
  // Drains the failed switch's errors.
  app_test::TakeErrorMessages();
}

// Whether widget lies in window itself, not in a window window owns.
bool InWindowItself(const QWidget* widget, const QWidget* window) {
  // Walks up the parents from widget. Reaching window first returns true; meeting any other window
  // first, the widget itself included, returns false.
  for (const QWidget* w = widget; w != nullptr && w != window; w = w->parentWidget()) {
    if (w->isWindow()) return false;
  }
  return true;
}

// The captions of a window's labels, buttons and frames, in their order.
std::vector<QString> Captions(const QWidget* window) {
  // Title first, then the children in findChildren order. Two lists are equal only if the same
  // captions come in the same order.
  std::vector<QString> captions{window->windowTitle()};
  for (const QWidget* widget : window->findChildren<QWidget*>()) {
    if (!InWindowItself(widget, window)) continue;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) captions.push_back(label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) captions.push_back(button->text());
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) captions.push_back(group->title());
  }
  return captions;
}

// A window's captions when it is first painted.
class FirstShownCaptions : public QObject {
 public:
  // Filters the window's events from construction on. Qt drops the filter when this object is
  // destroyed.
  explicit FirstShownCaptions(QWidget* window) : window_(window) { window->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Captions always holds at least the title, so an empty vector means no paint has been
    // recorded yet; only the first paint is kept. Returning false lets the paint go on.
    if (watched == window_ && event->type() == QEvent::Paint && captions_.empty()) captions_ = Captions(window_);
    return false;
  }
  const std::vector<QString>& Shown() const { return captions_; }

 private:
  QWidget* window_;
  std::vector<QString> captions_;
};

// Docked tool windows show at the start before the language's refresh
// reaches them: they paint the chosen language from their first paint on.
TEST_F(StartUpTest, ToolWindowsShowTheChosenLanguageWhenFirstShown) {
  WriteIni("LanguageID=2\r\nFormPropDocked=1\r\nFormGenDocked=1\r\n");
  Start(true);
  // The filters go on after Start returns, before the event loop has painted the docked windows.
  const FirstShownCaptions gen(FormGen);
  const FirstShownCaptions prop(FormProp);
  ASSERT_TRUE(app_test::WaitUntil([&] { return !gen.Shown().empty() && !prop.Shown().empty(); }));
  const std::vector<int32_t> refreshed{UM_REFRESH_TEXTS};
  ASSERT_TRUE(app_test::WaitUntil([&] { return FormGen->ReceivedMessages() == refreshed; }));
  ASSERT_TRUE(app_test::WaitUntil([&] { return FormProp->ReceivedMessages() == refreshed; }));
  // Equal captions at first paint and after the refresh mean the first paint already showed the
  // chosen language.
  EXPECT_EQ(gen.Shown(), Captions(FormGen));
  EXPECT_EQ(prop.Shown(), Captions(FormProp));
  // "Confirm" among the generator's first-painted captions shows English texts were there from the
  // start.
  EXPECT_NE(std::find(gen.Shown().begin(), gen.Shown().end(), "Confirm"), gen.Shown().end());
}

// The properties window is made in the language's font, docked or not: its
// drop-down lists, made when first opened, show in their box's font. Without
// loaded texts it keeps the application's font, as the main window does.
TEST_F(StartUpTest, PropertiesWindowShowsTheLanguageFont) {
  struct Case {
    const char* ini;
    bool loaded;
  };
  // Docked and undocked with texts loaded, and a case where StrDE.lng is removed so language 5
  // loads no texts.
  const Case cases[] = {{"LanguageID=2\r\nFormPropDocked=1\r\n", true},
                        {"LanguageID=2\r\nFormPropDocked=0\r\n", true},
                        {"LanguageID=5\r\nFormPropDocked=1\r\n", false}};
  // Each case runs a whole start and a teardown by hand, the same steps as TearDown, so the next
  // case starts clean.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    WriteIni(c.ini);
    app_test::LayOutProgramFolder(dir_.path(), true);
    if (!c.loaded) std::filesystem::remove(dir_ / "StrDE.lng");
    PrepareProgram();
    CreateProgramWindows({});
    LogoAppForm->show();
    app_test::ProcessEventsFor(50);
    // The expected family is the language font when texts load, otherwise the application font.
    // The assert after it keeps the two different, so the checks can tell them apart.
    const std::string family = (c.loaded ? LanguageFont() : QApplication::font()).family().toStdString();
    ASSERT_NE(LanguageFont().family(), QApplication::font().family());
    EXPECT_EQ(LogoAppForm->font().family().toStdString(), family);
    EXPECT_EQ(FormProp->font().family().toStdString(), family);
    const QList<QComboBox*> boxes = FormProp->findChildren<QComboBox*>();
    ASSERT_FALSE(boxes.empty());
    for (QComboBox* box : boxes) {
      EXPECT_EQ(box->font().family().toStdString(), family) << box->objectName().toStdString();
      // Each box's drop-down view must carry the box's own font.
      EXPECT_EQ(box->view()->font(), box->font()) << box->objectName().toStdString();
    }
    app_test::TakeErrorMessages();
    app_test::CancelModalWatchers();
    FreeProgramWindows();
    app_test::ProcessEventsFor(20);
    ResetGlobalSettings();
  }
}

TEST_F(StartUpTest, ProgramCursorsJoinTheScreenCursors) {
  WriteIni("LanguageID=2\r\n");
  Start(true);
  const QCursor drag = ScreenCursor(crDragField);
  const QCursor pick = ScreenCursor(crPick);
  // Both program cursors must be 32×32 bitmap cursors with the hot spot inside the picture; the
  // check after the loop requires their pictures to differ.
  for (const QCursor& cursor : {drag, pick}) {
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    ASSERT_FALSE(cursor.pixmap().isNull());
    EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
    EXPECT_TRUE(QRect(0, 0, 32, 32).contains(cursor.hotSpot()));
  }
  EXPECT_NE(drag.pixmap().toImage(), pick.pixmap().toImage());
  EXPECT_EQ(ScreenCursor(crCross).shape(), Qt::CrossCursor);
  EXPECT_EQ(ScreenCursor(77).shape(), Qt::ArrowCursor);
}

// The spool folder's readable spool files are listed; a damaged one is
// left out with its error and start-up goes on to bind the spool window.
TEST_F(StartUpTest, SpoolManagerListsTheSpoolFolderAndBindsTheSpoolWindow) {
  WriteIni("LanguageID=2\r\n");
  app_test::LayOutProgramFolder(dir_.path(), true);
  const std::filesystem::path spoolDir = dir_ / "Spool";
  std::vector<std::string> good;
  // Two readable spool files are written with the spool module's own writer. Each uses its file
  // name as the job name.
  for (const char* name : {"20260101120000000.spl", "20260102120000000.spl"}) {
    auto job = spool_fixture::TwoPlateJob();
    job->Name = name;
    auto spool = spool_fixture::SpoolOf(*job);
    spool->BuildIndex();
    SaveSpoolFile(*spool, spoolDir / name);
    good.push_back((spoolDir / name).string());
  }
  // An .spl file that cannot be read, and a file of another extension, which is skipped without an
  // error.
  WriteFileBytes(spoolDir / "20260103120000000.spl", "damaged");
  WriteFileBytes(spoolDir / "notes.txt", "");
  PrepareProgram();
  CreateProgramWindows({});

  TSpoolMng* spoolMng = LogoAppForm->SpoolMng();
  ASSERT_NE(spoolMng, nullptr);
  std::vector<std::string> listed;
  // Listing order is not pinned, so paths are sorted before they are compared. Each spool's job
  // name must match its file name.
  for (int32_t i = 0; i < spoolMng->Count(); ++i) {
    listed.push_back(spoolMng->Spool(i)->Path);
    EXPECT_EQ(spoolMng->Spool(i)->JobName, std::filesystem::path(listed.back()).filename().string());
  }
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, good);
  const std::vector<QString> errors = app_test::TakeErrorMessages();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].contains("20260103120000000.spl")) << errors[0].toStdString();
  // The damaged file does not stop the start, which still posts through 1424.
  EXPECT_EQ(LogoAppForm->PostedMessages(), (std::vector<int32_t>{1324, 1325, 1424}));
  // The spool window gets the manager through the event loop, so the test waits for it.
  EXPECT_TRUE(app_test::WaitUntil([&] { return FormSpool->SpoolMng() == spoolMng; }));
}

}  // namespace
