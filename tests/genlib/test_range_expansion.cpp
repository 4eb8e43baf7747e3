// Expanding ranges into marker texts, and the base conversions behind the
// octal and hexadecimal numbering.
#include "VorivuvaLibrary.h"

#include <gtest/gtest.h>

#include <chrono>

using genlib_test::Expand;
using genlib_test::HookLog;
using genlib_test::Library;
using genlib_test::Parts;

namespace {

std::vector<std::string> Numbered(const std::string& prefix, int first, int last, const std::string& suffix = "") {
  std::vector<std::string> texts;
  for (int i = first; i <= last; ++i) texts.push_back(prefix + std::to_string(i) + suffix);
  return texts;
}

struct ExpandCase {
  const char* what;
  Parts parts;
  const char* step;
  const char* numbering;
  int copies;
  std::vector<std::string> expected;
};

TEST(RangeExpansion, CaseTable) {
  // Parts are prefix, counter 1 from and to, middle text, counter 2 from and to, and suffix. With
  // D, ends written with a leading zero give values zero-padded to the same width. With H, digit
  // runs in the prefix convert too (X10 becomes XA), while lower-case h counts in decimal. Ends
  // that compare equal, such as 01 and 1, give nothing. So does any step that cannot reach the
  // end: 0, NaN, or a step whose sign leads away from it.
  const std::vector<ExpandCase> cases = {
      {"one counter", {"X1-", "1", "24", " ", " ", " ", " "}, "1", "D", 1, Numbered("X1-", 1, 24)},
      {"zero padded", {"", "01", "12", "", "", "", ""}, "1", "D", 1,
       {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"}},
      {"down, to padded", {"", "10", "01", "", "", "", ""}, "-1", "D", 1,
       {"10", "09", "08", "07", "06", "05", "04", "03", "02", "01"}},
      {"down", {"", "10", "1", "", "", "", ""}, "-1", "D", 1, {"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}},
      {"step 2", {"", "1", "10", "", "", "", ""}, "2", "D", 1, {"1", "3", "5", "7", "9"}},
      {"equal values", {"", "01", "1", "", "", "", ""}, "1", "D", 1, {}},
      {"hex", {"X", "8", "17", "", "", "", ""}, "1", "H", 1,
       {"X8", "X9", "XA", "XB", "XC", "XD", "XE", "XF", "X10", "X11"}},
      {"hex prefix", {"X10-", "1", "3", "", "", "", ""}, "1", "H", 1, {"XA-1", "XA-2", "XA-3"}},
      {"hex drops zeros", {"", "01", "12", "", "", "", ""}, "1", "H", 1,
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C"}},
      {"octal", {"", "6", "9", "", "", "", ""}, "1", "O", 1, {"6", "7", "10", "11"}},
      {"lower-case h is decimal", {"X", "9", "11", "", "", "", ""}, "1", "h", 1, {"X9", "X10", "X11"}},
      {"letters", {"XA", "B", "D", "", "", "", ""}, "1", "D", 1, {"XAB", "XAC", "XAD"}},
      {"letters kept whole", {"", "AB", "AD", "", "", "", ""}, "1", "D", 1, {"AB", "AC", "AD"}},
      {"letters with tail", {"", "BX", "DX", "", "", "", ""}, "1", "D", 1, {"BX", "CX", "DX"}},
      {"letter counter down", {"", "D", "B", "", "", "", ""}, "1", "D", 1, {}},
      {"two counters", {"", "A", "B", "-", "1", "2", ""}, "1", "D", 1, {"A-1", "A-2", "B-1", "B-2"}},
      {"two counters down", {"", "2", "1", "-", "10", "09", ""}, "-1", "D", 1, {"2-10", "2-09", "1-10", "1-09"}},
      {"copies 2", {"X", "1", "2", "", "", "", ""}, "1", "D", 2, {"X1", "X1", "X2", "X2"}},
      {"copies 0", {"X", "1", "2", "", "", "", ""}, "1", "D", 0, {}},
      {"copies negative", {"X", "", "", "", "", "", ""}, "1", "D", -3, {}},
      {"counter 2 alone", {"X", " ", " ", "-", "1", "5", ""}, "1", "D", 1, {}},
      {"no counter, empty", {" ", " ", " ", " ", " ", " ", " "}, "1", "D", 1, {" "}},
      {"no counter", {"A", "", "", "B", "", "", "C"}, "1", "D", 3, {"ABC", "ABC", "ABC"}},
      {"hard space", {"X\xA0", "1", "2", "", "", "", ""}, "1", "D", 1, {"X 1", "X 2"}},
      {"hard spaces at the ends", {"\xA0" "X", "1", "2", " ", " ", " ", "\xA0"}, "1", "D", 1, {"X1", "X2"}},
      {"exact decimals", {"", "0", "1", "", "", "", ""}, "0.1", "D", 1,
       {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"}},
      {"decimal counter", {"V", "1.5", "3.5", "", "", "", ""}, "0.5", "D", 1, {"V1.5", "V2", "V2.5", "V3", "V3.5"}},
      {"hex of a fraction", {"", "26.5", "27", "", "", "", ""}, "1", "H", 1, {"110.5"}},
      // Every range ends: a step of 0, no number at all, or one that leads away.
      {"step 0", {"", "1", "5", "", "", "", ""}, "0", "D", 1, {}},
      {"step not a number", {"", "1", "5", "", "", "", ""}, "NaN", "D", 1, {}},
      {"step away, up", {"", "1", "5", "", "", "", ""}, "-1", "D", 1, {}},
      {"step away, down", {"", "5", "1", "", "", "", ""}, "1", "D", 1, {}},
      {"nested step 0", {"", "1", "2", "-", "1", "2", ""}, "0", "D", 1, {}},
      {"nested equal values, step 0", {"", "1", "1", "-", "3", "3", ""}, "0", "D", 1, {"1-3"}},
  };
  for (const ExpandCase& c : cases) {
    EXPECT_EQ(Expand(c.parts, c.step, c.numbering, c.copies), c.expected) << c.what;
  }
}

// Split gives seven stored parts plus an eighth text that is not passed on; expanding the seven
// with step 1 gives both typed texts and every value between them.
TEST(RangeExpansion, SplitPartsExpandBackToTheTypedTexts) {
  const auto parts = genlib_test::Split("K 10-01", "K 11-03");
  ASSERT_EQ(parts.size(), 8u);
  const Parts stored{parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], parts[6]};
  EXPECT_EQ(Expand(stored, "1"), (std::vector<std::string>{"K 10-01", "K 10-02", "K 10-03", "K 11-01", "K 11-02",
                                                            "K 11-03"}));
}

// A range too large to hold delivers nothing, quickly, and says why in the
// error box (language text 6738); just inside the limits everything arrives.
TEST(RangeExpansion, ARangeTooLargeToHoldIsRefusedWithAMessage) {
  // Installed so the refusal arrives as a recorded box and can be compared with the expected text
  // number and text.
  HookLog::Install();
  const HookLog::ErrorBox refusal{
      6738, "The range needs more than 1,000,000 texts (or more than 256 MiB) and was not generated."};
  // Times the whole loop, so each refusal must come within the 20 seconds checked below.
  const auto begin = std::chrono::steady_clock::now();
  struct TooLarge {
    const char* what;
    Parts parts;
    int copies;
  };
  // Worked sizes: 999,999,999,999 values; 1000 values times 2,000,000 copies is 2e9 texts; 5000
  // bytes times 60,000 copies is 300,000,000 bytes, above 256 MiB (268,435,456) though under a
  // million texts; 300,000 texts of about 900 bytes each also pass 256 MiB.
  const TooLarge cases[] = {
      {"too many values", {"", "1", "999999999999", "", "", "", ""}, 1},
      {"too many copies", {"", "1", "1000", "", "", "", ""}, 2000000},
      {"too many bytes", {std::string(5000, 'L'), "", "", "", "", "", ""}, 60000},
      {"too many bytes with two counters", {std::string(900, 'L'), "1", "1000", "-", "1", "300", ""}, 1},
  };
  for (const TooLarge& c : cases) {
    SCOPED_TRACE(c.what);
    HookLog::errorBoxes.clear();
    EXPECT_TRUE(Expand(c.parts, "1", "D", c.copies).empty());
    EXPECT_EQ(HookLog::errorBoxes, std::vector<HookLog::ErrorBox>{refusal});
  }
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(20));

  HookLog::errorBoxes.clear();
  // 1000 values times 1000 copies is 1,000,000 texts, the limit itself, so all of them arrive.
  EXPECT_EQ(Expand({"", "1", "1000", "", "", "", ""}, "1", "D", 1000).size(), 1000000u);
  std::vector<std::string> list;
  const auto append = [](void* l, const char* text) { static_cast<std::vector<std::string>*>(l)->emplace_back(text); };
  // INARRAI keeps the same limit: 1,000,001 copies is one too many, so nothing is appended. The
  // log was cleared before the accepted range, so the single box comes from this call alone.
  Library().inArrai("A", "D", 1000001, &list, append);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(HookLog::errorBoxes, std::vector<HookLog::ErrorBox>{refusal}) << "only the list past the limit";
  HookLog::Remove();
}

// Writes into a 128-byte output and checks that the returned length equals the length of the
// zero-terminated text written.
std::string Converted(decltype(&DEC_ESA) convert, const char* number) {
  char out[128];
  const int32_t length = convert(number, out, sizeof out);
  EXPECT_EQ(length, static_cast<int32_t>(std::string(out).size()));
  return out;
}

TEST(BaseConversion, DecimalToHexadecimalAndOctal) {
  const struct {
    const char* number;
    const char* hex;
    const char* octal;
  } cases[] = {
      {"0", "0", "0"},         {"7", "7", "7"},        {"15", "F", "17"},
      {"255", "FF", "377"},    {"256", "100", "400"},  {"007", "7", "7"},
      {"26.5", "110.5", "32.5"}, {"4294967296", "100000000", "40000000000"},
      // Far beyond a double's exact range: still exact.
      {"123456789012345678901234567", "661EFDF158F2A82C9F4B87", "63036773705307452405447645607"},
      {"999999999999999999", "DE0B6B3A763FFFF", "67405553164730777777"},
      {"1000000000", "3B9ACA00", "7346545000"},
      {"-4294967296", "-100000000", "-40000000000"},
      {"340282366920938463463374607431768211456", "100000000000000000000000000000000",
       "4000000000000000000000000000000000000000000"},
  };
  // The cases include a leading-zero input that comes out without zeros, negative numbers that
  // keep their sign, and 2 to the 128th, hex 1 followed by 32 zeros, all converted exactly.
  for (const auto& c : cases) {
    EXPECT_EQ(Converted(Library().decEsa, c.number), c.hex) << c.number;
    EXPECT_EQ(Converted(Library().decOtt, c.number), c.octal) << c.number;
  }
}

TEST(BaseConversion, DigitRunsOfAWholeTextChangeBase) {
  const struct {
    const char* text;
    const char* numbering;
    const char* expected;
  } cases[] = {
      {"X10-255.B", "H", "XA-FF.B"}, {"X10-255", "O", "X12-377"}, {"NO DIGITS", "H", "NO DIGITS"},
      {"A.5", "H", "A.5"},  // a run that begins with "." stays
  };
  // OTT_ESA converts each run of digits in the text to the chosen base and copies every other
  // character unchanged.
  for (const auto& c : cases) {
    char out[64];
    Library().ottEsa(c.text, c.numbering, out, sizeof out);
    EXPECT_STREQ(out, c.expected) << c.text;
  }
  char small[4];
  // With a 4-byte output the text is cut to three characters plus the zero, while the return value
  // is 5, the length of the full result XA-FF.
  EXPECT_EQ(Library().ottEsa("X10-255", "H", small, sizeof small), 5);
  EXPECT_STREQ(small, "XA-");
}

TEST(BaseConversion, InArraiAppendsCopiesWithBlanks) {
  std::vector<std::string> list;
  const auto append = [](void* l, const char* text) { static_cast<std::vector<std::string>*>(l)->emplace_back(text); };
  // Appends the text once per copy with its hard space turned into a blank; 0 copies appends
  // nothing, and a null text appends one empty text.
  Library().inArrai("A\xA0" "B", "H", 2, &list, append);
  Library().inArrai("C", "D", 0, &list, append);
  Library().inArrai(nullptr, "D", 1, &list, append);
  EXPECT_EQ(list, (std::vector<std::string>{"A B", "A B", ""}));
}

}  // namespace
