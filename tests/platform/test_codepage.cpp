#include <gtest/gtest.h>

#include "platform/codepage/CodePage.h"
#include "platform/text/AsciiCase.h"

namespace {

TEST(CodePage, LanguagesAndCharsets) {
  const int expected[] = {1252, 1252, 1252, 1252, 1252, 1251, 1250, 1250};
  for (int language = 1; language <= 8; ++language) EXPECT_EQ(CodePageOfLanguage(language), expected[language - 1]);
  EXPECT_EQ(CodePageOfCharset(0), 1252);
  EXPECT_EQ(CodePageOfCharset(204), 1251);
  EXPECT_EQ(CodePageOfCharset(238), 1250);
}

TEST(CodePage, DecodeAndEncode) {
  struct Case {
    int codePage;
    std::string bytes;
    std::string utf8;
  };
  const Case cases[] = {
      {1252, "Caf\xE9 \x80 \xA0", "Caf\xC3\xA9 \xE2\x82\xAC \xC2\xA0"},
      {1251, "\xCF\xF0\xE8\xE2\xE5\xF2", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},  // Привет
      {1250, "\xA3\xF3" "d\x9F", "\xC5\x81\xC3\xB3" "d\xC5\xBA"},                               // Łódź
      {1250, "\x9A\xE8", "\xC5\xA1\xC4\x8D"},                                                // šč
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeCodePage(c.bytes, c.codePage), c.utf8);
    EXPECT_EQ(EncodeCodePage(c.utf8, c.codePage), c.bytes);
  }
  EXPECT_EQ(DecodeCodePage("\x81", 1252), "\xC2\x81");  // undefined byte
  EXPECT_EQ(EncodeCodePage("\xD0\x96", 1252), "?");      // Ж has no place in 1252
  EXPECT_EQ(ToQString("\xE9", 1252), QString(QChar(0xE9)));
  EXPECT_EQ(FromQString(QString(QChar(0x0416)), 1251), "\xC6");
}

TEST(AsciiCase, OnlyAsciiLettersChange) {
  EXPECT_EQ(AsciiUpperCase("ab\xE9z1"), "AB\xE9Z1");
  EXPECT_TRUE(EqualsIgnoringAsciiCase("ArtDb.Dbo", "ARTDB.DBO"));
  EXPECT_FALSE(EqualsIgnoringAsciiCase("a", "ab"));
  EXPECT_LT(CompareIgnoringAsciiCase("abc", "ABD"), 0);
}

}  // namespace
