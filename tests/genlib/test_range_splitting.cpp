// Splitting start and end texts into the eight results of a range.
#include "VorivuvaLibrary.h"

#include <gtest/gtest.h>

using genlib_test::HookLog;
using genlib_test::Split;

namespace {

const std::string kHardSpace = "\xA0";

struct SplitCase {
  const char* start;
  const char* end;
  std::vector<std::string> expected;  // empty: refused
};

class RangeSplitting : public ::testing::Test {
 protected:
  void SetUp() override { HookLog::Install(); }
  void TearDown() override { HookLog::Remove(); }
};

TEST_F(RangeSplitting, AcceptedPairsDeliverTheEightParts) {
  const std::vector<SplitCase> cases = {
      {"X1-1", "X1-24", {"X1-", "1", "24", " ", " ", " ", " ", "1"}},
      {"K10-01", "K12-05", {"K", "10", "12", "-", "01", "05", " ", "1"}},
      {"X10", "X1", {"X", "10", "1", " ", " ", " ", " ", "-1"}},
      {"X01", "X1", {"X", "01", "1", " ", " ", " ", " ", "0"}},
      {"XAB", "XAD", {"XA", "B", "D", " ", " ", " ", " ", "1"}},
      {"XAD", "XAB", {"XA", "D", "B", " ", " ", " ", " ", "1"}},
      {"A", "b", {" ", "A", "b", " ", " ", " ", " ", "1"}},
      {"A1", "B2", {" ", "A", "B", " ", "1", "2", " ", "1"}},
      {"X 1", "X 5", {"X" + kHardSpace, "1", "5", " ", " ", " ", " ", "1"}},
      {"1.5", "3.5", {" ", "1.5", "3.5", " ", " ", " ", " ", "1"}},
      {"", "", {" ", " ", " ", " ", " ", " ", " ", "0"}},
      // Equal texts: everything is prefix; trailing blanks are ignored, a
      // leading one is an ordinary character.
      {" AB C  ", " AB C", {kHardSpace + "AB" + kHardSpace + "C", " ", " ", " ", " ", " ", " ", "0"}},
      // Shared letters around the changing one move into prefix and middle.
      {"ABCx1", "ABDx1", {"AB", "C", "D", "x1", " ", " ", " ", "1"}},
      // A second letter counter: shared letters go to middle and suffix.
      {"1-PQR", "2-PSR", {" ", "1", "2", "-P", "Q", "S", "R", "1"}},
      // Both counters down.
      {"9-5", "3-1", {" ", "9", "3", "-", "5", "1", " ", "-1"}},
      // Counter 1 unchanged in value: a numeric counter 2 may not move.
      {"01-3", "1-3", {" ", "01", "1", "-3", " ", " ", " ", "0"}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(Split(c.start, c.end), c.expected) << c.start << " / " << c.end;
  }
  EXPECT_TRUE(HookLog::beeps.empty());
}

TEST_F(RangeSplitting, RefusedPairsBeepOnceAndDeliverNothing) {
  const std::vector<std::pair<const char*, const char*>> refused = {
      {"a", "B"},          // letter counter running down by its first character
      {"AB", "CD"},        // two differing positions in one letter counter
      {"1-2-3", "4-5-6"},  // three counters
      {"X1", "XA"},        // two runs against one
      {"2A", "1B"},        // counter 1 down, counter 2 a letter counter
      {"1", "A"},          // only one side alphabetic
      {"ABC", "ABCD"},     // letter counter of unequal lengths
      {"X-", "X+"},        // a punctuation counter
      {"1-1", "2-0"},      // counter 2 against the direction of counter 1
      {"01-1", "1-2"},     // counter 1 keeps its value, a numeric counter 2 moves
      {"01-A", "1-B"},     // counter 1 keeps its value, counter 2 is a letter counter
      {"", "5"},           // an empty text against a number
  };
  for (std::size_t i = 0; i < refused.size(); ++i) {
    HookLog::beeps.clear();
    EXPECT_TRUE(Split(refused[i].first, refused[i].second).empty()) << refused[i].first << " / " << refused[i].second;
    ASSERT_EQ(HookLog::beeps.size(), 1u) << refused[i].first;
    EXPECT_EQ(HookLog::beeps[0], std::make_pair(500, 55));
  }
}

TEST_F(RangeSplitting, LongTextsSplitLikeShortOnes) {
  std::string start;
  std::string end;
  for (int i = 0; i < 60; ++i) {
    start += "A1-";
    end += "A1-";
  }
  const std::string expectedPrefix = start + "A";
  start += "A1";
  end += "A9";  // 182 runs
  const auto results = Split(start.c_str(), end.c_str());
  ASSERT_EQ(results.size(), 8u);
  EXPECT_EQ(results[0], expectedPrefix);
  EXPECT_EQ(results[1], "1");
  EXPECT_EQ(results[2], "9");
}

TEST_F(RangeSplitting, AtMostFiftyLettersAfterTheChangingOneMoveIntoTheMiddle) {
  const std::string tail(60, 'z');
  const auto results = Split(("A" + tail).c_str(), ("C" + tail).c_str());
  ASSERT_EQ(results.size(), 8u);
  EXPECT_EQ(results[1], "A");
  EXPECT_EQ(results[2], "C");
  EXPECT_EQ(results[3], std::string(50, 'z'));
}

}  // namespace
