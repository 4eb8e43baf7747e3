/*
 * Turns "description|masks" pairs into Qt name filters; the loop needs both parts, so an odd last
 * part is dropped.
 */
#include "app/widgets/FileDialogFilter.h"

#include <QRegularExpression>

namespace {

QString Patterns(const QString& masks) {
  QStringList patterns;
  for (const QString& mask : masks.split(';', Qt::SkipEmptyParts)) {
    const QString trimmed = mask.trimmed();
    patterns << trimmed;
    if (trimmed.toUpper() != trimmed) patterns << trimmed.toUpper();
  }
  return patterns.join(' ');
}

}  // namespace

QStringList QtFileFilters(const QString& windowsFilter) {
  static const QRegularExpression trailingMasks(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
  const QStringList parts = windowsFilter.split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    description.remove(trailingMasks);
    // "Jobs (*.tgn)|*.tgn;*.bak" becomes "Jobs (*.tgn *.TGN *.bak *.BAK)"; a mask already in upper
    // case gets no twin.
    filters << description + " (" + Patterns(parts[i + 1]) + ")";
  }
  return filters;
}
