// Stored records of articles, anchor slotBytes and plates, built by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/Registration.h"
#include "core/attr/AttrMng.h"
#include "core/model/Descr.h"
#include "core/stream/Extended80.h"
#include "core/stream/ObjectStream.h"
#include "model/ModelBuilders.h"
#include "support/RecordBytes.h"
#include "support/TestSupport.h"

using namespace record_bytes;
using model_fixtures::MakeEmf;
using testing_support::ToHex;

namespace {

// Registers the stream classes before each test, so that records read from the hand-built bytes
// can be turned back into objects by their record codes.
class ArticleRecords : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAllStreamClasses(); }
};

// Builds a collection record: code 150, item count, stored capacity, a delta of 16, then the item
// records laid end to end. The caller must pass a count that matches the items it concatenates,
// because the reader relies on the count.
std::string List(const std::string& items, int32_t count, int32_t capacity) {
  return I16(150) + I32(count) + I32(capacity) + I16(16) + items;
}

// A field record with code 1100, a fixed box of 10, 20, 300, 400 and the given kind and text;
// every other value is fixed, so equal calls give equal bytes.
std::string FieldObject(uint8_t kind, const std::string& text) {
  return I16(1100) + I32(1) + I32(10) + I32(20) + I32(300) + I32(400) + U8(kind) + U8(0) + U8(0) + I32(1) +
         ExtOne() + Str(text) + U8(0) + U8(0) + U8(0) + I32(-1) + U8(1) + U8(0) + U8(0) + U8(0) + I32(1) +
         I32(-1) + Str("") + U8(1) + I32(-1);
}

// A slot record: code 1190, a reserved 0, position, column, row, a fixed 25, the article index and
// two zero bytes. Then come two presence bytes, each followed by its record when set. An empty
// argument writes the byte 0 and no record.
std::string SlotObject(int32_t x, int32_t y, int32_t column, int32_t row, int32_t articleIndex,
                       const std::string& fields = "", const std::string& special = "") {
  std::string r = I16(1190) + I32(0) + I32(x) + I32(y) + I32(column) + I32(row) + I32(25) + I32(articleIndex) +
                  U8(0) + U8(0);
  r += fields.empty() ? U8(0) : U8(1) + fields;
  r += special.empty() ? U8(0) : U8(1) + special;
  return r;
}

// An outline of one solid at 0,0 that is 1000 wide and 3000 high, so it covers the same frame as
// the metafile that the article tests use.
std::string SolidOutlineObject() {
  return I16(1180) + I32(0) + I32(0) + List(I16(1160) + I32(0) + I32(0) + I32(0) + I32(1000) + I32(3000), 1, 10);
}

// A pool record with no attribute sets, written after a presence byte of 1; the version 0 test
// expects the loaded article to own it.
std::string EmptyPool() { return I16(1110) + I32(0) + List("", 0, 10); }

// The parts of an article record up to StdZoom (steps 1 to 10).
std::string ArticleBody(int32_t version, const std::string& emf) {
  std::string r = I32(version) + Str("") + Str("C-12") + Str("AB 12/3");
  r += List(I16(3040) + Str("Morsetto") + I16(3040) + Str("Terminal"), 2, 2);
  r += Str("PL-1") + Str("fam/ab12") + Str("") + List("", 0, 0);
  r += emf;
  r += SlotObject(100, 200, 0, 0, -1);  // an origin mark belongs to no plate
  r += List(FieldObject(fkHeader, "H"), 1, 4);
  r += List("", 0, 40);
  r += List(FieldObject(fkInput, "1") + FieldObject(fkInput, "2"), 2, 40);
  r += U8(1) + FieldObject(fkSpecial, "S");
  r += SolidOutlineObject();
  r += U8(1) + EmptyPool();
  // Four default fonts, one per field kind, all ARIAL with sizes 8 to 11. Kind 1 has an angle of
  // 900, so the loaded DefaultFonts[3].Size is 8 + 3 = 11 and DefaultFonts[1].Angle is 900.
  for (int kind = 0; kind < 4; ++kind) r += Str("ARIAL") + I32(8 + kind) + I32(kind == 1 ? 900 : 0);
  r += Str("PA|V0|-40/+100|yes|yes") + Str("") + Str("") + Str("r5");
  // Number 7 and StdZoom 150.
  r += I32(7) + I32(150);
  return r;
}

// Writes the object through a memory stream; the bytes begin with the object's record code, so
// they can be compared with records built by hand.
std::string StoreBytes(const TStreamableObject& obj) {
  auto s = TObjectStream::CreateMemory();
  s->Put(obj);
  return s->MemoryBytes();
}

// Reads one object of type T and also checks that the read used up every byte, so a reader that
// stops early fails the test even when the object looks right.
template <class T>
std::unique_ptr<T> LoadBytes(const std::string& bytes) {
  auto s = TObjectStream::FromBytes(bytes);
  auto obj = s->GetAs<T>();
  EXPECT_EQ(s->Remaining(), 0);
  return obj;
}

TEST_F(ArticleRecords, Version0ArticleReadsAndIsWrittenBackAsVersion2) {
  const std::string emf = MakeEmf({0, 0, 1000, 3000});
  auto a = LoadBytes<TArticolo>(I16(1130) + ArticleBody(0, emf));

  EXPECT_EQ(a->Code, "C-12");
  EXPECT_EQ(a->Name, "AB 12/3");
  ASSERT_EQ(a->Descriptions->Count(), 2);
  EXPECT_EQ(a->Descriptions->ItemAs<TDescr>(1)->Text, "Terminal");
  EXPECT_EQ(a->Width(), 1000);
  EXPECT_EQ(a->Height(), 3000);
  EXPECT_EQ(a->OriginPoint(), (TPoint{100, 200}));
  EXPECT_EQ(a->Fields->Count(), 2);
  ASSERT_NE(a->Special, nullptr);
  EXPECT_EQ(a->Special->Text, "S");
  EXPECT_TRUE(a->OwnsPool());
  EXPECT_EQ(a->DefaultFonts[1].Angle, 900);
  EXPECT_EQ(a->DefaultFonts[3].Size, 11);
  EXPECT_EQ(a->Number, 7);
  EXPECT_EQ(a->StdZoom, 150);
  EXPECT_EQ(a->Angle, 0);
  EXPECT_EQ(a->SubArticles->Count(), 0);
  EXPECT_EQ(a->SubIndex, -1);
  // Template fields are linked to the article, with no anchor.
  EXPECT_EQ(a->Field(1)->Article, a.get());
  EXPECT_EQ(a->Special->Article, a.get());
  EXPECT_EQ(a->Head(0)->Anchor, nullptr);
  EXPECT_EQ(a->SolidOutline->Article, a.get());

  // A version 2 record is the version 0 body plus an angle of 0, an empty sub-article list with
  // capacity 2 and a sub-index of -1, which are the defaults checked above.
  const std::string v2 = I16(1130) + ArticleBody(2, emf) + I32(0) + List("", 0, 2) + I32(-1);
  EXPECT_EQ(ToHex(StoreBytes(*a)), ToHex(v2));
}

TEST_F(ArticleRecords, Version2ArticleWithSubArticleRoundTrips) {
  const std::string emf = MakeEmf({0, 0, 1000, 3000});
  const std::string sub = I16(1130) + ArticleBody(2, emf) + I32(0) + List("", 0, 2) + I32(-1);
  // The outer article has angle 450, one nested version 2 article and sub-index 3. It must be
  // written back byte for byte.
  const std::string bytes = I16(1130) + ArticleBody(2, emf) + I32(450) + List(sub, 1, 2) + I32(3);
  auto a = LoadBytes<TArticolo>(bytes);
  EXPECT_EQ(a->Angle, 450);
  ASSERT_EQ(a->SubArticles->Count(), 1);
  EXPECT_EQ(a->SubIndex, 3);
  EXPECT_EQ(a->SubArticle(0)->Name, "AB 12/3");
  EXPECT_EQ(StoreBytes(*a), bytes);

  // GetSubArticle returns a separate copy whose template fields point to the copy, not to the
  // stored sub-article.
  auto copy = a->GetSubArticle(0);
  EXPECT_NE(copy.get(), a->SubArticle(0));
  EXPECT_EQ(copy->Fields->Count(), 2);
  EXPECT_EQ(copy->Field(0)->Article, copy.get());
}

TEST_F(ArticleRecords, DamagedArticlesRaiseTheStreamError) {
  const std::string emf = MakeEmf({0, 0, 1000, 3000});
  std::string notEmf = emf;
  // Offset 40 is past iType, nSize, rclBounds and rclFrame (4 + 4 + 16 + 16 bytes), so it lands in
  // the signature and the picture no longer reads as a metafile.
  notEmf[40] = 'X';
  // A description list that holds a field, and a sub-article list that holds
  // a description.
  std::string badDescr = ArticleBody(0, emf);
  const std::string descr = List(I16(3040) + Str("Morsetto") + I16(3040) + Str("Terminal"), 2, 2);
  // Swaps the description list for a list of the same shape that holds a field record instead of
  // descriptions.
  badDescr.replace(badDescr.find(descr), descr.size(), List(FieldObject(fkInput, "x"), 1, 1));
  const std::string badSubs =
      I16(1130) + ArticleBody(2, emf) + I32(0) + List(I16(3040) + Str("x"), 1, 2) + I32(-1);
  const std::string full = I16(1130) + ArticleBody(2, emf) + I32(0) + List("", 0, 2) + I32(-1);

  EXPECT_THROW(LoadBytes<TArticolo>(I16(1130) + ArticleBody(0, notEmf)), EReadError);
  EXPECT_THROW(LoadBytes<TArticolo>(I16(1130) + badDescr), EObjectStream);
  EXPECT_THROW(LoadBytes<TArticolo>(badSubs), EObjectStream);
  // Cuts the record after 20 bytes, at its middle and one byte before its end; each of these must
  // fail as a stream error rather than give a partial article.
  for (size_t cut : {size_t{20}, full.size() / 2, full.size() - 1}) {
    EXPECT_THROW(LoadBytes<TArticolo>(full.substr(0, cut)), EStreamError) << cut;
  }
}

// An article made in code, never loaded, still writes a record that reads back with its defaults:
// no descriptions, an empty picture of width 0, origin 0,0, zoom 100 and ARIAL fonts.
TEST_F(ArticleRecords, ArticleBuiltFromScratchStoresAndReadsBack) {
  TArticolo a;
  a.Name = "new";
  auto back = LoadBytes<TArticolo>(StoreBytes(a));
  EXPECT_EQ(back->Name, "new");
  EXPECT_EQ(back->Descriptions->Count(), 0);
  EXPECT_EQ(back->Width(), 0);
  EXPECT_EQ(back->OriginPoint(), (TPoint{0, 0}));
  EXPECT_EQ(back->StdZoom, 100);
  EXPECT_EQ(back->DefaultFonts[2].Face, "ARIAL");
}

TEST_F(ArticleRecords, SlotRecordsAndTheirLinks) {
  // A free slot: index -1, no fields.
  TAnchorPoint free;
  free.X = 5;
  free.ArticleIndex = 4;  // whatever was loaded before does not count
  // A fresh slot writes 0 where SlotObject puts 25, writes -1 as its index, and ends with two zero
  // bytes and two absent-record flags.
  EXPECT_EQ(ToHex(StoreBytes(free)),
            ToHex(I16(1190) + I32(0) + I32(5) + I32(0) + I32(0) + I32(0) + I32(0) + I32(-1) + U8(0) + U8(0) +
                  U8(0) + U8(0)));

  const std::string bytes =
      SlotObject(700, 800, 2, 1, 0, List(FieldObject(fkInput, "A") + FieldObject(fkReference, "R"), 2, 50),
                 FieldObject(fkSpecial, "S"));
  // The loaded slot keeps the stored index 0 but has no plate and no article until it is linked.
  auto slot = LoadBytes<TAnchorPoint>(bytes);
  ASSERT_EQ(slot->Fields->Count(), 2);
  EXPECT_EQ(slot->StripField(1)->Anchor, slot.get());
  EXPECT_EQ(slot->Special->Anchor, slot.get());
  EXPECT_EQ(slot->Plate, nullptr);
  EXPECT_EQ(slot->Article, nullptr);
  EXPECT_EQ(slot->ArticleIndex, 0);

  // Without a plate the slot stores no article index; on a plate it stores
  // the plate's index of its article.
  auto article = model_builders::MakeArticle(100, 100);
  slot->SetArticle(article.get());
  EXPECT_EQ(slot->StripField(0)->Article, article.get());
  EXPECT_EQ(slot->Special->Article, article.get());
  std::string expected = bytes;
  // The record code takes 2 bytes and six 32-bit values come before the index, so 2 + 6 * 4 is
  // where the index sits. With no plate, the slot writes -1 there in place of the stored 0.
  expected.replace(2 + 6 * 4, 4, I32(-1));
  EXPECT_EQ(StoreBytes(*slot), expected);
  EXPECT_EQ(slot->ArticleIndex, -1);

  // Clearing frees the fields and the special field.
  slot->ClearFields();
  EXPECT_EQ(slot->Fields, nullptr);
  EXPECT_EQ(slot->Special, nullptr);
}

// Answers 5 for its one known article and -1 for any other, so the plate test can see that the job
// decides the stored index.
struct FixedJob : TPlateJob {
  const TArticolo* known = nullptr;
  int32_t IndexOfArticle(const TArticolo* a) const override { return a == known ? 5 : -1; }
};

// A plate record: version, name, zoom, 120, the vertical scroll, the slot list and the metafile
// with the bytes around it, then the row and column counts. The output-type byte is written only
// for versions above 0.
std::string PlateBody(int32_t version, const std::string& zoom, const std::string& emf, const std::string& slotBytes,
                      int32_t slotCount) {
  std::string r = I32(version) + Str("PL-1") + zoom + I32(120) + I32(-30) + List(slotBytes, slotCount, 60) + U8(1);
  r += emf + U8(1) + I32(2) + I32(3);
  if (version > 0) r += U8(4);
  return r;
}

TEST_F(ArticleRecords, PlateRecordsRoundTripAndLink) {
  const std::string emf = MakeEmf({0, 0, 20000, 10000});
  // The first slot stores index -1 and the second stores index 1.
  const std::string slotBytes = SlotObject(100, 100, 1, 1, -1) + SlotObject(300, 100, 2, 1, 1);
  const std::string bytes = I16(1230) + PlateBody(1, ExtTwoAndHalf(), emf, slotBytes, 2);
  auto plate = LoadBytes<TPiastra>(bytes);
  EXPECT_EQ(plate->Name, "PL-1");
  EXPECT_EQ(plate->Zoom, 2.5L);
  EXPECT_EQ(plate->ScrollY, -30);
  EXPECT_EQ(plate->Width(), 20000);
  EXPECT_EQ(plate->RowCount, 2);
  EXPECT_EQ(plate->ColumnCount, 3);
  EXPECT_EQ(plate->OutputType, 4);
  EXPECT_EQ(plate->Anchor(1)->Plate, plate.get());

  // Link the stored indexes to an article list: slot 2 holds article 1.
  TCollection articles;
  articles.Insert(model_builders::MakeArticle(100, 100).release());
  articles.Insert(model_builders::MakeArticle(100, 100).release());
  // The first slot gets an article before linking; LinkArticles takes it away again because that
  // slot's stored index is -1, which leaves one strip.
  plate->Anchor(0)->SetArticle(articles.ItemAs<TArticolo>(0));
  plate->LinkArticles(articles);
  EXPECT_EQ(plate->Anchor(0)->Article, nullptr);  // a negative index places none
  EXPECT_EQ(plate->Anchor(1)->Article, articles.Items(1));
  EXPECT_EQ(plate->StripCount(), 1);

  // Stored with a spool article list the index is the list's; the bytes
  // come back unchanged.
  plate->SpoolArticles = &articles;
  // Through the spool list the second slot's article is found at index 1 again and the first slot
  // still writes -1, so the output equals the input.
  EXPECT_EQ(StoreBytes(*plate), bytes);
  // With a job, the job answers the index.
  FixedJob job;
  job.known = plate->Anchor(1)->Article;
  plate->Job = &job;
  std::string withJob = bytes;
  const std::string slot2 = SlotObject(300, 100, 2, 1, 1);
  // Only the second slot's index changes, from 1 to the job's answer of 5.
  withJob.replace(withJob.find(slot2), slot2.size(), SlotObject(300, 100, 2, 1, 5));
  EXPECT_EQ(StoreBytes(*plate), withJob);
}

TEST_F(ArticleRecords, StoredArticleIndexesThatPointNowhereAreStreamErrors) {
  const std::string emf = MakeEmf({0, 0, 20000, 10000});
  // The only slot stores index 2, which is past the end of a one-article list. With three anchor
  // points the index exists but does not name an article, and that fails as well.
  auto plate = LoadBytes<TPiastra>(I16(1230) + PlateBody(1, ExtOne(), emf, SlotObject(0, 0, 1, 1, 2), 1));
  TCollection articles;
  articles.Insert(model_builders::MakeArticle(100, 100).release());
  EXPECT_THROW(plate->LinkArticles(articles), EObjectStream);
  TCollection notArticles;
  notArticles.Insert(new TAnchorPoint());
  notArticles.Insert(new TAnchorPoint());
  notArticles.Insert(new TAnchorPoint());
  EXPECT_THROW(plate->LinkArticles(notArticles), EObjectStream);
}

TEST_F(ArticleRecords, Version0PlateHasNoOutputTypeAndDamagedZoomIsMended) {
  const std::string emf = MakeEmf({0, 0, 20000, 10000});
  const std::string v0 = I16(1230) + PlateBody(0, ExtOne(), emf, "", 0);
  auto plate = LoadBytes<TPiastra>(v0);
  EXPECT_EQ(plate->OutputType, 0);
  // Unlike an article, a version 0 plate is written back as version 0, with no output-type byte.
  EXPECT_EQ(StoreBytes(*plate), v0);

  // A NaN packed into the 10-byte extended layout; like a zero zoom, it loads as a zoom of 1.
  const auto nan = PackExtended(std::numeric_limits<long double>::quiet_NaN());
  for (const std::string& zoom : {ExtZero(), std::string(reinterpret_cast<const char*>(nan.data()), 10)}) {
    auto damaged = LoadBytes<TPiastra>(I16(1230) + PlateBody(1, zoom, emf, "", 0));
    EXPECT_EQ(damaged->Zoom, 1.0L);
  }
  // A plate whose outline is not a metafile is refused.
  std::string notEmf = emf;
  // Byte 0 is the low byte of the record type, so the header is no longer an EMR_HEADER.
  notEmf[0] = 9;
  EXPECT_THROW(LoadBytes<TPiastra>(I16(1230) + PlateBody(1, ExtOne(), notEmf, "", 0)), EReadError);
}

}  // namespace
