// A plate drawn into an image: its outline, a strip's outline, and a field's
// fill, border and text land where the model puts them.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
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

// An outline picture as catalogue outlines are drawn: a frame in the
// default pen over a hatched fill, with the device context's defaults
// (opaque background).
std::unique_ptr<TEmfBytes> FramedOutline(int32_t width, int32_t height) {
  auto recorder = MetafileCanvas::CreateEmf(draw_test::Caps(254), width, height);
  recorder->SelectPen(LogPen{kPenDash, 0, 0x808080});
  recorder->SelectBrush(LogBrush{kBrushHatched, 0xC0E0C0, kHatchCross});
  recorder->Rectangle(0, 0, width / 10, height / 10);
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

// Dark pixels (each of red, green and blue below 100) inside a rectangle.
int DarkPixels(const QImage& image, const QRect& box) {
  int dark = 0;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.alpha() > 200 && std::max({c.red(), c.green(), c.blue()}) < 100) ++dark;
    }
  }
  return dark;
}

// The plate drawn the way the plate view draws it (a painter on a
// transparent picture, the editing view's flags): every field with a text
// shows it, with and without borders, with plate and article outlines
// played before it or without outlines; a field without text stays empty.
TEST(PlateImage, EveryFieldWithATextShowsIt) {
  RegisterAllStreamClasses();
  ResetGlobalSettings();
  enum class Outlines { None, Filled, Framed };
  struct Case {
    const char* what;
    Outlines outlines;
    bool borders;
  };
  const Case cases[] = {
      {"no outlines, no borders", Outlines::None, false},
      {"no outlines, borders", Outlines::None, true},
      {"filled outlines, no borders", Outlines::Filled, false},
      {"filled outlines, borders", Outlines::Filled, true},
      {"framed outlines, no borders", Outlines::Framed, false},
      {"framed outlines, borders", Outlines::Framed, true},
  };
  // The fields of one strip: (50, 75), (50, 125) and (50, 160) on the
  // picture, 40 x 20 pixels each; the last one without text.
  const int32_t fieldTops[] = {500, 1500, 2200};
  const char* texts[] = {"88", "X1", ""};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto article = MakeArticle(1000, 3000, 100, 0);
    auto plate = MakePlate(20000, 10000);
    if (c.outlines == Outlines::None) {
      article->Outline.reset();
      plate->Outline.reset();
    } else if (c.outlines == Outlines::Filled) {
      article->Outline = FilledOutline(1000, 3000, 0xE0E0E0);
      plate->Outline = FilledOutline(20000, 10000, 0xC0C0C0);
    } else {
      article->Outline = FramedOutline(1000, 3000);
      plate->Outline = FramedOutline(20000, 10000);
    }
    auto pool = std::make_unique<TAttrMng>();
    auto set = std::make_unique<TAttrField>();
    set->Font.Name = "Arial";
    if (c.borders) {
      set->BorderLeft = set->BorderTop = set->BorderRight = set->BorderBottom = 1;
      set->BorderColor = 0x0000FF;
      set->BorderWidth = 20;
    }
    const int32_t id = pool->Intern(std::move(set));
    article->SetOwnPool(std::move(pool));
    for (int32_t top : fieldTops) AddField(*article->Fields, fkInput, "", 100, top, 800, 400)->AttrId = id;
    article->LinkTemplateFields();
    TAnchorPoint* slot = AddSlot(*plate, 1000, 1000, 1, 1);
    slot->SetArticle(article.get());
    slot->CreateFields();
    for (int i = 0; i < 3; ++i) slot->StripField(i)->Text = texts[i];

    QImage image(1020, 520, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      PainterCanvas canvas(painter, PainterCanvas::CapsOf(image, Technology::RasterDisplay));
      DrawPlate(*plate, canvas, TPoint{0, 0}, 0.5L, dmScreen, dmScreen, dfEditView);
    }
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(texts[i]);
      const QRect inside(52, 77 + (fieldTops[i] - 500) / 20, 36, 16);  // within the borders
      if (*texts[i] != '\0') EXPECT_GT(DarkPixels(image, inside), 20);
      else EXPECT_EQ(DarkPixels(image, inside), 0);
    }
  }
}

}  // namespace
