/*
 * Walks the text once, copying ordinary characters and replacing each backslash pair through a
 * fixed table; pairs the table does not know vanish entirely.
 */
#include "UnescapeIniText.h"

namespace {

// The replacement of a backslash followed by `c`; empty drops both.
QString EscapeValue(QChar c) {
  switch (c.unicode()) {
    case u'"': return QStringLiteral("\"");
    case u'\'': return QStringLiteral("'");
    case u'?': return QStringLiteral("?");
    case u'\\': return QStringLiteral("\\");
    case u'a': return QString(QChar(7));
    case u'b': return QString(QChar(8));
    case u'f': return QString(QChar(12));
    case u't': return QString(QChar(9));
    case u'v': return QString(QChar(11));
    case u'n':
    case u'r': return QStringLiteral("\r\n");
    default: return QString();
  }
}

}  // namespace

QString UnescapeIniText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'\\') {
      out += text[i];
    } else if (i + 1 < text.size()) {
      out += EscapeValue(text[++i]);
    }
  }
  return out;
}
