/*
 * Draws a flag into a pixmap: a light grey field, then stripes, a cross or a wedge chosen by the
 * language number, then a dark grey one-pixel border. A number without a case keeps the grey
 * field.
 */
#include "app/widgets/FlagPictures.h"

#include <QColor>
#include <QPainter>
#include <QPolygon>
#include <initializer_list>

namespace {

void VerticalStripes(QPainter& p, int w, int h, std::initializer_list<QColor> colours) {
  int i = 0;
  const int n = static_cast<int>(colours.size());
  for (const QColor& c : colours) {
    // Each stripe runs from edge i*w/n to edge (i+1)*w/n, so rounding leaves no gap: w=10 and n=3
    // give widths 3, 3 and 4.
    p.fillRect(w * i / n, 0, w * (i + 1) / n - w * i / n, h, c);
    ++i;
  }
}

void HorizontalStripes(QPainter& p, int w, int h, std::initializer_list<QColor> colours) {
  int i = 0;
  const int n = static_cast<int>(colours.size());
  for (const QColor& c : colours) {
    p.fillRect(0, h * i / n, w, h * (i + 1) / n - h * i / n, c);
    ++i;
  }
}

// Each layer paints over the one before: the field, wide white diagonals, narrower coloured
// diagonals inside them, a white upright cross a fifth wide, then a coloured cross half as wide.
void CrossFlag(QPainter& p, int w, int h) {
  p.fillRect(0, 0, w, h, QColor(1, 33, 105));
  p.setPen(QPen(Qt::white, h / 5));
  p.drawLine(0, 0, w, h);
  p.drawLine(0, h, w, 0);
  p.setPen(QPen(QColor(200, 16, 46), h / 12));
  p.drawLine(0, 0, w, h);
  p.drawLine(0, h, w, 0);
  p.fillRect(0, h * 2 / 5, w, h / 5, Qt::white);
  p.fillRect(w * 2 / 5, 0, w / 5, h, Qt::white);
  p.fillRect(0, h * 9 / 20, w, h / 10, QColor(200, 16, 46));
  p.fillRect(w * 9 / 20, 0, w / 10, h, QColor(200, 16, 46));
}

void WedgeFlag(QPainter& p, int w, int h) {
  HorizontalStripes(p, w, h, {Qt::white, QColor(215, 20, 26)});
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(17, 69, 126));
  // The triangle runs from both left corners to the centre, over the two stripes.
  p.drawPolygon(QPolygon({QPoint(0, 0), QPoint(w / 2, h / 2), QPoint(0, h)}));
}

}  // namespace

QPixmap FlagPicture(int32_t language, int width, int height) {
  QPixmap pixmap(width, height);
  pixmap.fill(Qt::lightGray);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  switch (language) {
    case 1: VerticalStripes(p, width, height, {QColor(0, 146, 70), Qt::white, QColor(206, 43, 55)}); break;
    case 2: CrossFlag(p, width, height); break;
    case 3: VerticalStripes(p, width, height, {QColor(0, 35, 149), Qt::white, QColor(237, 41, 57)}); break;
    case 4:
      // Four bands with the middle two alike make a middle band twice as tall as each outer one.
      HorizontalStripes(p, width, height, {QColor(170, 21, 27), QColor(241, 191, 0), QColor(241, 191, 0),
                                           QColor(170, 21, 27)});
      break;
    case 5: HorizontalStripes(p, width, height, {Qt::black, QColor(221, 0, 0), QColor(255, 206, 0)}); break;
    case 6: HorizontalStripes(p, width, height, {Qt::white, QColor(0, 57, 166), QColor(213, 43, 30)}); break;
    case 7: HorizontalStripes(p, width, height, {Qt::white, QColor(220, 20, 60)}); break;
    case 8: WedgeFlag(p, width, height); break;
    default: break;
  }
  p.setPen(QPen(Qt::darkGray, 1));
  p.setBrush(Qt::NoBrush);
  // Width-1 and height-1 keep the one-pixel outline inside the pixmap.
  p.drawRect(0, 0, width - 1, height - 1);
  return pixmap;
}
