/*
 * Checks typed texts against the window language's code page before encoding them; Check and Take
 * show the refusal message at most once per call.
 */
#include "app/widgets/FreeText.h"

#include "app/widgets/FormMessageBox.h"
#include "app/widgets/UiText.h"
#include "platform/codepage/TextScript.h"

std::optional<std::string> TFreeText::Bytes(const QString& text) { return TTextScript::Encode(text, UiCodePage()); }

QString TFreeText::Unheld(const QStringList& texts) {
  QString unheld;
  for (const QString& text : texts) {
    for (const QString& c : TTextScript::Characters(TTextScript::Unheld(text, UiCodePage()))) {
      if (!unheld.contains(c)) unheld += c;
    }
  }
  return unheld;
}

bool TFreeText::Check(const QStringList& texts, QWidget* owner) {
  const QString unheld = Unheld(texts);
  if (unheld.isEmpty()) return true;
  TellUnheldFreeText(unheld, owner);
  return false;
}

std::optional<std::string> TFreeText::Take(const QString& text, QWidget* owner) {
  // The check comes first, so the message is shown once, and only a text that passed is encoded.
  if (!Check({text}, owner)) return std::nullopt;
  return Bytes(text);
}
