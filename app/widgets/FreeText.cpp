#include "app/widgets/FreeText.h"

#include "app/widgets/FormMessageBox.h"
#include "core/settings/LangTable.h"
#include "platform/codepage/CodePage.h"
#include "platform/codepage/TextScript.h"

namespace {

constexpr int kEnglish = 2;

}  // namespace

int TFreeText::CodePage() { return CodePageOfLanguage(IsLanguageNumber(CurrentLanguage) ? CurrentLanguage : kEnglish); }

std::optional<std::string> TFreeText::Bytes(const QString& text) { return TTextScript::Encode(text, CodePage()); }

QString TFreeText::Unheld(const QStringList& texts) {
  QString unheld;
  for (const QString& text : texts) {
    for (const QString& c : TTextScript::Characters(TTextScript::Unheld(text, CodePage()))) {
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
  if (!Check({text}, owner)) return std::nullopt;
  return Bytes(text);
}
