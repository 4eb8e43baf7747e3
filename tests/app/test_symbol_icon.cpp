// The symbol pickers' icons draw what the pictures' own icons draw, in every
// size and mode, the picture drawn only once the icon is drawn.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <string>

#include "AppTestSupport.h"
#include "app/widgets/SymbolPictures.h"
#include "platform/canvas/FontFiles.h"

namespace {

// Paints icon into a transparent ARGB image filling the whole canvas. A canvas wider than it is
// tall shows how the icon places itself in a box that is not square.
QImage Painted(const QIcon& icon, const QSize& canvas) {
  QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  icon.paint(&painter, image.rect());
  return image;
}

}  // namespace

TEST(SymbolIcon, DrawsThePicturesIcon) {
  app_test::EnsureApplication();
  const std::string font = std::string(TRL_PROGRAM_DIR) + "/SymbolsElec.TTF";
  // The symbol font is loaded for the whole loop and removed after it.
  ASSERT_TRUE(AddFontFile(font));
  for (int index = 0; index < static_cast<int>(kGeneratorSymbols.size()); ++index) {
    const QIcon ours = SymbolIcon(index);
    const QIcon picture(SymbolPicture(index));
    ASSERT_FALSE(ours.isNull());
    EXPECT_EQ(ours.availableSizes(), picture.availableSizes());
    EXPECT_EQ(ours.availableSizes(QIcon::Disabled), picture.availableSizes(QIcon::Disabled));
    for (int size : {12, 16, 20, 32}) {
      for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Selected}) {
        for (const QSize& box : {QSize(size, size), QSize(size, 10), QSize(40, size)}) {
          for (QIcon::State state : {QIcon::Off, QIcon::On}) {
            // actualSize is compared for square, short and wide boxes, in every mode and state.
            EXPECT_EQ(ours.actualSize(box, mode, state), picture.actualSize(box, mode, state)) << box.width();
          }
        }
        EXPECT_EQ(ours.pixmap(size, mode).toImage(), picture.pixmap(size, mode).toImage()) << index << " " << size;
      }
      EXPECT_EQ(Painted(ours, QSize(size + 5, size)), Painted(picture, QSize(size + 5, size))) << index << " " << size;
    }
  }
  // Indices just outside the table, -1 and the table's size, give null icons.
  EXPECT_TRUE(SymbolIcon(-1).isNull());
  EXPECT_TRUE(SymbolIcon(static_cast<int>(kGeneratorSymbols.size())).isNull());
  RemoveFontFile(font);
}
