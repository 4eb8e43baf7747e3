// Pictures of picture sets: loading by format, the missing-picture message,
// metafiles with their frame removed, and drawing with mirroring.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <string>

#include "core/Registration.h"
#include "core/attr/AttrField.h"
#include "core/attr/CoreMessages.h"
#include "core/attr/DrawFlags.h"
#include "platform/canvas/PainterCanvas.h"
#include "platform/canvas/ScreenCaps.h"
#include "platform/metafile/MetafileCanvas.h"
#include "support/TestSupport.h"

namespace {

using testing_support::TempDir;

// 100 dots per inch is 100 / 0.0254, about 3937 dots per metre; the value is set on each image
// DrawSet makes.
constexpr int kDotsPerMetre100Dpi = 3937;
const QRgb kWhite = qRgb(255, 255, 255);

class FieldPictureTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAllStreamClasses(); }

  std::string Save(const QImage& image, const std::string& name, const char* format) {
    const auto path = dir_ / name;
    EXPECT_TRUE(image.save(QString::fromStdString(path.string()), format));
    return path.string();
  }

  // A picture set showing file in a rectangle of 100 x 100 pixels at
  // (10, 10) of a 100-dpi image.
  static void PlaceSet(TAttrField& set, const std::string& file) {
    set.SetKind(akPicture);
    set.SetPicturePath(file);
    // At 100 dpi, 254 units give 10 pixels and 2540 units give 100, so 2540 units make one inch.
    set.PictureLeft = 254;
    set.PictureTop = 254;
    set.PictureWidth = 2540;
    set.PictureHeight = 2540;
  }

  static QImage DrawSet(TAttrField& set, uint8_t deviceMode, uint16_t flags = 0) {
    // 130 pixels leave white space around the 100-pixel rectangle placed at 10, so pixels just
    // outside it can be checked.
    QImage image(130, 130, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMetre100Dpi);
    image.setDotsPerMeterY(kDotsPerMetre100Dpi);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
      // The canvas sits in its own block so that it is destroyed before painter.end() closes the
      // painter it draws through.
      PainterCanvas canvas(painter, PainterCanvas::CapsOf(image, deviceMode == 0 ? Technology::RasterDisplay
                                                                                  : Technology::RasterPrinter));
      uint8_t overflow = 0;
      // The 3000-unit rectangle at 0,0 covers the picture's span of 254 to 254 + 2540 = 2794
      // units. The overflow out-parameter is not checked.
      set.Draw(canvas, TModelRect{0, 0, 3000, 3000}, 1.0L, deviceMode, 0, flags, overflow);
    }
    painter.end();
    return image;
  }

  TempDir dir_;
};

// Four coloured quarters: red, blue above green, yellow.
QImage Quarters() {
  QImage image(2, 2, QImage::Format_RGB32);
  image.setPixel(0, 0, qRgb(255, 0, 0));
  image.setPixel(1, 0, qRgb(0, 0, 255));
  image.setPixel(0, 1, qRgb(0, 255, 0));
  image.setPixel(1, 1, qRgb(255, 255, 0));
  return image;
}

TEST_F(FieldPictureTest, BitmapsStretchIntoTheirRectangleMirroredOnScreenAndPrinter) {
  const std::string file = Save(Quarters(), "quarters.bmp", "BMP");
  const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), green = qRgb(0, 255, 0), yellow = qRgb(255, 255, 0);
  struct Case {
    uint8_t mirrorH, mirrorV;
    QRgb topLeft, topRight, bottomLeft, bottomRight;
  };
  const Case cases[] = {
      {0, 0, red, blue, green, yellow},
      {1, 0, blue, red, yellow, green},
      {0, 1, green, yellow, red, blue},
      {1, 1, yellow, green, blue, red},
  };
  // Mode 0 draws with display caps and mode 1 with printer caps, and mirroring must come out the
  // same on both.
  for (uint8_t deviceMode : {0, 1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "mode " << int(deviceMode) << " h " << int(c.mirrorH) << " v "
                                      << int(c.mirrorV));
      TAttrField set;
      PlaceSet(set, file);
      set.MirrorH = c.mirrorH;
      set.MirrorV = c.mirrorV;
      const QImage image = DrawSet(set, deviceMode);
      // Samples at 12 and 107 lie just inside the rectangle's 10..109 span, and samples at 8 and
      // 111 lie just outside it.
      EXPECT_EQ(image.pixel(12, 12), c.topLeft);
      EXPECT_EQ(image.pixel(107, 12), c.topRight);
      EXPECT_EQ(image.pixel(12, 107), c.bottomLeft);
      EXPECT_EQ(image.pixel(107, 107), c.bottomRight);
      EXPECT_EQ(image.pixel(8, 60), kWhite);    // left of the rectangle
      EXPECT_EQ(image.pixel(111, 60), kWhite);  // right of it
      EXPECT_EQ(image.pixel(60, 111), kWhite);  // below it
    }
  }
}

TEST_F(FieldPictureTest, PicturesAreLeftOutForPenPassesAndMeasuring) {
  TAttrField set;
  PlaceSet(set, Save(Quarters(), "quarters.bmp", "BMP"));
  // Pixel (30, 30) lies in the red quarter, so white there means the picture was skipped.
  for (uint16_t flags : {uint16_t(dfNoPictures), uint16_t(dfMeasureOnly)}) {
    EXPECT_EQ(DrawSet(set, 1, flags).pixel(30, 30), kWhite) << flags;
  }
}

TEST_F(FieldPictureTest, FormatsLoadedAndPicturesBoundedByTheirFile) {
  QImage photo(40, 30, QImage::Format_RGB32);
  photo.fill(qRgb(200, 40, 40));
  const std::string jpeg = Save(photo, "photo.jpg", "JPG");
  // One pixel of colour 0 in a two-colour table (Qt writes no GIF files).
  const std::string gif = (dir_ / "photo.gif").string();
  testing_support::WriteFileBytes(gif, std::string("GIF87a\x01\x00\x01\x00\x80\x00\x00"
                                                   "\xC8\x28\x28\x00\x00\x00"
                                                   "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00"
                                                   "\x02\x02\x44\x01\x00\x3B",
                                                   35));
  const std::string icon = Save(photo.scaled(16, 16), "photo.ico", "ICO");

  // A JPEG and a bitmap whose headers claim far more pixels than their
  // bytes could describe.
  std::string bytes = testing_support::ReadFileBytes(jpeg);
  const size_t sof = bytes.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  bytes[sof + 5] = bytes[sof + 6] = bytes[sof + 7] = bytes[sof + 8] = '\xFF';
  testing_support::WriteFileBytes(dir_ / "huge.jpg", bytes);
  bytes = testing_support::ReadFileBytes(Save(photo, "photo.bmp", "BMP"));
  bytes.replace(18, 8, std::string("\x00\x00\x01\x00\x00\x00\x01\x00", 8));  // 65536 x 65536
  testing_support::WriteFileBytes(dir_ / "huge.bmp", bytes);
  // GIF pictures whose logical screen, or first image, is far larger than
  // the file could describe (the decoder would fill it before answering).
  bytes = testing_support::ReadFileBytes(gif);
  bytes.replace(6, 4, std::string("\x00\x80\x00\x80", 4));
  testing_support::WriteFileBytes(dir_ / "huge-screen.gif", bytes);
  bytes = testing_support::ReadFileBytes(gif);
  bytes.replace(24, 4, std::string("\xFF\xFF\xFF\xFF", 4));
  testing_support::WriteFileBytes(dir_ / "huge-image.gif", bytes);

  struct Case {
    std::string file;
    bool loaded;
    bool drawn;
  };
  const Case cases[] = {
      {jpeg, true, true},
      {gif, true, true},
      {icon, true, false},
      {(dir_ / "huge.jpg").string(), false, false},
      {(dir_ / "huge.bmp").string(), false, false},
      {(dir_ / "huge-screen.gif").string(), false, false},
      {(dir_ / "huge-image.gif").string(), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TAttrField set;
    PlaceSet(set, c.file);
    // The icon loads, but GetPictureBitmap gives nothing for it, so it is not drawn. None of the
    // oversized files load at all.
    EXPECT_EQ(set.HasPicture(), c.loaded);
    EXPECT_EQ(set.HasPicture() && GetPictureBitmap(set) != nullptr, c.drawn);
    const QRgb middle = DrawSet(set, 0).pixel(60, 60);
    if (c.drawn) {
      // The tolerance of 12 allows for JPEG's lossy coding.
      EXPECT_NEAR(qRed(middle), 200, 12);
      EXPECT_NEAR(qGreen(middle), 40, 12);
    } else {
      EXPECT_EQ(middle, kWhite);
    }
  }
  TAttrField set;
  PlaceSet(set, jpeg);
  // The picture keeps the file's 40 x 30 pixels; stretching to the rectangle happens only when
  // drawing.
  EXPECT_EQ(set.Picture()->size(), QSize(40, 30));
}

class CapturingSink : public TCoreMessageSink {
 public:
  // Keeps every message so the test can check how many were shown, with their captions and texts.
  void ShowMessage(int caption, const std::string& text) override {
    captions.push_back(caption);
    texts.push_back(text);
  }
  std::vector<int> captions;
  std::vector<std::string> texts;
};

TEST_F(FieldPictureTest, MissingPictureIsReportedAndThePathKept) {
  CapturingSink sink;
  SetCoreMessageSink(&sink);
  TAttrField set;
  set.SetKind(akPicture);
  set.SetPicturePath("C:\\gone\\nothing.bmp");
  // The message is shown from within SetPicturePath, so the sink can be removed before the checks
  // and before it goes out of scope.
  SetCoreMessageSink(nullptr);
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_EQ(sink.captions[0], 1001);
  // The text ends with the path exactly as given, backslashes included.
  EXPECT_TRUE(sink.texts[0].ends_with("C:\\gone\\nothing.bmp")) << sink.texts[0];
  EXPECT_FALSE(set.HasPicture());
  EXPECT_EQ(set.PicturePath(), "C:\\gone\\nothing.bmp");
}

// A placeable metafile of 1000 x 1000 units: its left half filled, a frame
// one unit beyond the bounding box to the right and bottom, and a rectangle
// of exactly the bounding box.
std::vector<uint8_t> FramedMetafile(bool placeable) {
  auto dc = MetafileCanvas::CreateWmf(ScreenCaps());
  dc->SetMapMode(kMmAnisotropic);
  dc->SetWindowOrg(0, 0);
  dc->SetWindowExt(1000, 1000);
  dc->SelectPen(LogPen{kPenNull, 0, 0});
  dc->SelectBrush(LogBrush{kBrushSolid, 0, 0});
  // The null pen leaves only the solid fill of the left half. The null brush selected below makes
  // the next two rectangles outlines only.
  dc->Rectangle(0, 0, 500, 1001);
  dc->SelectPen(LogPen{kPenSolid, 0, 0});
  dc->SelectBrush(LogBrush{kBrushNull, 0, 0});
  dc->Rectangle(0, 0, 1001, 1001);
  dc->Rectangle(0, 0, 1000, 1000);
  TWmfMetafile metafile = dc->FinishWmf();
  if (placeable) {
    wmf::TPlaceableHeader box;
    box.right = 1000;
    box.bottom = 1000;
    // A 1000-unit box at 1000 units per inch makes the picture one inch square.
    box.unitsPerInch = 1000;
    metafile.SetPlaceable(box);
  }
  return metafile.FileBytes(placeable);
}

std::vector<std::array<int16_t, 4>> Rectangles(const TWmfMetafile& metafile) {
  std::vector<std::array<int16_t, 4>> rects;
  for (const TWmfRecord& r : metafile.Records()) {
    // Metafile records store their parameters last first, so index 3 is the left edge and 0 the
    // bottom; each entry comes out as left, top, right, bottom.
    if (r.Function() == wmf::kRectangle) rects.push_back({r.I16(3), r.I16(2), r.I16(1), r.I16(0)});
  }
  return rects;
}

TEST_F(FieldPictureTest, PlaceableMetafileLosesItsFrameAndIsDrawnMirrored) {
  const std::vector<uint8_t> bytes = FramedMetafile(true);
  testing_support::WriteFileBytes(dir_ / "framed.wmf", std::string(bytes.begin(), bytes.end()));
  TAttrField set;
  PlaceSet(set, (dir_ / "framed.wmf").string());
  ASSERT_NE(set.Metafile(), nullptr);
  using R = std::array<int16_t, 4>;
  // The frame one unit beyond the box is emptied to zeros rather than removed, so the record count
  // stays the same; the fill and the rectangle of exactly the box are kept.
  EXPECT_EQ(Rectangles(*set.Metafile()), (std::vector<R>{{0, 0, 500, 1001}, {0, 0, 0, 0}, {0, 0, 1000, 1000}}));

  for (uint8_t mirror : {0, 1}) {
    SCOPED_TRACE(int(mirror));
    set.MirrorH = mirror;
    const QImage image = DrawSet(set, 0);
    // Drawn 100 pixels wide from x = 10, x = 35 lies in the filled left half and x = 85 in the
    // right half; mirroring swaps them.
    EXPECT_EQ(image.pixel(35, 60), mirror ? kWhite : qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(85, 60), mirror ? qRgb(0, 0, 0) : kWhite);
  }
  // Measuring draws nothing, metafile included.
  EXPECT_EQ(DrawSet(set, 0, dfMeasureOnly).pixel(35, 60), kWhite);
}

TEST_F(FieldPictureTest, MetafilesOfOtherFormsOrDamagedAreNotLoaded) {
  const std::vector<uint8_t> standard = FramedMetafile(false);
  std::vector<uint8_t> damaged = FramedMetafile(true);
  damaged[22 + 6] = damaged[22 + 7] = damaged[22 + 8] = 0xFF;  // size far beyond the file
  struct Case {
    const char* name;
    std::string bytes;
    bool loaded;
  };
  const Case cases[] = {
      {"standard.wmf", std::string(standard.begin(), standard.end()), true},
      {"damaged.wmf", std::string(damaged.begin(), damaged.end()), false},
      {"text.wmf", "not a metafile at all, just text", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::WriteFileBytes(dir_ / c.name, c.bytes);
    TAttrField set;
    PlaceSet(set, (dir_ / c.name).string());
    // Only the standard metafile loads; the damaged size and the plain text both leave Metafile()
    // null.
    EXPECT_EQ(set.Metafile() != nullptr, c.loaded);
  }
}

}  // namespace
