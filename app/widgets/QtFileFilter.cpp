#include "app/widgets/QtFileFilter.h"

#include <QStringList>

// The masks go into the parentheses Qt reads them from; a text that shows
// its masks already keeps only its words before them.
QString QtFileFilter(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString text = parts[i].trimmed();
    if (text.endsWith(')')) {
      const qsizetype open = text.lastIndexOf('(');
      if (open >= 0) text = text.left(open).trimmed();
    }
    QString masks = parts[i + 1];
    masks.replace(';', ' ');
    filters << text + " (" + masks.simplified() + ")";
  }
  return filters.join(";;");
}
