// The pattern tables pinned against zint, an independent implementation of
// the published symbology standards: the same input gives the same modules.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "barcode/BarcodeTestSupport.h"
#include "support/TestSupport.h"
#include "core/Registration.h"
#include "core/barcode/BarcodeTables.h"
#include "core/barcode/Code93And128.h"
#include "core/barcode/CodePdf417.h"
#include "core/barcode/EanCodes.h"
#include "core/barcode/Pdf417Tables.h"
#include "core/stream/StreamErrors.h"

using namespace barcode_test;

namespace {

class TablesVsZint : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_PROGRAM("zint");
  }
};

// Bars of a symbol drawn at 10 units per module, no reduction, no text.
TRecordingSurface Draw(TBaseCodBar& obj, const std::string& text) {
  obj.Block.ModuleWidth = 0.1;
  obj.Block.BarReduction = 0;
  obj.Block.ShowText = 0;
  TRecordingSurface surface;
  obj.SetText(text);
  obj.Render(surface, text);
  EXPECT_EQ(obj.BarcodeError, 0) << text;
  return surface;
}

// The module row of a linear symbol, at mid-height of the digit bars.
std::string LinearRow(TBaseCodBar& obj, const std::string& text) {
  TRecordingSurface surface = Draw(obj, text);
  return ModuleRow(surface.bars, 10, obj.Height - 1);
}

std::string ZintRow(const std::string& arguments, const std::string& data) {
  const std::vector<std::string> rows = ZintRows(arguments, data);
  return rows.empty() ? "(zint failed)" : rows.front();
}

}  // namespace

TEST_F(TablesVsZint, Code39AllCharactersWithAndWithoutCheck) {
  const std::string all = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
  TCode39 code;
  code.Block.Factor = 2;
  code.Block.CharGap = 1;
  code.Block.AddCheck = 0;
  EXPECT_EQ(LinearRow(code, all), ZintRow("-b 8", all));
  code.Block.AddCheck = 1;
  for (const std::string text : {"CODE39", "A1-B2", "%+/$"}) {
    EXPECT_EQ(LinearRow(code, text), ZintRow("-b 8 --vers=1", text)) << text;
  }
}

TEST_F(TablesVsZint, Code39FullAsciiTable) {
  // Every character 1 to 127 except ".", which the program writes as "/N"
  // where zint keeps the plain Code 39 character.
  std::string all;
  for (int c = 1; c < 128; ++c) {
    if (c != '.') all += static_cast<char>(c);
  }
  for (size_t from = 0; from < all.size(); from += 30) {
    const std::string part = all.substr(from, 30);
    std::string escaped;
    for (char c : part) escaped += FormatText("##%03d", c);
    TCode39Ascii code;
    code.Block.Factor = 2;
    code.Block.AddCheck = 0;
    EXPECT_EQ(LinearRow(code, escaped), ZintRow("-b 9", part)) << from;
  }
}

TEST_F(TablesVsZint, Code32) {
  TCode32 code;
  code.Block.Factor = 2;
  for (const std::string text : {"01234567", "99999999", "00000001"}) {
    EXPECT_EQ(LinearRow(code, text), ZintRow("-b 129", text)) << text;
  }
}

TEST_F(TablesVsZint, Interleaved2Of5AllDigits) {
  TInt25 code;
  code.Block.Factor = 3;
  code.Block.AddCheck = 0;
  EXPECT_EQ(LinearRow(code, "0123456789"), ZintRow("-b 3", "0123456789"));
  EXPECT_EQ(LinearRow(code, "9876543210"), ZintRow("-b 3", "9876543210"));
}

TEST_F(TablesVsZint, CodabarAllCharactersAndStarts) {
  TCodaBar code;
  code.Block.Factor = 2;
  code.Block.AddCheck = 0;
  EXPECT_EQ(LinearRow(code, "A0123456789-$:/.+"), ZintRow("-b 18", "A0123456789-$:/.+A"));
  for (const std::string start : {"B", "C", "D"}) {
    EXPECT_EQ(LinearRow(code, start + "1"), ZintRow("-b 18", start + "1" + start)) << start;
  }
  // With start and stop "A" the sums of both check rules agree.
  code.Block.AddCheck = 1;
  EXPECT_EQ(LinearRow(code, "A40156"), ZintRow("-b 18 --vers=1", "A40156A"));
}

TEST_F(TablesVsZint, Code93EveryPattern) {
  // A one-character symbol is start, character, C, K, stop: the character's
  // pattern is the second group of 9 modules.
  const std::string chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
  for (size_t v = 0; v < chars.size(); ++v) {
    const std::string row = ZintRow("-b 25", chars.substr(v, 1));
    std::string expected;
    for (size_t e = 0; e < 6; ++e) {
      expected.append(static_cast<size_t>(kCode93Patterns[v][e] - '0'), e % 2 == 0 ? '1' : '0');
    }
    ASSERT_GE(row.size(), 18u);
    EXPECT_EQ(row.substr(9, 9), expected) << chars[v];
  }
  // The shift characters, the checks and the start and stop through whole
  // symbols that encode alike.
  TCode93 code;
  for (const std::string text : {"A", "CODE93", "ab!", "Hello World", "x##009y"}) {
    std::string plain = code.DecodeEscapes(text);
    EXPECT_EQ(LinearRow(code, text), ZintRow("-b 25", plain)) << text;
  }
}

namespace {

// The text a Code 128 symbol stands for, read from its module row with the
// table under test: the values and their sets decoded the standard's way.
std::string Code128Text(const std::string& row, bool& checkOk) {
  std::vector<int> values;
  for (size_t at = 0; at + 11 <= row.size(); at += 11) {
    // Element widths of the next 11 modules.
    std::string widths;
    size_t i = at;
    while (i < at + 11) {
      size_t n = 1;
      while (i + n < at + 11 && row[i + n] == row[i]) ++n;
      widths += static_cast<char>('0' + n);
      i += n;
    }
    int value = -1;
    for (size_t v = 0; v < kCode128Patterns.size(); ++v) {
      if (kCode128Patterns[v] == widths) value = static_cast<int>(v);
    }
    values.push_back(value);
    if (value == 106) break;
  }
  std::string text;
  if (values.size() < 3 || values.back() != 106) return "(no stop)";
  values.pop_back();
  const int check = values.back();
  values.pop_back();
  std::vector<uint8_t> forCheck(values.begin(), values.end());
  checkOk = TCode128::CheckValue(forCheck) == check;
  char set = values[0] == 103 ? 'A' : values[0] == 104 ? 'B' : 'C';
  bool shift = false;
  for (size_t i = 1; i < values.size(); ++i) {
    const int v = values[i];
    const char current = shift ? (set == 'A' ? 'B' : 'A') : set;
    shift = false;
    if (v < 0) return "(unknown pattern)";
    if (current == 'C' && v < 100) {
      text += static_cast<char>('0' + v / 10);
      text += static_cast<char>('0' + v % 10);
    } else if (v == 99) {
      set = 'C';
    } else if (v == 100) {
      set = 'B';
    } else if (v == 101) {
      set = 'A';
    } else if (v == 98) {
      shift = true;
    } else if (v < 64) {
      text += static_cast<char>(v + 32);
    } else if (v < 96) {
      text += static_cast<char>(current == 'A' ? v - 64 : v + 32);
    } else {
      text += "<F>";
    }
  }
  return text;
}

}  // namespace

TEST_F(TablesVsZint, Code128PatternsReadBackZintSymbols) {
  // zint's symbols of texts over all of sets A, B and C read with the table
  // give back the texts, with matching check values.
  std::mt19937 random(128);
  std::vector<std::string> texts = {"AB12", "1234567890", "abc\x01\x02xyz", " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"};
  for (int t = 0; t < 40; ++t) {
    std::string text;
    const int length = 5 + static_cast<int>(random() % 20);
    for (int i = 0; i < length; ++i) {
      const int kind = static_cast<int>(random() % 3);
      text += static_cast<char>(kind == 0 ? '0' + random() % 10 : kind == 1 ? 1 + random() % 31 : 32 + random() % 95);
    }
    texts.push_back(text);
  }
  std::set<int> seen;
  for (const std::string& text : texts) {
    bool checkOk = false;
    EXPECT_EQ(Code128Text(ZintRow("-b 20", text), checkOk), text) << testing_support::ToHex(text);
    EXPECT_TRUE(checkOk) << testing_support::ToHex(text);
  }
  // Our own symbols agree with zint's where both choose the same code sets.
  TCode128 code;
  for (const std::string text : {"1234", "AB12", "Hello", "A123456"}) {
    EXPECT_EQ(LinearRow(code, text), ZintRow("-b 20", text)) << text;
  }
  TCodeEANUCC ucc;
  EXPECT_EQ(LinearRow(ucc, "0112345678901231"), ZintRow("-b 16 --gs1parens", "(01)12345678901231"));
}

TEST_F(TablesVsZint, EanAndUpcSetsParitiesAndAddOns) {
  struct Case {
    const char* zintArgs;
    const char* zintData;
    const char* ourText;
    int kind;  // 8, 13, 'A', 'E'
  };
  const Case cases[] = {
      {"-b 13", "012345678905", "012345678905", 13},  {"-b 13", "123456789012", "123456789012", 13},
      {"-b 13", "234567890128", "234567890128", 13},  {"-b 13", "345678901234", "345678901234", 13},
      {"-b 13", "456789012343", "456789012343", 13},  {"-b 13", "567890123455", "567890123455", 13},
      {"-b 13", "678901234564", "678901234564", 13},  {"-b 13", "789012345675", "789012345675", 13},
      {"-b 13", "890123456786", "890123456786", 13},  {"-b 13", "901234567893", "901234567893", 13},
      {"-b 13", "1234567", "1234567", 8},             {"-b 13", "9876543", "9876543", 8},
      {"-b 13", "123456789012+05", "12345678901205", 13}, {"-b 13", "123456789012+12", "12345678901212", 13},
      {"-b 13", "123456789012+51234", "12345678901251234", 13},
      {"-b 13", "1234567+98765", "123456798765", 8},
      {"-b 34", "01234567890", "01234567890", 'A'},   {"-b 34", "12345678901", "12345678901", 'A'},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TBaseEan> code;
    if (c.kind == 8) code = std::make_unique<TEan8>();
    if (c.kind == 13) code = std::make_unique<TEan13>();
    if (c.kind == 'A') code = std::make_unique<TUPCA>();
    const std::string ours = LinearRow(*code, c.ourText);
    // Guard and add-on bars differ in length: read the row where all cross.
    TRecordingSurface surface = Draw(*code, c.ourText);
    const std::string row = ModuleRow(surface.bars, 10, code->Height - code->TextBand - 1);
    (void)ours;
    EXPECT_EQ(row, ZintRow(c.zintArgs, c.zintData)) << c.zintData;
  }
  for (const std::string six : {"123456", "654321", "100057", "012340", "555553", "123458", "121219"}) {
    TUPCE code;
    TRecordingSurface surface = Draw(code, six);
    const std::string row = ModuleRow(surface.bars, 10, code.Height - code.TextBand - 1);
    EXPECT_EQ(row, ZintRow("-b 37", "0" + six)) << six;
  }
}

TEST_F(TablesVsZint, Pdf417ClustersAndStartStop) {
  // Byte-compacted symbols of random bytes above 127 (zint then chooses byte
  // compaction as well) over many columns and levels, until every codeword
  // of each cluster has appeared; each row must equal zint's.
  std::mt19937 random(417);
  std::array<std::set<uint16_t>, 3> seen;
  const auto allSeen = [&] { return seen[0].size() == 929 && seen[1].size() == 929 && seen[2].size() == 929; };
  for (int t = 0; t < 200 && !allSeen(); ++t) {
    const int columns = 10 + static_cast<int>(random() % 21);
    const int level = 5 + static_cast<int>(random() % 4);
    const int length = 2 + static_cast<int>(random() % 400);
    std::string data;
    for (int i = 0; i < length; ++i) data += static_cast<char>(128 + random() % 128);
    TCodePDF417 code;
    code.Block.Factor = columns;
    code.Block.BarHeight = level;
    code.Block.BarReduction = 0;
    code.Block.ModuleWidth = 0.1;
    code.SetText(data);
    TRecordingSurface surface;
    code.Render(surface, data);
    if (code.BarcodeError != 0) continue;
    TCodesArray codes;
    int rows = 0;
    int cols = 0;
    ASSERT_TRUE(code.BuildMatrix(codes, rows, cols));
    const std::vector<std::string> zint =
        ZintRows(FormatText("-b 55 --binary --cols=%d --secure=%d", columns, level), data);
    ASSERT_EQ(static_cast<int>(zint.size()), rows);
    const int32_t top = 17 * 10 + 30 * rows;
    for (int r = 0; r < rows; ++r) {
      ASSERT_EQ(ModuleRow(surface.bars, 10, top - 30 * r - 15), zint[static_cast<size_t>(r)]) << t << " row " << r;
      for (int c = 0; c < cols; ++c) seen[static_cast<size_t>(r % 3)].insert(codes[static_cast<size_t>(r * cols + c)]);
    }
  }
  EXPECT_TRUE(allSeen()) << seen[0].size() << " " << seen[1].size() << " " << seen[2].size();
}

TEST(Pdf417Tables, ClusterPatternsAreDistinctAndOfTheirCluster) {
  // Each pattern: 17 modules, 4 bars and 4 spaces, and the cluster number
  // (b1 - b2 + b3 - b4 + 9) mod 9 of its bar widths.
  for (size_t k = 0; k < 3; ++k) {
    std::set<uint32_t> unique(kPdf417Clusters[k].begin(), kPdf417Clusters[k].end());
    EXPECT_EQ(unique.size(), 929u);
    for (uint32_t bits : kPdf417Clusters[k]) {
      ASSERT_EQ(bits >> 16, 1u);
      std::vector<int> runs;
      int last = -1;
      for (int b = 16; b >= 0; --b) {
        const int bit = static_cast<int>((bits >> b) & 1U);
        if (bit == last) {
          ++runs.back();
        } else {
          runs.push_back(1);
        }
        last = bit;
      }
      ASSERT_EQ(runs.size(), 8u);
      EXPECT_EQ((runs[0] - runs[2] + runs[4] - runs[6] + 9) % 9, static_cast<int>(3 * k));
    }
  }
}

TEST(Pdf417Tables, ErrorCorrectionCoefficients) {
  EXPECT_EQ(Pdf417Coefficients(0), (std::vector<uint16_t>{27, 917}));
  EXPECT_EQ(Pdf417Coefficients(1), (std::vector<uint16_t>{522, 568, 723, 809}));
  for (int level = 0; level <= 8; ++level) EXPECT_EQ(Pdf417Coefficients(level).size(), size_t{2} << level);
}
