// Renders one of the program's own pictures from its SVG source: an icon
// file, a JPEG picture, a PNG picture with transparency at the source's
// size (the cursors built into the program), or a bitmap at the source's
// size on the light grey of a button face (button pictures).
//
//   trl_sysart <source.svg> <output.ico|output.jpg|output.png|output.bmp>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>
#include <iostream>

namespace {

QImage Render(QSvgRenderer& renderer, QSize size, bool transparent, QColor background = Qt::white) {
  QImage image(size, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  image.fill(transparent ? QColor(Qt::transparent) : background);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter);
  return image;
}

// One 32 x 32 picture with transparency.
bool WriteIcon(QSvgRenderer& renderer, const QString& output) {
  QImageWriter writer(output, "ico");
  return writer.write(Render(renderer, QSize(32, 32), true));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc != 3) {
    std::cerr << "usage: trl_sysart <source.svg> <output.ico|output.jpg|output.png|output.bmp>\n";
    return 2;
  }
  QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
  if (!renderer.isValid()) {
    std::cerr << "cannot read " << argv[1] << '\n';
    return 1;
  }
  const QString output = QString::fromLocal8Bit(argv[2]);
  bool written = false;
  if (output.endsWith(".ico", Qt::CaseInsensitive)) {
    written = WriteIcon(renderer, output);
  } else if (output.endsWith(".bmp", Qt::CaseInsensitive)) {
    QImageWriter writer(output, "bmp");
    written = writer.write(Render(renderer, renderer.defaultSize(), false, QColor(240, 240, 240)));
  } else if (output.endsWith(".png", Qt::CaseInsensitive)) {
    QImageWriter writer(output, "png");
    written = writer.write(Render(renderer, renderer.defaultSize(), true));
  } else {
    QImageWriter writer(output, "jpeg");
    writer.setQuality(90);
    written = writer.write(Render(renderer, renderer.defaultSize(), false));
  }
  if (!written) {
    std::cerr << "cannot write " << argv[2] << '\n';
    return 1;
  }
  return 0;
}
