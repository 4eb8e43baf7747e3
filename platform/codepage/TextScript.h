// Which script holds a text typed in Unicode. Marker texts are 8-bit in the
// code page of their font's script; a text enters a marker only when that
// code page, or another script's, has a byte for each of its characters.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

class TTextScript {
 public:
  // True when the code page has a byte for every character of text.
  static bool Holds(const QString& text, int codePage);
  // The bytes of text in the code page; none when a character has no byte
  // there (nothing is replaced).
  static std::optional<std::string> Encode(const QString& text, int codePage);
  // The characters of text the code page has no byte for, each once, in the
  // order they first appear.
  static QString Unheld(const QString& text, int codePage);
  // The characters of text (a surrogate pair as one), each once, in the
  // order they first appear.
  static std::vector<QString> Characters(const QString& text);
  // The characters that keep text out of ownCodePage when the others are
  // the code pages it could go to instead: those none of them holds, or,
  // when each of those has one, those ownCodePage lacks. Empty when
  // ownCodePage holds text.
  static QString Refused(const QString& text, int ownCodePage, const std::vector<int>& others);
  // The first character set of charsets whose code page holds text; none
  // when none does.
  static std::optional<int> CharsetHolding(const QString& text, const std::vector<int>& charsets);
};
