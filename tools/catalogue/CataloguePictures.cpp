/*
 * Draws the catalogue's JPEG pictures with Qt, each a 280-pixel square on a light background. For
 * an article, LayOutStrip gives the strip's rectangles, and StripView scales and centres them in
 * the area above a 40-pixel caption. Carrier boxes are painted first, then header and tags, then
 * holes in the background colour, then sample texts in the fields, and the article code as
 * caption. The fallback pictures draw a crossed frame instead of a strip. Save creates the folder
 * and writes each image at quality 90.
 */
#include "catalogue/CataloguePictures.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <string>

#include "catalogue/StripGeometry.h"

namespace {

constexpr int kPictureSize = 280;
constexpr int kBorder = 16;
constexpr int kCaptionHeight = 40;

const QColor kBackground(0xEE, 0xF2, 0xF5);
const QColor kInk(0x20, 0x20, 0x20);
const QColor kCarrier(0xC8, 0xC8, 0xC8);
const QColor kTerminalTag(0xFF, 0xFF, 0xFF);
const QColor kCableTag(0xFF, 0xF1, 0xA8);

// Maps the strip's hundredths of a millimetre onto the picture.
class StripView {
 public:
  StripView(int32_t width, int32_t height) {
    const double room = kPictureSize - 2 * kBorder;
    // The scale is the smaller of two fits: the width into 280-2·16 = 248 pixels and the height
    // into 280-16-40 = 224. A strip 12400 by 2000 gives min(0.02, 0.112) = 0.02, so it is drawn
    // 248 by 40 pixels with left_ = 16 and top_ = (240-40)/2+8 = 108.
    scale_ = std::min(room / width, (kPictureSize - kBorder - kCaptionHeight) / static_cast<double>(height));
    left_ = (kPictureSize - width * scale_) / 2;
    top_ = (kPictureSize - kCaptionHeight - height * scale_) / 2 + kBorder / 2;
  }
  QRectF operator()(const TRect& r) const {
    return QRectF(left_ + r.Left * scale_, top_ + r.Top * scale_, r.Width() * scale_, r.Height() * scale_);
  }

 private:
  double scale_ = 1;
  double left_ = 0;
  double top_ = 0;
};

// A sample text centred in a field, turned by the font's angle (tenths of
// a degree, counter-clockwise).
void DrawSample(QPainter& p, const QRectF& box, const QString& text, int32_t angle) {
  // angle/900 counts whole quarter turns. An even count (0, 1800) runs the text along the box's
  // width; an odd one (900, 2700) runs it along the height.
  const bool upright = (angle / 900) % 2 == 0;
  const double across = upright ? box.height() : box.width();
  const double along = upright ? box.width() : box.height();
  // A digit of DejaVu Sans is about 0.64 of the pixel size wide.
  const double size = std::min(across * 0.7, along / (0.7 * std::max<qsizetype>(1, text.size())));
  QFont font("DejaVu Sans");
  font.setPixelSize(std::max(4, static_cast<int>(size)));
  p.save();
  p.setFont(font);
  p.translate(box.center());
  // Qt turns clockwise in its downward y axis, so the angle is negated to turn the text
  // counter-clockwise.
  p.rotate(-angle / 10.0);
  // For quarter turns the local box swaps width and height, so after rotation it covers the same
  // field.
  const QRectF local = upright ? QRectF(-box.width() / 2, -box.height() / 2, box.width(), box.height())
                               : QRectF(-box.height() / 2, -box.width() / 2, box.height(), box.width());
  p.drawText(local, Qt::AlignCenter, text);
  p.restore();
}

void Save(const QImage& image, const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  if (!image.save(QString::fromStdString(file.string()), "JPG", 90)) {
    throw ECatalogueSource("cannot write the picture " + file.string());
  }
}

QImage Blank() {
  QImage image(kPictureSize, kPictureSize, QImage::Format_RGB32);
  image.fill(kBackground);
  return image;
}

void DrawCaption(QPainter& p, const QString& text) {
  QFont font("DejaVu Sans");
  font.setPixelSize(18);
  font.setBold(true);
  p.setFont(font);
  p.setPen(kInk);
  p.drawText(QRectF(0, kPictureSize - kCaptionHeight, kPictureSize, kCaptionHeight - 8), Qt::AlignCenter, text);
}

void DrawStrip(QPainter& p, const TArticleSpec& spec, const TStripGeometry& g) {
  const StripView view(g.width, g.height);
  p.setPen(QPen(kInk, 1));
  p.setBrush(kCarrier);
  // Carrier and special share the grey brush and go first, so the header and tags drawn next lie
  // over them.
  for (const std::optional<TRect>& part : {g.carrier, g.special}) {
    if (part) p.drawRect(view(*part));
  }
  // Cable articles (kind "C") get the yellow tag colour; the other kind gets white.
  p.setBrush(spec.kind == "C" ? kCableTag : kTerminalTag);
  if (g.header) p.drawRect(view(*g.header));
  for (const TRect& tag : g.tags) p.drawRect(view(tag));
  p.setBrush(kBackground);
  // Holes are filled with the background so they look punched through.
  for (const TRect& hole : g.holes) p.drawEllipse(view(hole));
  for (size_t i = 0; i < g.inputs.size(); ++i) {
    // fonts[0] labels inputs 1, 2, …; fonts[1] labels references X1, X2, …; fonts[2] the header;
    // fonts[3] the special field.
    DrawSample(p, view(g.inputs[i].rect), QString::number(i + 1), spec.fonts[0].Angle);
  }
  for (size_t i = 0; i < g.refs.size(); ++i) {
    DrawSample(p, view(g.refs[i].rect), QStringLiteral("X%1").arg(i + 1), spec.fonts[1].Angle);
  }
  if (g.headerField) DrawSample(p, view(g.headerField->rect), QStringLiteral("-X1"), spec.fonts[2].Angle);
  if (g.specialField) DrawSample(p, view(g.specialField->rect), QStringLiteral("#"), spec.fonts[3].Angle);
}

void WriteNoPicture(const std::filesystem::path& file, const QString& caption) {
  QImage image = Blank();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF frame(60, 50, 160, 150);
  p.setPen(QPen(kCarrier, 6));
  p.setBrush(Qt::NoBrush);
  p.drawRect(frame);
  p.drawLine(frame.topLeft(), frame.bottomRight());
  p.drawLine(frame.topRight(), frame.bottomLeft());
  DrawCaption(p, caption);
  p.end();
  Save(image, file);
}

}  // namespace

void WriteArticlePicture(const TArticleSpec& spec, const std::filesystem::path& imgsFolder) {
  std::string name = spec.picture;
  // Slashes are dropped, so a picture name "ab/c" is written as "abc.jpg" directly in imgsFolder.
  name.erase(std::remove(name.begin(), name.end(), '/'), name.end());
  QImage image = Blank();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  DrawStrip(p, spec, LayOutStrip(spec));
  DrawCaption(p, QString::fromStdString(spec.code));
  p.end();
  Save(image, imgsFolder / (name + ".jpg"));
}

void WriteFallbackPictures(const std::filesystem::path& imgsFolder) {
  WriteNoPicture(imgsFolder / "sys" / "noimgvarnhel.jpg", QStringLiteral("NO PICTURE"));
  WriteNoPicture(imgsFolder / "sys" / "noimg.jpg", QStringLiteral("CUSTOM ARTICLE"));
}
