/*
 * Draws a generator symbol as a square white picture with its black glyph centred in the symbol
 * font; an index outside the table gives a null pixmap.
 */
#include "app/lib/SymbolPictures.h"

#include <QFont>
#include <QPainter>

namespace {
// Symbol fonts carry their codes in the private-use range too.
constexpr char16_t kPrivateUseBase = 0xF000;
}  // namespace

QPixmap SymbolPicture(int index, int size) {
  if (index < 0 || index >= static_cast<int>(kGeneratorSymbols.size())) return QPixmap();
  QPixmap picture(size, size);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  QFont font(QString::fromLatin1(kSymbolFontFamily));
  // Integer arithmetic: size 20 gives 16 pixels.
  font.setPixelSize(size * 4 / 5);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const auto code = static_cast<char16_t>(kPrivateUseBase + kGeneratorSymbols[static_cast<size_t>(index)]);
  painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString(QChar(code)));
  return picture;
}
