// The ranges of the generator: start and end text parsed into parts as the
// row entry does it (dots escaped when the step is whole), then expanded by
// the engine as a run does it.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <optional>

#include "core/generator/CharTable.h"
#include "core/generator/GenBridge.h"
#include "core/generator/RangeParser.h"
#include "core/generator/SequenceEngine.h"
#include "generator/GenTestSink.h"

namespace {

using Texts = std::vector<std::string>;
using Parts = std::vector<std::string>;  // empty: the texts are refused

// Six backslashes, the form each dot takes once escaped, as DotEscaping shows for
// EscapeGeneratorDots.
const std::string kEsc = "\\\\\\\\\\\\";

// parts lists prefix, first counter from and to, middle, second counter from and to, and suffix,
// with unused parts held as a single blank; direction is the GenDirection the parse must leave,
// and without texts only the parse is checked.
struct RangeCase {
  const char* name;
  std::string start;
  std::string end;
  double step = 1.0;
  std::string numbering = "D";
  int copies = 1;
  bool invert = false;
  bool swap = false;
  Parts parts;
  int direction = 1;
  std::optional<Texts> texts;
};

// Counts inclusively from one end to the other, downwards when from is larger; Numbers("", 3, 1)
// gives 3, 2, 1.
Texts Numbers(const std::string& before, int from, int to, const std::string& after = "") {
  Texts out;
  for (int k = from; from <= to ? k <= to : k >= to; k += from <= to ? 1 : -1) {
    out.push_back(before + std::to_string(k) + after);
  }
  return out;
}

Texts Join(std::initializer_list<Texts> lists) {
  Texts out;
  for (const Texts& list : lists) out.insert(out.end(), list.begin(), list.end());
  return out;
}

// The step as a run passes it: general format, 10 significant digits.
std::string StepText(double step) {
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, step, std::chars_format::general, 10);
  return std::string(buffer, r.ptr);
}

Parts PartsOf(const TGenRec& row) {
  // A refused range leaves every part empty, which compares equal to an empty Parts.
  if (row.AllPartsEmpty()) return {};
  return {row.Prefix, row.Counter1From, row.Counter1To, row.Middle, row.Counter2From, row.Counter2To, row.Suffix};
}

// The start text's width decides zero filling: 05 to 12 keeps two digits, but 10 down to 01 prints
// 1 to 9 without a zero. Pairs such as two letters in a row, a letter against a digit or three
// changing runs are refused.
const std::vector<RangeCase>& Cases() {
  static const std::vector<RangeCase> cases = {
      {.name = "prefix and one counter", .start = "X1-1", .end = "X1-24",
       .parts = {"X1-", "1", "24", " ", " ", " ", " "}, .texts = Numbers("X1-", 1, 24)},
      {.name = "letter then digits", .start = "A1", .end = "B3", .parts = {" ", "A", "B", " ", "1", "3", " "},
       .texts = Texts{"A1", "A2", "A3", "B1", "B2", "B3"}},
      {.name = "digits then letter", .start = "1A", .end = "3C", .parts = {" ", "1", "3", " ", "A", "C", " "},
       .texts = Texts{"1A", "1B", "1C", "2A", "2B", "2C", "3A", "3B", "3C"}},
      {.name = "descending", .start = "10", .end = "1", .parts = {" ", "10", "1", " ", " ", " ", " "},
       .direction = -1, .texts = Numbers("", 10, 1)},
      {.name = "second counter descends", .start = "1-10", .end = "3-1"},
      {.name = "zero fill", .start = "05", .end = "12", .parts = {" ", "05", "12", " ", " ", " ", " "},
       .texts = Texts{"05", "06", "07", "08", "09", "10", "11", "12"}},
      {.name = "zero fill follows the first text", .start = "10", .end = "01",
       .parts = {" ", "10", "01", " ", " ", " ", " "}, .direction = -1, .texts = Numbers("", 10, 1)},
      {.name = "two letters in a row", .start = "AB", .end = "CD"},
      {.name = "end text longer", .start = "X1", .end = "X1A"},
      {.name = "tab in the start", .start = "X\t1", .end = "X\t5"},
      {.name = "tilde in the start", .start = "X~1", .end = "X~5"},
      {.name = "blank kept as 160", .start = "X 1", .end = "X 5", .parts = {"X\xA0", "1", "5", " ", " ", " ", " "},
       .texts = Numbers("X ", 1, 5)},
      {.name = "line break and the last entry of the table", .start = "\xFF\r\nX1", .end = "\xFF\r\nX3",
       .parts = {"\xFF\r\nX", "1", "3", " ", " ", " ", " "}, .texts = Numbers("\xFF\r\nX", 1, 3)},
      {.name = "equal texts, copies", .start = "A B", .end = "A B", .copies = 3,
       .parts = {"A\xA0" "B", " ", " ", " ", " ", " ", " "}, .texts = Texts{"A B", "A B", "A B"}},
      {.name = "equal digit runs stay constant", .start = "X10-1", .end = "X10-5",
       .parts = {"X10-", "1", "5", " ", " ", " ", " "}, .texts = Numbers("X10-", 1, 5)},
      {.name = "numbers of different length", .start = "X1-1", .end = "X12-1",
       .parts = {"X", "1", "12", "-1", " ", " ", " "}, .texts = Numbers("X", 1, 12, "-1")},
      {.name = "lower case start, upper case end", .start = "a", .end = "C"},
      {.name = "descending letters", .start = "C", .end = "A"},
      {.name = "letter against digit", .start = "XA", .end = "X1"},
      {.name = "third difference", .start = "1-1-1", .end = "2-2-2"},
      {.name = "decimal counter", .start = "1.5", .end = "3.5", .step = 0.5,
       .parts = {" ", "1.5", "3.5", " ", " ", " ", " "}, .texts = Texts{"1.5", "2.0", "2.5", "3.0", "3.5"}},
      {.name = "whole step keeps the point constant", .start = "1.5", .end = "3.5",
       .parts = {" ", "1", "3", kEsc + "5", " ", " ", " "}, .texts = Texts{"1.5", "2.5", "3.5"}},
      {.name = "point after an equal run", .start = "1.1", .end = "1.9", .step = 0.5,
       .parts = {"1.", "1", "9", " ", " ", " ", " "}},
      {.name = "escaped point after an equal run", .start = "1.1", .end = "1.9",
       .parts = {"1" + kEsc, "1", "9", " ", " ", " ", " "}, .texts = Numbers("1.", 1, 9)},
      {.name = "step 3", .start = "1", .end = "10", .step = 3, .parts = {" ", "1", "10", " ", " ", " ", " "},
       .texts = Texts{"1", "4", "7", "10"}},
      {.name = "step 4", .start = "1", .end = "10", .step = 4, .parts = {" ", "1", "10", " ", " ", " ", " "},
       .texts = Texts{"1", "5", "9"}},
      {.name = "step 0", .start = "X1-1", .end = "X1-24", .step = 0, .parts = {"X1-", "1", "24", " ", " ", " ", " "},
       .texts = Texts{"X1-1"}},
      {.name = "octal", .start = "0", .end = "20", .numbering = "O", .parts = {" ", "0", "20", " ", " ", " ", " "},
       .texts = Join({Numbers("", 0, 7), Numbers("", 10, 17), Texts{"20"}})},
      {.name = "hexadecimal reads octal", .start = "1", .end = "12", .numbering = "H",
       .parts = {" ", "1", "12", " ", " ", " ", " "}, .texts = Join({Numbers("", 1, 9), Texts{"A"}})},
      {.name = "hexadecimal second counter", .start = "1-1", .end = "3-12", .numbering = "H",
       .parts = {" ", "1", "3", "-", "1", "12", " "},
       .texts = Join({Numbers("1-", 1, 9), {"1-A"}, Numbers("2-", 1, 9), {"2-A"}, Numbers("3-", 1, 9), {"3-A"}})},
      {.name = "right counter fastest", .start = "A1", .end = "C2", .parts = {" ", "A", "C", " ", "1", "2", " "},
       .texts = Texts{"A1", "A2", "B1", "B2", "C1", "C2"}},
      {.name = "invert", .start = "A1", .end = "C2", .invert = true, .parts = {" ", "A", "C", " ", "1", "2", " "},
       .texts = Texts{"A1", "B1", "C1", "A2", "B2", "C2"}},
      {.name = "swap", .start = "A1", .end = "B2", .swap = true, .parts = {" ", "A", "B", " ", "1", "2", " "},
       .texts = Texts{"A1", "1A", "A2", "2A", "B1", "1B", "B2", "2B"}},
      {.name = "swap with two copies", .start = "A1", .end = "B2", .copies = 2, .swap = true,
       .parts = {" ", "A", "B", " ", "1", "2", " "},
       .texts = Texts{"A1", "1A", "A1", "1A", "A2", "2A", "A2", "2A", "B1", "1B", "B1", "1B", "B2", "2B", "B2", "2B"}},
      {.name = "swap needs two counters", .start = "A1", .end = "A2", .copies = 2, .swap = true,
       .parts = {"A", "1", "2", " ", " ", " ", " "}, .texts = Texts{"A1", "A1", "A2", "A2"}},
      {.name = "copies 0", .start = "X1-1", .end = "X1-24", .copies = 0,
       .parts = {"X1-", "1", "24", " ", " ", " ", " "}, .texts = Texts{}},
      {.name = "letters in table order", .start = "Y", .end = "b", .parts = {" ", "Y", "b", " ", " ", " ", " "},
       .texts = Texts{"Y", "Z", "[", "\\", "]", "^", "_", "!", "a", "b"}},
  };
  return cases;
}

// For each case the dots are escaped when the step is whole, GenDirection is reset to 1 because
// the parse leaves its result in that global, and the parsed parts and direction are compared.
TEST(RangeExamples, ParseAndExpand) {
  for (const RangeCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    TGenRec row;
    row.Step = c.step;
    // Copies, since escaping changes the texts in place.
    std::string start = c.start;
    std::string end = c.end;
    EscapeDotsForStep(start, end, row.Step);
    GenDirection = 1;
    ParseGeneratorRange(start, end, row, CharTable);
    EXPECT_EQ(PartsOf(row), c.parts);
    EXPECT_EQ(GenDirection, c.direction);
    // A parsed range's step has the given step's size and the direction's sign: "10" to "1" with
    // step 1 ends with step -1, while refused ranges keep the step.
    EXPECT_EQ(row.Step, c.parts.empty() ? c.step : std::fabs(c.step) * c.direction);
    if (!c.texts) continue;
    // The sink makes itself the active receiver while it lives, so every text GenerateSequence
    // feeds lands in sink.texts with its dots unescaped.
    TCollectingSink sink;
    GenerateSequence(row.Prefix, row.Counter1From, row.Counter1To, row.Middle, row.Counter2From, row.Counter2To,
                     row.Suffix, StepText(row.Step), c.numbering, c.copies, c.invert, c.swap, CharTable);
    EXPECT_EQ(sink.texts, *c.texts);
  }
}

}  // namespace

namespace {

// Seven backslashes give one dot plus one backslash left over, twelve give two dots, and five stay
// as they are.
TEST(RangeExamples, DotEscaping) {
  const std::string b6(6, '\\');
  EXPECT_EQ(EscapeGeneratorDots("1.2."), "1" + b6 + "2" + b6);
  EXPECT_EQ(UnescapeGeneratorDots(std::string(7, '\\') + "x" + std::string(12, '\\')), ".\\x..");
  EXPECT_EQ(UnescapeGeneratorDots(std::string(5, '\\')), std::string(5, '\\'));

  struct StepCase {
    double step;
    bool escaped;
  };
  // Whole steps, negative ones, zero and 3.0000005 included, escape the dots; 0.5, -1.25 and
  // 2.00001 leave them.
  for (const StepCase& c : {StepCase{1, true}, StepCase{-2, true}, StepCase{0, true}, StepCase{3.0000005, true},
                            StepCase{0.5, false}, StepCase{-1.25, false}, StepCase{2.00001, false}}) {
    std::string start = "1.5";
    std::string end = "3.5";
    EscapeDotsForStep(start, end, c.step);
    EXPECT_EQ(start, c.escaped ? "1" + b6 + "5" : "1.5") << c.step;
    EXPECT_EQ(end, c.escaped ? "3" + b6 + "5" : "3.5") << c.step;
  }
}

}  // namespace
