// The two-slot header caches.
#include <memory>

#include <gtest/gtest.h>

#include "core/model/BaseField.h"
#include "core/spool/HeadCache.h"

namespace {

std::unique_ptr<TBaseField> Header(const std::string& text, bool selected) {
  auto field = std::make_unique<TBaseField>();
  field->Kind = fkHeader;
  field->Text = text;
  field->Selected = selected ? 1 : 0;
  return field;
}

TEST(HeadCache, ReadingCyclesOverTheFilledSlots) {
  THeadCache cache;
  std::string text = "x";
  bool marked = true;
  EXPECT_FALSE(cache.Next(text, marked));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(marked);

  cache.Add(*Header("H1", true));
  EXPECT_TRUE(cache.Next(text, marked));
  EXPECT_TRUE(cache.Next(text, marked));  // one slot: slot 1 again
  EXPECT_EQ(text, "H1");
  EXPECT_TRUE(marked);

  cache.Add(*Header("H2", false));
  cache.Add(*Header("H3", false));  // a third header writes slot 1 again
  EXPECT_EQ(cache.Count, 2);
  cache.Rewind();
  std::string read;
  for (int i = 0; i < 3; ++i) {
    cache.Next(text, marked);
    read += text + " ";
  }
  EXPECT_EQ(read, "H3 H2 H3 ");
}

TEST(HeadCache, OnlySelectedHeadersCountAsChanged) {
  struct Case {
    bool selectedBefore;
    bool selectedAfter;
    const char* textAfter;
    bool changed;
  };
  const Case cases[] = {
      {true, true, "A", false},   // same selected text
      {true, true, "B", true},    // selected text changed
      {false, false, "B", false},  // unselected text changed
      {false, true, "A", true},   // mark changed
      {true, false, "A", true},
  };
  for (const Case& c : cases) {
    THeadCache cache;
    cache.Add(*Header("A", c.selectedBefore));
    cache.StartGroup();
    cache.Add(*Header(c.textAfter, c.selectedAfter));  // a new run saves the old one first
    cache.StartGroup();
    EXPECT_EQ(cache.Changed(), c.changed) << c.selectedBefore << c.selectedAfter << c.textAfter;
  }
}

TEST(HeadCachePt, SlotsAreTakenInTurnAndResetKeepsThem) {
  TBaseField a;
  TBaseField b;
  TBaseField c;
  THeadCachePt cache;
  cache.Add(&a);
  cache.Used[0] = true;
  cache.Add(&b);
  cache.Reset();
  cache.Add(&c);
  EXPECT_EQ(cache.Count, 2);
  EXPECT_EQ(cache.HeadFields[0], &c);
  EXPECT_EQ(cache.HeadFields[1], &b);
  EXPECT_FALSE(cache.Used[0]);  // a new field has not received a text yet
}

}  // namespace
