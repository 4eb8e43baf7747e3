#include "app/widgets/SymbolPictures.h"

#include <QFont>
#include <QIconEngine>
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
  font.setPixelSize(size * 4 / 5);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const auto code = static_cast<char16_t>(kPrivateUseBase + kGeneratorSymbols[static_cast<size_t>(index)]);
  painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString(QChar(code)));
  return picture;
}

namespace {

constexpr int kSymbolIconSize = 20;

// Stands for the icon of the picture, made at its first use.
class TSymbolIconEngine : public QIconEngine {
 public:
  explicit TSymbolIconEngine(int index) : index_(index) {}

  // The picture's size, made smaller to fit as the picture's icon does;
  // asked for when a picker measures itself, which need not draw.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    QSize actual(kSymbolIconSize, kSymbolIconSize);
    if (actual.width() > size.width() || actual.height() > size.height()) actual.scale(size, Qt::KeepAspectRatio);
    return actual;
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  // The picture's one size, as the picture's own icon lists it.
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    if (mode != QIcon::Normal || state != QIcon::Off) return {};
    return {QSize(kSymbolIconSize, kSymbolIconSize)};
  }
  QIconEngine* clone() const override { return new TSymbolIconEngine(index_); }
  QString key() const override { return QStringLiteral("TSymbolIconEngine"); }

 private:
  const QIcon& Icon() {
    if (icon_.isNull()) icon_ = QIcon(SymbolPicture(index_, kSymbolIconSize));
    return icon_;
  }

  int index_;
  QIcon icon_;
};

}  // namespace

QIcon SymbolIcon(int index) {
  if (index < 0 || index >= static_cast<int>(kGeneratorSymbols.size())) return QIcon();
  return QIcon(new TSymbolIconEngine(index));
}
