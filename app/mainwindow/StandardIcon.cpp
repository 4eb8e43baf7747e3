#include "app/mainwindow/StandardIcon.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPaintDevice>
#include <QWidget>
#include <algorithm>
#include <array>
#include <utility>

namespace {

// The sizes of each built-in image set, in the order the style adds them.
constexpr std::array<int, 3> kBuiltInSizes = {16, 32, 128};

QString BuiltInFile(const QString& base, int size) {
  return QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png").arg(base).arg(size);
}

// The built-in image set's name, empty for an icon made otherwise.
QString BuiltInBase(QStyle::StandardPixmap which) {
  switch (which) {
    case QStyle::SP_FileDialogDetailedView: return QStringLiteral("viewdetailed");
    case QStyle::SP_FileDialogListView: return QStringLiteral("viewlist");
    case QStyle::SP_FileDialogInfoView: return QStringLiteral("fileinfo");
    case QStyle::SP_FileIcon: return QStringLiteral("file");
    case QStyle::SP_ArrowBack: return QGuiApplication::isRightToLeft() ? QStringLiteral("right") : QStringLiteral("left");
    default: return {};
  }
}

// The image set's icon, each size read when first asked for. A size is
// drawn from the image the style's icon would draw it from (the smallest at
// least as large, or else the largest), through an icon holding that image
// alone, so the pixels, the scaling and the disabled look are the same.
class TBuiltInIconEngine : public QIconEngine {
 public:
  explicit TBuiltInIconEngine(QString base) : base_(std::move(base)) {}

  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return ImageIcon(size).actualSize(size, mode, state);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return ImageIcon(size).pixmap(size, mode, state);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }

  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    QList<QSize> sizes;
    if (mode != QIcon::Normal || state != QIcon::Off) return sizes;
    for (int size : kBuiltInSizes) sizes.append(QSize(size, size));
    return sizes;
  }

  QIconEngine* clone() const override { return new TBuiltInIconEngine(base_); }
  QString key() const override { return QStringLiteral("TBuiltInIconEngine"); }

 private:
  static size_t ImageFor(const QSize& size) {
    const qint64 wanted = qint64(size.width()) * size.height();
    for (size_t i = 0; i < kBuiltInSizes.size(); ++i) {
      if (qint64(kBuiltInSizes[i]) * kBuiltInSizes[i] >= wanted) return i;
    }
    return kBuiltInSizes.size() - 1;
  }

  const QIcon& ImageIcon(const QSize& size) {
    const size_t i = ImageFor(size);
    if (images_[i].isNull()) {
      images_[i].addFile(BuiltInFile(base_, kBuiltInSizes[i]), QSize(kBuiltInSizes[i], kBuiltInSizes[i]));
    }
    return images_[i];
  }

  QString base_;
  std::array<QIcon, kBuiltInSizes.size()> images_;
};

bool NoDesktopIconTheme() { return QIcon::themeName() == QLatin1String("hicolor"); }

}  // namespace

QIcon StandardIcon(const QWidget& widget, QStyle::StandardPixmap which) {
  const QString base = BuiltInBase(which);
  const bool builtIn = !base.isEmpty() && NoDesktopIconTheme() && widget.devicePixelRatioF() == 1.0 &&
                       std::all_of(kBuiltInSizes.begin(), kBuiltInSizes.end(),
                                   [&](int size) { return QFile::exists(BuiltInFile(base, size)); });
  if (!builtIn) return widget.style()->standardIcon(which);
  return QIcon(new TBuiltInIconEngine(base));
}
