// Texts the user types that belong to no marker (notes, the job order's
// texts, names, search texts, a test print's text) are kept 8-bit in the
// window language's code page (UiCodePage), the one every window reads them
// back in. A text that code page cannot hold is refused whole with the
// characters it lacks shown, so that nothing turns into "?".
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

class QWidget;

class TFreeText {
 public:
  // The bytes of text in the window language's code page; none when it
  // lacks a character.
  static std::optional<std::string> Bytes(const QString& text);
  // The characters of texts that code page lacks, each once, in the order
  // they first appear.
  static QString Unheld(const QStringList& texts);
  // True when the code page holds every one of texts; otherwise false after
  // one message that shows the characters it lacks.
  static bool Check(const QStringList& texts, QWidget* owner);
  // Bytes, or none after the message that shows the characters it lacks.
  static std::optional<std::string> Take(const QString& text, QWidget* owner);
};
