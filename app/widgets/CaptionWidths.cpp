#include "app/widgets/CaptionWidths.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <algorithm>

namespace {

// The icon and the minimise, maximise and close buttons of a title bar,
// each about a line high, and the bar's own margins.
constexpr int kTitleBarButtons = 5;

}  // namespace

int TitleBarWidth(const QFont& font, const std::vector<QString>& titles) {
  QFont bold = font;
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  // The platform joins the program's name to every title.
  const QString name = QGuiApplication::applicationDisplayName();
  const QString joined = name.isEmpty() ? QString() : QStringLiteral(" \u2014 ") + name;
  int widest = 0;
  for (const QString& title : titles) widest = std::max(widest, metrics.horizontalAdvance(title + joined));
  return widest + kTitleBarButtons * (metrics.height() + 6);
}

// Measured as the header measures a section for its size hint: in bold (a
// highlighted title is bold), with room for the sort arrow when it shows.
int HeaderSectionWidth(const QHeaderView& header, const std::vector<QString>& titles) {
  QStyleOptionHeader option;
  option.initFrom(&header);
  option.orientation = Qt::Horizontal;
  QFont bold = header.font();
  bold.setBold(true);
  option.fontMetrics = QFontMetrics(bold);
  int widest = 0;
  for (const QString& title : titles) {
    option.text = title;
    QSize size = header.style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &header);
    if (header.isSortIndicatorShown()) {
      size.rwidth() += size.height() + header.style()->pixelMetric(QStyle::PM_HeaderMargin, &option, &header);
    }
    widest = std::max(widest, size.width());
  }
  return widest;
}
