#include "output/generator/EditorText.h"

#include "app/widgets/UiText.h"
#include "core/settings/LangTable.h"
#include "platform/codepage/CodePage.h"

namespace {
constexpr int32_t kFallbackLanguage = 2;
}  // namespace

std::string EditorModelText(const QString& text) {
  const int language = IsLanguageNumber(CurrentLanguage) ? CurrentLanguage : kFallbackLanguage;
  QString stored = text;
  stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  stored.replace(QChar('\n'), QStringLiteral("\r\n"));
  return FromQString(stored, CodePageOfLanguage(language));
}

QString DisplayText(std::string_view bytes) {
  QString text = UiString(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}
