// The 16-bit graphic object records and their conversions.
#include <gtest/gtest.h>

#include "core/barcode/Obj16.h"
#include "support/TestSupport.h"

using testing_support::HexBytes;
using testing_support::ToHex;

namespace {

// Turns a serialized record into a string so it compares directly with the byte strings built by
// HexBytes.
std::string Str(const std::array<uint8_t, TLogFont16::kSize>& b) { return std::string(b.begin(), b.end()); }

}  // namespace

TEST(Obj16, FontRecordLayoutAndSignExtension) {
  // Height -13, width 0, escapement 900, orientation 900, weight 700, italic,
  // no underline or strike-out, charset 238, precisions 1 2, quality 3,
  // pitch and family $22, face "Arial".
  std::string bytes = HexBytes("F3 FF 00 00 84 03 84 03 BC 02 01 00 00 EE 01 02 03 22 41 72 69 61 6C") +
                      std::string(27, '\0');
  // The 18 fixed bytes plus a 32-byte face name area make the 50-byte record, and the face starts
  // right after the pitch and family byte.
  ASSERT_EQ(bytes.size(), TLogFont16::kSize);
  TLogFont16 f16 = TLogFont16::FromBytes(bytes);
  EXPECT_EQ(Str(f16.ToBytes()), bytes);

  LogFont f;
  // Height $FFF3 must arrive as -13 and escapement $0384 as 900, so the 16-bit fields are
  // sign-extended into the wider LogFont fields.
  LogFont16ToLogFont(f16, f);
  EXPECT_EQ(f.lfHeight, -13);
  EXPECT_EQ(f.lfEscapement, 900);
  EXPECT_EQ(f.lfWeight, 700);
  EXPECT_EQ(f.lfItalic, 1);
  EXPECT_EQ(f.lfCharSet, 238);
  EXPECT_EQ(f.lfOutPrecision, 1);
  EXPECT_EQ(f.lfClipPrecision, 2);
  EXPECT_EQ(f.lfQuality, 3);
  EXPECT_EQ(f.lfPitchAndFamily, 0x22);
  EXPECT_EQ(f.FaceName(), "Arial");

  TLogFont16 back;
  LogFontToLogFont16(f, back);
  // Converting back must give the original 50 bytes, including the trailing zeros of the face
  // area.
  EXPECT_EQ(Str(back.ToBytes()), bytes);
}

TEST(Obj16, CutToLow16Bits) {
  LogFont f;
  f.lfHeight = 70000;  // $00011170
  f.lfWidth = -70000;
  f.lfWeight = 400;
  TLogFont16 f16;
  LogFontToLogFont16(f, f16);
  // Only the low 16 bits survive: 70000 is $00011170, which leaves $1170 = 4464, and -70000 is
  // $FFFEEE90, which leaves $EE90, read signed as -4464.
  EXPECT_EQ(f16.Height, 4464);
  EXPECT_EQ(f16.Width, -4464);
  EXPECT_EQ(f16.Weight, 400);

  TRect16 r16;
  RectToRect16(TRect32{70000, -1, 3795, 2573}, r16);
  EXPECT_EQ(r16.Left, 4464);
  EXPECT_EQ(r16.Top, -1);
  EXPECT_EQ(r16.Right, 3795);
  EXPECT_EQ(r16.Bottom, 2573);
}

TEST(Obj16, FaceNamesAreCutTo31Characters) {
  const std::string longName(40, 'N');
  // Forty 'N's after 18 zero bytes run past the face area, which ends at byte 49.
  TLogFont16 f16 = TLogFont16::FromBytes(std::string(18, '\0') + longName);
  LogFont f;
  LogFont16ToLogFont(f16, f);
  EXPECT_EQ(f.FaceName(), std::string(31, 'N'));
  EXPECT_EQ(f16.ToBytes()[49], 0);

  // A short record (as metafile font records may be) reads as zero-filled.
  TLogFont16 shortRecord = TLogFont16::FromBytes(HexBytes("F6 FF 00 00 00 00 00 00 90 01 00 00 00 00 00 00 00 00 41"));
  EXPECT_EQ(shortRecord.Height, -10);
  EXPECT_EQ(std::string(shortRecord.FaceName), "A");
}

TEST(Obj16, PenAndBrushRecords) {
  // Pen: style $FFFF, width (-1, 2), colour $00123456.
  TLogPen16 p16 = TLogPen16::FromBytes(HexBytes("FF FF FF FF 02 00 56 34 12 00"));
  TLogPen32 pen;
  LogPen16ToLogPen(p16, pen);
  // Style $FFFF is zero-extended to 65535 while width $FFFF is read signed as -1, so the two
  // fields differ in signedness.
  EXPECT_EQ(pen.Style, 65535u);
  EXPECT_EQ(pen.WidthX, -1);
  EXPECT_EQ(pen.WidthY, 2);
  EXPECT_EQ(pen.Colour, 0x00123456u);

  // Brush: style 2 (hatched), colour $000000FF, hatch -2.
  TLogBrush16 b16 = TLogBrush16::FromBytes(HexBytes("02 00 FF 00 00 00 FE FF"));
  TLogBrush32 brush;
  LogBrush16ToLogBrush(b16, brush);
  EXPECT_EQ(brush.Style, 2u);
  EXPECT_EQ(brush.Colour, 0xFFu);
  // Hatch bytes FE FF are read signed and give -2.
  EXPECT_EQ(brush.Hatch, -2);
}
