// The peer of the image drawing: a plain QPainter program that draws the
// same texts ("X1-1" onwards, count in all) into white images of the same
// size, one image per plate, each text centred in a framed cell of a row.
//
//   bench_paint_peer <width> <height> <per-plate> <count>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int Argument(int argc, char** argv, int index) {
  const int value = index < argc ? std::atoi(argv[index]) : 0;
  if (value <= 0) {
    std::fprintf(stderr, "usage: %s <width> <height> <per-plate> <count>\n", argv[0]);
    std::exit(1);
  }
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  const int width = Argument(argc, argv, 1);
  const int height = Argument(argc, argv, 2);
  const int perPlate = Argument(argc, argv, 3);
  const int count = Argument(argc, argv, 4);
  const int cellWidth = std::max(1, width / perPlate);
  const int cellHeight = std::max(1, height / 8);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(std::max(4, cellHeight / 2));
  long long dark = 0;
  for (int first = 0; first < count; first += perPlate) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setFont(font);
      for (int i = first; i < std::min(count, first + perPlate); ++i) {
        const QRect cell((i - first) * cellWidth, height / 2 - cellHeight / 2, cellWidth, cellHeight);
        painter.drawRect(cell);
        painter.drawText(cell, Qt::AlignCenter, QStringLiteral("X1-%1").arg(i + 1));
      }
    }
    dark += image.pixel(width / 2, height / 2) != 0xFFFFFFFFu;
  }
  std::printf("%lld\n", dark);
  return 0;
}
