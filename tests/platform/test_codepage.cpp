/*
 * Checks the code-page layer: language and charset numbers mapped to Windows code pages, which
 * characters a code page can hold, byte conversion both ways between code pages, UTF-8 and
 * QString, ASCII-only case folding, the strict charset table, keyboard layouts, and how file text
 * chooses between UTF-8 and a code page. Each case lists input and expected output, so a change to
 * any table shows up as a failing row.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/codepage/CharsetCodePage.h"
#include "platform/codepage/CodePage.h"
#include "platform/codepage/FileText.h"
#include "platform/codepage/TextScript.h"
#include "platform/keyboard/KeyboardLayouts.h"
#include "platform/text/AsciiCase.h"

namespace {

TEST(CodePage, LanguagesAndCharsets) {
  const int expected[] = {1252, 1252, 1252, 1252, 1252, 1251, 1250, 1250};
  // Language numbers run from 1 to 8 and index the expected array from zero, so language 6 is
  // checked against expected[5], which is 1251.
  for (int language = 1; language <= 8; ++language) EXPECT_EQ(CodePageOfLanguage(language), expected[language - 1]);
  EXPECT_EQ(CodePageOfCharset(0), 1252);
  EXPECT_EQ(CodePageOfCharset(204), 1251);
  EXPECT_EQ(CodePageOfCharset(238), 1250);
}

// Which script holds a text: each character once, in order, surrogate pairs
// whole; nothing is replaced by "?".
TEST(TextScript, HoldsEncodesAndNamesTheCharactersLeftOut) {
  struct Case {
    const char* text;
    int codePage;
    const char* unheld;
    std::string bytes;  // when held
  };
  // An empty bytes field marks a text the code page cannot hold, so every held case must have
  // non-empty text for the checks below to stay meaningful.
  const Case cases[] = {
      {"Щит-Ж1", 1251, "", "\xD9\xE8\xF2-\xC6" "1"},
      {"Щит-Ж1", 1252, "ЩитЖ", ""},
      {"Ωμέγα", 1253, "", "\xD9\xEC\xDD\xE3\xE1"},
      {"Çok güzel", 1254, "", "\xC7ok g\xFCzel"},
      {"Łódź ?", 1252, "Łź", ""},
      {"ab 😀😀 中", 1250, "😀中", ""},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(TTextScript::Unheld(text, c.codePage), QString::fromUtf8(c.unheld)) << c.text;
    // Holds must agree with Unheld being empty: it is expected true exactly when the case gives
    // bytes.
    EXPECT_EQ(TTextScript::Holds(text, c.codePage), c.bytes.size() > 0) << c.text;
    const std::optional<std::string> bytes = TTextScript::Encode(text, c.codePage);
    // Encode gives no value at all for text it cannot hold, rather than bytes with "?" in them.
    EXPECT_EQ(bytes.has_value(), c.bytes.size() > 0) << c.text;
    if (bytes) {
      EXPECT_EQ(*bytes, c.bytes) << c.text;
    }
  }
  // The charsets are tried in list order and the first whose code page holds the whole text is
  // returned; here 0 and 204 fail, so 238 wins.
  EXPECT_EQ(TTextScript::CharsetHolding(QString::fromUtf8("Łódź"), {0, 204, 238}), 238);
  // Cyrillic and Greek together fit no single listed charset, so no charset is returned.
  EXPECT_EQ(TTextScript::CharsetHolding(QString::fromUtf8("Ж-Ω"), {0, 238, 204, 161}), std::nullopt);
  EXPECT_EQ(CodePageOfCharset(161), 1253);
  // CodePageOfCharset answers 1252 for charset 1, while the strict CharsetCodePage below raises
  // for the same number.
  EXPECT_EQ(CodePageOfCharset(1), 1252);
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
      {1251, std::string("X1-10\t\0~\x7F", 9), std::string("X1-10\t\0~\x7F", 9)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeCodePage(c.bytes, c.codePage), c.utf8);
    EXPECT_EQ(EncodeCodePage(c.utf8, c.codePage), c.bytes);
    EXPECT_EQ(ToQString(c.bytes, c.codePage), QString::fromUtf8(c.utf8.data(), static_cast<qsizetype>(c.utf8.size())));
  }
  // A byte the code page leaves undefined decodes to the code point of the same value, emitted as
  // two UTF-8 bytes.
  EXPECT_EQ(DecodeCodePage("\x81", 1252), "\xC2\x81");  // undefined byte
  // A character outside the code page becomes a single "?" on encoding.
  EXPECT_EQ(EncodeCodePage("\xD0\x96", 1252), "?");      // Ж has no place in 1252
  // ToQString and FromQString do the same conversion with QString on the UTF-16 side.
  EXPECT_EQ(ToQString("\xE9", 1252), QString(QChar(0xE9)));
  EXPECT_EQ(FromQString(QString(QChar(0x0416)), 1251), "\xC6");
}

TEST(AsciiCase, OnlyAsciiLettersChange) {
  // Only a to z change case; the byte 0xE9 and digits pass through untouched.
  EXPECT_EQ(AsciiUpperCase("ab\xE9z1"), "AB\xE9Z1");
  EXPECT_TRUE(EqualsIgnoringAsciiCase("ArtDb.Dbo", "ARTDB.DBO"));
  // A prefix is not equal: lengths must match as well as letters.
  EXPECT_FALSE(EqualsIgnoringAsciiCase("a", "ab"));
  // The comparison folds case first, so "abc" sorts before "ABD" because c is below d.
  EXPECT_LT(CompareIgnoringAsciiCase("abc", "ABD"), 0);
}

}  // namespace

TEST(CharsetCodePageTest, EveryCharsetHasItsCodePageBothWaysAndOthersRaise) {
  const std::pair<int, int> table[] = {{0, 1252},   {238, 1250}, {204, 1251}, {161, 1253}, {162, 1254},
                                       {177, 1255}, {178, 1256}, {186, 1257}, {163, 1258}, {2, 42}};
  // Each pair is checked in both directions, so the table must stay one-to-one, including the pair
  // 2 and 42.
  for (const auto& [charset, codePage] : table) {
    EXPECT_EQ(CharsetCodePage(charset), codePage) << charset;
    EXPECT_EQ(CodePageCharset(codePage), charset) << codePage;
  }
  // Numbers missing from the table raise TCharsetError instead of falling back to a default.
  for (int unknown : {1, 255, 128}) EXPECT_THROW(CharsetCodePage(unknown), TCharsetError) << unknown;
  EXPECT_THROW(CodePageCharset(437), TCharsetError);
}

TEST(KeyboardLayoutsTest, SymbolsNameTheLayoutsAndTheirLanguagesTheCodePages) {
  // Only layout names are kept: "pc", "inet(...)" and "group(...)" are dropped, along with a ":n"
  // group index or a "(variant)" suffix on a layout.
  EXPECT_EQ(LayoutsOfSymbols("pc+us+ru:2+inet(evdev)"), (std::vector<std::string>{"us", "ru"}));
  EXPECT_EQ(LayoutsOfSymbols("pc+de(nodeadkeys)+cz:2+gr:3+inet(evdev)+group(alt_shift_toggle)"),
            (std::vector<std::string>{"de", "cz", "gr"}));
  const std::pair<const char*, int> pages[] = {{"us", 1252}, {"ru", 1251}, {"ua", 1251}, {"pl", 1250},
                                               {"gr", 1253}, {"tr", 1254}, {"il", 1255}, {"ara", 1256},
                                               {"lt", 1257}, {"vn", 1258}, {"it", 1252}};
  for (const auto& [layout, page] : pages) EXPECT_EQ(LayoutCodePage(layout), page) << layout;
  // Without an X display: one layout, and switching changes nothing.
  SetKeyboardBackend(MakeSingleKeyboardBackend([] { return 1251; }));
  ASSERT_EQ(KeyboardLocales().size(), 1u);
  EXPECT_EQ(KeyboardLocales()[0].CodePage, 1251);
  // With a single layout, a request for charset 238 (code page 1250) is accepted and nothing
  // changes, even though the only layout is 1251.
  EXPECT_NO_THROW(ActivateKeyboardForCharset(238));
  // An unknown charset still raises, as it does in CharsetCodePage.
  EXPECT_THROW(ActivateKeyboardForCharset(1), TCharsetError);
  EXPECT_EQ(ActiveKeyboardLayoutName(), KeyboardLocales()[0].Name);
  // Clears the backend installed above.
  SetKeyboardBackend(nullptr);
}

// Text files people also write with other tools: valid UTF-8 with a byte
// above 127 is UTF-8, anything else 8-bit in the code page; either form is
// written back byte for byte.
TEST(FileText, ValidUtfEightWithHighBytesIsReadAsUtfEightAndEverythingElseThroughTheCodePage) {
  struct TCase {
    std::string bytes;
    bool utf8;
    QString text;
  };
  // Plain ASCII and empty input report Utf8 false: text counts as UTF-8 only when it is valid and
  // has a byte above 127.
  const std::vector<TCase> cases = {
      {"Stra\xC3\x9F" "e", true, QString::fromUtf8("Stra\xC3\x9F" "e")},
      {"Stra\xDF" "e", false, QString::fromUtf8("Stra\xC3\x9F" "e")},
      {"plain ascii", false, "plain ascii"},
      {"", false, ""},
      // A cut sequence, an overlong form, a surrogate: not UTF-8.
      {"abc\xC3", false, QString::fromUtf8("abc\xC3\x83")},
      {"\xC0\xAF", false, QString::fromUtf8("\xC3\x80\xC2\xAF")},
      {"\xED\xA0\x80", false, QString::fromUtf8("\xC3\xAD\xC2\xA0\xE2\x82\xAC")},
      {"\xF0\x9F\x99\x82", true, QString::fromUtf8("\xF0\x9F\x99\x82")},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(IsUtf8FileText(c.bytes), c.utf8) << c.bytes;
    const TFileText text = DecodeFileText(c.bytes, 1252);
    EXPECT_EQ(text.Utf8, c.utf8) << c.bytes;
    EXPECT_EQ(text.Text, c.text) << c.bytes;
    // Re-encoding with the detected form and the same code page has to reproduce the original
    // bytes, invalid sequences included.
    EXPECT_EQ(EncodeFileText(text.Text, text.Utf8, 1252), c.bytes) << c.bytes;
  }
  // Cyrillic 8-bit text through code page 1251.
  EXPECT_EQ(DecodeFileText("\xCF\xF0\xE8", 1251).Text, QString::fromUtf8("\xD0\x9F\xD1\x80\xD0\xB8"));
}
