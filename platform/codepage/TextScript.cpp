/*
 * Tests whether a code page has a byte for each character of a Unicode text by encoding the text
 * and decoding it again through CodePage.h. Characters splits text into distinct characters and
 * HoldsCharacter tests one of them. Unheld, Holds, Refused and CharsetHolding build on those two,
 * while Encode round-trips the whole text at once.
 */
#include "platform/codepage/TextScript.h"

#include <algorithm>

#include "platform/codepage/CodePage.h"

std::vector<QString> TTextScript::Characters(const QString& text) {
  std::vector<QString> characters;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A high surrogate that is the last unit has no partner, so it is taken alone.
    const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    QString character = text.mid(i, length);
    i += length - 1;
    // A linear search keeps the order of first appearance; each character is compared with all
    // those kept so far.
    if (std::find(characters.begin(), characters.end(), character) == characters.end()) {
      characters.push_back(std::move(character));
    }
  }
  return characters;
}

namespace {

bool HoldsCharacter(const QString& character, int codePage) {
  // Single UTF-16 units below 0x80 are taken as held without converting.
  if (character.size() == 1 && character[0].unicode() < 0x80) return true;
  // A round trip keeps a character its code page holds and turns any other
  // into "?".
  return ToQString(FromQString(character, codePage), codePage) == character;
}

}  // namespace

bool TTextScript::Holds(const QString& text, int codePage) { return Unheld(text, codePage).isEmpty(); }

std::optional<std::string> TTextScript::Encode(const QString& text, int codePage) {
  std::string bytes = FromQString(text, codePage);
  // Any character that becomes "?" makes the decoded text differ, so a single unheld character
  // gives none.
  if (ToQString(bytes, codePage) != text) return std::nullopt;
  return bytes;
}

QString TTextScript::Unheld(const QString& text, int codePage) {
  QString unheld;
  for (const QString& character : Characters(text)) {
    if (!HoldsCharacter(character, codePage)) unheld += character;
  }
  return unheld;
}

QString TTextScript::Refused(const QString& text, int ownCodePage, const std::vector<int>& others) {
  const QString lacking = Unheld(text, ownCodePage);
  QString nowhere;
  for (const QString& character : Characters(lacking)) {
    const auto holds = [&character](int codePage) { return HoldsCharacter(character, codePage); };
    // A character is kept when none of the other code pages has a byte for it.
    if (std::none_of(others.begin(), others.end(), holds)) nowhere += character;
  }
  // Example: the own page lacks a and b, another page holds a, and none holds b, which gives "b".
  // When every lacking character has some other page, nowhere stays empty and all of lacking is
  // given instead.
  return nowhere.isEmpty() ? lacking : nowhere;
}

std::optional<int> TTextScript::CharsetHolding(const QString& text, const std::vector<int>& charsets) {
  // Charsets are tried in the order given, so the caller's order sets the preference.
  for (int charset : charsets) {
    if (Holds(text, CodePageOfCharset(charset))) return charset;
  }
  return std::nullopt;
}
