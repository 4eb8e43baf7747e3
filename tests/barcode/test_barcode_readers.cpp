// Every symbology drawn into an image and read back by real readers:
// zxing-cpp for all of them, zbar for the linear ones.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "barcode/BarcodeTestSupport.h"
#include "core/barcode/BarcodeTables.h"
#include "core/barcode/Code93And128.h"
#include "core/barcode/CodePdf417.h"
#include "core/barcode/EanCodes.h"
#include "support/TestSupport.h"

using namespace barcode_test;

namespace {

// Modules of 30 units drawn 9 pixels wide: the one-pixel outline of each
// bar then changes the widths little.
constexpr double kPixelsPerUnit = 0.3;

// Make builds a fresh symbology of type T with a module width of 0.3 and no bar reduction. It then
// runs the optional change on the block, so a case can override these defaults or switch the check
// character before drawing.
template <class T>
std::unique_ptr<TBaseCodBar> Make(std::function<void(TBarcodeBlock&)> change = {}) {
  auto obj = std::make_unique<T>();
  obj->Block.ModuleWidth = 0.3;
  obj->Block.BarReduction = 0;
  if (change) change(obj->Block);
  return obj;
}

// ReaderCase describes one symbol to draw and read back. The text is what the symbology is given,
// and zxingFormat is the format name passed to ZxingRead.
struct ReaderCase {
  const char* name;
  std::function<std::unique_ptr<TBaseCodBar>()> make;
  std::string text;
  const char* zxingFormat;
  std::string zxingText;  // what zxing-cpp reports
  std::string zbar;       // what zbarimg reports; empty: not read with zbar
};

// kNoCheck and kCheck are block changes handed to Make. In the "EAN-13 given check" case, for
// example, thirteen digits are given with AddCheck 0, so the final 1 is drawn as typed.
const auto kNoCheck = [](TBarcodeBlock& b) { b.AddCheck = 0; };
const auto kCheck = [](TBarcodeBlock& b) { b.AddCheck = 1; };

// The expected texts show what each symbology adds. Check digits appear (590123412345 is read as
// ...57). zxing reports add-ons after a space, while zbar drops them. zbar reads UPC-A and UPC-E
// as EAN-13 with leading zeros. zbar keeps the Codabar start and stop characters, which zxing
// removes. Escapes such as ##009 give a decimal character code and come back as a tab.
std::vector<ReaderCase> Cases() {
  return {
      {"EAN-13", [] { return Make<TEan13>(); }, "590123412345", "EAN-13", "5901234123457", "EAN-13:5901234123457"},
      {"EAN-13 given check", [] { return Make<TEan13>(kNoCheck); }, "4006381333931", "EAN-13", "4006381333931",
       "EAN-13:4006381333931"},
      {"EAN-13 add-on 2", [] { return Make<TEan13>(); }, "59012341234512", "EAN-13", "5901234123457 12",
       "EAN-13:5901234123457"},
      {"EAN-13 add-on 5", [] { return Make<TEan13>(); }, "59012341234552495", "EAN-13", "5901234123457 52495",
       "EAN-13:5901234123457"},
      {"EAN-8", [] { return Make<TEan8>(); }, "9638507", "EAN-8", "96385074", "EAN-8:96385074"},
      {"UPC-A", [] { return Make<TUPCA>(); }, "03600029145", "UPC-A", "036000291452", "EAN-13:0036000291452"},
      {"UPC-E", [] { return Make<TUPCE>(); }, "123456", "UPC-E", "01234565", "EAN-13:0012345000065"},
      {"Code 39", [] { return Make<TCode39>(); }, "CODE-39 TEST", "Code39", "CODE-39 TEST", "CODE-39:CODE-39 TEST"},
      {"Code 39 check", [] { return Make<TCode39>(kCheck); }, "code39", "Code39", "CODE39W", "CODE-39:CODE39W"},
      {"Code 39 full ASCII", [] { return Make<TCode39Ascii>(); }, "Hello,##009World.!", "Code39", "Hello,\tWorld.!", ""},
      {"Interleaved 2 of 5", [] { return Make<TInt25>(); }, "1234567", "ITF", "12345670", "I2/5:12345670"},
      {"Interleaved 2 of 5 odd", [] { return Make<TInt25>(kNoCheck); }, "12345", "ITF", "012345", "I2/5:012345"},
      {"Codabar", [] { return Make<TCodaBar>(); }, "A40156", "Codabar", "40156", "Codabar:A40156A"},
      {"Codabar check", [] { return Make<TCodaBar>(kCheck); }, "B1234", "Codabar", "12344", "Codabar:B12344B"},
      {"Codabar check 0", [] { return Make<TCodaBar>(kCheck); }, "B95", "Codabar", "950", "Codabar:B950B"},
      {"Code 93", [] { return Make<TCode93>(); }, "Code 93: a$b%c/d+e.", "Code93", "Code 93: a$b%c/d+e.",
       "CODE-93:Code 93: a$b%c/d+e."},
      {"Code 93 control", [] { return Make<TCode93>(); }, "A##009B", "Code93", "A\tB", "CODE-93:A\tB"},
      {"Code 128 digits", [] { return Make<TCode128>(); }, "1234567890", "Code128", "1234567890",
       "CODE-128:1234567890"},
      {"Code 128 mixed", [] { return Make<TCode128>(); }, "Hello 128 {x}", "Code128", "Hello 128 {x}",
       "CODE-128:Hello 128 {x}"},
      {"Code 128 set A", [] { return Make<TCode128>(); }, "AB##009cd##010e", "Code128", "AB\tcd\ne",
       "CODE-128:AB\tcd\ne"},
      {"Code 128 shift", [] { return Make<TCode128>(); }, "##001a##002", "Code128", "\x01" "a\x02",
       "CODE-128:\x01" "a\x02"},
      {"Code 128 set C after B", [] { return Make<TCode128>(); }, "A1234567", "Code128", "A1234567",
       "CODE-128:A1234567"},
  };
}

// ReadDescription is used only in failure messages. It shows the format, the quoted text and the
// symbology identifier, or "(not read)".
std::string ReadDescription(const TReadResult& r) {
  return r.ok ? r.format + " " + testing::PrintToString(r.text) + " " + r.identifier : "(not read)";
}

}  // namespace

// Every case is drawn at kPixelsPerUnit and must draw without error. A drawing error stops the
// whole test, while a wrong read only records a failure and moves on to the next case.
TEST(BarcodeReaders, ZxingReadsEveryLinearSymbology) {
  for (const ReaderCase& c : Cases()) {
    std::unique_ptr<TBaseCodBar> obj = c.make();
    const QImage image = RenderImage(*obj, c.text, kPixelsPerUnit);
    ASSERT_EQ(obj->BarcodeError, 0) << c.name;
    // Only the case named "Code 39 full ASCII" passes true as the third argument. The match is by
    // name, so renaming that case changes how it is read.
    const TReadResult read = ZxingRead(image, c.zxingFormat, std::string(c.name) == "Code 39 full ASCII");
    EXPECT_TRUE(read.ok && read.text == c.zxingText) << c.name << ": " << ReadDescription(read);
  }
}

// Cases whose zbar string is empty are skipped. The expected strings carry zbar's symbology
// prefix, such as "EAN-13:".
TEST(BarcodeReaders, ZbarReadsTheLinearSymbologies) {
  REQUIRE_PROGRAM("zbarimg");
  for (const ReaderCase& c : Cases()) {
    if (c.zbar.empty()) continue;
    std::unique_ptr<TBaseCodBar> obj = c.make();
    EXPECT_EQ(ZbarRead(RenderImage(*obj, c.text, kPixelsPerUnit)), c.zbar) << c.name;
  }
}

TEST(BarcodeReaders, Code32ReadAsCode39) {
  // Read as Code 39, the six characters are base-32 digits of the text and
  // its check digit.
  std::unique_ptr<TBaseCodBar> obj = Make<TCode32>();
  // For 01234567 the check digit is 6, so the six characters read must decode to 012345676.
  for (const std::string text : {"01234567", "99999999", "00000000", "12345670"}) {
    const TReadResult read = ZxingRead(RenderImage(*obj, text, kPixelsPerUnit), "Code39");
    ASSERT_TRUE(read.ok) << text;
    ASSERT_EQ(read.text.size(), 6u) << read.text;
    uint64_t value = 0;
    // Each character's position in kCode32Alphabet is one base-32 digit, most significant first.
    for (char c : read.text) value = value * 32 + kCode32Alphabet.find(c);
    char nine[16];
    // The value is padded to nine digits so that texts with leading zeros compare; 00000000 with
    // check 0 gives "000000000".
    std::snprintf(nine, sizeof nine, "%09llu", static_cast<unsigned long long>(value));
    // The cast is needed because Make returns the base type, and CheckChar belongs to TCode32.
    const auto* code32 = dynamic_cast<TCode32*>(obj.get());
    EXPECT_EQ(std::string(nine), text + code32->CheckChar(text));
  }
}

TEST(BarcodeReaders, EanUccReadsAsGs1) {
  std::unique_ptr<TBaseCodBar> obj = Make<TCodeEANUCC>();
  const TReadResult read = ZxingRead(RenderImage(*obj, "0112345678901231", kPixelsPerUnit), "Code128");
  ASSERT_TRUE(read.ok);
  // The identifier ]C1 shows that the symbol starts with an FNC1.
  EXPECT_EQ(read.identifier, "]C1");
  EXPECT_EQ(read.text, "0112345678901231");
  // A further FNC1 separates a variable-length field.
  const TReadResult two = ZxingRead(RenderImage(*obj, "10ABC##2011712", kPixelsPerUnit), "Code128");
  ASSERT_TRUE(two.ok);
  EXPECT_EQ(two.identifier, "]C1");
  // The ##201 escape becomes an FNC1 inside the data, and zxing reports it as the group separator
  // 0x1d between the two fields.
  EXPECT_EQ(two.text, "10ABC\x1d" "1712");
}

// Factor is used here as the number of data columns and BarHeight as the error correction level.
TEST(BarcodeReaders, Pdf417ReadsBackItsBytes) {
  struct Case {
    std::string text;
    double columns, level;
  };
  std::string binary;
  // binary holds each byte value from 0 to 255 once, so the byte data must carry NUL and high
  // bytes intact.
  for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
  const Case cases[] = {
      // (The empty text, all padding, is not reported by zxing-cpp, which
      // drops results without content.)
      {"ABC", 5, 0}, {"A", 3, 1}, {"123456", 3, 2}, {"Marker 2026, terminal X1:7", 6, 3},
      {binary, 12, 5}, {std::string(900, 'z'), 30, 2},
  };
  for (const Case& c : cases) {
    // The lambda captures c by reference. This holds because Make runs it before returning.
    auto obj = Make<TCodePDF417>([&](TBarcodeBlock& b) {
      b.Factor = c.columns;
      b.BarHeight = c.level;
    });
    const QImage image = RenderImage(*obj, c.text, kPixelsPerUnit);
    ASSERT_EQ(obj->BarcodeError, 0) << c.text.size();
    const TReadResult read = ZxingRead(image, "PDF417");
    ASSERT_TRUE(read.ok) << c.text.size() << " bytes, " << c.columns << " columns";
    // The bytes are compared as hex, so a mismatch prints readable output even for NUL and control
    // bytes.
    EXPECT_EQ(testing_support::ToHex(read.bytes), testing_support::ToHex(c.text));
  }
}
