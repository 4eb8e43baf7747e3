/*
 * Tests TStringDotComma, which joins items into a semicolon-separated line and splits a line back
 * into items. Join builds a fresh list, while Split first adds "stale" so that each case also
 * shows SplitText replacing the old items. The cases cover quoting with doubled inner quotes,
 * trimming, text after a closing quote, an unclosed quote and tabs acting as delimiters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/StringDotComma.h"

namespace {

using Items = std::vector<std::string>;

std::string Join(const Items& items) {
  TStringDotComma list;
  for (const auto& item : items) list.Add(item);
  return list.JoinText();
}

Items Split(const std::string& text) {
  TStringDotComma list;
  list.Add("stale");
  list.SplitText(text);
  return list.Items();
}

TEST(StringDotComma, JoinQuotesWhatNeedsIt) {
  const struct {
    Items items;
    std::string line;
  } cases[] = {
      {{"a", "b c", "x;y"}, "a;\"b c\";\"x;y\""},
      {{"5\"x"}, "\"5\"\"x\""},
      {{""}, "\"\""},
      {{"a", "", "b"}, "a;;b"},
      {{}, ""},
      {{"tab\there", "plain"}, "\"tab\there\";plain"},
      {{"", ""}, ";"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Join(c.items), c.line);
    // Every joined line splits back into its items, except a last empty item,
    // which a trailing delimiter does not give.
    if (c.items.size() != 2 || !c.items.back().empty()) {
      EXPECT_EQ(Split(c.line), c.items) << c.line;
    }
  }
}

TEST(StringDotComma, SplitRules) {
  const struct {
    std::string line;
    Items items;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"\"\"", {""}},
      {"a;", {"a"}},
      {";a", {"", "a"}},
      {"a;;b", {"a", "", "b"}},
      {"  a  ;  b", {"a  ", "b"}},
      {"\"ab\"cd;e", {"ab", "cd", "e"}},
      {"\"open;rest", {"open;rest"}},
      {"a\tb;c", {"a", "b", "c"}},
      {"x\r\n", {"x"}},
      {"\"q\"\"\";\"\"", {"q\"", ""}},
  };
  // For example, "  a  ;  b" gives "a  " and "b", because leading spaces are dropped and trailing
  // ones kept.
  for (const auto& c : cases) EXPECT_EQ(Split(c.line), c.items) << c.line;
}

}  // namespace
