// Start-up and shutdown of the program in a program folder of its own.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "AppTestSupport.h"
#include "support/TestSupport.h"
#include "app/lib/FormFlags.h"
#include "app/lib/FormMessageBox.h"
#include "app/lib/LogoAppForm.h"
#include "app/lib/ProgramBlock.h"
#include "app/lib/ProgramWindows.h"
#include "app/lib/SettingsFile.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LangTable.h"
#include "platform/ini/IniFile.h"

namespace {

using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_test::EnsureApplication();
    app_test::TakeErrorMessages();
  }
  void TearDown() override {
    app_test::CancelModalWatchers();
    FreeProgramWindows();
    app_test::ProcessEventsFor(20);
    ResetGlobalSettings();
  }

  void Start(bool withArchive, const std::vector<std::string>& arguments = {}) {
    app_test::LayOutProgramFolder(dir_.path(), withArchive);
    PrepareProgram();
    CreateProgramWindows(arguments);
    LogoAppForm->show();
  }

  void WriteIni(const std::string& properties) {
    WriteFileBytes(dir_ / "torlenapp.ini", "[Properties]\r\n" + properties);
  }

  TempDir dir_;
};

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
  app_test::WaitUntil([] { return !LogoAppForm->Menu("MenuFile")->title().isEmpty(); });
  EXPECT_EQ(LogoAppForm->Menu("MenuFile")->title(), "&File");
  EXPECT_EQ(LogoAppForm->windowTitle(), "Lumetrandix  10.1 ");
  EXPECT_TRUE(app_test::TakeErrorMessages().empty());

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
  EXPECT_EQ(ReadFileBytes(dir_ / "torlenapp.def").size(), 838u);
}

// The posted messages come in their order; the language choice does not
// come up once a language is stored.
TEST_F(StartUpTest, StoredLanguageAndThePostedMessages) {
  WriteIni("LanguageID=2\r\nFormPropDocked=1\r\nFormGenDocked=1\r\nUseNewGen=0\r\n");
  Start(true, {"x", "first.csv", "b", "Last.CSV"});
  EXPECT_EQ(LogoAppForm->CsvFileName(), "Last.CSV");
  EXPECT_EQ(LogoAppForm->PostedMessages(), (std::vector<int32_t>{1324, 1325, 1424, 1431}));
  EXPECT_EQ(PasteOptions, 6);
  EXPECT_FALSE(LogoAppForm->Action("MenuPasteAttr")->isChecked());
  EXPECT_EQ(UseNewGen, 0);
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "BarCodes"));
  EXPECT_TRUE(LogoAppForm->FirstNewJobPrompt());
  EXPECT_TRUE(app_test::WaitUntil([] { return !LogoAppForm->FirstNewJobPrompt(); }))
      << "the first paint runs the new-job command";
  EXPECT_EQ(LogoAppForm->Action("FileExit1")->text(), "E&xit");
  EXPECT_FALSE(LogoAppForm->windowIcon().isNull());
}

TEST_F(StartUpTest, DockingKeysOtherThanOnePostNothing) {
  WriteIni("LanguageID=3\r\nFormPropDocked=2\r\nFormGenDocked=0\r\n");
  Start(true);
  EXPECT_EQ(LogoAppForm->PostedMessages(), std::vector<int32_t>{1424});
  app_test::ProcessEventsFor(50);
  EXPECT_EQ(LogoAppForm->Language(), 3);
}

TEST_F(StartUpTest, MissingArchiveShowsItsErrorAndWritesNothing) {
  WriteIni("LanguageID=2\r\n");
  const std::string iniBefore = ReadFileBytes(dir_ / "torlenapp.ini");
  QString shown;
  int32_t flagsIcon = 0;
  app_test::OnNextModal([&](QWidget* modal) {
    auto* box = dynamic_cast<TFormMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    shown = box->LMessage()->text();
    flagsIcon = box->ImStop()->isVisible();
    box->BtnOk()->click();
  });
  Start(false, {"jobs.csv"});
  EXPECT_EQ(LogoAppForm->PostedMessages(), std::vector<int32_t>{3026});
  app_test::WaitUntil([&] { return !shown.isEmpty(); });
  EXPECT_EQ(shown.toStdString(), LangText(3100));
  EXPECT_FALSE(shown.isEmpty());
  EXPECT_TRUE(flagsIcon);
  EXPECT_TRUE(LogoAppForm->Ending());
  EXPECT_TRUE(LogoAppForm->close());
  EXPECT_EQ(ReadFileBytes(dir_ / "torlenapp.ini"), iniBefore);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "torlenapp.def"));
}

TEST_F(StartUpTest, MissingIconEndsTheSequenceWithItsError) {
  WriteIni("LanguageID=2\r\n");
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
  int handled = 0;
  bool event(QEvent* event) override {
    if (event->type() != QEvent::User) return QObject::event(event);
    ++handled;
    if (handled == 1) throw std::runtime_error("Disk full");
    return true;
  }
};

TEST_F(StartUpTest, ExceptionEscapingACommandIsShownAndTheProgramGoesOn) {
  FailingCommand command;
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
  app_test::TakeErrorMessages();
  EXPECT_FALSE(LogoAppForm->SetLanguage(3));
  EXPECT_EQ(LogoAppForm->Language(), 5);
  const std::vector<QString> errors = app_test::TakeErrorMessages();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[1], "File StrFR.lng not found!\r\nLanguage not available!");
}

}  // namespace
