// The files written for one job, compared byte for byte with files kept in
// tests/data/filebytes: a job made from an article of the default catalogue
// on its plate, filled by a generator run over several plates, saved with
// its generator file and prepared for printing into a spool file. Both
// generator engines must give the same bytes.
//
// After a deliberate change of a stored layout or of the default catalogue,
// run this test once with TRL_WRITE_FILE_BYTES=1 to write the kept files anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Registration.h"
#include "core/archive/ArcMng.h"
#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/JobFile.h"
#include "core/model/Piastra.h"
#include "core/model/TrProjects.h"
#include "core/settings/GlobalSettings.h"
#include "core/spool/WriteSpoolFile.h"
#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/model/TrPrj.h"
#include "genrun/GenRunJobs.h"
#include "jobs/JobBuilders.h"
#include "platform/paths/StoredPath.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFileBytes;
using testing_support::TempDir;

const fs::path kKept = fs::path(TRL_TEST_DATA_DIR) / "filebytes";

// Tie-on tags of two lines with a reference field each: 48 input fields on
// a plate of eight strips.
constexpr const char* kArticleCode = "CT45-15R";

class KeptFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllStreamClasses();
    SetProgramFolder(presets_.path());  // no presets files: the archive's own defaults apply
    job_builders::UseTexts({{6442, "Strip "}, {6443, " marker "}});
  }
  void TearDown() override { SetProgramFolder({}); }

  TTrPrj& CatalogueJob() {
    TArcMng archive;
    EXPECT_TRUE(archive.Open(fs::path(TRL_PROGRAM_DIR) / "ARTDB.DBO"));
    for (int32_t i = 0; i < archive.ArticleInfos->Count(); ++i) {
      if (archive.ArticleInfo(i)->ArticleCode != kArticleCode) continue;
      std::unique_ptr<TArticolo> article = archive.LoadArticolo(*archive.ArticleInfo(i));
      std::unique_ptr<TPiastra> plate = archive.LoadPlateCollection(article->PlateName);
      if (!article || !plate || article->SubArticles->Count() != 0) break;
      // The steps of the new-job command for an article without sub-articles.
      projects_.Add(std::make_unique<TTrPrj>());
      TTrPrj& job = *projects_.Current();
      job.AddPlate(std::move(plate));
      TArticolo* added = article.get();
      job.AddArticle(std::move(article));
      job.CurrentPlate()->FillWithArticle(*added);
      job.CreateAllFields();
      return job;
    }
    ADD_FAILURE() << "the default catalogue has no article " << kArticleCode << " of its own plate";
    throw std::runtime_error("no catalogue job");
  }

  TempDir presets_;
  TempDir dir_;
  TTrProjects projects_;
};

// Runs on both engines; the parameter is UseNewGen.
class FileBytesTest : public KeptFilesTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    KeptFilesTest::SetUp();
    saved_ = UseNewGen;
    UseNewGen = GetParam() ? 1 : 0;
  }
  void TearDown() override {
    UseNewGen = saved_;
    KeptFilesTest::TearDown();
  }

 private:
  uint8_t saved_ = 1;
};

INSTANTIATE_TEST_SUITE_P(Engines, FileBytesTest, ::testing::Values(true, false), genrun_jobs::EngineName);

// The generator rows: counters, a fixed text repeated, two counters with a
// step, letters, and rows carrying group, heads and a reference.
void AddRows(TGenMng& generator) {
  using genrun_jobs::Range;
  generator.AddRow(Range("X1-1", "X1-110"));
  generator.AddRow(Range("PE", "", 3));
  auto heads = Range("K1.1", "K3.2", 1, 1.0);
  heads->Group = "Motors";
  heads->Head1 = "=A1";
  heads->Head2 = "+S2";
  heads->Reference = "-W5";
  generator.AddRow(std::move(heads));
  generator.AddRow(Range("A", "H", 2, 1.0, "A"));
  generator.AddRow(Range("100", "40", 1, -15.0));
}

// Turns the reference fields of the first plate's first strip into Code 128
// barcodes.
void UseBarcodeOnFirstStrip(TTrPrj& job) {
  TAnchorPoint& strip = *job.Plate(0)->Anchor(0);
  for (int32_t f = 0; f < strip.Fields->Count(); ++f) {
    TBaseField& field = *strip.StripField(f);
    if (field.Kind != fkReference) continue;
    auto set = std::make_unique<TAttrField>();
    set->SetKind(akBarcode);
    set->BarcodeFile = "BarCodes\\CODE128.brc";
    field.AttrId = job.SharedPool->Intern(std::move(set));
  }
}

// The first offset where the bytes differ, with a few bytes around it.
std::string FirstDifference(const std::string& written, const std::string& kept) {
  size_t at = 0;
  while (at < written.size() && at < kept.size() && written[at] == kept[at]) ++at;
  const size_t from = at >= 8 ? at - 8 : 0;
  return "sizes " + std::to_string(written.size()) + " and " + std::to_string(kept.size()) +
         ", first difference at offset " + std::to_string(at) + ": written " +
         testing_support::ToHex(written.substr(from, 24)) + ", kept " + testing_support::ToHex(kept.substr(from, 24));
}

// With mayRewrite the kept file is written anew when TRL_WRITE_FILE_BYTES=1.
void ExpectKeptBytes(const fs::path& written, const std::string& keptName, bool mayRewrite = false) {
  SCOPED_TRACE(keptName);
  const std::string bytes = ReadFileBytes(written);
  const char* rewrite = std::getenv("TRL_WRITE_FILE_BYTES");
  if (mayRewrite && rewrite != nullptr && std::string(rewrite) == "1") {
    testing_support::WriteFileBytes(kKept / keptName, bytes);
  }
  ASSERT_TRUE(fs::exists(kKept / keptName));
  const std::string kept = ReadFileBytes(kKept / keptName);
  EXPECT_TRUE(bytes == kept) << FirstDifference(bytes, kept);
}

TEST_P(FileBytesTest, JobGeneratorAndSpoolFilesKeepTheirBytes) {
  TTrPrj& job = CatalogueJob();
  job.Name = "Cabinet 12";
  job.Notes = "Feeder 3";
  AddRows(*job.Generator);
  job.Generator->Run();
  ASSERT_EQ(job.PlateCount(), 3);
  UseBarcodeOnFirstStrip(job);
  // The run selects the field after its last text; a job read from a file
  // starts without a selection, so the kept files hold none.
  job.ClearSelection();

  SaveJobFile(job, dir_.path() / "Cabinet.tlv");
  WriteSpoolFile(job, TPrintSelection(), dir_.path() / "Cabinet.spl");

  const bool mayRewrite = GetParam();
  ExpectKeptBytes(dir_.path() / "Cabinet.tlv", "Cabinet.tlv", mayRewrite);
  ExpectKeptBytes(dir_.path() / "Cabinet.TGN", "Cabinet.TGN", mayRewrite);
  ExpectKeptBytes(dir_.path() / "Cabinet.spl", "Cabinet.spl", mayRewrite);
}

// A job read back and saved again writes the same bytes: the reader keeps
// everything the writer stores.
TEST_F(KeptFilesTest, KeptJobOpenedAndSavedAgainKeepsItsBytes) {
  fs::copy_file(kKept / "Cabinet.tlv", dir_.path() / "Cabinet.tlv");
  fs::copy_file(kKept / "Cabinet.TGN", dir_.path() / "Cabinet.TGN");
  std::unique_ptr<TTrPrj> job = OpenJobFile(dir_.path() / "Cabinet.tlv");
  SaveJobFile(*job, dir_.path() / "Again.tlv");
  WriteSpoolFile(*job, TPrintSelection(), dir_.path() / "Again.spl");

  ExpectKeptBytes(dir_.path() / "Again.tlv", "Cabinet.tlv");
  ExpectKeptBytes(dir_.path() / "Again.TGN", "Cabinet.TGN");
  ExpectKeptBytes(dir_.path() / "Again.spl", "Cabinet.spl");
}

}  // namespace
