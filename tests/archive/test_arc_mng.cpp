// The article archive reader over small archives laid out in the tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Registration.h"
#include "core/archive/ArcMng.h"
#include "core/archive/ArchivePicture.h"
#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/Descr.h"
#include "core/model/Piastra.h"
#include "core/settings/DamagedFile.h"
#include "core/stream/ObjectStream.h"
#include "model/ModelFixtures.h"
#include "platform/paths/StoredPath.h"
#include "support/TestSupport.h"

namespace {

using testing_support::TempDir;

// One plate template: its name and the width of its outline rectangle, whose height is always
// 5000.
struct PlateSpec {
  std::string name;
  int32_t width;
};

// With hasRecord false the entry's list offset is 0 and no article record is written.
struct ArticleSpec {
  std::string code;
  std::string plate;
  bool hasRecord = true;
};

// Lays out an archive: header and lists first, then the article records and
// the plate templates; the lists are written twice so that they carry the
// records' final positions (an offset is always 4 bytes).
class ArchiveBuilder {
 public:
  // Written as the first 32-bit value of the archive; a test sets 2 to make the reader refuse the
  // file.
  int32_t version = 1;
  std::string title = "Test catalogue";
  std::vector<PlateSpec> plates;
  std::vector<ArticleSpec> articles;
  // Offsets written in place of the real ones, by entry index (-1: real).
  std::vector<int32_t> plateOffsetOverride;
  std::vector<int32_t> articleOffsetOverride;

  // The overrides apply in both passes, and an override is just another 4-byte value, so it never
  // moves the records either.
  std::string Bytes() {
    std::vector<int32_t> plateOffsets(plates.size(), 0);
    std::vector<int32_t> articleOffsets(articles.size(), 0);
    Write(plateOffsets, articleOffsets);  // finds the records' positions
    return Write(plateOffsets, articleOffsets);
  }

  void Save(const std::filesystem::path& file) { testing_support::WriteFileBytes(file, Bytes()); }

 private:
  // Order: version, title, a one-family list, the plate list, the article list, the article
  // records in entry order, then the plate templates; each offset is taken with GetPos just before
  // its Put.
  std::string Write(std::vector<int32_t>& plateOffsets, std::vector<int32_t>& articleOffsets) {
    auto s = TObjectStream::CreateMemory();
    s->WriteI32(version);
    s->WriteStr(title);
    TCollection families;
    auto* family = new TInfoFamiglia;
    family->Code = "FAM";
    // Two descriptions; the reader test looks up index 1, the Italian one.
    family->Descriptions->Insert(new TSiglaDescr("F", "Markers>Terminal blocks>Flat"));
    family->Descriptions->Insert(new TSiglaDescr("F", "Marcatori>Morsetti>Piatti"));
    families.Insert(family);
    s->Put(families);
    TCollection plateInfos;
    for (size_t i = 0; i < plates.size(); ++i) {
      auto* info = new TInfoPiastra;
      info->Name = plates[i].name;
      info->Offset = Override(plateOffsetOverride, i, plateOffsets[i]);
      plateInfos.Insert(info);
    }
    s->Put(plateInfos);
    TCollection articleInfos;
    for (size_t i = 0; i < articles.size(); ++i) {
      auto* info = new TInfoArticolo;
      info->FamilyCode = "FAM";
      info->ArticleCode = articles[i].code;
      info->ArticleName = articles[i].code + " name";
      auto* d = new TDescr;
      d->Text = "Description of " + articles[i].code;
      info->Descriptions->Insert(d);
      // An entry without a record stores 0 even when an override is given for its index.
      info->Offset = articles[i].hasRecord ? Override(articleOffsetOverride, i, articleOffsets[i]) : 0;
      info->PlateName = articles[i].plate;
      info->Application = "M";
      articleInfos.Insert(info);
    }
    s->Put(articleInfos);
    for (size_t i = 0; i < articles.size(); ++i) {
      if (!articles[i].hasRecord) continue;
      // The position before the Put is the record's first byte, which is what the list entry must
      // point at.
      articleOffsets[i] = s->GetPos();
      s->Put(*MakeArticle(articles[i]));
    }
    for (size_t i = 0; i < plates.size(); ++i) {
      plateOffsets[i] = s->GetPos();
      auto plate = std::make_unique<TPiastra>();
      plate->Name = plates[i].name;
      plate->Outline = std::make_unique<TEmfBytes>(model_fixtures::MakeEmf({0, 0, plates[i].width, 5000}));
      s->Put(*plate);
    }
    return s->MemoryBytes();
  }

  // An override counts only when the index lies inside the vector and its value is not -1; e.g.
  // {-1, 500} keeps entry 0 real, sets entry 1 to 500 and keeps entry 2 real.
  static int32_t Override(const std::vector<int32_t>& overrides, size_t i, int32_t real) {
    return i < overrides.size() && overrides[i] != -1 ? overrides[i] : real;
  }

  static std::unique_ptr<TArticolo> MakeArticle(const ArticleSpec& spec) {
    auto a = std::make_unique<TArticolo>();
    a->Code = spec.code;
    a->Name = spec.code;
    a->PlateName = spec.plate;
    a->Descriptions = std::make_unique<TCollection>();
    a->Outline = std::make_unique<TEmfBytes>(model_fixtures::MakeEmf({0, 0, 500, 1200}));
    a->Origin = std::make_unique<TAnchorPoint>();
    // The test reads this face back from the input preset that loading places in the article's
    // pool.
    a->DefaultFonts[fkInput].Face = "DEJAVU SANS";
    auto* f = new TBaseField;
    f->Kind = fkInput;
    f->Width = 500;
    f->Height = 600;
    f->AttrId = 77;  // an id the stored pool does not hold: the presets replace it
    a->Fields->Insert(f);
    return a;
  }
};

// Stream classes are registered in every SetUp, before any archive is written or opened; TearDown
// clears the program folder so no later test sees the temporary one.
class ArcMngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllStreamClasses();
    SetProgramFolder(dir_.path());  // presets come from the default fonts
  }
  void TearDown() override { SetProgramFolder({}); }

  // dir_ must be declared before file_: members are initialised in declaration order, and file_ is
  // built from dir_.
  TempDir dir_;
  std::filesystem::path file_ = dir_ / "ARTDB.DBO";
};

// "Plate-B" and "plate-b" differ only in case, the articles name their plates in another case than
// the list, and NOREC has no record.
ArchiveBuilder TwoPlateArchive() {
  ArchiveBuilder b;
  b.plates = {{"PLATE-A", 20000}, {"Plate-B", 30000}, {"plate-b", 40000}};
  b.articles = {{"ART1", "plate-a"}, {"ART2", "PLATE-B"}, {"NOREC", "PLATE-A", false}};
  return b;
}

TEST_F(ArcMngTest, OpenReadsTheCatalogueAndLoadsRecordsOnDemand) {
  TwoPlateArchive().Save(file_);
  TArcMng arc;
  ASSERT_TRUE(arc.Open(file_));
  EXPECT_EQ(arc.Path, file_);
  EXPECT_EQ(arc.Title, "Test catalogue");
  ASSERT_EQ(arc.Families->Count(), 1);
  EXPECT_EQ(arc.Family(0)->Description(1)->Descr, "Marcatori>Morsetti>Piatti");
  ASSERT_EQ(arc.ArticleInfos->Count(), 3);
  ASSERT_EQ(arc.PlateInfos->Count(), 3);
  EXPECT_EQ(arc.ArticleInfo(1)->ArticleName, "ART2 name");

  // The record is read from the archive at the entry's offset only now, not during Open.
  std::unique_ptr<TArticolo> a = arc.LoadArticolo(*arc.ArticleInfo(0));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Code, "ART1");
  // The presets were applied: the field's set is the input preset in the pool.
  const TAttrField* set = a->Pool()->Find(a->Field(0)->AttrId);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->Font.Name, "DEJAVU SANS");

  // Every request reads a new, independent article.
  std::unique_ptr<TArticolo> b = arc.LoadArticolo(*arc.ArticleInfo(0));
  a->Field(0)->Text = "changed";
  EXPECT_EQ(b->Field(0)->Text, "");

  // Plate names are compared ignoring case; the first of equal names wins.
  std::unique_ptr<TPiastra> p = arc.LoadPlateCollection("PLATE-b");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Name, "Plate-B");
  // The width 30000, not 40000, shows the second list entry was loaded, not the third that also
  // matches "PLATE-b".
  EXPECT_EQ(p->Width(), 30000);
  // FindPlate hands back the list entry itself, so it compares equal to PlateInfo(0).
  EXPECT_EQ(arc.FindPlate("plate-a"), arc.PlateInfo(0));
  EXPECT_EQ(arc.FindPlate("PLATE-C"), nullptr);
  EXPECT_EQ(arc.LoadPlateCollection("PLATE-C"), nullptr);
}

// A default-constructed reader refuses every load, even for an entry with a plausible offset.
TEST_F(ArcMngTest, WithoutAnOpenArchiveNothingLoads) {
  TArcMng arc;
  TInfoArticolo info;
  info.Offset = 100;
  EXPECT_EQ(arc.LoadArticolo(info), nullptr);
  EXPECT_EQ(arc.LoadPlateCollection("PLATE-A"), nullptr);
  EXPECT_EQ(arc.FindPlate("PLATE-A"), nullptr);
}

TEST_F(ArcMngTest, ArchiveDeletedAfterOpening) {
  TwoPlateArchive().Save(file_);
  TArcMng arc;
  ASSERT_TRUE(arc.Open(file_));
  std::filesystem::remove(file_);
  // An entry without a record does not touch the file.
  EXPECT_EQ(arc.LoadArticolo(*arc.ArticleInfo(2)), nullptr);
  // Records are read from the file at load time, so its removal after Open shows up as EFOpenError
  // for articles and plates alike.
  EXPECT_THROW(arc.LoadArticolo(*arc.ArticleInfo(0)), EFOpenError);
  EXPECT_THROW(arc.LoadPlateCollection("PLATE-A"), EFOpenError);
}

TEST_F(ArcMngTest, FileNameIsMatchedIgnoringCase) {
  TwoPlateArchive().Save(dir_ / "artdb.dbo");
  TArcMng arc;
  // Open is asked for "ARTDB.DBO" but finds "artdb.dbo"; Path keeps the name that exists on disk.
  ASSERT_TRUE(arc.Open(file_));
  EXPECT_EQ(arc.Path, dir_ / "artdb.dbo");
}

TEST_F(ArcMngTest, MissingFileOrOtherVersionIsRefused) {
  TArcMng arc;
  // A missing file returns false and leaves Path empty.
  EXPECT_FALSE(arc.Open(dir_ / "NONE.DBO"));
  EXPECT_TRUE(arc.Path.empty());

  ArchiveBuilder b = TwoPlateArchive();
  b.version = 2;  // the lists behind it are sound, yet the archive is refused
  b.Save(file_);
  EXPECT_FALSE(arc.Open(file_));
  // A wrong version also returns false, but here Path is already set while none of the three lists
  // is kept.
  EXPECT_EQ(arc.Path, file_);
  EXPECT_FALSE(arc.Families);
  EXPECT_FALSE(arc.ArticleInfos);
  EXPECT_FALSE(arc.PlateInfos);
}

TEST_F(ArcMngTest, StoredPositionsOutsideTheFileAreRefused) {
  // The sound archive's length; overrides don't change it, since every offset takes 4 bytes.
  const int32_t size = static_cast<int32_t>(TwoPlateArchive().Bytes().size());
  struct Case {
    const char* what;
    std::vector<int32_t> plateOffsets;
    std::vector<int32_t> articleOffsets;
  };
  // Overrides by entry index, -1 keeping the real offset: {-1, -1, size - 1} damages only the
  // third plate, and an article offset of 2 falls inside the 4-byte version.
  const Case cases[] = {
      {"plate at 0", {0}, {}},
      {"plate past the end", {-1, size}, {}},
      {"plate in the last byte", {-1, -1, size - 1}, {}},
      {"negative article", {}, {-8}},
      {"article past the end", {}, {-1, size + 100}},
      {"article in the version", {}, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ArchiveBuilder b = TwoPlateArchive();
    b.plateOffsetOverride = c.plateOffsets;
    b.articleOffsetOverride = c.articleOffsets;
    b.Save(file_);
    TArcMng arc;
    // A stored position outside the records is damage found by Open itself: it throws EDamagedFile
    // instead of returning false, and keeps neither Path nor the lists.
    EXPECT_THROW(arc.Open(file_), EDamagedFile);
    EXPECT_TRUE(arc.Path.empty());
    EXPECT_FALSE(arc.ArticleInfos);
  }
}

TEST_F(ArcMngTest, RecordOfTheWrongClassIsRefused) {
  TwoPlateArchive().Save(file_);
  TArcMng arc;
  ASSERT_TRUE(arc.Open(file_));
  // An entry that points at a plate template.
  TInfoArticolo wrong;
  // The offset of a plate template, so the record found there is of another class than an article.
  wrong.Offset = arc.PlateInfo(0)->Offset;
  EXPECT_THROW(arc.LoadArticolo(wrong), EDamagedFile);
}

// Every shorter copy of a sound archive either fails to open with the stream
// error, or opens and then fails to load the records it lost with it.
TEST_F(ArcMngTest, TruncatedArchiveRaisesTheStreamError) {
  ArchiveBuilder b;
  b.plates = {{"PLATE-A", 20000}, {"PLATE-B", 30000}};
  b.articles = {{"ART1", "PLATE-A"}, {"ART2", "PLATE-B"}};
  const std::string bytes = b.Bytes();
  b.Save(file_);
  TArcMng whole;
  ASSERT_TRUE(whole.Open(file_));
  // ART1's record is the first one written, so its offset is where the lists end.
  const size_t records = static_cast<size_t>(whole.ArticleInfo(0)->Offset);
  // Every cut inside the lists, and cuts a few bytes apart in the records.
  for (size_t n = 0; n < bytes.size(); n += n < records ? 1 : 5) {
    SCOPED_TRACE(n);
    testing_support::WriteFileBytes(file_, bytes.substr(0, n));
    TArcMng arc;
    bool opened = false;
    try {
      // A cut inside the header or lists may fail Open with the stream error; that cut is done,
      // and any other failure to open fails the test.
      opened = arc.Open(file_);
    } catch (const EStreamError&) {
      continue;
    }
    ASSERT_TRUE(opened);
    int failures = 0;
    for (int32_t i = 0; i < 2; ++i) {
      try {
        arc.LoadArticolo(*arc.ArticleInfo(i));
      } catch (const EStreamError&) {
        ++failures;
      }
    }
    for (const char* plate : {"PLATE-A", "PLATE-B"}) {
      try {
        arc.LoadPlateCollection(plate);
      } catch (const EStreamError&) {
        ++failures;
      }
    }
    // Every cut is shorter than the file, so at least the last plate template, written last, has
    // lost bytes and must fail to load.
    EXPECT_GT(failures, 0);
  }
}

// Pictures are looked up as .jpg under "imgs"; a missing, empty or escaping name falls back to the
// file under imgs/sys, and secret.jpg, which exists outside imgs, must never be returned.
TEST(ArchivePicture, NamesStayInThePictureFolder) {
  TempDir dir;
  std::filesystem::create_directories(dir / "imgs" / "sub");
  testing_support::WriteFileBytes(dir / "imgs" / "tl12.jpg", "x");
  testing_support::WriteFileBytes(dir / "imgs" / "sub" / "cab.jpg", "x");
  testing_support::WriteFileBytes(dir / "secret.jpg", "x");
  const std::filesystem::path fallback = dir / "imgs" / "sys" / "noimgvarnhel.jpg";
  struct Case {
    const char* name;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {"tl12", dir / "imgs" / "tl12.jpg"},
      {"TL/12", dir / "imgs" / "tl12.jpg"},     // "/" removed, case ignored
      {"sub\\CAB", dir / "imgs" / "sub" / "cab.jpg"},
      {"missing", fallback},
      {"", fallback},
      {"..\\secret", fallback},
      {"sub\\..\\..\\secret", fallback},
      {"../secret", fallback},                  // becomes "..secret", which does not exist
      {"\\secret", fallback},                   // a leading separator stays in "imgs"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ArchivePictureFile(dir.path(), c.name), c.expected);
  }
  // The "no picture" file is a different name from the fallback that ArchivePictureFile returns.
  EXPECT_EQ(NoPictureFile(dir.path()), dir / "imgs" / "sys" / "noimg.jpg");
}

}  // namespace
