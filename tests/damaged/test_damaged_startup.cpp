// Start-up with a damaged device, language, spool or settings file: the file
// is named once (the settings file, a raw record, is taken as it is), what
// it held falls back, and the start goes on to the catalogue and a new job.
#include <gtest/gtest.h>

#include <QAction>
#include <QTreeWidget>

#include "AppTestSupport.h"
#include "CatalogueFixture.h"
#include "DamagedFiles.h"
#include "app/catalogue/FormChooseOne.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "core/model/TrProjects.h"
#include "core/settings/GlobalSettings.h"
#include "core/stream/ObjectStream.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using damaged_test::Damage;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

struct TStartCase {
  const char* File;      // in the program folder
  int32_t Language;      // stored in the INI file
  Damage Damaged;
  int32_t RunLanguage;   // the language the program then runs in
  int32_t InsteadText;   // what the message says is used instead; 0 none
  bool Named;            // whether the file is named in a message
};

// The case as test listings show it: the file, its damage and the language.
void PrintTo(const TStartCase& c, std::ostream* out) {
  *out << c.File << " " << DamageName(c.Damaged) << " language " << c.Language;
}

// A device file of queue "Queue one" with four settings bytes.
std::string GoodDeviceFile() {
  auto stream = TObjectStream::CreateMemory();
  stream->WriteStr("Queue one");
  stream->WriteStr("driver");
  stream->WriteStr("port");
  stream->WriteI32(4);
  stream->Write("\x01\x02\x03\x04", 4);
  return stream->MemoryBytes();
}

class DamagedStartTest : public ::testing::TestWithParam<TStartCase> {
 protected:
  void TearDown() override {
    app_test::SetCatalogueAutoCancel(true);
    app_test::CancelModalWatchers();
    FreeProgramWindows();
    app_test::ProcessEventsFor(20);
    ResetGlobalSettings();
  }
  testing_support::TempDir dir_;
};

TEST_P(DamagedStartTest, TheStartReachesTheCatalogueAndMakesAJob) {
  const TStartCase& start = GetParam();
  app_test::EnsureApplication();
  app_test::TakeErrorMessages();
  app_test::LayOutCatalogueFolder(dir_.path());
  fs::remove(dir_ / "Customs" / "MyFam" / "bad.art");
  WriteFileBytes(dir_ / "torlenapp.ini", "[Properties]\r\nLanguageID=" + std::to_string(start.Language) + "\r\n");
  const fs::path file = dir_ / start.File;
  const std::string good = fs::exists(file) ? ReadFileBytes(file) : GoodDeviceFile();
  const std::string bytes = damaged_test::Damaged(good, start.Damaged);
  WriteFileBytes(file, bytes);

  bool catalogueShown = false;
  app_test::OnNextModal([&](QWidget* modal) {
    auto* catalogue = dynamic_cast<TFormChooseOne*>(modal);
    ASSERT_NE(catalogue, nullptr) << modal->objectName().toStdString();
    catalogueShown = true;
    QTreeWidget* list = catalogue->ListArt();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      if (list->topLevelItem(i)->text(0) != "TB5-10") continue;
      list->setCurrentItem(list->topLevelItem(i));
      emit list->itemDoubleClicked(list->topLevelItem(i), 0);
      return;
    }
    ADD_FAILURE() << "TB5-10 is not listed";
    catalogue->reject();
  });
  ASSERT_TRUE(app_test::StartMainWindow(true));
  ASSERT_TRUE(app_test::WaitUntil([] { return LogoAppForm->Projects()->Count() == 1; }));
  EXPECT_TRUE(catalogueShown);
  EXPECT_EQ(LogoAppForm->Language(), start.RunLanguage);
  EXPECT_FALSE(LogoAppForm->Action("FileExit1")->text().isEmpty()) << "the texts are loaded";

  const std::vector<QString> shown = app_test::TakeErrorMessages();
  if (!start.Named) {
    EXPECT_TRUE(shown.empty());
  } else {
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].contains(QString::fromStdString(file.string()))) << shown[0].toStdString();
    if (start.InsteadText != 0) {
      EXPECT_TRUE(shown[0].endsWith(UiText(start.InsteadText))) << shown[0].toStdString();
    }
  }
  EXPECT_EQ(ReadFileBytes(file), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    DamagedFiles, DamagedStartTest,
    ::testing::Values(TStartCase{"PRNDef.cfg", 2, Damage::CutToTen, 2, 6856, true},
                      TStartCase{"PRNDef.cfg", 2, Damage::Random, 2, 6856, true},
                      TStartCase{"PLTDef.cfg", 2, Damage::CutToTen, 2, 6856, true},
                      TStartCase{"PLTDef.cfg", 2, Damage::Empty, 2, 6856, true},
                      TStartCase{"StrDE.lng", 5, Damage::CutInHalf, 2, 6852, true},
                      TStartCase{"StrRU.lng", 6, Damage::RenamedText, 2, 6852, true},
                      TStartCase{"StrEN.lng", 2, Damage::Random, 1, 6853, true},
                      TStartCase{"Spool/broken.spl", 2, Damage::Random, 2, 0, true},
                      TStartCase{"torlenapp.def", 2, Damage::Random, 2, 0, false}));

}  // namespace
