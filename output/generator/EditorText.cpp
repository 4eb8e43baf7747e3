/*
 * Converts texts between the model's code-page bytes with CR LF breaks and the editor's Unicode
 * with "\n" breaks.
 */
#include "output/generator/EditorText.h"

#include "app/widgets/UiText.h"
#include "core/settings/LangTable.h"
#include "platform/codepage/CodePage.h"

std::string EditorModelText(const QString& text, int codePage) {
  QString stored = text;
  // CR LF is made LF first, so that existing pairs are not doubled: "a\r\nb\nc" becomes "a\nb\nc",
  // then "a\r\nb\r\nc".
  stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  stored.replace(QChar('\n'), QStringLiteral("\r\n"));
  return FromQString(stored, codePage);
}

QString DisplayText(std::string_view bytes, int codePage) {
  QString text = ToQString(bytes, codePage);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}
