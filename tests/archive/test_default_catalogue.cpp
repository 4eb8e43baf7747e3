// The article archive and pictures the build writes into the program folder,
// and the guards of the tool that writes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/Registration.h"
#include "core/archive/ArcMng.h"
#include "core/archive/ArchivePicture.h"
#include "core/attr/AttrMng.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/metafile/MetafilePlayer.h"
#include "platform/paths/StoredPath.h"
#include "support/TestSupport.h"

namespace {

using testing_support::QuoteArg;
using testing_support::RunCommand;
using testing_support::TempDir;

// The folder and description come from build-time macros, so these tests check the archive the
// build actually wrote.
const std::filesystem::path kProgramFolder = TRL_PROGRAM_DIR;
const std::filesystem::path kArchive = kProgramFolder / "ARTDB.DBO";
const std::filesystem::path kDescription = std::filesystem::path(TRL_SOURCE_DIR) / "data" / "catalogue" / "catalogue.txt";

class DefaultCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllStreamClasses();
    SetProgramFolder(presets_.path());  // no presets files: the archive's own defaults apply
  }
  void TearDown() override { SetProgramFolder({}); }

  TempDir presets_;
};

// Built on getline: an empty text gives no items and a trailing separator adds no empty item, but
// two separators in a row give an empty one.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> items;
  std::istringstream in(text);
  for (std::string item; std::getline(in, item, separator);) items.push_back(item);
  return items;
}

// The device rectangles of the outline's rectangles, played 1:1 in
// hundredths of a millimetre.
std::vector<TRect> PlayedRectangles(const TEmfBytes& outline) {
  DeviceCaps caps;
  // 100000 pixels over 1000 mm is 100 pixels per millimetre, one pixel per hundredth of a
  // millimetre, so device coordinates equal the outline's own units.
  caps.horzRes = caps.vertRes = 100000;
  caps.horzSizeMm = caps.vertSizeMm = 1000;
  RecordingCanvas canvas(caps);
  const TEnhMetafile emf = TEnhMetafile::FromBytes(outline.Bytes());
  // Played into a rectangle of the outline's own size; only Rectangle calls are kept, and each
  // one's corners are ordered so Left <= Right and Top <= Bottom whatever the drawing direction.
  EXPECT_TRUE(MetafilePlayer::PlayEmf(emf, canvas, CanvasRect{0, 0, outline.Width(), outline.Height()}));
  std::vector<TRect> rects;
  for (const CanvasCall& call : canvas.Calls()) {
    if (call.op != CanvasOp::Rectangle) continue;
    const QPoint a = call.devicePoints[0];
    const QPoint b = call.devicePoints[1];
    rects.push_back(TRect{std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
                          std::max(a.y(), b.y())});
  }
  return rects;
}

// Each edge may differ by at most one unit.
bool Near(const TRect& a, const TRect& b) {
  return std::abs(a.Left - b.Left) <= 1 && std::abs(a.Top - b.Top) <= 1 && std::abs(a.Right - b.Right) <= 1 &&
         std::abs(a.Bottom - b.Bottom) <= 1;
}

// The script decodes the archive from the documented layout alone; every
// entry it lists must be one that TArcMng reads, at the same position.
TEST_F(DefaultCatalogue, IndependentDecoderAgreesWithTheReader) {
  // The script reads the archive and the description and prints "article CODE OFFSET", "plate NAME
  // OFFSET" and "family CODE" lines, then a closing "OK".
  const auto result = RunCommand(QuoteArg(testing_support::Python()) + " " +
                                 QuoteArg(std::string(TRL_SOURCE_DIR) + "/tests/archive/decode_archive.py") + " " +
                                 QuoteArg(kArchive.string()) + " " + QuoteArg(kDescription.string()));
  ASSERT_EQ(result.exitCode, 0) << result.output;
  std::map<std::string, int32_t> articles;
  std::map<std::string, int32_t> plates;
  std::vector<std::string> families;
  for (const std::string& line : Split(result.output, '\n')) {
    const std::vector<std::string> w = Split(line, ' ');
    // Keyed by code, so a repeated code would collapse in the map and the count checks below would
    // fail.
    if (w[0] == "article") articles[w[1]] = std::stoi(w[2]);
    if (w[0] == "plate") plates[w[1]] = std::stoi(w[2]);
    if (w[0] == "family") families.push_back(w[1]);
  }
  EXPECT_NE(result.output.find("\nOK"), std::string::npos);

  TArcMng arc;
  ASSERT_TRUE(arc.Open(kArchive));
  // Lower bounds keep a nearly empty archive from agreeing trivially.
  EXPECT_GE(arc.Families->Count(), 3);
  EXPECT_GE(arc.ArticleInfos->Count(), 10);
  ASSERT_EQ(static_cast<size_t>(arc.Families->Count()), families.size());
  ASSERT_EQ(static_cast<size_t>(arc.ArticleInfos->Count()), articles.size());
  ASSERT_EQ(static_cast<size_t>(arc.PlateInfos->Count()), plates.size());
  // Families must match in order; articles and plates are matched by name, and each plate must
  // also load.
  for (int32_t i = 0; i < arc.Families->Count(); ++i) EXPECT_EQ(arc.Family(i)->Code, families[static_cast<size_t>(i)]);
  for (int32_t i = 0; i < arc.ArticleInfos->Count(); ++i) {
    EXPECT_EQ(arc.ArticleInfo(i)->Offset, articles.at(arc.ArticleInfo(i)->ArticleCode));
  }
  for (int32_t i = 0; i < arc.PlateInfos->Count(); ++i) {
    EXPECT_EQ(arc.PlateInfo(i)->Offset, plates.at(arc.PlateInfo(i)->Name));
    EXPECT_TRUE(arc.LoadPlateCollection(arc.PlateInfo(i)->Name));
  }
}

// Every article loads with what the catalogue and a new job need: its
// picture, five technical data, fields, an outline whose rectangles are its
// solids, and a plate that takes several strips of it.
TEST_F(DefaultCatalogue, EveryArticleIsUsable) {
  TArcMng arc;
  ASSERT_TRUE(arc.Open(kArchive));
  // An empty name yields the fallback path, so each article's picture must resolve to something
  // else.
  const std::filesystem::path missing = ArchivePictureFile(kProgramFolder, "");
  EXPECT_TRUE(std::filesystem::is_regular_file(missing));
  EXPECT_TRUE(std::filesystem::is_regular_file(NoPictureFile(kProgramFolder)));
  for (int32_t i = 0; i < arc.ArticleInfos->Count(); ++i) {
    const TInfoArticolo& info = *arc.ArticleInfo(i);
    SCOPED_TRACE(info.ArticleCode);
    std::unique_ptr<TArticolo> a = arc.LoadArticolo(info);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Code, info.ArticleCode);
    EXPECT_EQ(a->Family, info.FamilyCode);
    EXPECT_EQ(a->Reserved2, info.Application);
    // Eight descriptions, one per language line the catalogue tool requires.
    EXPECT_EQ(info.Descriptions->Count(), 8);
    EXPECT_NE(ArchivePictureFile(kProgramFolder, a->PictureName), missing);
    EXPECT_EQ(Split(a->TechData, '|').size(), 5u);
    ASSERT_GT(a->Fields->Count(), 0);
    // Refs are either absent or there is one per field.
    EXPECT_TRUE(a->Refs->Count() == 0 || a->Refs->Count() == a->Fields->Count());
    for (int32_t f = 0; f < a->Fields->Count(); ++f) EXPECT_NE(a->Pool()->Find(a->Field(f)->AttrId), nullptr);

    ASSERT_TRUE(a->SolidOutline);
    std::vector<TRect> played = PlayedRectangles(*a->Outline);
    // Counts must match and each solid needs a played rectangle within one unit on every edge.
    ASSERT_EQ(played.size(), static_cast<size_t>(a->SolidOutline->Solids->Count()));
    for (int32_t s = 0; s < a->SolidOutline->Solids->Count(); ++s) {
      const TBaseSolid& solid = *a->SolidOutline->Solid(s);
      const TRect want{solid.X, solid.Y, solid.X + solid.Width, solid.Y + solid.Height};
      EXPECT_TRUE(std::any_of(played.begin(), played.end(), [&](const TRect& r) { return Near(r, want); }))
          << "solid " << s;
    }

    std::unique_ptr<TPiastra> plate = arc.LoadPlateCollection(info.PlateName);
    ASSERT_TRUE(plate);
    // Filling must put a strip on every anchor, and the plate outline must play exactly one
    // rectangle.
    plate->FillWithArticle(*a);
    EXPECT_EQ(plate->StripCount(), plate->AnchorCount()) << "every slot takes a strip";
    EXPECT_EQ(PlayedRectangles(*plate->Outline).size(), 1u);
  }
}

TEST_F(DefaultCatalogue, OtherVersionIsRefusedAndDamageRaisesTheStreamError) {
  const std::string bytes = testing_support::ReadFileBytes(kArchive);
  TempDir dir;
  const std::filesystem::path file = dir / "ARTDB.DBO";
  for (int32_t version : {0, 2, -1}) {
    std::string copy = bytes;
    // Overwrites the 4-byte version with 0, 2 or -1 in native byte order; each copy must be
    // refused with false, not an exception.
    std::memcpy(copy.data(), &version, 4);
    testing_support::WriteFileBytes(file, copy);
    TArcMng arc;
    EXPECT_FALSE(arc.Open(file)) << version;
  }
  TArcMng whole;
  ASSERT_TRUE(whole.Open(kArchive));
  const size_t records = static_cast<size_t>(whole.ArticleInfo(0)->Offset);
  // Cuts at empty, inside the version, inside the lists, halfway to and just before the records,
  // inside the first record and just before the end; each must raise the stream error at Open or
  // at some load.
  for (size_t cut : {size_t{0}, size_t{3}, size_t{40}, records / 2, records - 1, records + 100, bytes.size() - 1}) {
    SCOPED_TRACE(cut);
    testing_support::WriteFileBytes(file, bytes.substr(0, cut));
    TArcMng arc;
    try {
      ASSERT_TRUE(arc.Open(file));
      for (int32_t i = 0; i < arc.ArticleInfos->Count(); ++i) arc.LoadArticolo(*arc.ArticleInfo(i));
      for (int32_t i = 0; i < arc.PlateInfos->Count(); ++i) arc.LoadPlateCollection(arc.PlateInfo(i)->Name);
      ADD_FAILURE() << "the cut went unnoticed";
    } catch (const EStreamError&) {
    }
  }
}

// A description that the tool refuses, with the fault it names; no archive
// is written then.
std::string FamilySection(const std::string& code, const std::string& path) {
  // One "XX = code | path" line for each of the eight languages.
  std::string text = "[family " + code + "]\n";
  for (const char* lang : {"IT", "EN", "FR", "SP", "DE", "RU", "PL", "CZ"}) {
    text += std::string(lang) + " = " + code + " | " + path + "\n";
  }
  return text;
}

TEST(CatalogueTool, RefusesFaultyDescriptions) {
  // Two families under different groups, one plate and one article; the RU, PL and CZ lines hold
  // letters that the code-page case shows the IT line may not.
  const std::string good =
      "title = T\n" + FamilySection("A", "L1>L2>A") + FamilySection("B", "M1>M2>B") +
      "[plate P]\ncard = 10000 5000\ngrid = 2 2 0 0 5000 2500\n"
      "[article X]\nfamily = A\nkind = M\nplate = P\npicture = x\ntags = 5 900 1000 1000\n"
      "tech = a|b|c|d|e\n"
      "IT = x\nEN = x\nFR = x\nSP = x\nDE = x\nRU = Жх\nPL = ł\nCZ = ř\n";
  struct Case {
    const char* what;
    std::string from;
    std::string to;
    const char* message;
  };
  // Each case replaces the first occurrence of "from" with "to"; e.g. "group split" puts family C,
  // under L1>L2 like A, after B, which is under M1>M2.
  const Case cases[] = {
      {"sound", "", "", nullptr},
      {"group split", "[plate P]", FamilySection("C", "L1>L2>C") + "[plate P]", "apart from the rest of its group"},
      {"two levels", "IT = A | L1>L2>A", "IT = A | L1>A", "three levels"},
      {"code page", "IT = x", "IT = Ж", "code page 1252 cannot hold"},
      {"too wide", "tags = 5 900 1000 1000", "tags = 6 900 1000 1000", "does not fit the slots of plate P"},
      {"four data", "tech = a|b|c|d|e", "tech = a|b|c|d", "five items"},
      {"unknown plate", "plate = P\npicture", "plate = Q\npicture", "unknown plate Q"},
      {"picture path", "picture = x", "picture = ..\\x", "picture name"},
      {"no Czech", "CZ = ř\n", "", "no description in CZ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::string text = good;
    if (!c.from.empty()) {
      const size_t at = text.find(c.from);
      ASSERT_NE(at, std::string::npos);
      text.replace(at, c.from.size(), c.to);
    }
    testing_support::WriteFileBytes(dir / "catalogue.txt", text);
    // Leak detection is off so that a sanitizer leak report cannot change the exit code compared
    // below.
    const auto result = RunCommand("ASAN_OPTIONS=detect_leaks=0 " + QuoteArg(CATALOGUE_TOOL) + " " +
                                   QuoteArg((dir / "catalogue.txt").string()) + " " + QuoteArg(dir.path().string()));
    // A sound description writes the archive and imgs/x.jpg for "picture = x"; a faulty one exits
    // with 1, names its fault and writes no archive.
    if (c.message == nullptr) {
      EXPECT_EQ(result.exitCode, 0) << result.output;
      EXPECT_TRUE(std::filesystem::exists(dir / "ARTDB.DBO"));
      EXPECT_TRUE(std::filesystem::exists(dir / "imgs" / "x.jpg"));
    } else {
      EXPECT_EQ(result.exitCode, 1) << result.output;
      EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
      EXPECT_FALSE(std::filesystem::exists(dir / "ARTDB.DBO"));
    }
  }
}

}  // namespace
