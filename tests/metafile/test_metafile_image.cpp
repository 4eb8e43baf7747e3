// Metafiles played onto images: the pixels are the point here.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/canvas/PainterCanvas.h"
#include "platform/metafile/MetafilePlayer.h"
#include "platform/metafile/WmfWriter.h"
#include "support/TestSupport.h"

using testing_support::HexBytes;
using testing_support::QuoteArg;
using testing_support::RunCommand;
using testing_support::TempDir;

namespace {

QImage WhiteImage(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

bool Black(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 64; }

std::string Decode(const QImage& image, const TempDir& dir) {
  std::string png = (dir / "played.png").string();
  image.save(QString::fromStdString(png));
  // The reader may print notes about its environment first; the decoded
  // text is its last line.
  std::string out = RunCommand("zbarimg --quiet --raw " + QuoteArg(png)).output;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  size_t lineStart = out.rfind('\n');
  return lineStart == std::string::npos ? out : out.substr(lineStart + 1);
}

}  // namespace

TEST(MetafileImage, ZintEmfPlaysIntoReadableBars) {
  REQUIRE_PROGRAM("zint");
  REQUIRE_PROGRAM("zbarimg");
  TempDir dir;
  struct Case {
    const char* what;
    std::string options;
    int width, height;
  };
  // Zint's picture is 158 x 119 pixels; the turned one is drawn through a
  // world transform.
  const Case cases[] = {{"plain", "", 316, 238}, {"turned", " --rotate=90", 238, 316}};
  for (const Case& c : cases) {
    std::string emf = (dir / "code.emf").string();
    auto run = RunCommand("zint -b 20 -d 12345678" + c.options + " -o " + QuoteArg(emf));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    TEnhMetafile mf = TEnhMetafile::LoadFromFile(emf);
    QImage image = WhiteImage(c.width + 40, c.height + 40);
    {
      PainterCanvas canvas(&image, Technology::RasterDisplay);
      ASSERT_TRUE(MetafilePlayer::PlayEmf(mf, canvas, CanvasRect{20, 20, 20 + c.width, 20 + c.height})) << c.what;
    }
    EXPECT_EQ(Decode(image, dir), "12345678") << c.what;
    if (std::string(c.what) == "plain") {
      // First bar 4 pixels wide at zint's scale, then a gap of 2.
      EXPECT_TRUE(Black(image, 20 + 1, 120));
      EXPECT_TRUE(Black(image, 20 + 6, 120));
      EXPECT_FALSE(Black(image, 20 + 10, 120));
      EXPECT_TRUE(Black(image, 20 + 13, 120));
      EXPECT_FALSE(Black(image, 10, 120));  // nothing outside the rectangle
    }
  }
}

TEST(MetafileImage, PlaceableWmfBarsLandInTheRectangle) {
  // Bounding box (0, 0, 1000, 500), 1000 units per inch, checksum $56E5;
  // y up from the bottom-left corner, black bars at x 0-100 and 400-450.
  std::string file = HexBytes("D7 CD C6 9A 00 00 00 00 00 00 E8 03 F4 01 E8 03 00 00 00 00 E5 56");
  TWmfWriter w;
  w.Record(wmf::kSetWindowExt, {static_cast<uint16_t>(-500), 1000});
  w.Record(wmf::kSetWindowOrg, {500, 0});
  w.Record(wmf::kSetBkMode, {kTransparent});
  w.SelectObject(w.CreateObject(wmf::kCreatePenIndirect, {kPenNull, 0, 0, 0, 0}));
  w.SelectObject(w.CreateObject(wmf::kCreateBrushIndirect, {kBrushSolid, 0, 0, 0}));
  w.Record(wmf::kPolygon, {4, 0, 0, 100, 0, 100, 500, 0, 500});
  w.Record(wmf::kPolygon, {4, 400, 250, 450, 250, 450, 500, 400, 500});
  std::vector<uint8_t> body = w.Finish(2).Bytes();
  file.append(body.begin(), body.end());
  TWmfMetafile mf = TWmfMetafile::FromBytes(file);
  ASSERT_TRUE(mf.ChecksumOk());

  QImage image = WhiteImage(240, 120);
  {
    PainterCanvas canvas(&image, Technology::RasterDisplay);
    ASSERT_TRUE(MetafilePlayer::PlayWmfInto(mf, canvas, CanvasRect{20, 10, 220, 110}));
  }
  // Scale 0.2: the first bar covers x 20-40, the whole height.
  EXPECT_TRUE(Black(image, 22, 12));
  EXPECT_TRUE(Black(image, 37, 107));
  EXPECT_FALSE(Black(image, 43, 60));
  // The second bar stands on the top half only (y up): x 100-110, y 10-60.
  EXPECT_TRUE(Black(image, 105, 15));
  EXPECT_TRUE(Black(image, 105, 55));
  EXPECT_FALSE(Black(image, 105, 65));
  EXPECT_FALSE(Black(image, 10, 60));
  EXPECT_FALSE(Black(image, 225, 60));
}
