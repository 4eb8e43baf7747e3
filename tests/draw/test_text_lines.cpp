// Splitting a field's text into lines: line breaks, vertical writing and
// word wrap.
#include <gtest/gtest.h>

#include "core/attr/TextLines.h"

namespace {

// Every character 10 wide; 'j' has a negative left side.
AbcWidths Fixed10(uint8_t ch) { return ch == 'j' ? AbcWidths{-2, 8, 4} : AbcWidths{0, 10, 0}; }

TEST(TextLines, LineBreaksAndVerticalWriting) {
  EXPECT_EQ(SplitLines("A\r\nB\r\n"), (TTextLines{"A", "B"}));
  EXPECT_EQ(SplitLines("\r\nA"), (TTextLines{"", "A"}));
  EXPECT_EQ(SplitLines("A\rB\nC"), (TTextLines{"A\rB\nC"}));
  EXPECT_EQ(SplitLines("A\r\n\r\nB"), (TTextLines{"A", "", "B"}));
  EXPECT_EQ(SplitVertical("AB\r\nC"), (TTextLines{"A", "B", "", "C"}));
  EXPECT_EQ(SplitVertical("A\rB"), (TTextLines{"A", "\r", "B"}));
}

TEST(TextLines, WordWrap) {
  struct Case {
    std::string text;
    int width;
    TTextLines lines;
    bool dropped;
  };
  const Case cases[] = {
      // two four-letter words in a width of five characters
      {"ABCD EFGH", 50, {"ABCD", "EFGH"}, false},
      // a word twice the width keeps its characters up to the first that does not fit
      {"ABCDEFGHIJ", 50, {"ABCDEF"}, true},
      {"ABCDEFGHIJ KL", 50, {"ABCDEF", "KL"}, true},
      // a short line, a line break and a long word: nothing of the short line repeats
      {"A B\r\nABCDEFGHIJ", 50, {"A B", "ABCDEF"}, true},
      // a blank that does not fit ends the line; following blanks go too
      {"ABCDE   F", 50, {"ABCDE", "F"}, false},
      {"ABCDE \r\nF", 50, {"ABCDE", "F"}, false},
      // a blank as the text's first character is no break point
      {" ABCDEFG", 50, {" ABCDE"}, true},
      // empty lines between breaks stay
      {"A\r\n\r\nB", 50, {"A", "", "B"}, false},
      // reading stops at a zero byte
      {std::string("AB\0CD", 5), 50, {"AB"}, false},
      // a negative left side of the first character counts
      {"jjjjk", 41, {"jjjj"}, true},
  };
  for (const auto& c : cases) {
    bool dropped = !c.dropped;
    EXPECT_EQ(WrapWords(c.text, c.width, 0, Fixed10, dropped), c.lines) << c.text;
    EXPECT_EQ(dropped, c.dropped) << c.text;
  }
  bool dropped = true;
  EXPECT_EQ(WrapWords("ABCD EFGH\r\nX", 50, 30, Fixed10, dropped), (TTextLines{"ABCD EFGH\r\nX"}));
  EXPECT_FALSE(dropped);
}

}  // namespace
