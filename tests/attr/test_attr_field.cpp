/*
 * Checks TAttrField, a set of display attributes that the object stream reads and writes as one
 * record. Helpers build records item by item with the record_bytes writers. LoadRecord reads a
 * record through the stream and StoreBytes writes a set back, so each test compares hex dumps of
 * what a set stores. Records of versions 0, 1 and 2 all load, and every set is stored as version
 * 2. Other tests cover the Angle and Kind setters and when a picture file gets loaded, including
 * the global suspension and the lookup in the program's Pictures folder.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "support/RecordBytes.h"
#include "core/Registration.h"
#include "core/attr/AttrField.h"
#include "core/attr/AttrState.h"
#include "core/stream/ObjectStream.h"
#include "platform/paths/StoredPath.h"
#include "support/TestSupport.h"

using namespace record_bytes;
using testing_support::ToHex;

namespace {

class AttrFieldTest : public ::testing::Test {
 protected:
  // Registration runs before every test because each one goes through TObjectStream.
  void SetUp() override { RegisterAllStreamClasses(); }
};

// Items 1 to 20 of a set record, with a value of its own in every item.
std::string ItemsTo20(int32_t version, uint8_t kind) {
  return I32(version) + Str("Nome") + U8(kind) + Str("Courier New") + I32(12) + I32(0x00112233) + U8(1) + U8(1) +
         ExtTwoAndHalf() + I32(450) + U8(2) + U8(0) + I32(150) + I32(300) + I32(5) + I32(6) + U8(1) + U8(1) +
         U8(1) + U8(7);
}

// Items 22 to 44.
std::string Items22To44(const std::string& picturePath) {
  // Item 21, the byte between these items and ItemsTo20, is written by each caller: 0 in versions
  // 1 and 2, and the picture flag in version 0. The last two I32 are the reference count 3 and the
  // id 17, which a loaded set keeps.
  return Str(picturePath) + I32(10) + I32(20) + I32(300) + I32(400) + U8(1) + U8(0) + U8(9) + U8(0) + U8(1) +
         U8(0) + U8(1) + U8(1) + I32(0x00FF00) + I32(25) + I32(1) + I32(2) + I32(3) + I32(4) + U8(41) + U8(42) +
         I32(3) + I32(17);
}

std::string Items45And46() { return Str("C:\\BRC\\CODE39.BRC") + I32(900); }

std::string StoreBytes(const TStreamableObject& obj) {
  auto s = TObjectStream::CreateMemory();
  s->Put(obj);
  return s->MemoryBytes();
}

std::unique_ptr<TAttrField> LoadRecord(const std::string& record) {
  // Every stored set starts with I16(1000), as the new-set test shows, so a bare record gets the
  // same prefix. The Remaining check proves the reader consumed every byte of the record.
  auto s = TObjectStream::FromBytes(I16(1000) + record);
  auto set = s->GetAs<TAttrField>();
  EXPECT_EQ(s->Remaining(), 0);
  return set;
}

void ExpectCommonItems(const TAttrField& a) {
  EXPECT_EQ(a.Name, "Nome");
  EXPECT_EQ(a.Font.Name, "Courier New");
  EXPECT_EQ(a.Font.Size, 12);
  EXPECT_EQ(a.Font.Color, 0x00112233);
  EXPECT_EQ(a.Font.Style, fsBold | fsItalic);
  EXPECT_EQ(a.CharWidth, 2.5L);
  EXPECT_EQ(a.Angle(), 450);
  EXPECT_EQ(a.HorzAlign(), 2);
  EXPECT_EQ(a.VertAlign(), 0);
  EXPECT_EQ(a.HorzSpacing(), 150);
  EXPECT_EQ(a.VertSpacing(), 300);
  EXPECT_EQ(a.StrokeSteps, 5);
  EXPECT_EQ(a.MinSize, 6);
  EXPECT_EQ(a.Reserved20, 7);
  EXPECT_EQ(a.Reserved21, 0);
  EXPECT_EQ(a.PictureLeft, 10);
  EXPECT_EQ(a.PictureHeight, 400);
  EXPECT_EQ(a.MirrorH, 1);
  EXPECT_EQ(a.Reserved29, 9);
  EXPECT_EQ(a.PictureBound, 0);
  EXPECT_EQ(a.BorderLeft, 1);
  EXPECT_EQ(a.BorderTop, 0);
  EXPECT_EQ(a.BorderColor, 0x00FF00);
  EXPECT_EQ(a.BorderWidth, 25);
  EXPECT_EQ(a.MarginBottom, 4);
  EXPECT_EQ(a.Reserved41, 41);
  EXPECT_EQ(a.Reserved42, 42);
  EXPECT_EQ(a.RefCount, 3);
  EXPECT_EQ(a.Id, 17);
  // Right after loading, every property reads as Same and none as Changed, so a loaded set carries
  // no leftover edit flags.
  for (int p = 0; p < apCount; ++p) {
    EXPECT_TRUE(a.Same(static_cast<TAttrProp>(p)));
    EXPECT_FALSE(a.Changed(static_cast<TAttrProp>(p)));
  }
}

TEST_F(AttrFieldTest, NewSetHasTheDefaultsAndItsRecord) {
  TAttrField set;
  // A new set stores version 2, face ARIAL, size 8, a border colour of 255, a reference count and
  // id of 0, and a charset of 1 at the end.
  const std::string expected = I32(2) + Str("") + U8(0) + Str("ARIAL") + I32(8) + I32(0) + U8(0) + U8(0) +
                               ExtZero() + I32(0) + U8(1) + U8(1) + I32(0) + I32(0) + I32(2) + I32(0) + U8(0) +
                               U8(0) + U8(0) + U8(0) + U8(0) + Str("") + I32(0) + I32(0) + I32(0) + I32(0) + U8(0) +
                               U8(0) + U8(0) + U8(1) + U8(0) + U8(0) + U8(0) + U8(0) + I32(255) + I32(0) + I32(0) +
                               I32(0) + I32(0) + I32(0) + U8(0) + U8(0) + I32(0) + I32(0) + Str("") + I32(0) + I32(1);
  EXPECT_EQ(ToHex(StoreBytes(set)), ToHex(I16(1000) + expected));
}

TEST_F(AttrFieldTest, Version2RecordRoundTripsByteForByte) {
  const std::string record = ItemsTo20(2, akBarcode) + U8(0) + Items22To44("") + Items45And46() + I32(0x7FFFFFEE);
  auto set = LoadRecord(record);
  ExpectCommonItems(*set);
  EXPECT_EQ(set->Kind(), akBarcode);
  EXPECT_EQ(set->BarcodeFile, "C:\\BRC\\CODE39.BRC");
  EXPECT_EQ(set->BarcodeRotation, 900);
  EXPECT_EQ(set->Font.Charset, 0xEE);  // the low byte only
  // The character set is written back from the font: its low byte.
  const std::string expected = ItemsTo20(2, akBarcode) + U8(0) + Items22To44("") + Items45And46() + I32(0xEE);
  EXPECT_EQ(ToHex(StoreBytes(*set)), ToHex(I16(1000) + expected));
}

TEST_F(AttrFieldTest, Version1RecordKeepsBarcodeAndTakesTheDefaultCharset) {
  // Version 1 has the barcode items but no charset item, so the charset takes its default of 1.
  // Storing writes version 2 and appends that 1.
  const std::string record = ItemsTo20(1, akText) + U8(0) + Items22To44("") + Items45And46();
  auto set = LoadRecord(record);
  ExpectCommonItems(*set);
  EXPECT_EQ(set->Kind(), akText);
  EXPECT_EQ(set->BarcodeFile, "C:\\BRC\\CODE39.BRC");
  EXPECT_EQ(set->BarcodeRotation, 900);
  EXPECT_EQ(set->Font.Charset, 1);
  const std::string expected = ItemsTo20(2, akText) + U8(0) + Items22To44("") + Items45And46() + I32(1);
  EXPECT_EQ(ToHex(StoreBytes(*set)), ToHex(I16(1000) + expected));
}

TEST_F(AttrFieldTest, Version0RecordTakesItsKindFromThePictureFlag) {
  struct Case {
    uint8_t kindByte;
    uint8_t pictureFlag;
    uint8_t kind;
  };
  for (const Case c : {Case{0, 1, akPicture}, Case{2, 1, akPicture}, Case{1, 0, akText}, Case{2, 0, akText}}) {
    SCOPED_TRACE(static_cast<int>(c.kindByte) * 10 + c.pictureFlag);
    const std::string path = c.kind == akPicture ? "C:\\Pictures\\logo.bmp" : "";
    // In version 0 the byte after item 20 decides the kind: 1 gives a picture whatever the kind
    // byte says, and 0 gives text. The record ends after item 44, so the barcode file, rotation
    // and charset take their defaults.
    auto set = LoadRecord(ItemsTo20(0, c.kindByte) + U8(c.pictureFlag) + Items22To44(path));
    ExpectCommonItems(*set);
    EXPECT_EQ(set->Kind(), c.kind);
    EXPECT_EQ(set->PicturePath(), path);
    EXPECT_EQ(set->BarcodeFile, "");
    EXPECT_EQ(set->BarcodeRotation, 0);
    EXPECT_EQ(set->Font.Charset, 1);
    // Stored again as version 2, item 21 becomes 0 and the kind byte holds the kind that was
    // decided.
    const std::string expected = ItemsTo20(2, c.kind) + U8(0) + Items22To44(path) + Str("") + I32(0) + I32(1);
    EXPECT_EQ(ToHex(StoreBytes(*set)), ToHex(I16(1000) + expected));
  }
}

TEST_F(AttrFieldTest, TruncatedRecordRaisesTheStreamError) {
  const std::string record = ItemsTo20(2, akText) + U8(0) + Items22To44("") + Items45And46() + I32(1);
  // Cuts near the start, in the middle and one byte before the end all raise EStreamError rather
  // than yielding a partly read set.
  for (size_t cut : {size_t{3}, size_t{40}, record.size() - 1}) {
    auto s = TObjectStream::FromBytes(I16(1000) + record.substr(0, cut));
    EXPECT_THROW(s->Get(), EStreamError) << cut;
  }
}

TEST(AttrFieldSetters, AngleIsBroughtIntoOneTurn) {
  const std::pair<int32_t, int32_t> cases[] = {{3700, 100}, {-900, 2700}, {7200, 3600}, {3600, 3600},
                                               {0, 0},      {-3600, 0},   {3601, 1},    {INT32_MIN, 2752},
                                               {INT32_MAX, 847}};
  // Positive angles land in 1..3600 and zero or negative ones in 0..3599. For example, -900 + 3600
  // = 2700, and 7200 gives 3600 while -3600 gives 0. The extremes do not overflow: INT32_MIN
  // leaves a remainder of -848, which plus 3600 is 2752, and INT32_MAX leaves 847.
  for (const auto& [in, out] : cases) {
    TAttrField set;
    set.SetAngle(in);
    EXPECT_EQ(set.Angle(), out) << in;
  }
}

TEST(AttrFieldSetters, KindOtherThanPictureDropsThePicturePath) {
  for (uint8_t kind : {akText, akBarcode, akPicture}) {
    TAttrField set;
    set.SetKind(akPicture);
    set.SetPicturePath("C:\\nowhere\\logo.bmp");
    set.SetKind(kind);
    EXPECT_EQ(set.PicturePath(), kind == akPicture ? "C:\\nowhere\\logo.bmp" : "") << int(kind);
  }
}

class AttrFieldPictureTest : public AttrFieldTest {
 protected:
  void SetUp() override {
    AttrFieldTest::SetUp();
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString((dir_ / "logo.bmp").string()), "BMP"));
    path_ = (dir_ / "logo.bmp").string();
  }
  // Resets the global flag so that a test failing inside a suspension does not leave loading
  // switched off for the tests after it.
  void TearDown() override { SuspendPictureLoading = false; }

  std::string PictureRecord() const {
    return ItemsTo20(2, akPicture) + U8(0) + Items22To44(path_) + Items45And46() + I32(1);
  }

  testing_support::TempDir dir_;
  std::string path_;
};

TEST_F(AttrFieldPictureTest, LoadingOutsideSuspensionLoadsThePicture) {
  auto set = LoadRecord(PictureRecord());
  ASSERT_TRUE(set->HasPicture());
  EXPECT_EQ(set->Picture()->width(), 4);
}

TEST_F(AttrFieldPictureTest, SuspendedLoadLeavesThePictureForALaterPathChange) {
  std::unique_ptr<TAttrField> set;
  {
    PictureLoadingSuspension suspend;
    set = LoadRecord(PictureRecord());
    // While the suspension lives, neither loading a record nor setting the path reads the file.
    EXPECT_FALSE(set->HasPicture());
    set->SetPicturePath(path_);
    EXPECT_FALSE(set->HasPicture());
  }
  // Leaving the scope turns the flag back off. Setting the same path again then loads the picture,
  // so the setter does not skip an unchanged path.
  EXPECT_FALSE(SuspendPictureLoading);
  set->SetPicturePath(path_);
  EXPECT_TRUE(set->HasPicture());
  // Switching to text drops the picture along with the path.
  set->SetKind(akText);
  EXPECT_FALSE(set->HasPicture());
}

TEST_F(AttrFieldPictureTest, MissingFileIsFoundByNameInTheProgramPictures) {
  testing_support::TempDir program;
  std::filesystem::create_directory(program.path() / "Pictures");
  // The copy's name differs from logo.bmp only in case, so the lookup by name ignores case.
  std::filesystem::copy_file(path_, program.path() / "Pictures" / "LOGO.bmp");
  const auto previous = ProgramFolder();
  SetProgramFolder(program.path());
  TAttrField set;
  set.SetKind(akPicture);
  set.SetPicturePath("C:\\gone\\folder\\logo.bmp");
  // The search happens inside SetPicturePath, so the folder can be restored before the assertion.
  SetProgramFolder(previous);
  EXPECT_TRUE(set.HasPicture());
}

}  // namespace
