// Pixels the painter backend puts on an image.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "platform/canvas/PainterCanvas.h"
#include "platform/metafile/MetafileCanvas.h"
#include "platform/metafile/MetafilePlayer.h"

namespace {

// ColorRef keeps red in the low byte and blue in the high byte. The image test relies on this when
// it reads Qt::red back as kRed.
constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kGreen = 0x00FF00;
constexpr ColorRef kBlue = 0xFF0000;
constexpr ColorRef kWhite = 0xFFFFFF;

QImage WhiteImage(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// Converts through QColorToColorRef so that pixels compare directly with the ColorRef constants
// above.
ColorRef At(const QImage& image, int x, int y) { return QColorToColorRef(image.pixelColor(x, y)); }

// Bounding box of the dark pixels of an image.
QRect InkBox(const QImage& image) {
  // Pixels with a grey level below 128 count as ink. With no such pixel the box stays empty, which
  // tests check with isEmpty.
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) box = box.united(QRect(x, y, 1, 1));
  return box;
}

// Each line is drawn once forwards and once backwards. In both directions the start pixel is inked
// and the end pixel is not, and nothing is drawn before the start.
TEST(PainterCanvas, LinesLeaveOutTheirEndPoint) {
  QImage image = WhiteImage(22, 20);
  {
    PainterCanvas canvas(&image, Technology::RasterDisplay);
    // Width 0 gives a one-pixel pen, so single pixels can be checked.
    canvas.SelectPen(LogPen{kPenSolid, 0, kBlack});
    canvas.MoveTo(2, 5);
    canvas.LineTo(8, 5);
    canvas.MoveTo(12, 2);
    canvas.LineTo(12, 9);
    canvas.MoveTo(2, 10);
    canvas.LineTo(6, 14);
    // the same lines drawn the other way round
    canvas.MoveTo(8, 16);
    canvas.LineTo(2, 16);
    canvas.MoveTo(15, 9);
    canvas.LineTo(15, 2);
    canvas.MoveTo(19, 14);
    canvas.LineTo(15, 18);
  }
  for (int x = 2; x <= 7; ++x) EXPECT_EQ(At(image, x, 5), kBlack) << x;
  EXPECT_EQ(At(image, 8, 5), kWhite);
  EXPECT_EQ(At(image, 1, 5), kWhite);
  for (int y = 2; y <= 8; ++y) EXPECT_EQ(At(image, 12, y), kBlack) << y;
  EXPECT_EQ(At(image, 12, 9), kWhite);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(At(image, 2 + i, 10 + i), kBlack) << i;
  EXPECT_EQ(At(image, 6, 14), kWhite);
  for (int x = 3; x <= 8; ++x) EXPECT_EQ(At(image, x, 16), kBlack) << x;
  EXPECT_EQ(At(image, 2, 16), kWhite);
  for (int y = 3; y <= 9; ++y) EXPECT_EQ(At(image, 15, y), kBlack) << y;
  EXPECT_EQ(At(image, 15, 2), kWhite);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(At(image, 19 - i, 14 + i), kBlack) << i;
  EXPECT_EQ(At(image, 15, 18), kWhite);
}

// Rectangle(2, 2, 8, 7) borders columns 2 to 7 and rows 2 to 6. The right edge at 8 and the bottom
// edge at 7 stay white.
TEST(PainterCanvas, RectangleLeavesOutRightAndBottom) {
  QImage image = WhiteImage(12, 12);
  {
    PainterCanvas canvas(&image, Technology::RasterDisplay);
    canvas.SelectPen(LogPen{kPenSolid, 0, kRed});
    canvas.SelectBrush(LogBrush{kBrushSolid, kGreen, 0});
    canvas.Rectangle(2, 2, 8, 7);
  }
  EXPECT_EQ(At(image, 2, 2), kRed);
  EXPECT_EQ(At(image, 7, 6), kRed);
  EXPECT_EQ(At(image, 7, 4), kRed);
  EXPECT_EQ(At(image, 4, 4), kGreen);
  EXPECT_EQ(At(image, 8, 4), kWhite);
  EXPECT_EQ(At(image, 4, 7), kWhite);
}

TEST(PainterCanvas, PolygonFillModesAndArcs) {
  // a five-pointed star drawn in one stroke: its centre is inside by winding
  // and outside by alternation
  const std::vector<QPoint> star = {{50, 5}, {76, 85}, {8, 35}, {92, 35}, {24, 85}};
  // A line from the centre of the star to the outside crosses two edges. Under alternate filling
  // this even count leaves the centre white, while under winding the centre is filled.
  for (int mode : {kAlternate, kWinding}) {
    QImage image = WhiteImage(100, 100);
    {
      PainterCanvas canvas(&image, Technology::RasterDisplay);
      // The null pen leaves only the brush fill, so edge pixels cannot hide the fill result.
      canvas.SelectPen(LogPen{kPenNull, 0, 0});
      canvas.SelectBrush(LogBrush{kBrushSolid, kBlue, 0});
      canvas.SetPolyFillMode(mode);
      canvas.Polygon(star);
    }
    EXPECT_EQ(At(image, 50, 50), mode == kWinding ? kBlue : kWhite) << mode;
    EXPECT_EQ(At(image, 50, 20), kBlue) << "a point of the star";
  }
  // an arc counter-clockwise from the right of the box to its top: the
  // upper right quarter only
  QImage image = WhiteImage(100, 100);
  {
    PainterCanvas canvas(&image, Technology::RasterDisplay);
    canvas.SelectPen(LogPen{kPenSolid, 0, kBlack});
    // The box, with its right and bottom edges left out, spans 10 to 90 around the centre (50,
    // 50). Starting at the radial toward (100, 50) and going counter-clockwise to the one toward
    // (50, 0), the ink should stay within x 50 to 90 and y 10 to 50.
    canvas.Arc(10, 10, 91, 91, QPoint(100, 50), QPoint(50, 0));
  }
  QRect ink = InkBox(image);
  EXPECT_NEAR(ink.left(), 50, 2);
  EXPECT_NEAR(ink.top(), 10, 1);
  EXPECT_NEAR(ink.right(), 90, 1);
  EXPECT_NEAR(ink.bottom(), 50, 2);
}

TEST(PainterCanvas, ClipRegionKeepsDrawingInside) {
  QImage image = WhiteImage(20, 20);
  {
    PainterCanvas canvas(&image, Technology::RasterDisplay);
    // The region is a strip of columns 0 to 4 plus a 5×5 square from (15, 15). Passing nullopt
    // afterwards lifts the clip for later drawing.
    canvas.SelectClipRegion(QRegion(0, 0, 5, 20).united(QRegion(15, 15, 5, 5)));
    canvas.FillRect(CanvasRect{0, 0, 20, 20}, kBlue);
    canvas.SelectClipRegion(std::nullopt);
    canvas.SetPixel(10, 10, kRed);
  }
  EXPECT_EQ(At(image, 4, 10), kBlue);
  EXPECT_EQ(At(image, 5, 10), kWhite);
  EXPECT_EQ(At(image, 16, 16), kBlue);
  EXPECT_EQ(At(image, 16, 14), kWhite);
  EXPECT_EQ(At(image, 10, 10), kRed) << "clip removed";
}

TEST(PainterCanvas, ImagesLandStretchedAndMirrored) {
  QImage source(2, 2, QImage::Format_RGB888);
  source.setPixelColor(0, 0, Qt::red);
  source.setPixelColor(1, 0, Qt::green);
  source.setPixelColor(0, 1, Qt::blue);
  source.setPixelColor(1, 1, Qt::black);
  QImage image = WhiteImage(30, 30);
  {
    PainterCanvas canvas(&image, Technology::RasterDisplay);
    // Each source pixel of the 2×2 image covers a 2×2 block of the 4×4 target.
    canvas.StretchImage(10, 10, 4, 4, source);
    // A negative width spans x 20 to 23 with the image mirrored, so green lands at 20 and red at
    // 23.
    canvas.StretchImage(24, 20, -4, 4, source);  // right to left: mirrored
  }
  EXPECT_EQ(At(image, 10, 10), kRed);
  EXPECT_EQ(At(image, 11, 11), kRed);
  EXPECT_EQ(At(image, 12, 10), kGreen);
  EXPECT_EQ(At(image, 13, 11), kGreen);
  EXPECT_EQ(At(image, 10, 12), kBlue);
  EXPECT_EQ(At(image, 13, 13), kBlack);
  EXPECT_EQ(At(image, 14, 10), kWhite);
  EXPECT_EQ(At(image, 9, 10), kWhite);
  EXPECT_EQ(At(image, 20, 20), kGreen);
  EXPECT_EQ(At(image, 23, 20), kRed);
}

LogFont SansFont(int height) {
  LogFont lf;
  // A negative height asks for an em of `height` pixels.
  lf.lfHeight = -height;
  lf.lfWeight = kFontWeightNormal;
  lf.SetFaceName("DejaVu Sans");
  return lf;
}

TEST(PainterCanvas, MirroredMappingMirrorsShapesButNotText) {
  auto font = CanvasFont::Create(SansFont(20));
  ASSERT_TRUE(font);
  auto draw = [&](bool mirrored) {
    QImage image = WhiteImage(100, 40);
    QPainter painter(&image);
    PainterCanvas canvas(painter, PainterCanvas::CapsOf(image, Technology::RasterDisplay));
    canvas.SelectFont(font);
    canvas.SetBkMode(kTransparent);
    canvas.SelectPen(LogPen{kPenNull, 0, 0});
    canvas.SelectBrush(LogBrush{kBrushSolid, kBlack, 0});
    canvas.SetTextAlign(kTaBaseline);
    if (mirrored) {
      // logical x runs right to left from device x 100
      canvas.SetMapMode(kMmAnisotropic);
      canvas.SetWindowExt(-100, 100);
      canvas.SetViewportExt(100, 100);
      canvas.SetViewportOrg(100, 0);
    }
    // a triangle with its right angle at the logical origin side
    canvas.Polygon({QPoint(0, 0), QPoint(20, 0), QPoint(0, 20)});
    canvas.TextOut(mirrored ? 60 : 40, 30, "Fg");
    return image;
  };
  QImage plain = draw(false);
  QImage mirrored = draw(true);
  // the triangle's right angle is at the left in the plain drawing, at the right when mirrored
  EXPECT_EQ(At(plain, 2, 2), kBlack);
  EXPECT_EQ(At(plain, 97, 2), kWhite);
  EXPECT_EQ(At(mirrored, 97, 2), kBlack);
  EXPECT_EQ(At(mirrored, 2, 2), kWhite);
  // the text reads the same way in both, at the same device place
  EXPECT_EQ(plain.copy(30, 5, 50, 35), mirrored.copy(30, 5, 50, 35));
  bool inked = false;
  for (int x = 40; x < 70 && !inked; ++x)
    for (int y = 10; y < 35; ++y) inked = inked || At(plain, x, y) != kWhite;
  EXPECT_TRUE(inked) << "the text drew something";
}

TEST(PainterCanvas, TextLandsWhereItsMeasurementsSay) {
  auto font = CanvasFont::Create(SansFont(30));
  ASSERT_TRUE(font);
  const std::string text = "HWH";
  struct Case {
    int align;
    int escapement;
  };
  // Each case pairs text alignment flags with an escapement in tenths of a degree.
  const Case cases[] = {{kTaLeft | kTaBaseline, 0}, {kTaRight | kTaBaseline, 0}, {kTaCenter | kTaTop, 0},
                        {kTaLeft | kTaBottom, 0}, {kTaLeft | kTaBaseline, 900}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "align " << c.align << " escapement " << c.escapement);
    LogFont lf = font->GetLogFont();
    lf.lfEscapement = lf.lfOrientation = c.escapement;
    QImage image = WhiteImage(200, 200);
    int width = 0;
    AbcWidths first, last;
    TextMetrics tm;
    {
      PainterCanvas canvas(&image, Technology::RasterDisplay);
      canvas.SelectFont(CanvasFont::Create(lf));
      canvas.SetBkMode(kTransparent);
      canvas.SetTextAlign(c.align);
      width = canvas.GetTextExtent(text).width();
      first = *canvas.GetCharAbcWidths('H');
      // The text starts and ends with H, so the first and last characters share the same A, B and
      // C widths.
      last = first;
      tm = canvas.GetTextMetrics();
      canvas.TextOut(100, 100, text);
    }
    QRect ink = InkBox(image);
    ASSERT_FALSE(ink.isEmpty());
    // along the line: the ink starts after the first A width and ends before the last C width
    int start = 100;
    // Right alignment puts the reference point at the end of the run, and centre alignment at its
    // middle. With a width of 60, centre gives a start of 70.
    if ((c.align & kTaHorizontalMask) == kTaRight) start = 100 - width;
    if ((c.align & kTaHorizontalMask) == kTaCenter) start = 100 - width / 2;
    // across it: the baseline
    int baseline = 100;
    // Top alignment puts the cell top at the reference, so the baseline is one ascent lower.
    // Bottom alignment lifts it by the descent.
    if ((c.align & kTaVerticalMask) == kTaTop) baseline = 100 + tm.ascent;
    if ((c.align & kTaVerticalMask) == kTaBottom) baseline = 100 - tm.descent;
    if (c.escapement == 0) {
      EXPECT_NEAR(ink.left(), start + first.a, 1);
      EXPECT_NEAR(ink.right() + 1, start + width - last.c, 1);
      EXPECT_NEAR(ink.bottom() + 1, baseline, 1) << "capitals stand on the baseline";
    } else {
      // turned a quarter counter-clockwise: the line runs upwards from the reference point
      EXPECT_NEAR(ink.bottom() + 1, 100 - first.a, 1);
      EXPECT_NEAR(ink.top(), 100 - (width - last.c), 1);
      EXPECT_NEAR(ink.right() + 1, 100, 1) << "capitals stand on the turned baseline";
    }
  }
}

TEST(PainterCanvas, UnderlinedTextHasALineBelowTheBaseline) {
  LogFont lf = SansFont(30);
  for (bool underline : {false, true}) {
    lf.lfUnderline = underline;
    QImage image = WhiteImage(120, 80);
    {
      PainterCanvas canvas(&image, Technology::RasterDisplay);
      canvas.SelectFont(CanvasFont::Create(lf));
      canvas.SetBkMode(kTransparent);
      canvas.SetTextAlign(kTaBaseline);
      canvas.TextOut(10, 40, "HH");
    }
    QRect ink = InkBox(image);
    if (underline) {
      // Without the underline, capitals end on row 39, just above the baseline at 40. The
      // underline adds ink below that.
      EXPECT_GT(ink.bottom(), 40);
    } else {
      EXPECT_EQ(ink.bottom(), 39) << "capitals end on the baseline";
    }
  }
}

TEST(PainterCanvas, OpaqueTextFillsItsCell) {
  QImage image = WhiteImage(100, 60);
  QSize extent;
  {
    PainterCanvas canvas(&image, Technology::RasterDisplay);
    canvas.SelectFont(CanvasFont::Create(SansFont(20)));
    // Opaque mode with the default top-left alignment fills exactly the extent rectangle whose
    // top-left corner is at the reference point. The checks test the corners inside it and one
    // pixel beyond each side.
    canvas.SetBkMode(kOpaque);
    canvas.SetBkColor(kGreen);
    canvas.SetTextColor(kBlue);
    extent = canvas.GetTextExtent("ab");
    canvas.TextOut(10, 10, "ab");
  }
  EXPECT_EQ(At(image, 10, 10), kGreen);
  EXPECT_EQ(At(image, 10 + extent.width() - 1, 10 + extent.height() - 1), kGreen);
  EXPECT_EQ(At(image, 10 + extent.width(), 10), kWhite);
  EXPECT_EQ(At(image, 10, 10 + extent.height()), kWhite);
}

// What a case draws before its text, in light colours and away from the text.
enum class Before { Nothing, Outline, OpaqueLine, OpaqueFill, BorderedField };

// An outline picture as the catalogue stores one: a frame and a fill,
// recorded with the device context's defaults (opaque background).
TEnhMetafile OutlinePicture() {
  // The recorder is not given an opaque background mode, yet the picture is meant to carry one.
  // The dash gaps and hatch background then paint when it is played back.
  auto recorder = MetafileCanvas::CreateEmf(PainterCanvas::CapsOf(WhiteImage(10, 10), Technology::RasterDisplay),
                                            1000, 1000);
  recorder->SelectPen(LogPen{kPenDash, 0, 0xC0FFC0});
  recorder->SelectBrush(LogBrush{kBrushHatched, 0xC0C0FF, kHatchCross});
  recorder->Rectangle(0, 0, 30, 30);
  return recorder->FinishEmf();
}

// Every colour here fails both later pixel tests: red and green stay above 100, and none equals
// kGreen. Earlier drawing therefore never counts as glyph or fill. The opaque background mode and
// light pink background colour are left set, so the text code must not carry them over.
void DrawBefore(PainterCanvas& canvas, Before before) {
  const ColorRef light = 0xC0FFC0;
  canvas.SetBkColor(0xFFE0E0);
  canvas.SetBkMode(kOpaque);
  switch (before) {
    case Before::Nothing: break;
    case Before::Outline: {
      const TEnhMetafile outline = OutlinePicture();
      canvas.PlayMetafile(TEmfPlayable(outline), CanvasRect{2, 2, 40, 40});
      break;
    }
    case Before::OpaqueLine:
      canvas.SelectPen(LogPen{kPenDot, 0, light});
      canvas.MoveTo(2, 2);
      canvas.LineTo(60, 2);
      break;
    case Before::OpaqueFill:
      canvas.SelectPen(LogPen{kPenNull, 0, 0});
      canvas.SelectBrush(LogBrush{kBrushHatched, light, kHatchCross});
      canvas.Polygon({QPoint(2, 2), QPoint(40, 2), QPoint(2, 30)});
      break;
    case Before::BorderedField:
      canvas.SelectPen(LogPen{kPenSolid, 0, light});
      canvas.SelectBrush(LogBrush{kBrushNull, 0, 0});
      canvas.Rectangle(2, 2, 60, 30);
      canvas.SelectPen(LogPen{kPenSolid, 3, light});
      canvas.MoveTo(2, 35);
      canvas.LineTo(60, 35);
      break;
  }
}

// The device box of a text cell (ascent above and descent below the
// baseline, the advance along it) turned by the text's angle about the
// reference point of a baseline-left text.
QRectF TurnedCell(QPointF reference, double width, double ascent, double descent, int escapement) {
  // The escapement is in tenths of a degree. Device y runs down, so the direction along the text
  // is (cos, -sin), and `down` is perpendicular to it. At 900, along is (0, -1) and down is (1,
  // 0).
  const double angle = escapement / 10.0 * M_PI / 180.0;
  const QPointF along(std::cos(angle), -std::sin(angle));
  const QPointF down(std::sin(angle), std::cos(angle));
  QPolygonF cell;
  for (const QPointF& c : {QPointF(0, -ascent), QPointF(width, -ascent), QPointF(width, descent), QPointF(0, descent)})
    cell << reference + along * c.x() + down * c.y();
  return cell.boundingRect();
}

// Text drawn after each kind of earlier drawing, in each background mode and
// at each angle: glyph pixels in the text colour inside the text's cell and
// none outside it; in opaque mode the cell is filled with the background
// colour and nothing beyond it is.
TEST(PainterCanvas, TextDrawsWhateverCameBefore) {
  struct Case {
    const char* what;
    Before before;
    int bkMode;
    int escapement;
  };
  const Case cases[] = {
      {"text alone", Before::Nothing, kTransparent, 0},
      {"after an outline metafile", Before::Outline, kTransparent, 0},
      {"after an opaque line", Before::OpaqueLine, kTransparent, 0},
      {"after an opaque fill", Before::OpaqueFill, kTransparent, 0},
      {"after a bordered field", Before::BorderedField, kTransparent, 0},
      {"opaque text", Before::Nothing, kOpaque, 0},
      {"opaque text after an outline", Before::Outline, kOpaque, 0},
      {"turned by 45 degrees after an outline", Before::Outline, kTransparent, 450},
      {"vertical, upwards", Before::BorderedField, kTransparent, 900},
      {"vertical, downwards", Before::OpaqueLine, kTransparent, 2700},
      {"vertical opaque", Before::OpaqueFill, kOpaque, 900},
  };
  const QPoint reference(100, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogFont lf = SansFont(24);
    lf.lfEscapement = lf.lfOrientation = c.escapement;
    QImage image = WhiteImage(200, 200);
    QSize extent;
    TextMetrics tm;
    {
      QPainter painter(&image);
      PainterCanvas canvas(painter, PainterCanvas::CapsOf(image, Technology::RasterDisplay));
      DrawBefore(canvas, c.before);
      canvas.SelectFont(CanvasFont::Create(lf));
      canvas.SetTextAlign(kTaLeft | kTaBaseline);
      canvas.SetTextColor(kBlue);
      canvas.SetBkColor(kGreen);
      canvas.SetBkMode(c.bkMode);
      extent = canvas.GetTextExtent("HgH");
      tm = canvas.GetTextMetrics();
      canvas.TextOut(reference.x(), reference.y(), "HgH");
    }
    // The cell is turned by the same angle as the text, and its bounding box is rounded out to
    // whole pixels.
    const QRect cell = TurnedCell(reference, extent.width(), tm.ascent, tm.descent, c.escapement).toAlignedRect();
    const QRect inside = cell.adjusted(-1, -1, 1, 1);  // antialiased edges
    int glyphPixels = 0, outsideInk = 0, cellFill = 0, outsideFill = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor p = image.pixelColor(x, y);
        // Blue glyph pixels and their antialiased edges are counted as long as blue dominates.
        // Fill must be exactly kGreen.
        const bool glyph = p.blue() > 100 && p.red() < 100 && p.green() < 100;
        const bool fill = At(image, x, y) == kGreen;
        if (glyph) (inside.contains(x, y) ? glyphPixels : outsideInk)++;
        if (fill) (inside.contains(x, y) ? cellFill : outsideFill)++;
      }
    }
    EXPECT_GT(glyphPixels, 60);
    EXPECT_EQ(outsideInk, 0);
    EXPECT_EQ(outsideFill, 0);
    if (c.bkMode == kOpaque) {
      // Upright or quarter-turned cells fill their whole bounding box, so over half of it is
      // required. A 45-degree cell covers roughly half its box, so only a quarter is required.
      EXPECT_GT(cellFill, cell.width() * cell.height() / (c.escapement % 900 == 0 ? 2 : 4));
      EXPECT_EQ(At(image, cell.left() + 1, cell.top() + 1), kGreen) << "a corner of the cell";
    } else {
      EXPECT_EQ(cellFill, 0);
    }
  }
}

// The outline fallback, for fonts the platform's font engine cannot load,
// puts the glyphs where the engine puts them.
TEST(PainterCanvas, GlyphOutlinesCoverWhatTheFontEngineDraws) {
  // The same font is drawn twice: once by the font engine, and once by filling glyph outlines at
  // the positions LayoutText computes. The two ink boxes must agree within a pixel.
  for (const char* text : {"HgH", "Wij"}) {
    SCOPED_TRACE(text);
    auto font = CanvasFont::Create(SansFont(30));
    QImage engine = WhiteImage(160, 80);
    QImage outlines = WhiteImage(160, 80);
    {
      PainterCanvas canvas(&engine, Technology::RasterDisplay);
      canvas.SelectFont(font);
      canvas.SetBkMode(kTransparent);
      canvas.SetTextAlign(kTaBaseline);
      canvas.TextOut(20, 50, text);
    }
    {
      PainterCanvas canvas(&outlines, Technology::RasterDisplay);
      canvas.SelectFont(font);
      canvas.SetTextAlign(kTaBaseline);
      TextRun run;
      run.point = QPoint(20, 50);
      run.text = QString::fromLatin1(text);
      const DeviceTextLayout layout = canvas.LayoutText(run);
      // FillGlyphOutlines draws relative to the layout origin, so the painter is moved there
      // first.
      canvas.Painter().translate(layout.origin);
      PainterCanvas::FillGlyphOutlines(canvas.Painter(), *font, layout, Qt::black);
    }
    const QRect a = InkBox(engine);
    const QRect b = InkBox(outlines);
    ASSERT_FALSE(a.isEmpty());
    EXPECT_NEAR(b.left(), a.left(), 1);
    EXPECT_NEAR(b.right(), a.right(), 1);
    EXPECT_NEAR(b.top(), a.top(), 1);
    EXPECT_NEAR(b.bottom(), a.bottom(), 1);
  }
}

}  // namespace
