// Barcode objects as stored: the record layout, the older classes' conversion,
// defaults, registration and text rules.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "core/Registration.h"
#include "core/barcode/BarcodeFile.h"
#include "core/barcode/Code93And128.h"
#include "core/barcode/CodePdf417.h"
#include "core/barcode/EanCodes.h"
#include "core/settings/DamagedFile.h"
#include "core/stream/Collection.h"
#include "core/stream/ObjectStream.h"
#include "core/stream/StreamClassTable.h"
#include "support/TestSupport.h"

using testing_support::TempDir;

namespace {

// SetUp registers the stream classes, so that FindByCode and LoadBarcodeFile can resolve class
// codes. dir_ gives each test its own folder.
class BarcodeFiles : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAllStreamClasses(); }
  TempDir dir_;
};

// A record written field by field as the file layout gives it.
class RecordWriter {
 public:
  // Each writer method appends the raw bytes of its value, so the host's byte order becomes the
  // record's.
  RecordWriter& U16(uint16_t v) { return Raw(&v, 2); }
  RecordWriter& I16(int16_t v) { return Raw(&v, 2); }
  RecordWriter& U8(uint8_t v) { return Raw(&v, 1); }
  RecordWriter& F64(double v) { return Raw(&v, 8); }
  // Builds a 50-byte font record: the height at offset 0, the bytes 0x90 0x01 at offset 8 (400
  // read little-endian), 34 at offset 17 (the PitchAndFamily the defaults test expects), and the
  // face name from offset 18. All other bytes stay zero.
  RecordWriter& Font(const char* face, int16_t height) {
    uint8_t f[50] = {};
    std::memcpy(f, &height, 2);
    f[8] = 0x90;  // weight 400
    f[9] = 0x01;
    f[14] = 7;
    f[17] = 34;
    std::memcpy(f + 18, face, std::strlen(face));
    return Raw(f, 50);
  }
  // The 102-byte block and the reserved byte.
  RecordWriter& Block(double module, double factor, double height, double quiet, double gap, double reduction,
                      int16_t textSize, uint8_t show, uint8_t check, uint8_t reserved) {
    // Six doubles (48 bytes), the font (50), the text size (2) and two flag bytes make 102 bytes.
    // The reserved byte brings the record to 103, which is the length of the older classes and of
    // PDF417.
    F64(module).F64(factor).F64(height).F64(quiet).F64(gap).F64(reduction).Font("Arial", -13);
    return I16(textSize).U8(show).U8(check).U8(reserved);
  }
  const std::string& bytes() const { return bytes_; }

 private:
  RecordWriter& Raw(const void* p, size_t n) {  // little-endian host
    bytes_.append(static_cast<const char*>(p), n);
    return *this;
  }
  std::string bytes_;
};

// The stored bytes include the 2-byte class code in front of the record, which is why the length
// test adds 2.
std::string Stored(const TBaseCodBar& obj) {
  auto stream = TObjectStream::CreateMemory();
  stream->Put(obj);
  return stream->MemoryBytes();
}

}  // namespace

// Comparing hex strings makes a mismatch show the byte where it differs. Code 39 ends with a zero
// rotation field, and PDF417 has none.
TEST_F(BarcodeFiles, CurrentRecordLayoutOfDefaults) {
  const std::string expected = RecordWriter()
                                   .U16(5021)
                                   .Block(0.33, 2.5, 6.5, 10, 1.0, 0, 100, 0, 0, 1)
                                   .I16(0)
                                   .bytes();
  EXPECT_EQ(testing_support::ToHex(Stored(TCode39())), testing_support::ToHex(expected));
  const std::string pdf =
      RecordWriter().U16(5033).Block(0.33, 5, 0, 10, 0, 0.03, 100, 1, 1, 1).bytes();
  EXPECT_EQ(testing_support::ToHex(Stored(TCodePDF417())), testing_support::ToHex(pdf));
}

// Creating a class straight from the table keeps its own code, even for the older codes 5010–5016.
// Those store 103 bytes, most current codes store 105 (one rotation field), and 5029 stores 107
// (two).
TEST_F(BarcodeFiles, RecordLengthsAndKindsOfEveryClass) {
  struct Case {
    uint16_t code;
    size_t recordLength;
  };
  const Case cases[] = {{5010, 103}, {5011, 103}, {5012, 103}, {5013, 103}, {5014, 103}, {5015, 103},
                        {5016, 103}, {5021, 105}, {5022, 105}, {5023, 105}, {5024, 105}, {5025, 105},
                        {5026, 105}, {5027, 105}, {5028, 105}, {5029, 107}, {5030, 105}, {5031, 105},
                        {5032, 105}, {5033, 103}};
  for (const Case& c : cases) {
    const TStreamClass* cls = StreamClassTable().FindByCode(c.code);
    ASSERT_NE(cls, nullptr) << c.code;
    std::unique_ptr<TStreamableObject> obj = cls->create();
    auto* bar = dynamic_cast<TBaseCodBar*>(obj.get());
    ASSERT_NE(bar, nullptr) << c.code;
    EXPECT_EQ(bar->BarcodeKind(), c.code);
    EXPECT_EQ(Stored(*bar).size(), 2 + c.recordLength) << c.code;
  }
}

// Loading converts the class, while saving appends a zero rotation and writes the reserved byte of
// the new object. The 105 input bytes therefore come back as 2 + 105.
TEST_F(BarcodeFiles, OlderCode39LoadsAsCurrentAndSavesUnderItsCode) {
  const std::string old = RecordWriter().U16(5011).Block(0.5, 3.0, 12.25, 8, 1.5, 0.02, 120, 1, 1, 7).bytes();
  ASSERT_EQ(old.size(), 2u + 103u);
  testing_support::WriteFileBytes(dir_ / "old.brc", old);
  std::unique_ptr<TBaseCodBar> obj = LoadBarcodeFile(dir_ / "old.brc");
  ASSERT_NE(dynamic_cast<TCode39*>(obj.get()), nullptr);
  EXPECT_EQ(obj->BarcodeKind(), 5021);
  EXPECT_EQ(obj->Block.ModuleWidth, 0.5);
  EXPECT_EQ(obj->Block.BarHeight, 12.25);
  EXPECT_EQ(obj->Block.TextSize, 120);
  EXPECT_EQ(obj->Rotation, 0);
  EXPECT_EQ(obj->Reserved, 1);  // the new object's, not the stored 7
  const std::string saved = Stored(*obj);
  const std::string expected = RecordWriter().U16(5021).Block(0.5, 3.0, 12.25, 8, 1.5, 0.02, 120, 1, 1, 1).I16(0).bytes();
  EXPECT_EQ(testing_support::ToHex(saved), testing_support::ToHex(expected));
}

// AddCheck is forced to 1 for 5012 and 5013, stays 0 for 5014 and 5015, and is kept for 5016.
// Factor 90 passes through unchanged in every case. The same file is rewritten on each round.
TEST_F(BarcodeFiles, OlderClassesBecomeTheirCurrentClass) {
  struct Case {
    uint16_t oldCode, newCode;
    uint8_t storedCheck, loadedCheck;
  };
  const Case cases[] = {{5012, 5022, 0, 1}, {5013, 5023, 0, 1}, {5014, 5024, 0, 0},
                        {5015, 5025, 0, 0}, {5016, 5026, 1, 1}};
  for (const Case& c : cases) {
    testing_support::WriteFileBytes(
        dir_ / "f.brc", RecordWriter().U16(c.oldCode).Block(0.3, 90, 20, 10, 0, 0, 80, 1, c.storedCheck, 1).bytes());
    std::unique_ptr<TBaseCodBar> obj = LoadBarcodeFile(dir_ / "f.brc");
    EXPECT_EQ(obj->BarcodeKind(), c.newCode);
    EXPECT_EQ(obj->Block.AddCheck, c.loadedCheck) << c.oldCode;
    EXPECT_EQ(obj->Block.Factor, 90);
  }
}

// The record carries rotations 1 then 2; Rotation becomes 2, and saving writes it into both
// fields.
TEST_F(BarcodeFiles, RotationFields) {
  // Full ASCII Code 39 stores the rotation twice and keeps the second value.
  testing_support::WriteFileBytes(
      dir_ / "a.brc", RecordWriter().U16(5029).Block(0.33, 2.5, 6.5, 10, 1, 0, 100, 0, 0, 1).I16(1).I16(2).bytes());
  std::unique_ptr<TBaseCodBar> ascii = LoadBarcodeFile(dir_ / "a.brc");
  EXPECT_EQ(ascii->Rotation, 2);
  const std::string saved = Stored(*ascii);
  EXPECT_EQ(testing_support::ToHex(saved.substr(saved.size() - 4)), "02 00 02 00");

  // PDF417 has none.
  testing_support::WriteFileBytes(dir_ / "p.brc",
                                  RecordWriter().U16(5033).Block(0.33, 5, 2, 10, 0, 0.03, 100, 1, 1, 1).bytes());
  // The PDF417 record ends right after the reserved byte, so BarHeight 2 is read back with
  // Rotation left at 0.
  std::unique_ptr<TBaseCodBar> pdf = LoadBarcodeFile(dir_ / "p.brc");
  EXPECT_EQ(pdf->BarcodeKind(), 5033);
  EXPECT_EQ(pdf->Rotation, 0);
  EXPECT_EQ(pdf->Block.BarHeight, 2);

  TCode128 code;
  code.Rotation = 3;
  const std::string stored = Stored(code);
  // Rotation 3 is stored little-endian as the last two bytes.
  EXPECT_EQ(testing_support::ToHex(stored.substr(stored.size() - 2)), "03 00");
}

TEST_F(BarcodeFiles, DamagedOrForeignFilesAreRefusedWithTheStreamError) {
  // A collection is a stored object, but not a barcode.
  {
    // The braces close the stream before the file is loaded.
    TCollection collection;
    TObjectStream stream(dir_ / "c.brc", fmCreate);
    stream.Put(collection);
  }
  EXPECT_THROW(LoadBarcodeFile(dir_ / "c.brc"), EDamagedFile);
  // A record cut short.
  const std::string whole = RecordWriter().U16(5023).Block(0.33, 100, 22.2, 10, 0, 0, 100, 1, 1, 1).I16(0).bytes();
  // Sixty bytes stop inside the font, partway through the block.
  testing_support::WriteFileBytes(dir_ / "s.brc", whole.substr(0, 60));
  EXPECT_THROW(LoadBarcodeFile(dir_ / "s.brc"), EDamagedFile);
  // A second object after the first.
  testing_support::WriteFileBytes(dir_ / "two.brc", whole + whole);
  EXPECT_THROW(LoadBarcodeFile(dir_ / "two.brc"), EDamagedFile);
  // An unregistered code and a missing file.
  testing_support::WriteFileBytes(dir_ / "u.brc", RecordWriter().U16(5017).bytes());
  EXPECT_THROW(LoadBarcodeFile(dir_ / "u.brc"), EDamagedFile);
  // A missing file raises the open error, not EDamagedFile.
  EXPECT_THROW(LoadBarcodeFile(dir_ / "none.brc"), EFOpenError);
}

TEST(BarcodeDefaults, EveryClass) {
  struct Case {
    std::function<std::unique_ptr<TBaseCodBar>()> make;
    double module, factor, height, quiet, gap, reduction;
    uint8_t show, check;
  };
  // Only the pointer's type matters here. The returned function builds a fresh T on each call, so
  // no case shares an object.
  const auto make = [](auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    return std::function<std::unique_ptr<TBaseCodBar>()>([] { return std::make_unique<T>(); });
  };
  const Case cases[] = {
      {make((TEan8*)nullptr), 0.33, 100, 13.5, 10, 0, 0, 1, 1},
      {make((TEan8_o*)nullptr), 0.33, 100, 13.5, 10, 0, 0, 1, 1},
      {make((TEan13*)nullptr), 0.33, 100, 22.2, 10, 0, 0, 1, 1},
      {make((TUPCA*)nullptr), 0.33, 100, 22.2, 10, 0, 0, 1, 1},
      {make((TUPCE*)nullptr), 0.33, 100, 22.2, 10, 0, 0, 1, 1},
      {make((TCode39*)nullptr), 0.33, 2.5, 6.5, 10, 1, 0, 0, 0},
      {make((TCode39Ascii*)nullptr), 0.33, 2.5, 6.5, 10, 1, 0, 0, 0},
      {make((TCode32*)nullptr), 0.254, 2.5, 7.5, 10, 1, 0, 1, 1},
      {make((TInt25*)nullptr), 0.4, 3.0, 7.5, 10, 1, 0, 1, 1},
      {make((TCodaBar*)nullptr), 0.33, 2.5, 6.5, 10, 1, 0, 0, 0},
      {make((TCode93*)nullptr), 0.4, 2.5, 15.0, 10, 1, 0, 0, 0},
      {make((TCode128*)nullptr), 0.4, 2.5, 20.0, 10, 1, 0, 0, 0},
      {make((TCodeEANUCC*)nullptr), 0.4, 2.5, 20.0, 10, 1, 0, 0, 0},
      {make((TCodePDF417*)nullptr), 0.33, 5, 0, 10, 0, 0.03, 1, 1},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TBaseCodBar> obj = c.make();
    const TBarcodeBlock& b = obj->Block;
    SCOPED_TRACE(obj->BarcodeKind());
    EXPECT_EQ(b.ModuleWidth, c.module);
    EXPECT_EQ(b.Factor, c.factor);
    EXPECT_EQ(b.BarHeight, c.height);
    EXPECT_EQ(b.QuietZone, c.quiet);
    EXPECT_EQ(b.CharGap, c.gap);
    EXPECT_EQ(b.BarReduction, c.reduction);
    EXPECT_EQ(b.ShowText, c.show);
    EXPECT_EQ(b.AddCheck, c.check);
    // Every class shares text size 100, Reserved 1, and the Arial font of height -13, weight 400
    // and family byte 34. The base class starts at zero.
    EXPECT_EQ(b.TextSize, 100);
    EXPECT_EQ(obj->Reserved, 1);
    EXPECT_EQ(std::string(b.Font.FaceName), "Arial");
    EXPECT_EQ(b.Font.Height, -13);
    EXPECT_EQ(b.Font.Weight, 400);
    EXPECT_EQ(b.Font.PitchAndFamily, 34);
  }
  TBaseCodBar base;
  EXPECT_EQ(base.Block.ModuleWidth, 0);
  EXPECT_EQ(base.Block.TextSize, 0);
}

TEST(BarcodeTextRules, IsValidText) {
  TEan13 ean;
  // With AddCheck on, EAN-13 takes 12 digits or 2 or 5 more. With it off, one more digit is typed
  // each time, so 13, 15 and 18.
  for (size_t n : {12u, 14u, 17u}) EXPECT_TRUE(ean.IsValidText(std::string(n, '1'))) << n;
  for (size_t n : {0u, 13u, 15u, 18u}) EXPECT_FALSE(ean.IsValidText(std::string(n, '1'))) << n;
  EXPECT_FALSE(ean.IsValidText("12345678901a"));
  ean.Block.AddCheck = 0;
  for (size_t n : {13u, 15u, 18u}) EXPECT_TRUE(ean.IsValidText(std::string(n, '1'))) << n;
  EXPECT_FALSE(ean.IsValidText(std::string(12, '1')));

  TUPCE upce;
  // UPC-E takes 6 digits, or 2 or 5 more; 7 is refused.
  for (size_t n : {6u, 8u, 11u}) EXPECT_TRUE(upce.IsValidText(std::string(n, '1'))) << n;
  EXPECT_FALSE(upce.IsValidText(std::string(7, '1')));

  TCode39 code39;
  // Code 39 accepts an empty text and lowercase letters, with at most 32 characters. '#' is
  // refused.
  EXPECT_TRUE(code39.IsValidText(""));
  EXPECT_TRUE(code39.IsValidText("a1"));
  EXPECT_TRUE(code39.IsValidText(std::string(32, 'A')));
  EXPECT_FALSE(code39.IsValidText(std::string(33, 'A')));
  EXPECT_FALSE(code39.IsValidText("A#1"));

  TCodaBar codabar;
  // Codabar needs a start character, which may be upper or lower case.
  EXPECT_FALSE(codabar.IsValidText("1234"));
  EXPECT_FALSE(codabar.IsValidText(""));
  EXPECT_TRUE(codabar.IsValidText("A1234"));
  EXPECT_TRUE(codabar.IsValidText("a1234"));

  TCode32 code32;
  EXPECT_TRUE(code32.IsValidText("12345678"));
  EXPECT_FALSE(code32.IsValidText("1234567"));

  // Escapes pass as the printable characters they are typed with.
  TCode39Ascii ascii;
  // "##013" passes as typed characters, while a raw tab is refused by full ASCII Code 39 and Code
  // 128 but accepted by Code 93. Code 128 is capped at 70 characters.
  EXPECT_TRUE(ascii.IsValidText("a##013b"));
  EXPECT_FALSE(ascii.IsValidText("a\tb"));
  TCode93 code93;
  EXPECT_TRUE(code93.IsValidText("a\tb"));
  TCode128 code128;
  EXPECT_FALSE(code128.IsValidText("a\tb"));
  EXPECT_TRUE(code128.IsValidText(std::string(70, 'x')));
  EXPECT_FALSE(code128.IsValidText(std::string(71, 'x')));

  TCodePDF417 pdf;
  // PDF417 accepts 3000 bytes of 0xFF.
  EXPECT_TRUE(pdf.IsValidText(std::string(3000, '\xFF')));
}
