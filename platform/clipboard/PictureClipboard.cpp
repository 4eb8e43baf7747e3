/*
 * Puts a metafile on the system clipboard both as its own bytes and as a white-backed 300-dpi
 * image drawn by playing it onto a PainterCanvas; Put sets the two on one QMimeData.
 */
#include "platform/clipboard/PictureClipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <cmath>
#include <memory>

#include "platform/canvas/PainterCanvas.h"
#include "platform/metafile/MetafilePlayer.h"

namespace {

// Pixels of a length in 0.01 mm at the clipboard resolution (at least 1).
int Pixels(int hundredthsMm) {
  // The sign is dropped and the result rounded: 10000 (100 mm) gives 10000 * 300 / 2540 = 1181.1,
  // so 1181 pixels.
  const double pixels = std::nearbyint(std::abs(hundredthsMm) * kClipboardPictureDpi / 2540.0);
  return pixels < 1.0 ? 1 : static_cast<int>(pixels);
}

QImage WhiteImage(int width, int height) {
  QImage image(Pixels(width), Pixels(height), QImage::Format_RGB32);
  // 300 / 0.0254 = 11811 dots per meter, so the image carries the 300-dpi resolution.
  image.setDotsPerMeterX(static_cast<int>(std::nearbyint(kClipboardPictureDpi / 0.0254)));
  image.setDotsPerMeterY(image.dotsPerMeterX());
  image.fill(Qt::white);
  return image;
}

template <typename Play>
QImage Render(int width, int height, Play play) {
  QImage image = WhiteImage(width, height);
  QPainter painter(&image);
  {
    PainterCanvas canvas(painter, PainterCanvas::CapsOf(image, Technology::RasterDisplay));
    play(canvas, CanvasRect{0, 0, image.width(), image.height()});
  }
  painter.end();
  return image;
}

bool Put(const char* mimeType, const QByteArray& bytes, const QImage& image) {
  if (QGuiApplication::instance() == nullptr) return false;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return false;
  auto data = std::make_unique<QMimeData>();
  data->setData(QString::fromLatin1(mimeType), bytes);
  data->setImageData(image);
  // The clipboard takes ownership of the released QMimeData.
  clipboard->setMimeData(data.release());
  const QMimeData* now = clipboard->mimeData();
  // Success is judged by reading the format back from the clipboard.
  return now != nullptr && now->hasFormat(QString::fromLatin1(mimeType));
}

}  // namespace

bool CopyWmfToClipboard(const TWmfMetafile& metafile, int width, int height) {
  // A copy takes the placeable header with the size in 0.01 mm (2540 units per inch), so the
  // caller's metafile is left as it was.
  TWmfMetafile withSize = metafile;
  wmf::TPlaceableHeader header;
  header.right = static_cast<int16_t>(width);
  header.bottom = static_cast<int16_t>(height);
  header.unitsPerInch = 2540;
  withSize.SetPlaceable(header);
  const std::vector<uint8_t> file = withSize.FileBytes(true);
  const QImage image = Render(width, height, [&](Canvas& canvas, const CanvasRect& bounds) {
    MetafilePlayer::PlayWmfInto(withSize, canvas, bounds);
  });
  return Put(kWmfMimeType, QByteArray(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size())),
             image);
}

bool CopyEmfToClipboard(const TEnhMetafile& metafile) {
  const std::vector<uint8_t>& file = metafile.Bytes();
  // Width and Height are read as 0.01 mm to size the image.
  const QImage image = Render(metafile.Width(), metafile.Height(), [&](Canvas& canvas, const CanvasRect& bounds) {
    MetafilePlayer::PlayEmf(metafile, canvas, bounds);
  });
  return Put(kEmfMimeType, QByteArray(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size())),
             image);
}
