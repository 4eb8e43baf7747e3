// Text the painter backend writes into a PDF, read back by an outside
// renderer (pdftoppm): a font that may be embedded goes in once and the
// texts stay text; every text looks as it does on an image.
#include <gtest/gtest.h>

#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <filesystem>

#include "support/TestSupport.h"
#include "platform/canvas/FontFiles.h"
#include "platform/canvas/PainterCanvas.h"

namespace {

using testing_support::QuoteArg;
using testing_support::RunCommand;

// One resolution drives both the PDF writer and pdftoppm's `-r`, so one canvas unit maps to one
// pixel in both outputs. The 80 by 30 mm page then renders at about 945 by 354 pixels.
constexpr int kDpi = 300;
constexpr double kPageWidthMm = 80;
constexpr double kPageHeightMm = 30;

// The height is fixed at -60 for every case, so only the face, width, escapement and weight vary.
// Escapement and orientation always take the same value.
LogFont TextFont(const char* face, int width, int escapement, int weight = kFontWeightNormal) {
  LogFont lf;
  lf.lfHeight = -60;
  lf.lfWidth = width;
  lf.lfEscapement = lf.lfOrientation = escapement;
  lf.lfWeight = weight;
  lf.SetFaceName(face);
  return lf;
}

// The PDF and the image are drawn by the same calls, so any difference in ink comes from the PDF
// path. The sample has digits, a hyphen and the descender of "g", with its baseline at y 250.
void DrawText(PainterCanvas& canvas, const LogFont& lf) {
  canvas.SelectFont(CanvasFont::Create(lf));
  canvas.SetBkMode(kTransparent);
  canvas.SetTextAlign(kTaLeft | kTaBaseline);
  canvas.TextOut(40, 250, "X1-207 Wg");
}

// The text on a page of a PDF file, and the PDF's bytes.
std::string DrawToPdf(const std::filesystem::path& file, const LogFont& lf) {
  {
    // The inner block ends the painter and then the writer before the file is read, so the PDF is
    // complete on disk. The canvas is declared after the painter, so it is destroyed first.
    QPdfWriter writer(QString::fromStdString(file.string()));
    writer.setResolution(kDpi);
    writer.setPageSize(QPageSize(QSizeF(kPageWidthMm, kPageHeightMm), QPageSize::Millimeter));
    // Zero margins put the page origin at the canvas origin, so the PDF and the image line up
    // pixel for pixel.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    PainterCanvas canvas(painter, PainterCanvas::CapsOf(writer, Technology::RasterPrinter));
    DrawText(canvas, lf);
  }
  return testing_support::ReadFileBytes(file);
}

// The white fill leaves the text as the only pixels that InkOf counts as dark.
QImage DrawToImage(const QSize& size, const LogFont& lf) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    PainterCanvas canvas(&image, Technology::RasterPrinter);
    DrawText(canvas, lf);
  }
  return image;
}

// `-singlefile` makes pdftoppm write `<stem>.png` with no page suffix. If rendering fails, the
// image loads as null, and callers assert on that.
QImage RenderPdf(const std::filesystem::path& pdf, const std::filesystem::path& folder) {
  const std::filesystem::path stem = folder / "page";
  const auto result = RunCommand("pdftoppm -r " + std::to_string(kDpi) + " -png -singlefile " +
                                 QuoteArg(pdf.string()) + " " + QuoteArg(stem.string()));
  EXPECT_EQ(result.exitCode, 0) << result.output;
  return QImage(QString::fromStdString(stem.string() + ".png"));
}

struct Ink {
  QRect box;
  int dark = 0;
};

// A pixel counts as ink when its gray value is below 128. United with the initially null box, the
// first dark pixel becomes the box, and each later one widens it.
Ink InkOf(const QImage& image) {
  Ink ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        ink.box = ink.box.united(QRect(x, y, 1, 1));
        ++ink.dark;
      }
  return ink;
}

void ExpectSameInk(const QImage& rendered, const QImage& drawn) {
  const Ink a = InkOf(rendered);
  const Ink b = InkOf(drawn);
  // The image must hold real text first, or two blank pictures would compare as equal.
  ASSERT_GT(b.dark, 100);
  // Each edge of the ink box may differ by 2 pixels. The dark count may differ by a tenth: 5000
  // dark pixels allow 4500 to 5500.
  EXPECT_NEAR(a.box.left(), b.box.left(), 2);
  EXPECT_NEAR(a.box.right(), b.box.right(), 2);
  EXPECT_NEAR(a.box.top(), b.box.top(), 2);
  EXPECT_NEAR(a.box.bottom(), b.box.bottom(), 2);
  EXPECT_NEAR(a.dark, b.dark, b.dark / 10) << "the glyphs cover as much in the PDF as on the image";
}

TEST(PdfText, EmbeddableFontsGoInOnceAndLookAsOnAnImage) {
  REQUIRE_PROGRAM("pdftoppm");
  struct Case {
    const char* face;
    int width;  // 0: the font's own; else narrowed
    int escapement;
    int weight;
  };
  // The cases cover two faces at their own width, a bold weight (700), a narrowed width of 15, and
  // an escapement of 900.
  const Case cases[] = {{"DejaVu Sans", 0, 0, kFontWeightNormal},
                        {"Liberation Sans", 0, 0, kFontWeightNormal},
                        {"Liberation Sans", 0, 0, 700},
                        {"DejaVu Sans", 15, 0, kFontWeightNormal},
                        {"Liberation Sans", 0, 900, kFontWeightNormal}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.face << " width " << c.width << " escapement " << c.escapement << " weight "
                                    << c.weight);
    // Each case gets a fresh folder, so a PDF or PNG from an earlier case is never read.
    testing_support::TempDir dir;
    const LogFont lf = TextFont(c.face, c.width, c.escapement, c.weight);
    const std::string pdf = DrawToPdf(dir / "text.pdf", lf);
    // `/FontFile2` is the PDF key for an embedded TrueType font program.
    EXPECT_NE(pdf.find("/FontFile2"), std::string::npos) << "the font is embedded";
    const QImage rendered = RenderPdf(dir / "text.pdf", dir.path());
    ASSERT_FALSE(rendered.isNull());
    // The image is drawn at the rendered page's size, so the pixel coordinates compare directly.
    ExpectSameInk(rendered, DrawToImage(rendered.size(), lf));
  }
}

// A font whose licence forbids embedding keeps its glyphs as outlines.
TEST(PdfText, AFontThatMayNotBeEmbeddedIsDrawnAsOutlines) {
  REQUIRE_PROGRAM("pdftoppm");
  testing_support::TempDir dir;
  const std::filesystem::path font = dir / "restricted.ttf";
  // fontTools sets the OS/2 fsType to 2, the restricted-licence embedding value. It renames name
  // IDs 1, 4, 6 and 16 so the copy is found under its own face name.
  const auto made = RunCommand(
      testing_support::Python() + " -c " +
      QuoteArg("import sys\n"
               "from fontTools.ttLib import TTFont\n"
               "f = TTFont(sys.argv[1])\n"
               "f['OS/2'].fsType = 2\n"
               "for r in f['name'].names:\n"
               "    if r.nameID in (1, 4, 6, 16): r.string = 'PdfRestrictedFace'\n"
               "f.save(sys.argv[2])\n") +
      " /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf " + QuoteArg(font.string()));
  ASSERT_EQ(made.exitCode, 0) << made.output;
  ASSERT_TRUE(AddFontFile(font));
  const LogFont lf = TextFont("PdfRestrictedFace", 0, 0);
  // This checks that the face resolves to the restricted copy and not to a substitute font, which
  // could be embedded.
  ASSERT_EQ(std::filesystem::path(CanvasFont::Create(lf)->FilePath()), font);
  const std::string pdf = DrawToPdf(dir / "text.pdf", lf);
  // The glyphs must appear without any embedded font program, yet render with the same ink as the
  // image.
  EXPECT_EQ(pdf.find("/FontFile2"), std::string::npos) << "no font is embedded";
  const QImage rendered = RenderPdf(dir / "text.pdf", dir.path());
  ASSERT_FALSE(rendered.isNull());
  ExpectSameInk(rendered, DrawToImage(rendered.size(), lf));
  RemoveFontFile(font);
}

}  // namespace
