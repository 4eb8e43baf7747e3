#include <gtest/gtest.h>

#include "core/generator/CharTable.h"
#include "core/generator/GenBridge.h"
#include "core/generator/GenTextFunctions.h"
#include "core/generator/SequenceEngine.h"
#include "generator/GenTestSink.h"

namespace {

using Texts = std::vector<std::string>;

// One counter (or, with from2, two) and no constant text.
Texts Expand(const std::string& from1, const std::string& to1, const std::string& step,
          const std::string& from2 = "", const std::string& to2 = "", const std::string& numbering = "D") {
  TCollectingSink sink;
  GenerateSequence(" ", from1, to1, " ", from2, to2, " ", step, numbering, 1, false, false, CharTable);
  return sink.texts;
}

TEST(CharTable, ClassesAndOrder) {
  struct Entry {
    int ch;
    int index;
    uint8_t cls;
  };
  const Entry entries[] = {
      {13, 1, kCharClassOther},   {10, 2, kCharClassOther},   {' ', 3, kCharClassOther},  {'`', 4, kCharClassOther},
      {'"', 5, kCharClassOther},  {'/', 18, kCharClassOther}, {'0', 19, kCharClassDigit}, {'9', 28, kCharClassDigit},
      {':', 29, kCharClassOther}, {'@', 35, kCharClassOther}, {'A', 36, kCharClassLetter}, {'Z', 61, kCharClassLetter},
      {'[', 62, kCharClassOther}, {'_', 66, kCharClassOther}, {'!', 67, kCharClassOther}, {'a', 68, kCharClassLetter},
      {'z', 93, kCharClassLetter}, {'{', 94, kCharClassOther}, {'}', 96, kCharClassOther}, {127, 97, kCharClassOther},
      {160, 130, kCharClassOther}, {255, 225, kCharClassOther},
      {0, 0, kCharClassNone},     {9, 0, kCharClassNone},     {11, 0, kCharClassNone},    {12, 0, kCharClassNone},
      {14, 0, kCharClassNone},    {31, 0, kCharClassNone},    {'~', 0, kCharClassNone},
  };
  for (const Entry& e : entries) {
    const char ch = static_cast<char>(e.ch);
    EXPECT_EQ(CharTable.IndexOfChar(ch), e.index) << e.ch;
    EXPECT_EQ(CharTable.CharClass(ch), e.cls) << e.ch;
  }
  EXPECT_EQ(CharTable.Count(), 225);
  EXPECT_EQ(CharTable.NextChar('\r'), '\n');
  EXPECT_EQ(CharTable.NextChar('`'), '"');
  EXPECT_EQ(CharTable.NextChar('}'), '\x7F');
  EXPECT_EQ(CharTable.NextChar('\xFF'), '\0');
  EXPECT_EQ(CharTable.NextChar('~'), '\0');
}

TEST(SequenceEngine, TextHelpers) {
  EXPECT_EQ(DecimalPlaces("1.25"), 2);
  EXPECT_EQ(DecimalPlaces("12"), 0);
  EXPECT_EQ(LeadingZeroCount("007"), 2);
  EXPECT_EQ(IntegerPartText("-2.5"), "-2");
  EXPECT_EQ(TextToValue("2.5"), 2.5);
  EXPECT_EQ(TextToValue("-1"), -1.0);
  EXPECT_EQ(TextToValue("nan"), 0.0);
  EXPECT_EQ(ClampOctalDigits("1989"), "1777");
  EXPECT_EQ(OctalValue("17"), 15);
  EXPECT_THROW(OctalValue("1.5"), EGeneratorNumberError);
  EXPECT_THROW(OctalValue("77777777777777"), EGeneratorNumberError);
  EXPECT_EQ(OctalText(8, 8), "00000010");
  EXPECT_EQ(StripLeadingZeros("000"), "0");
  EXPECT_EQ(StripLeadingZeros("0010"), "10");
  EXPECT_EQ(StripLeadingZeros("10"), "10");
  EXPECT_EQ(StripLeadingZeros("0" + std::string(150, '7')), std::string(100, '7'));
}

TEST(SequenceEngine, ConstantParts) {
  TCollectingSink sink;
  // The prefix alone, with its hard spaces turned back into blanks.
  GenerateSequence("X\xA0" "1", "", "", "", "", "", "", "1", "D", 3, false, false, CharTable);
  // Parts holding only blanks count as empty.
  GenerateSequence("  K ", "  ", " ", "\t", " ", " ", " ", "1", "D", 1, false, false, CharTable);
  GenerateSequence("P", "", "", "-", "", "", "S", "1", "D", 2, false, true, CharTable);
  GenerateSequence("P", "", "", "", "", "", "", "1", "D", 0, false, false, CharTable);
  EXPECT_EQ(sink.texts, (Texts{"X 1", "X 1", "X 1", "K", "P-S", "P-S"}));
}

TEST(SequenceEngine, FractionalCounterCannotBeOctal) {
  TCollectingSink sink;
  EXPECT_THROW(GenerateSequence("X", "1", "2", "-", "1.5", "3.5", " ", "0.5", "H", 1, false, false, CharTable),
               EGeneratorNumberError);
  EXPECT_THROW(Expand("1.5", "3.5", "0.5", "", "", "O"), EGeneratorNumberError);
  EXPECT_TRUE(sink.texts.empty());
}

TEST(SequenceEngine, AlwaysEnds) {
  // Letters up to the last entry of the table, and past a last letter that
  // is not in it.
  Texts letters = Expand("z", "\xFF", "1");
  ASSERT_EQ(letters.size(), 133u);
  EXPECT_EQ(letters[4], "\x7F");
  EXPECT_EQ(letters.back(), "\xFF");
  EXPECT_EQ(Expand("z", "~", "1"), Texts{"z"});
  EXPECT_EQ(Expand("z", "", "1"), Texts{"z"});
  EXPECT_EQ(Expand("A", "C", "1", "1", "\xFF").size(), 3u);

  // Values past 2 to the 24th still step by 1 and end.
  Texts high = Expand("16777210", "16777220", "1");
  ASSERT_EQ(high.size(), 11u);
  EXPECT_EQ(high[7], "16777217");
  EXPECT_EQ(high.back(), "16777220");
  // Where the number type can no longer count, the counter ends.
  EXPECT_LE(Expand("9007199254740990", "9007199254741100", "1").size(), 4u);
  EXPECT_EQ(Expand("1", "1" + std::string(30, '0'), "1e29").size(), 11u);
  // An end too large for the number type gives the first value only.
  EXPECT_EQ(Expand("1", "1" + std::string(400, '0'), "1"), Texts{"1"});
}

TEST(SequenceEngine, EveryValueUpToTheEnd) {
  // Tenths must not lose the last value to rounding.
  Texts tenths = Expand("0", "1", "0.1");
  ASSERT_EQ(tenths.size(), 11u);
  EXPECT_EQ(tenths[3], "0.3");
  EXPECT_EQ(tenths.back(), "1.0");
  EXPECT_EQ(Expand("0.7", "0.1", "-0.1").back(), "0.1");
  EXPECT_EQ(Expand("2", "1.3", "-0.35"), (Texts{"2.00", "1.65", "1.30"}));
}

TEST(SequenceEngine, StepsThatGiveTheFirstValueOnly) {
  EXPECT_EQ(Expand("1", "10", "0"), Texts{"1"});
  EXPECT_EQ(Expand("1", "10", "-1"), Texts{"1"});
  EXPECT_EQ(Expand("10", "1", "1"), Texts{"10"});
  EXPECT_EQ(Expand("1", "5", "1e300"), Texts{"1"});
  EXPECT_EQ(Expand("1", "3", "0", "1", "3"), Texts{"11"});
  EXPECT_EQ(Expand("1", "5", "0.5", "", "", "H"), Texts{"1"});  // the step's integer part is 0
}

TEST(SequenceEngine, RowsNoParserMakes) {
  // Counter 2 without counter 1 counts alone.
  TCollectingSink sink;
  GenerateSequence("X", "", "", "-", "1", "3", "", "1", "D", 1, false, false, CharTable);
  EXPECT_EQ(sink.texts, (Texts{"X-1", "X-2", "X-3"}));
  // A counter whose first text is neither digit nor letter is no counter.
  EXPECT_EQ(Expand("-", "5", "1"), Texts{""});
}

}  // namespace
