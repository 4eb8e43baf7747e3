// A damaged file costs only itself: every kind of file the windows open,
// damaged the ways a user meets it, is named in one message and changes
// nothing else.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <memory>

#include "AppTestSupport.h"
#include "CatalogueFixture.h"
#include "DamagedFiles.h"
#include "MainWindowFixture.h"
#include "app/catalogue/FormChooseOne.h"
#include "app/barcodeeditor/FormInput.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "core/archive/ArcMng.h"
#include "core/archive/CatalogueEntries.h"
#include "core/barcode/Code39Family.h"
#include "core/model/Articolo.h"
#include "core/model/Commessa.h"
#include "core/model/JobFile.h"
#include "core/model/TrPrj.h"
#include "core/model/TrProjects.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LangTable.h"
#include "platform/paths/StoredPath.h"
#include "core/stream/ObjectStream.h"
#include "output/grid/FormGridGen.h"
#include "output/grid/GridWorkbook.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using damaged_test::Damage;
using damaged_test::Damaged;
using damaged_test::DamageName;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

// What the user is told about a damaged file: its name and what is wrong,
// or, for a job file whose code or version is not the job's, the refusal.
enum class Told { Named, Refused };

struct TKindCase {
  const char* Kind;
  const char* FileName;
  std::vector<std::pair<Damage, Told>> Damages;
};

constexpr auto kNamed = Told::Named;

class DamagedFileTest : public damaged_test::MainWindowTest {
 protected:
  // A job of the archive article, saved with its generator file.
  TTrPrj* SavedJob(const std::string& code, const fs::path& file) {
    for (int32_t i = 0; i < LogoAppForm->ArcMng()->ArticleInfos->Count(); ++i) {
      const TInfoArticolo* entry = LogoAppForm->ArcMng()->ArticleInfo(i);
      if (entry->ArticleCode != code) continue;
      LogoAppForm->NewJobWithArticle(LoadCatalogueArticle(*LogoAppForm->ArcMng(), *entry));
      TTrPrj* job = Projects().Current();
      LogoAppForm->SaveJobFile(*job, file.string());
      return job;
    }
    return nullptr;
  }

};

// Chooses the row of code in the catalogue when it is listed, else cancels.
void ChooseOrCancel(QWidget* modal, const QString& code) {
  auto* catalogue = dynamic_cast<TFormChooseOne*>(modal);
  ASSERT_NE(catalogue, nullptr);
  catalogue->SearchCodeText(code.toLower());
  QTreeWidgetItem* row = nullptr;
  app_test::WaitUntil(
      [&] {
        QTreeWidget* list = catalogue->ListArt();
        for (int i = 0; i < list->topLevelItemCount() && row == nullptr; ++i) {
          if (list->topLevelItem(i)->text(0) == code) row = list->topLevelItem(i);
        }
        return row != nullptr;
      },
      300);
  if (row == nullptr) {
    catalogue->reject();
    return;
  }
  catalogue->ListArt()->setCurrentItem(row);
  emit catalogue->ListArt()->itemDoubleClicked(row, 0);
}

// The good bytes of each kind, and the window's own way of opening a file of
// that kind.
struct TOpenPath {
  std::string Good;
  std::function<void(const fs::path&)> Open;
  // Where the damaged file goes when the window finds it in a folder of its
  // own; the file is put back or taken away after the checks.
  std::function<fs::path(const std::string& damage)> Place;
  std::function<void(const fs::path&)> After;
};

TEST_F(DamagedFileTest, EveryKindAndDamageIsNamedOnceAndCostsOnlyItself) {
  const fs::path goodJob = dir_ / "good.tlv";
  TTrPrj* openJob = SavedJob("TB5-10", goodJob);
  ASSERT_NE(openJob, nullptr);
  app_test::ProcessEventsFor(50);
  const std::string jobBytes = ReadFileBytes(goodJob);
  const std::string generatorBytes = ReadFileBytes(GeneratorFileName(goodJob));
  app_test::WriteCustomArticle(*LogoAppForm->ArcMng(), dir_ / "custom.art", "TB5-10", "DMG-1", "");
  {
    TObjectStream stream(dir_ / "good.brc", fmCreate);
    stream.Put(TCode39());
  }
  SaveGridWorkbook(dir_ / "good.xls", std::vector<TGridRow>(3), 1252);
  const std::string orderBytes = "[Default]\r\nClient=Client\r\nRefClient=Reference\r\nResp=Someone\r\nDescr=Order\r\n"
                                 "DateInit=\r\nDateEnd=\r\nNote1=\r\nNote2=\r\nPrjCount=1\r\n[Projects]\r\nPrj0=" +
                                 goodJob.string() + "\r\n";
  const std::string csvBytes = "a;b;c;d;1;X1;TB5-10\r\na;b;c;d;1;X2\r\n";

  damaged_test::TBoxWatcher watcher;
  std::map<std::string, TOpenPath> paths;
  paths["job"] = {jobBytes, [](const fs::path& file) { LogoAppForm->OpenJobFile(file.string()); }};
  paths["generator"] = {generatorBytes, [&](const fs::path& file) {
                          fs::path job = file;
                          job.replace_extension(".tlv");
                          WriteFileBytes(job, jobBytes);
                          LogoAppForm->OpenJobFile(job.string());
                        }};
  paths["job order"] = {orderBytes, [](const fs::path& file) { LogoAppForm->OpenJobOrder(file.string()); }};
  paths["barcode format"] = {"", [&](const fs::path& file) {
                               auto* editor = new TFormInput(nullptr);
                               watcher.ChooseFile(file);
                               editor->OpenFormat();
                               editor->close();
                             }};
  paths["barcode format"].Good = ReadFileBytes(dir_ / "good.brc");
  // The catalogue lists the custom articles of each family folder; one
  // that is listed is read when it is chosen.
  paths["custom article"] = {ReadFileBytes(dir_ / "custom.art"), [](const fs::path&) {
                               const bool listed = ListCustomArticles(ProgramFolder()).Failures.empty();
                               app_test::OnNextModal([listed](QWidget* modal) {
                                 if (listed) {
                                   ChooseOrCancel(modal, "DMG-1");
                                 } else {
                                   app_test::ProcessEventsFor(30);
                                   static_cast<QDialog*>(modal)->reject();
                                 }
                               });
                               LogoAppForm->Action("FileNewItem")->trigger();
                             }};
  paths["custom article"].Place = [&](const std::string& damage) {
    fs::create_directories(dir_ / "Customs" / "Broken");
    return dir_ / "Customs" / "Broken" / (damage + ".art");
  };
  paths["custom article"].After = [](const fs::path& file) { fs::remove(file); };
  // The language switch to French reads "StrFR.lng".
  const std::string french = ReadFileBytes(dir_ / "StrFR.lng");
  paths["language"] = {french, [](const fs::path&) {
                         EXPECT_FALSE(LogoAppForm->SetLanguage(3));
                         EXPECT_EQ(LogoAppForm->Language(), 2);
                         EXPECT_EQ(LogoAppForm->Action("FileExit1")->text(), "E&xit") << "the English texts stay";
                       }};
  paths["language"].Place = [&](const std::string&) { return dir_ / "StrFR.lng"; };
  paths["language"].After = [&](const fs::path& file) { WriteFileBytes(file, french); };
  paths["CSV job"] = {csvBytes, [](const fs::path& file) { LogoAppForm->OpenCsvJob(file.string()); }};
  paths["workbook"] = {"", [](const fs::path& file) { FormGridGen->LoadWorkbook(file.string()); }};
  paths["workbook"].Good = ReadFileBytes(dir_ / "good.xls");

  const std::vector<Damage> all = {Damage::CutInHalf, Damage::CutToTen, Damage::Flipped,
                                   Damage::Empty,     Damage::Random,   Damage::RenamedText};
  // A cut or flipped text file can still be a good one, and a text file
  // that is no CSV job gets the CSV reader's own messages.
  const std::vector<TKindCase> cases = {
      {"job", "job.tlv",
       {{Damage::CutInHalf, kNamed}, {Damage::CutToTen, kNamed}, {Damage::Flipped, kNamed}, {Damage::Empty, kNamed},
        {Damage::Random, Told::Refused}, {Damage::RenamedText, Told::Refused}, {Damage::FFAt60, kNamed}}},
      // The generator file ends with the Boolean RowsChanged.
      {"generator", "gen.TGN",
       {{Damage::CutInHalf, kNamed}, {Damage::CutToTen, kNamed}, {Damage::Flipped, kNamed}, {Damage::Empty, kNamed},
        {Damage::Random, kNamed}, {Damage::RenamedText, kNamed}, {Damage::LastByteFF, kNamed}}},
      {"job order", "order.cms",
       {{Damage::CutToTen, kNamed}, {Damage::Empty, kNamed}, {Damage::Random, kNamed}, {Damage::RenamedText, kNamed}}},
      // A barcode format is a record of fixed size: flipped numbers still
      // read as a format.
      {"barcode format", "code.brc",
       {{Damage::CutInHalf, kNamed}, {Damage::CutToTen, kNamed}, {Damage::Empty, kNamed}, {Damage::Random, kNamed},
        {Damage::RenamedText, kNamed}}},
      {"custom article", "custom.art", {}},
      {"language", "lang.lng", {}},
      {"CSV job", "job.csv", {{Damage::Empty, kNamed}, {Damage::Random, kNamed}}},
      {"workbook", "book.xls", {}},
  };
  for (const TKindCase& kind : cases) {
    std::vector<std::pair<Damage, Told>> damages = kind.Damages;
    if (damages.empty()) {
      for (Damage damage : all) damages.emplace_back(damage, kNamed);
    }
    for (const auto& [damage, told] : damages) {
      SCOPED_TRACE(std::string(kind.Kind) + ", " + DamageName(damage));
      const TOpenPath& path = paths.at(kind.Kind);
      const fs::path file =
          path.Place ? path.Place(DamageName(damage)) : dir_ / "damaged" / DamageName(damage) / kind.FileName;
      fs::create_directories(file.parent_path());
      const std::string bytes = Damaged(path.Good, damage);
      WriteFileBytes(file, bytes);
      watcher.Take();
      path.Open(file);
      app_test::ProcessEventsFor(20);
      const std::vector<QString> shown = watcher.Take();
      ASSERT_EQ(shown.size(), 1u) << (shown.empty() ? std::string() : shown.back().toStdString());
      if (told == Told::Named) {
        EXPECT_TRUE(shown[0].contains(QString::fromStdString(file.string()))) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains("damaged")) << shown[0].toStdString();
      } else {
        EXPECT_EQ(shown[0], UiText(3101));
      }
      EXPECT_EQ(Projects().Count(), 1);
      EXPECT_EQ(Projects().Job(0), openJob);
      EXPECT_EQ(ReadFileBytes(file), bytes);
      if (path.After) path.After(file);
    }
  }
}

// An order whose count is zero is a good empty order: it opens, and the
// jobs open before are closed as for any order.
TEST_F(DamagedFileTest, AnOrderOfNoJobsStillOpens) {
  ASSERT_NE(SavedJob("TB5-10", dir_ / "a.tlv"), nullptr);
  WriteFileBytes(dir_ / "empty.cms", "[Default]\r\nClient=Nobody\r\nPrjCount=0\r\n");
  damaged_test::TBoxWatcher watcher;
  LogoAppForm->OpenJobOrder((dir_ / "empty.cms").string());
  app_test::ProcessEventsFor(20);
  EXPECT_TRUE(watcher.Take().empty());
  EXPECT_EQ(Projects().Count(), 0);
  ASSERT_NE(LogoAppForm->Commessa, nullptr);
  EXPECT_EQ(LogoAppForm->Commessa->Client, "Nobody");
  EXPECT_TRUE(LogoAppForm->windowTitle().endsWith(":empty")) << LogoAppForm->windowTitle().toStdString();
}

}  // namespace
