// A plate drawn into an image: its outline, a strip's outline, and a field's
// fill, border and text land where the model puts them.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>

#include "core/Registration.h"
#include "core/attr/AttrMng.h"
#include "core/model/PlateDraw.h"
#include "core/settings/GlobalSettings.h"
#include "draw/DrawTestSupport.h"
#include "model/ModelBuilders.h"
#include "platform/canvas/PainterCanvas.h"
#include "platform/metafile/MetafileCanvas.h"

using namespace model_builders;

namespace {

// An outline picture of width x height (0.01 mm) filled with one colour,
// recorded for a 254 dpi device (one pixel per 0.1 mm).
std::unique_ptr<TEmfBytes> FilledOutline(int32_t width, int32_t height, ColorRef color) {
  auto recorder = MetafileCanvas::CreateEmf(draw_test::Caps(254), width, height);
  recorder->FillRect(CanvasRect{0, 0, width / 10, height / 10}, color);
  const TEnhMetafile emf = recorder->FinishEmf();
  return std::make_unique<TEmfBytes>(std::string(emf.Bytes().begin(), emf.Bytes().end()));
}

QColor Rgb(ColorRef c) { return ColorRefToQColor(c); }

TEST(PlateImage, StripsBordersAndTextsLandWhereTheModelPutsThem) {
  RegisterAllStreamClasses();
  ResetGlobalSettings();
  auto article = MakeArticle(1000, 3000, 100, 0);
  article->Outline = FilledOutline(1000, 3000, 0x00C000);
  auto pool = std::make_unique<TAttrMng>();
  auto set = std::make_unique<TAttrField>();
  set->Font.Name = "Arial";
  set->BorderLeft = 1;
  set->BorderColor = 0x0000FF;
  const int32_t id = pool->Intern(std::move(set));
  article->SetOwnPool(std::move(pool));
  AddField(*article->Fields, fkInput, "", 100, 500, 800, 400)->AttrId = id;
  article->LinkTemplateFields();

  auto plate = MakePlate(20000, 10000);
  plate->Outline = FilledOutline(20000, 10000, 0xC0C0C0);
  TAnchorPoint* slot = AddSlot(*plate, 1000, 1000, 1, 1);
  slot->SetArticle(article.get());
  slot->CreateFields();
  slot->StripField(0)->Text = "88";

  // 254 dpi at zoom 0.5: 0.05 pixels per model unit.
  QImage image(1020, 520, QImage::Format_RGB32);
  image.setDotsPerMeterX(10000);
  image.setDotsPerMeterY(10000);
  image.fill(Qt::white);
  {
    PainterCanvas canvas(&image, Technology::RasterDisplay);
    DrawPlate(*plate, canvas, TPoint{0, 0}, 0.5L, dmScreen, dmScreen, dfEditView);
  }
  EXPECT_EQ(image.pixelColor(10, 10), Rgb(0xC0C0C0));   // the plate
  EXPECT_EQ(image.pixelColor(1010, 10), Rgb(0xFFFFFF)); // beyond it
  // The strip: slot (1000, 1000) - origin (100, 0) gives (45, 50)-(95, 200).
  EXPECT_EQ(image.pixelColor(60, 150), Rgb(0x00C000));
  EXPECT_EQ(image.pixelColor(44, 150), Rgb(0xC0C0C0));
  EXPECT_EQ(image.pixelColor(96, 150), Rgb(0xC0C0C0));
  // The field: (1000, 1500)-(1800, 1900) gives (50, 75)-(90, 95), with its
  // red left border and the editing view's fill.
  EXPECT_EQ(image.pixelColor(50, 85), Rgb(0x0000FF));
  EXPECT_EQ(image.pixelColor(52, 77), Rgb(0x98FBFF));
  EXPECT_EQ(image.pixelColor(91, 85), Rgb(0x00C000));
  // The text, centred: dark pixels in the middle of the field only.
  int dark = 0, darkOutside = 0;
  for (int y = 70; y < 100; ++y) {
    for (int x = 40; x < 100; ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::max({c.red(), c.green(), c.blue()}) >= 100) continue;
      if (x >= 58 && x < 82 && y >= 75 && y < 95) ++dark;
      else ++darkOutside;
    }
  }
  EXPECT_GT(dark, 10);
  EXPECT_EQ(darkOutside, 0);
}

}  // namespace
