// The parameter pages read without a screen: the checks, the stored values
// and the display in both units; the editor's state rules; the test print's
// text rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "app/barcodeeditor/BarcodeEditorState.h"
#include "app/barcodeeditor/BarcodePageValues.h"
#include "app/barcodeeditor/BarcodeTestRules.h"
#include "core/barcode/BarcodeFile.h"
#include "core/barcode/EanCodes.h"
#include "core/stream/ObjectStream.h"

namespace {

// Every test here first calls RegisterBarcodeClasses; the tests then build barcodes by kind number
// and write one through an object stream.
class BarcodePages : public ::testing::Test {
 protected:
  void SetUp() override { RegisterBarcodeClasses(); }
};

// One page read: a page filled from the kind's defaults in millimetres or in the other unit, with
// one edit replaced by a text; the fault must also name that same edit.
struct ReadCase {
  uint16_t kind;
  bool millimetres;
  TPageEdit edit;
  const char* text;
  int32_t fault;    // expected message, 0 when the page passes
  double stored;    // the stored field when it passes (NAN: not checked)
};

// The record field an edit sets.
double FieldOf(const TBaseCodBar& barcode, TPageEdit edit) {
  // Level and Height both read BarHeight, so the PDF417 error level is stored in the bar height
  // field; every edit not listed, such as Magnify or Columns, reads Factor.
  const TBarcodeBlock& b = barcode.Block;
  switch (edit) {
    case TPageEdit::Narrow:
      return b.ModuleWidth;
    case TPageEdit::Height:
    case TPageEdit::Level:
      return b.BarHeight;
    case TPageEdit::Gap:
      return b.CharGap;
    case TPageEdit::Reduction:
      return b.BarReduction;
    default:
      return b.Factor;
  }
}

// The unit that is not millimetres is the inch. "0.001" stores 0.0254 mm. "2" is 50.8 mm, over the
// 50 mm limit, so it gives 6574. "0.0003" is 0.00762 mm, under 0.01, so it gives 6573.
TEST_F(BarcodePages, ChecksAndStoredValues) {
  using E = TPageEdit;
  // NaN marks a case whose stored field is not compared, because std::isnan skips it below.
  const double kAny = NAN;
  // A height of 0 is stored as 10 and a gap of 0 as 1 in either unit. Empty text, a decimal comma,
  // an exponent and a lone minus all give 6572. A level of 2.5 passes here even though
  // ErrorLevelTexts refuses it.
  const ReadCase cases[] = {
      {kKindEan8, true, E::Narrow, "0.01", 0, 0.01},
      {kKindEan8, true, E::Narrow, "50", 0, 50},
      {kKindEan8, true, E::Narrow, "0.009", 6573, kAny},
      {kKindEan8, true, E::Narrow, "50.01", 6574, kAny},
      {kKindEan8, false, E::Narrow, "2", 6574, kAny},
      {kKindEan8, false, E::Narrow, "0.001", 0, 0.0254},
      {kKindEan8, false, E::Narrow, "0.0003", 6573, kAny},
      {kKindEan13, true, E::Magnify, "80", 0, 80},
      {kKindEan13, true, E::Magnify, "200", 0, 200},
      {kKindEan13, true, E::Magnify, "79", 6575, kAny},
      {kKindEan13, true, E::Magnify, "201", 6575, kAny},
      {kKindPdf417, true, E::Columns, "3", 0, 3},
      {kKindPdf417, true, E::Columns, "30", 0, 30},
      {kKindPdf417, true, E::Columns, "2", 6597, kAny},
      {kKindPdf417, true, E::Columns, "31", 6597, kAny},
      {kKindPdf417, true, E::Level, "8", 0, 8},
      {kKindPdf417, true, E::Level, "9", 6626, kAny},
      {kKindPdf417, true, E::Level, "2.5", 0, 2.5},
      {kKindEan8, true, E::Height, "0", 0, 10},
      {kKindEan8, false, E::Height, "0", 0, 10},
      {kKindInt25, true, E::Height, "0", 0, 10},
      {kKindCode39, true, E::Gap, "0", 0, 1},
      // The gap counts narrow modules: never converted.
      {kKindCode39, false, E::Gap, "2", 0, 2},
      {kKindCode39, true, E::Ratio, "", 6572, kAny},
      {kKindCode32, true, E::Ratio, "", 6572, kAny},
      {kKindCode39, true, E::Narrow, "1,5", 6572, kAny},
      {kKindCode39, true, E::Narrow, "1e2", 6572, kAny},
      {kKindCode93, true, E::Height, "-", 6572, kAny},
  };
  for (const ReadCase& c : cases) {
    // All cases share one test, so the kind and text label any failure.
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.text);
    std::unique_ptr<TBaseCodBar> defaults = NewBarcodeOfKind(c.kind);
    ASSERT_TRUE(defaults);
    // The page starts from the defaults' own texts, so only the replaced edit can differ from a
    // valid page.
    TPageValues values = FillPage(*defaults, c.millimetres);
    values.Text(c.edit) = c.text;
    TPageFault fault;
    // The fourth argument is the barcode whose font, text size and rotation the read keeps, as
    // FixedValuesFontAndRotation shows.
    std::unique_ptr<TBaseCodBar> built = ReadPage(c.kind, values, c.millimetres, defaults.get(), fault);
    if (c.fault != 0) {
      EXPECT_FALSE(built);
      EXPECT_EQ(fault.TextNumber, c.fault);
      EXPECT_EQ(fault.Edit, c.edit);
      // A refused page builds no barcode, so there is no field left to compare.
      continue;
    }
    ASSERT_TRUE(built);
    EXPECT_EQ(built->BarcodeKind(), c.kind);
    if (!std::isnan(c.stored)) {
      EXPECT_NEAR(FieldOf(*built, c.edit), c.stored, 1e-9);
    }
  }
}

// The reduction may reach half the narrow bar, with either sign: 0.400 mm allows ±0.200 and
// refuses 0.201. In inches, 0.010 allows ±0.005 and refuses 0.006. Every refusal gives 6576.
TEST_F(BarcodePages, ReductionUpToHalfTheNarrowBarInEitherSign) {
  struct Case {
    bool millimetres;
    const char* narrow;
    const char* reduction;
    bool passes;
  };
  const Case cases[] = {
      {true, "0.400", "0.200", true},   {true, "0.400", "-0.200", true}, {true, "0.400", "0.201", false},
      {true, "0.400", "-0.201", false}, {false, "0.010", "0.005", true}, {false, "0.010", "-0.005", true},
      {false, "0.010", "0.006", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.narrow) + " " + c.reduction);
    std::unique_ptr<TBaseCodBar> code = NewBarcodeOfKind(kKindInt25);
    TPageValues values = FillPage(*code, c.millimetres);
    values.Text(TPageEdit::Narrow) = c.narrow;
    values.Text(TPageEdit::Reduction) = c.reduction;
    TPageFault fault;
    // Both texts are on the same page, so the limit is taken from the typed narrow bar, not from
    // the stored one.
    const bool built = ReadPage(kKindInt25, values, c.millimetres, code.get(), fault) != nullptr;
    EXPECT_EQ(built, c.passes);
    if (!c.passes) {
      EXPECT_EQ(fault.TextNumber, 6576);
    }
  }
}

// The first failing edit in the page's order is the one reported.
TEST_F(BarcodePages, ChecksRunInThePageOrder) {
  // Level "x" is invalid too, but Columns "1" (below the minimum of 3) is reported, so the columns
  // are checked before the level.
  std::unique_ptr<TBaseCodBar> code = NewBarcodeOfKind(kKindPdf417);
  TPageValues values = FillPage(*code, true);
  values.Text(TPageEdit::Level) = "x";
  values.Text(TPageEdit::Columns) = "1";
  TPageFault fault;
  EXPECT_FALSE(ReadPage(kKindPdf417, values, true, code.get(), fault));
  EXPECT_EQ(fault.TextNumber, 6597);
  EXPECT_EQ(fault.Edit, TPageEdit::Columns);
}

// On an EAN-13 page the quiet zone becomes 10 and the gap becomes 0, whatever the current barcode
// holds (3 and 2). The font, the text size and the rotation are taken over from the current
// barcode.
TEST_F(BarcodePages, FixedValuesFontAndRotation) {
  TEan13 current;
  // The 12 bytes copied are the 11 letters and the explicit terminator, so FaceName ends as a C
  // string.
  std::memcpy(current.Block.Font.FaceName, "DejaVu Sans\0", 12);
  current.Block.TextSize = 140;
  current.Block.QuietZone = 3;
  current.Block.CharGap = 2;
  current.Rotation = 2;
  TPageValues values = FillPage(current, true);
  TPageFault fault;
  std::unique_ptr<TBaseCodBar> ean = ReadPage(kKindEan13, values, true, &current, fault);
  ASSERT_TRUE(ean);
  EXPECT_EQ(ean->Block.QuietZone, 10);
  EXPECT_EQ(ean->Block.CharGap, 0);
  EXPECT_STREQ(ean->Block.Font.FaceName, "DejaVu Sans");
  EXPECT_EQ(ean->Block.TextSize, 140);
  EXPECT_EQ(ean->Rotation, 2);

  // The PDF417 page is read with the EAN-13 as the current barcode. Its gap of 4 still becomes 0,
  // and "DejaVu Sans" and 140 are not taken over.
  std::unique_ptr<TBaseCodBar> pdf = NewBarcodeOfKind(kKindPdf417);
  pdf->Block.CharGap = 4;
  const std::unique_ptr<TBaseCodBar> pdfDefaults = NewBarcodeOfKind(kKindPdf417);
  std::unique_ptr<TBaseCodBar> builtPdf = ReadPage(kKindPdf417, FillPage(*pdf, true), true, &current, fault);
  ASSERT_TRUE(builtPdf);
  EXPECT_EQ(builtPdf->Block.CharGap, 0);
  // No font record for PDF417: the class defaults stay.
  EXPECT_EQ(builtPdf->Block.Font.ToBytes(), pdfDefaults->Block.Font.ToBytes());
  EXPECT_EQ(builtPdf->Block.TextSize, pdfDefaults->Block.TextSize);
}

// Lengths are shown with three decimals. 0.33 mm shows as "0.330". In inches it is 0.33 / 25.4 =
// 0.01299, shown as "0.013". 0.013 inch converts back to 0.3302 mm, which again shows as "0.330".
TEST_F(BarcodePages, LengthsShownInEitherUnit) {
  TEan8 ean;
  ean.Block.ModuleWidth = 0.33;
  EXPECT_EQ(FillPage(ean, true).Text(TPageEdit::Narrow), "0.330");
  EXPECT_EQ(FillPage(ean, false).Text(TPageEdit::Narrow), "0.013");
  ean.Block.ModuleWidth = ToMillimetres(0.013, false);
  EXPECT_EQ(FillPage(ean, true).Text(TPageEdit::Narrow), "0.330");
  ean.Block.BarReduction = -0.0001;
  // -0.0001 rounds to "0.000", with no minus sign; the magnification is shown as a whole number.
  EXPECT_EQ(FillPage(ean, true).Text(TPageEdit::Reduction), "0.000");
  EXPECT_EQ(FillPage(ean, true).Text(TPageEdit::Magnify), "100");
}

// Only whole levels 0 to 8 have three explanation texts. Surrounding spaces are trimmed, as " 3 "
// shows, while an empty text, 9, 2.5 and letters give none.
TEST_F(BarcodePages, ErrorLevelExplanation) {
  using Texts = std::array<int32_t, 3>;
  EXPECT_FALSE(ErrorLevelTexts(""));
  EXPECT_FALSE(ErrorLevelTexts("9"));
  EXPECT_FALSE(ErrorLevelTexts("2.5"));
  EXPECT_FALSE(ErrorLevelTexts("x"));
  EXPECT_EQ(ErrorLevelTexts("0"), (Texts{6600, 6625, 6631}));
  EXPECT_EQ(ErrorLevelTexts(" 3 "), (Texts{6607, 6608, 6609}));
  EXPECT_EQ(ErrorLevelTexts("8"), (Texts{6622, 6623, 6624}));
}

// The baseline is the stored form of the block: the bytes after the class
// code of a written record.
TEST_F(BarcodePages, BlockBytesAreTheStoredRecord) {
  // 0x1234 is chosen so that its two bytes differ: offset 98 holds 0x34, so the text size is
  // stored low byte first.
  TEan13 ean;
  ean.Block.TextSize = 0x1234;
  ean.Block.ShowText = 0;
  std::unique_ptr<TObjectStream> stream = TObjectStream::CreateMemory();
  stream->Put(ean);
  const std::string written = stream->MemoryBytes();
  const TBlockBytes bytes = BlockBytes(ean.Block);
  // The two bytes skipped are the class code that comes before the block in the written record.
  ASSERT_GE(written.size(), 2 + bytes.size());
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), written.substr(2, bytes.size()));
  EXPECT_EQ(bytes[98], 0x34);
  EXPECT_EQ(bytes[101], 1);
}

// ChooseType returns a barcode only when the position changes or a refresh was asked for. Position
// 1 then shows the stored barcode, and other positions show the working one. Coming back to
// position 1 gives the stored barcode again, with its 0.5 module width.
TEST_F(BarcodePages, EditorStateCurrentFormatAndBaseline) {
  TBarcodeEditorState state;
  ASSERT_TRUE(state.ChooseType(0));
  EXPECT_EQ(state.Current(), state.Working());
  EXPECT_FALSE(state.ChooseType(0));  // same position, no refresh asked
  auto stored = std::make_unique<TEan13>();
  stored->Block.ModuleWidth = 0.5;
  state.TakeStored(std::move(stored), "/x/a.brc");
  state.RequestRefresh();
  TBaseCodBar* shown = state.ChooseType(1);
  EXPECT_EQ(shown, state.Stored());
  EXPECT_EQ(state.ChooseType(5)->BarcodeKind(), kKindCode39);
  EXPECT_EQ(state.Current(), state.Working());
  EXPECT_EQ(state.ChooseType(1), state.Stored());
  EXPECT_EQ(state.Current()->Block.ModuleWidth, 0.5);

  // The text size never counts as a change; any other byte does.
  TEan13 built;
  // Starting from the baseline bytes, the text size alone leaves no difference, but one changed
  // font flag does.
  built.Block = state.StoredBaseline();
  built.Block.TextSize = 240;
  EXPECT_FALSE(state.DiffersFromBaseline(built));
  built.Block.Font.Italic = 1;
  EXPECT_TRUE(state.DiffersFromBaseline(built));

  // Built barcodes go to the stored format, or to the working format after New.
  state.TakeBuilt(std::make_unique<TEan13>());
  EXPECT_EQ(state.Stored()->Block.ModuleWidth, TEan13().Block.ModuleWidth);
  // After New there is no stored barcode, no file name and no picked size (-1), so built barcodes
  // go to the working format.
  state.StartNewFormat();
  EXPECT_EQ(state.Stored(), nullptr);
  EXPECT_TRUE(state.FileName().empty());
  EXPECT_EQ(state.PickedSize(), -1);
}

// One barcode's test print rules: the lengths it must accept and refuse, and the characters typed
// with the text and the number of beeps they must leave.
struct TypingCase {
  uint16_t kind;
  bool addCheck;
  const char* accepted;   // lengths that may be printed, comma separated
  const char* refused;
  std::string typed;      // characters typed one by one
  std::string expected;   // the text they leave
  int beeps;
};

// Adding the check digit lowers the printable lengths by one: EAN-13 takes 12, 14 and 17 with it
// and 13, 15 and 18 without. Code 39 and Codabar turn letters to capitals and beep on a refused
// character. PDF417 takes CR, byte 0xE9 and '*' without a beep.
TEST_F(BarcodePages, TestPrintTextRules) {
  const TypingCase cases[] = {
      {kKindEan13, true, "12,14,17", "13,15", "12a3", "123", 1},
      {kKindEan13, false, "13,15,18", "12,14", "1", "1", 0},
      {kKindUpcE, true, "6,8,11", "7,9", "1x", "1", 1},
      {kKindCode32, true, "8", "7,9", "123456789", "12345678", 1},
      {kKindCode39, false, "1,5,32", "", "ab*c", "ABC", 1},
      {kKindCodabar, false, "3", "", "abcde1", "ABCD1", 1},
      {kKindPdf417, false, "1,2500", "", "a\r\xe9*", "a\r\xe9*", 0},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind));
    std::unique_ptr<TBaseCodBar> barcode = NewBarcodeOfKind(c.kind);
    barcode->Block.AddCheck = c.addCheck ? 1 : 0;
    const TBarcodeTestRules rules(*barcode);
    // The pointer comparison tells which of the two lists is being walked, and so which answer
    // LengthAllowed must give.
    for (const char* list : {c.accepted, c.refused}) {
      std::string lengths(list);
      // The loop ends when no comma remains. An empty list, such as the refused list for Code 39,
      // is skipped.
      for (size_t at = 0; !lengths.empty() && at != std::string::npos;) {
        const size_t comma = lengths.find(',', at);
        // When there is no comma, npos as the count takes the rest of the list.
        const int length = std::stoi(lengths.substr(at, comma == std::string::npos ? comma : comma - at));
        EXPECT_EQ(rules.LengthAllowed(length), list == c.accepted) << length;
        at = comma == std::string::npos ? comma : comma + 1;
      }
    }
    std::string text;
    int beeps = 0;
    // Reading the text as unsigned char passes 0xE9 as 233 and not as a negative value.
    for (unsigned char ch : c.typed) {
      // Typed is given the current text length, so a character past the maximum is refused:
      // Code32's ninth digit beeps.
      const TTypedChar typed = rules.Typed(ch, static_cast<int>(text.size()));
      beeps += typed.Beep ? 1 : 0;
      if (typed.Accept) text += static_cast<char>(typed.Char);
    }
    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(beeps, c.beeps);
  }
}

}  // namespace
