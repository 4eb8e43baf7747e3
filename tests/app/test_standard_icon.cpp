// The main window's standard icons draw the same pixels as the style's icons
// at every size and in every mode, without the desktop icon theme.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QWidget>

#include "AppTestSupport.h"
#include "app/mainwindow/StandardIcon.h"

namespace {

// Paints the icon centred in a transparent image of the given size and mode, as a widget would
// draw it in a rectangle.
QImage Painted(const QIcon& icon, const QSize& canvas, QIcon::Mode mode) {
  QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  icon.paint(&painter, image.rect(), Qt::AlignCenter, mode);
  return image;
}

// The name of the engine that draws the icon (what a stream stores first).
QString EngineKey(const QIcon& icon) {
  // The icon is written to bytes and read back through a second stream over the same bytes.
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << icon;
  QDataStream in(bytes);
  QString key;
  in >> key;
  return key;
}

}  // namespace

TEST(StandardIcon, DrawsTheStylesPixelsAtEverySizeAndMode) {
  app_test::EnsureApplication();
  // The theme name is saved here and restored at the end of the test.
  const QString theme = QIcon::themeName();
  // Qt's bare fallback theme: no desktop theme is in use.
  QIcon::setThemeName(QStringLiteral("hicolor"));
  QWidget widget;
  for (QStyle::StandardPixmap which : {QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogListView,
                                       QStyle::SP_FileDialogInfoView, QStyle::SP_FileIcon, QStyle::SP_ArrowBack}) {
    const QIcon ours = StandardIcon(widget, which);
    const QIcon style = widget.style()->standardIcon(which);
    EXPECT_EQ(EngineKey(ours), "TBuiltInIconEngine") << which;
    EXPECT_EQ(ours.availableSizes(), style.availableSizes()) << which;
    EXPECT_EQ(ours.availableSizes(QIcon::Disabled), style.availableSizes(QIcon::Disabled)) << which;
    // Sizes include odd and in-between values and some beyond the style's own, so scaled pixmaps
    // are compared as well as stored ones.
    for (int size : {8, 15, 16, 20, 24, 31, 32, 48, 100, 128, 200}) {
      for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        const QSize wanted(size, size);
        EXPECT_EQ(ours.actualSize(wanted, mode), style.actualSize(wanted, mode)) << which << " " << size;
        EXPECT_EQ(ours.pixmap(wanted, mode).toImage(), style.pixmap(wanted, mode).toImage())
            << which << " size " << size << " mode " << mode;
      }
      // The canvas is three pixels wider than tall, so centring in a non-square rectangle is
      // compared too.
      const QSize canvas(size + 3, size);
      EXPECT_EQ(Painted(ours, canvas, QIcon::Normal), Painted(style, canvas, QIcon::Normal)) << which << " " << size;
      EXPECT_EQ(Painted(ours, canvas, QIcon::Disabled), Painted(style, canvas, QIcon::Disabled)) << which;
    }
  }
  QIcon::setThemeName(theme);
}

TEST(StandardIcon, IsTheStylesIconUnderADesktopTheme) {
  app_test::EnsureApplication();
  const QString theme = QIcon::themeName();
  // Under a desktop theme, StandardIcon gives an icon that is not drawn by the built-in engine.
  QIcon::setThemeName(QStringLiteral("Adwaita"));
  QWidget widget;
  EXPECT_NE(EngineKey(StandardIcon(widget, QStyle::SP_FileIcon)), "TBuiltInIconEngine");
  QIcon::setThemeName(theme);
}
