// The fixed-column conversion of text lines and its stored presets.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Registration.h"
#include "core/convert/ConvPresets.h"
#include "core/stream/StreamErrors.h"
#include "output/convert/AsciiConversion.h"
#include "support/TestSupport.h"

namespace {

using testing_support::TempDir;

// One table row: the input text, the changes made to a preset that starts as TextAt(1, 999), and
// the exact bytes ConvertText must return.
struct ConversionCase {
  const char* name;
  std::string input;
  std::function<void(TConvInfo&)> setUp;
  std::string expected;
};

std::string Blanks(size_t count) { return std::string(count, ' '); }

// A preset whose only set column is the marker text, taken from column from through column to of
// each line; every other column keeps its default.
TConvInfo TextAt(int32_t from, int32_t to) {
  TConvInfo preset;
  preset.Text = {true, from, to};
  return preset;
}

// Each output line is a fixed 42-character prefix, then the marker text and CRLF: the group cut to
// 11 and upper-cased, head 1 and head 2 padded to 12 each, 3 blanks, and the repeat count cut to 4
// (11+12+12+3+4 = 42). A lone CR also ends a line, and sorting ignores case and puts equal keys in
// reverse reading order.
TEST(AsciiConversion, LinesComeOutAsTheOutputTableSays) {
  const std::vector<ConversionCase> cases = {
      {"marker text and group of one line", "  ab12  xy\r\n",
       [](TConvInfo& p) {
         // Columns count from 1 and include both ends, so 3..6 of "  ab12  xy" is ab12 and 9..10
         // is xy.
         p.Text = {true, 3, 6};
         p.Group = {true, 9, 10};
       },
       "XY" + Blanks(40) + "ab12\r\n"},
      {"repeat count cut to 4, group to 11", "ab12 abcdefghijklmn 123456\n",
       [](TConvInfo& p) {
         p.Text = {true, 1, 4};
         // Group 6..19 is the 14 letters abcdefghijklmn, cut to 11. Repeat 21..26 is 123456, cut
         // to 1234. So 11 letters, 27 blanks and 4 digits fill the 42 columns before ab12.
         p.Group = {true, 6, 19};
         p.Repeat = {true, 21, 26};
       },
       "ABCDEFGHIJK" + Blanks(27) + "1234ab12\r\n"},
      {"heads padded, a long marker text whole", "h1 h2 " + std::string(60, 'x') + "\n",
       [](TConvInfo& p) {
         // A to of 999 past the line's end takes the rest of the line, and the text is never cut,
         // so all 60 x come out.
         p.Text = {true, 7, 999};
         p.Head1 = {true, 1, 2};
         p.Head2 = {true, 4, 5};
       },
       Blanks(11) + "h1" + Blanks(10) + "h2" + Blanks(17) + std::string(60, 'x') + "\r\n"},
      {"sorted: equal texts reversed", "b\na\rA\r\nB2\n",
       [](TConvInfo& p) { p.Sort = true; }, Blanks(42) + "A\r\n" + Blanks(42) + "a\r\n" +
                                                Blanks(42) + "b\r\n" + Blanks(42) + "B2\r\n"},
      {"unsorted keeps the reading order", "b\nA\na\n", [](TConvInfo&) {},
       Blanks(42) + "b\r\n" + Blanks(42) + "A\r\n" + Blanks(42) + "a\r\n"},
      {"short line: empty column, dropped with drop empty", "abc\nlonger line\n\n",
       [](TConvInfo& p) {
         // abc ends before column 8, so its text is empty and DropEmpty removes it, as it does the
         // empty third line. Only "line" from "longer line" remains.
         p.Text = {true, 8, 11};
         p.DropEmpty = true;
       },
       Blanks(42) + "line\r\n"},
      {"short line kept without drop empty", "abc\n", [](TConvInfo& p) { p.Text = {true, 8, 11}; },
       Blanks(42) + "\r\n"},
      {"header line skipped; blanks and tabs trimmed", "HEAD\n \tx1\t \n",
       [](TConvInfo& p) { p.HeaderLine = true; }, Blanks(42) + "x1\r\n"},
      {"a from position of 0 counts as 1", "abc\n", [](TConvInfo& p) { p.Text = {true, 0, 2}; },
       Blanks(42) + "ab\r\n"},
      {"only a header line gives nothing", "HEAD\r\n", [](TConvInfo& p) { p.HeaderLine = true; }, ""},
      {"all lines dropped, sorted, gives nothing", "a\nb\n",
       [](TConvInfo& p) {
         // No line reaches column 5, so every line is dropped and the sorted result is empty, not
         // a lone line break.
         p.Text = {true, 5, 6};
         p.DropEmpty = true;
         p.Sort = true;
       },
       ""},
  };
  // Each case starts from the full-line text preset, so setUp only states what differs.
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.name);
    TConvInfo preset = TextAt(1, 999);
    c.setUp(preset);
    EXPECT_EQ(ConvertText(c.input, preset), c.expected);
  }
}

// PadToWidth fills with blanks up to the width or cuts from the right; empty text at width 0 stays
// empty.
TEST(AsciiConversion, PadToWidthPadsOrCuts) {
  EXPECT_EQ(PadToWidth("ab", 4), "ab  ");
  EXPECT_EQ(PadToWidth("abcdef", 4), "abcd");
  EXPECT_EQ(PadToWidth("", 0), "");
}

// The second input line ends at column 14, so head 1 at column 15 is empty there. The old content
// of out.txt is replaced, not appended to.
TEST(AsciiConversion, TheFileIsReadByTheColumnsOfTheTable) {
  TempDir dir;
  testing_support::WriteFileBytes(dir / "in.txt", "  ab12  xy 7  h\n  cd34  zz 12 \n");
  TConvInfo preset = TextAt(3, 6);
  preset.Group = {true, 9, 10};
  preset.Repeat = {true, 12, 13};
  preset.Head1 = {true, 15, 15};
  testing_support::WriteFileBytes(dir / "out.txt", "old content that is replaced");
  ConvertTextFile(dir / "in.txt", dir / "out.txt", preset);
  const testing_support::CommandResult sliced = testing_support::RunCommand(
      testing_support::Python() + " " + testing_support::QuoteArg(TRL_SOURCE_DIR "/tests/convert/slice_conv_output.py") +
      " " + testing_support::QuoteArg((dir / "out.txt").string()));
  ASSERT_EQ(sliced.exitCode, 0) << sliced.output;
  // The expected lines show the fields split at widths 11, 12, 12, 3 and 4 with the marker text
  // last, so a shifted column shows as a misplaced field.
  EXPECT_EQ(sliced.output, "XY         |h           |            |   |7   |ab12\n"
                           "ZZ         |            |            |   |12  |cd34\n");
}

// A missing input raises runtime_error naming the file and creates no output. An output in a
// folder that does not exist also raises.
TEST(AsciiConversion, UnreadableInputOrOutputRaisesWithTheReason) {
  TempDir dir;
  const TConvInfo preset = TextAt(1, 3);
  try {
    ConvertTextFile(dir / "missing.txt", dir / "out.txt", preset);
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("missing.txt"), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "out.txt"));
  testing_support::WriteFileBytes(dir / "in.txt", "abc\n");
  EXPECT_THROW(ConvertTextFile(dir / "in.txt", dir / "no" / "out.txt", preset), std::runtime_error);
}

// RegisterAllStreamClasses runs before each test, ahead of any saving or loading of presets.
class ConvPresetsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAllStreamClasses(); }
  TempDir dir_;
};

// Two presets with the same name are both kept and written in the order appended. The decoded dump
// shows each preset's fields, with its five column ranges as enabled:from-to.
TEST_F(ConvPresetsTest, TwoPresetsOfOneNameAreStoredInTheirLayout) {
  TConvMng presets;
  auto first = std::make_unique<TConvInfo>();
  first->Name = "Same";
  first->Sort = true;
  first->Group = {true, 9, 10};
  auto second = std::make_unique<TConvInfo>();
  second->Name = "Same";
  second->HeaderLine = true;
  second->Text = {true, 3, 6};
  presets.Append(std::move(first));
  presets.Append(std::move(second));
  const std::filesystem::path file = dir_ / "ConvTxt.cfg";
  SaveConvPresets(presets, file);

  const testing_support::CommandResult decoded = testing_support::RunCommand(
      testing_support::Python() + " " +
      testing_support::QuoteArg(TRL_SOURCE_DIR "/tests/convert/decode_conv_presets.py") + " " +
      testing_support::QuoteArg(file.string()));
  ASSERT_EQ(decoded.exitCode, 0) << decoded.output;
  EXPECT_EQ(decoded.output,
            "2 10 16\n"
            "0 Same 0 1 0 1:1-1 0:1-1 0:1-1 1:9-10 0:1-1\n"
            "0 Same 1 0 0 1:3-6 0:1-1 0:1-1 0:1-1 0:1-1\n");

  // Reading gives the presets back in that order, so the first one, with group 9..10, is at index
  // 0.
  const std::unique_ptr<TConvMng> read = LoadConvPresets(file);
  ASSERT_EQ(read->Count(), 2);
  EXPECT_EQ(read->Preset(1)->Name, "Same");
  EXPECT_EQ(read->Preset(0)->Group.To, 10);
}

// A missing file is an empty list, not an error. Each damaged form raises on load, and the loader
// leaves the file's bytes as they were.
TEST_F(ConvPresetsTest, AMissingFileIsAnEmptyListAndADamagedOneRaises) {
  EXPECT_EQ(LoadConvPresets(dir_ / "ConvTxt.cfg")->Count(), 0);
  TConvMng presets;
  presets.Append(std::make_unique<TConvInfo>());
  const std::filesystem::path file = dir_ / "ConvTxt.cfg";
  SaveConvPresets(presets, file);
  const std::string bytes = testing_support::ReadFileBytes(file);
  const std::vector<std::string> damaged = {
      bytes.substr(0, bytes.size() - 3),                               // short
      std::string("\x96\x00", 2) + bytes.substr(2),  // a collection, not a preset list
      bytes.substr(0, 4) + std::string("\xFF\xFF\x00\x00", 4) + bytes.substr(8),  // count beyond the bytes
  };
  for (const std::string& broken : damaged) {
    testing_support::WriteFileBytes(file, broken);
    EXPECT_THROW(LoadConvPresets(file), std::exception);
    EXPECT_EQ(testing_support::ReadFileBytes(file), broken);
  }
}

}  // namespace
