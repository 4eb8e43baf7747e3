// The symbologies' own rules: sizes, check characters, code sets, escapes,
// readable texts, PDF417 codewords and the error codes.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <limits>

#include "barcode/BarcodeTestSupport.h"
#include "core/barcode/BarcodeTables.h"
#include "core/barcode/Code93And128.h"
#include "core/barcode/CodePdf417.h"
#include "core/barcode/EanCodes.h"

using namespace barcode_test;

namespace {

struct Size {
  int32_t width, height;
  bool operator==(const Size&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Size& s) { return os << s.width << " x " << s.height; }

Size Measured(TBaseCodBar& obj, const std::string& text) {
  Size s{0, 0};
  obj.SetText(text);
  obj.Measure(text, s.width, s.height);
  return s;
}

TRecordingSurface Rendered(TBaseCodBar& obj, const std::string& text) {
  TRecordingSurface surface;
  obj.SetText(text);
  obj.Render(surface, text);
  return surface;
}

std::vector<std::string> Texts(const TRecordingSurface& surface) {
  std::vector<std::string> texts;
  for (const TRecordedText& t : surface.texts) texts.push_back(t.text);
  return texts;
}

}  // namespace

TEST(EanSymbols, SizesAtTheDefaults) {
  TEan13 ean13;
  EXPECT_EQ(Measured(ean13, "590123412345"), (Size{3795, 2573}));
  EXPECT_EQ(ean13.Module, 33);
  EXPECT_EQ(ean13.TextBand, 353);
  ean13.Block.ShowText = 0;
  EXPECT_EQ(Measured(ean13, "590123412345"), (Size{3795, 2385}));
  EXPECT_EQ(ean13.TextBand, 165);

  TEan8 ean8;
  EXPECT_EQ(Measured(ean8, "9638507"), (Size{2871, 1703}));

  // Magnification scales the modules but not the quiet zone.
  TEan13 small;
  small.Block.Factor = 80;
  EXPECT_EQ(Measured(small, "590123412345"), (Size{95 * 26 + 660, static_cast<int32_t>(std::nearbyint(22.2 * 80 + std::nearbyint(100 * 80 / 100.0 / 720 * 2540)))}));
  EXPECT_EQ(small.Module, 26);

  // Add-ons: 27 and 54 modules more.
  EXPECT_EQ(Measured(ean13, "59012341234512").width, 3795 + 27 * 33);
  EXPECT_EQ(Measured(ean13, "59012341234512345").width, 3795 + 54 * 33);
  // A length the symbology does not take draws nothing and sets no error.
  EXPECT_EQ(Measured(ean13, "5901234123451").width, 660);
  EXPECT_EQ(ean13.BarcodeError, 0);
}

TEST(EanSymbols, CheckDigitsAndGivenDigits) {
  TEan13 ean;
  EXPECT_EQ(ean.CheckDigit("590123412345", 12), '7');
  EXPECT_EQ(ean.CheckDigit("400638133393", 12), '1');
  EXPECT_EQ(ean.CheckDigit("9638507", 7), '4');
  EXPECT_EQ(ean.CheckDigit("00000000000", 11), '0');

  ean.Block.ShowText = 1;
  std::vector<std::string> texts = Texts(Rendered(ean, "590123412345"));
  ASSERT_EQ(texts.size(), 13u);
  EXPECT_EQ(texts.back(), "7");
  // Without AddCheck the 13th digit is drawn as given, right or wrong.
  ean.Block.AddCheck = 0;
  texts = Texts(Rendered(ean, "5901234123450"));
  EXPECT_EQ(texts.back(), "0");
}

TEST(EanSymbols, DigitPlacementAndBarExtents) {
  TEan13 ean;
  const TRecordingSurface s = Rendered(ean, "590123412345");
  ASSERT_FALSE(s.texts.empty());
  // The first digit left of the start guard, the others 25 units into their
  // 7 modules, all on the baseline y = 0, in the font of height -(band - 6).
  EXPECT_EQ(s.texts[0].x, 330 + 25);
  EXPECT_EQ(s.texts[1].x, 330 + 3 * 33 + 25);
  EXPECT_EQ(s.texts[7].x, 330 + (3 + 42 + 5) * 33 + 25);
  EXPECT_EQ(s.texts[0].y, 0);
  EXPECT_EQ(s.texts[0].height, -(353 - 6));
  // Guard bars reach 5 modules deeper than digit bars.
  EXPECT_EQ(s.bars.front().bottom, 353 - 165);
  EXPECT_EQ(s.bars[2].bottom, 353);
  EXPECT_EQ(s.bars.front().top, 2573);
  // With a small text band the guards reach below the picture.
  TEan13 tiny;
  tiny.Block.TextSize = 20;
  const TRecordingSurface t = Rendered(tiny, "590123412345");
  EXPECT_LT(t.bars.front().bottom, 0);
}

TEST(EanSymbols, AddOnsAndUpc) {
  TEan13 ean;
  // Two-digit add-on sets by value modulo 4: 5 gives A then B, 0 gives A, A.
  // Their modules: "1011", digit, "01", digit.
  const auto addOnRow = [&](const std::string& text) {
    const TRecordingSurface s = Rendered(ean, text);
    // Add-on bars are the ones that stop below the top of the symbol.
    std::vector<TRecordedBar> addOn;
    for (const TRecordedBar& b : s.bars) {
      if (b.top == ean.Height - ean.TextBand) addOn.push_back(b);
    }
    return ModuleRow(addOn, 33, ean.TextBand);
  };
  EXPECT_EQ(addOnRow("59012341234505"), "1011" "0001101" "01" "0111001");  // 0 in A, 5 in B
  EXPECT_EQ(addOnRow("59012341234500"), "1011" "0001101" "01" "0001101");
  EXPECT_EQ(addOnRow("59012341234505").size(), 20u);
  const std::string five = addOnRow("59012341234512345");
  EXPECT_EQ(five.size(), 4u + 5 * 7 + 4 * 2 - 0u);
  // A two-digit add-on that is not a number reports error 3 when drawn.
  TRecordingSurface ignored;
  int32_t x = 0;
  ean.PrepareSizes();
  ean.DrawSymbol(&ignored, "5901234123451a", x, true);
  EXPECT_EQ(ean.BarcodeError, kBarcodeBadText);

  EXPECT_EQ(TUPCE::ExpandUpce("123456"), "1234500006");
  EXPECT_EQ(TUPCE::ExpandUpce("123450"), "1200000345");
  EXPECT_EQ(TUPCE::ExpandUpce("123453"), "1230000045");
  EXPECT_EQ(TUPCE::ExpandUpce("123454"), "1234000005");

  // UPC-A: the number system and check digit small and outside, the other
  // ten digits at a pitch over the bars.
  TUPCA upca;
  const TRecordingSurface u = Rendered(upca, "03600029145");
  EXPECT_EQ(Texts(u), (std::vector<std::string>{"0", "3", "2", "6", "9", "0", "1", "0", "4", "0", "5", "2"}));
  EXPECT_EQ(u.texts.front().height, -(353 - 8));
  EXPECT_EQ(u.texts[1].height, -(353 - 6));
  EXPECT_EQ(u.texts.back().x, 330 + 95 * 33 + 35);
  EXPECT_EQ(u.texts.back().text, "2");
}

TEST(Code39Symbols, SizesChecksAndReadableText) {
  TCode39 code;
  EXPECT_EQ(Measured(code, "A"), (Size{1431 + 660, 650}));
  EXPECT_EQ(code.Narrow, 33);
  EXPECT_EQ(code.Wide, 82);
  EXPECT_EQ(code.CheckChar("CODE39"), 'W');
  EXPECT_EQ(code.CheckChar("code39"), 'W');
  code.Block.ShowText = 1;
  code.Block.AddCheck = 1;
  const TRecordingSurface s = Rendered(code, "code39");
  EXPECT_EQ(Texts(s), (std::vector<std::string>{"code39"}));
  EXPECT_EQ(s.texts[0].x, 330);
  EXPECT_EQ(s.texts[0].y, 0);
  // Lower-case letters are drawn as capitals.
  TCode39 upper;
  upper.Block.AddCheck = 1;
  const TRecordingSurface lowerBars = Rendered(code, "code39");
  const TRecordingSurface upperBars = Rendered(upper, "CODE39");
  EXPECT_EQ(ModuleRow(lowerBars.bars, 1, code.Height - 1), ModuleRow(upperBars.bars, 1, upper.Height - 1));
}

TEST(Code39Symbols, Escapes) {
  TCode39Ascii code;
  struct Case {
    const char* text;
    std::string decoded;
  };
  const Case cases[] = {
      {"##013", "\r"}, {"a#b", "a#b"}, {"##300", ","}, {"x##01", "x##01"}, {"###0651", "#A1"},
      {"ab##000cd", "ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(code.DecodeEscapes(c.text), c.decoded) << c.text;
  // The readable text shows the decoded printable characters only.
  code.Block.ShowText = 1;
  EXPECT_EQ(Texts(Rendered(code, "A##009B##035")), (std::vector<std::string>{"AB#"}));
  // An escape beyond the table's 127 characters cannot be encoded.
  TCode39Ascii high;
  Rendered(high, "A##200");
  EXPECT_EQ(high.BarcodeError, kBarcodeBadText);
}

TEST(Code39Symbols, Code32Int25AndCodabar) {
  TCode32 code32;
  // 01234567: odd places 0+2+4+6 = 12, even places doubled 2, 6, 10 -> 1, 14 -> 5: 14; 26 mod 10.
  EXPECT_EQ(code32.CheckChar("01234567"), '6');
  EXPECT_EQ(Texts(Rendered(code32, "01234567")), (std::vector<std::string>{"A012345676"}));
  // Six Code 39 characters between the asterisks.
  const Size s32 = Measured(code32, "01234567");
  const int32_t narrow = code32.Narrow;
  const int32_t wide = code32.Wide;
  EXPECT_EQ(s32.width, 2 * code32.QuietZoneWidth() + 8 * (6 * narrow + 3 * wide + code32.Gap));

  TInt25 i25;
  i25.Block.AddCheck = 0;
  EXPECT_EQ(Texts(Rendered(i25, "123")), (std::vector<std::string>{"0123"}));
  i25.Block.AddCheck = 1;
  EXPECT_EQ(i25.CheckChar("123"), '6');  // 3 x 3 + 2 + 3 x 1 = 14
  EXPECT_EQ(Texts(Rendered(i25, "123")), (std::vector<std::string>{"1236"}));
  EXPECT_EQ(i25.CheckChar("1234567"), '0');
  EXPECT_EQ(i25.CheckChar("629104150021"), '3');

  TCodaBar codabar;
  codabar.Block.ShowText = 1;
  EXPECT_EQ(Texts(Rendered(codabar, "A123")), (std::vector<std::string>{"123"}));
  EXPECT_EQ(Texts(Rendered(codabar, "a123")), (std::vector<std::string>{"a123"}));
  // Drawn as A, 1, 2, 3, A: five characters of 7 elements.
  const TRecordingSurface c = Rendered(codabar, "A123");
  EXPECT_EQ(c.bars.size(), 5u * 4u);
  // Check: A(16) + 1 + 2 + 3 + stop A(16) = 38, 38 mod 16 = 6, 16 - 6 = 10 "-".
  EXPECT_EQ(codabar.CheckChar("A123"), '-');
  // A sum that is a multiple of 16 gives "0", not the start character "A".
  EXPECT_EQ(codabar.CheckChar("A"), '0');
  EXPECT_EQ(codabar.CheckChar("B95"), '0');  // 17 + 9 + 5 + 17 = 48
}

// The published Codabar rule: the values of all characters of the symbol,
// start, data, check and stop, add up to a multiple of 16.
TEST(Code39Symbols, CodabarCheckCountsStartAndStop) {
  const std::string order = "0123456789-$:/.+ABCD";
  TCodaBar codabar;
  codabar.Block.AddCheck = 1;
  for (const char* text : {"A40156", "B1234", "C-$:/.+9", "D7", "a31117", "b", "c0", "d12345678901"}) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string symbol = upper + codabar.CheckChar(text) + upper[0];
    int sum = 0;
    for (char c : symbol) sum += static_cast<int>(order.find(c));
    EXPECT_EQ(sum % 16, 0) << text;
  }
}

TEST(Code93Symbols, ValuesAndChecks) {
  TCode93 code;
  std::vector<int> values;
  ASSERT_TRUE(code.Code93Values("A", values));
  EXPECT_EQ(values, (std::vector<int>{10, 10, 30}));
  ASSERT_TRUE(code.Code93Values("a", values));
  EXPECT_EQ(values[0], kCode93ShiftPlus);
  EXPECT_EQ(values[1], 10);
  // The text "TEST93" of the standard's example: checks "+" (41) and "6".
  ASSERT_TRUE(code.Code93Values("TEST93", values));
  EXPECT_EQ(values[6], 41);
  EXPECT_EQ(values[7], 6);
  // Start (9 modules), values, stop (9) and termination bar (1).
  EXPECT_EQ(Measured(code, "A").width, 800 + 40 * (9 * 5 + 1));
  code.Block.ShowText = 1;
  EXPECT_EQ(Texts(Rendered(code, "a##009b")), (std::vector<std::string>{"a##009b"}));
}

TEST(Code128Symbols, CodeSetChoice) {
  TCode128 code;
  struct Case {
    std::string text;
    std::vector<uint8_t> values;
  };
  const Case cases[] = {
      {"1234", {105, 12, 34}},
      {"AB12", {104, 33, 34, 17, 18}},
      {"12345", {105, 12, 34, 100, 21}},
      {"ABC12345678", {104, 33, 34, 35, 99, 12, 34, 56, 78}},
      {"A1234567", {104, 33, 17, 99, 23, 45, 67}},
      {std::string("\x01" "a"), {103, 65, 100, 65}},
      {std::string("\x01" "a\x02"), {103, 65, 98, 65, 66}},
      {std::string("AB\x01" "cd"), {104, 33, 34, 101, 65, 100, 67, 68}},
      {"12\x01", {104, 17, 18, 101, 65}},
      // Leaving set C for a control character not followed by a lower-case
      // letter goes by set B.
      {"1234\x01", {105, 12, 34, 100, 101, 65}},
      {std::string("\xC9" "12"), {104, 102, 17, 18}},
      {"x{", {104, 88, 91}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(code.EncodeValues(c.text), c.values) << testing::PrintToString(c.text);
    EXPECT_EQ(code.BarcodeError, 0);
  }
  EXPECT_EQ(TCode128::CheckValue({105, 12, 34}), 82);
  EXPECT_EQ(TCode128::CheckValue({104, 33, 34, 17, 18}), 19);
  TCodeEANUCC ucc;
  EXPECT_EQ(ucc.EncodeValues("0123"), (std::vector<uint8_t>{105, 102, 1, 23}));
  // Characters with no value in any set are refused.
  TCode128 bad;
  Rendered(bad, "AB##150");
  EXPECT_EQ(bad.BarcodeError, kBarcodeBadText);
  // The readable text shows escapes as typed.
  code.Block.ShowText = 1;
  EXPECT_EQ(Texts(Rendered(code, "AB##201")), (std::vector<std::string>{"AB##201"}));
  // 11 modules a value, 13 for the stop.
  EXPECT_EQ(Measured(code, "1234").width, 800 + 40 * (4 * 11 + 13));
}

TEST(Pdf417Symbol, CodewordsOfTheStoredText) {
  TCodePDF417 pdf;
  struct Case {
    std::string text;
    std::vector<uint16_t> data;
  };
  const Case cases[] = {
      {"ABC", {13, 901, 65, 66, 67, 900, 900, 900, 900, 900, 900, 900, 900}},
      {"", {13, 924, 900, 900, 900, 900, 900, 900, 900, 900, 900, 900, 900}},
  };
  for (const Case& c : cases) {
    pdf.SetText(c.text);
    std::vector<uint16_t> data;
    int rows = 0;
    ASSERT_TRUE(pdf.DataCodewords(data, rows));
    EXPECT_EQ(data, c.data) << c.text;
    EXPECT_EQ(rows, 3);
  }
  // Six bytes become five codewords under 924; seven, five and one under 901.
  std::vector<uint16_t> data;
  int rows = 0;
  pdf.SetText("\x01\x02\x03\x04\x05\x06");
  ASSERT_TRUE(pdf.DataCodewords(data, rows));
  // The six bytes as one base-256 number, written in base 900.
  uint64_t v = 0x010203040506ULL;
  std::vector<uint16_t> digits(5);
  for (int i = 4; i >= 0; --i) {
    digits[static_cast<size_t>(i)] = static_cast<uint16_t>(v % 900);
    v /= 900;
  }
  EXPECT_EQ(data[1], 924);
  EXPECT_EQ(std::vector<uint16_t>(data.begin() + 2, data.begin() + 7), digits);
  pdf.SetText("\x01\x02\x03\x04\x05\x06\x07");
  ASSERT_TRUE(pdf.DataCodewords(data, rows));
  EXPECT_EQ(data[1], 901);
  EXPECT_EQ(std::vector<uint16_t>(data.begin() + 2, data.begin() + 7), digits);
  EXPECT_EQ(data[7], 7);

  // The matrix: rows of indicators and data, 2 error correction codewords.
  TCodesArray codes;
  int columns = 0;
  pdf.SetText("ABC");
  ASSERT_TRUE(pdf.BuildMatrix(codes, rows, columns));
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(columns, 7);
  // Row indicators for 3 rows, 5 columns, level 0.
  EXPECT_EQ(codes[0], 0);
  EXPECT_EQ(codes[6], 4);
  EXPECT_EQ(codes[7], 2);
  EXPECT_EQ(codes[13], 0);
  EXPECT_EQ(codes[14], 4);
  EXPECT_EQ(codes[20], 2);

  EXPECT_EQ(Measured(pdf, "ABC"), (Size{6204, 1419}));
}

TEST(Pdf417Symbol, SymbolsThatDoNotFit) {
  struct Case {
    double columns, level;
    size_t length;
    int16_t error;
  };
  const Case cases[] = {
      {5, 0, 2000, kBarcodeNoFit},   // too many codewords
      {1, 0, 300, kBarcodeNoFit},    // more than 90 rows
      {0, 0, 1, kBarcodeNoFit},      // no data column
      {31, 0, 1, kBarcodeNoFit},     // more than 30
      {5, 9, 1, kBarcodeNoFit},      // no level 9
      {5, -1, 1, kBarcodeNoFit},
      {std::numeric_limits<double>::quiet_NaN(), 0, 1, kBarcodeTooLarge},
      {5, 1e300, 1, kBarcodeTooLarge},
      {30, 8, 1, 0},
  };
  for (const Case& c : cases) {
    TCodePDF417 pdf;
    pdf.Block.Factor = c.columns;
    pdf.Block.BarHeight = c.level;
    const std::string text(c.length, 'x');
    const Size s = Measured(pdf, text);
    EXPECT_EQ(pdf.BarcodeError, c.error) << c.columns << " " << c.level << " " << c.length;
    const TRecordingSurface drawn = Rendered(pdf, text);
    if (c.error != 0) {
      EXPECT_TRUE(drawn.bars.empty());
    }
    (void)s;
  }
  // Data that does not fit keeps error 4 also when its rows would make the
  // picture too high.
  TCodePDF417 tall;
  tall.Block.Factor = 1;
  tall.Block.ModuleWidth = 0.5;
  Measured(tall, std::string(300, 'x'));
  EXPECT_EQ(tall.BarcodeError, kBarcodeNoFit);
  // A module too wide for the 16-bit picture.
  TCodePDF417 wide;
  wide.Block.ModuleWidth = 2;
  Measured(wide, "ABC");
  EXPECT_EQ(wide.BarcodeError, kBarcodeTooLarge);
}

TEST(BarcodeErrors, OversizedAndUnusableValues) {
  struct Case {
    const char* what;
    std::function<void(TBarcodeBlock&)> change;
  };
  const Case cases[] = {
      {"module", [](TBarcodeBlock& b) { b.ModuleWidth = 400; }},
      {"module NaN", [](TBarcodeBlock& b) { b.ModuleWidth = std::numeric_limits<double>::quiet_NaN(); }},
      {"quiet zone", [](TBarcodeBlock& b) { b.QuietZone = 1e9; }},
      {"height", [](TBarcodeBlock& b) { b.BarHeight = -1e12; }},
      {"running x", [](TBarcodeBlock& b) { b.ModuleWidth = 5; }},
  };
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<TBaseCodBar>> objects;
    objects.push_back(std::make_unique<TEan13>());
    objects.push_back(std::make_unique<TCode39>());
    objects.push_back(std::make_unique<TCode128>());
    const std::string texts[] = {"590123412345", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"};
    for (size_t i = 0; i < objects.size(); ++i) {
      c.change(objects[i]->Block);
      Measured(*objects[i], texts[i]);
      EXPECT_EQ(objects[i]->BarcodeError, kBarcodeTooLarge) << c.what << " " << objects[i]->BarcodeKind();
      // Nothing is drawn once an error is pending.
      EXPECT_TRUE(Rendered(*objects[i], texts[i]).bars.empty()) << c.what;
    }
  }
  // Codabar without its start character: error 2 when drawing only.
  TCodaBar codabar;
  Measured(codabar, "1234");
  EXPECT_EQ(codabar.BarcodeError, 0);
  EXPECT_TRUE(Rendered(codabar, "1234").bars.empty());
  EXPECT_EQ(codabar.BarcodeError, kBarcodeNoStart);
  // Interleaved 2 of 5 with a character that is not a digit.
  TInt25 i25;
  Rendered(i25, "12a4");
  EXPECT_EQ(i25.BarcodeError, kBarcodeTooLarge);
}
