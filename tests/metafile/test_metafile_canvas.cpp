// The recording canvas: the records it writes, and outside converters
// reading its WMF and EMF files with the shapes where they were drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/metafile/MetafileCanvas.h"
#include "support/TestSupport.h"
#include "SvgShapes.h"

using testing_support::QuoteArg;
using testing_support::RunCommand;
using testing_support::TempDir;

namespace {

// A 2100 x 2970 pixel device on 210 x 297 mm, which agrees with the 10 pixels per millimetre of
// the logical resolution.
DeviceCaps Caps254() {
  DeviceCaps caps;
  caps.logPixelsX = caps.logPixelsY = 254;  // 10 pixels per millimetre
  caps.horzRes = 2100;
  caps.vertRes = 2970;
  caps.horzSizeMm = 210;
  caps.vertSizeMm = 297;
  caps.technology = Technology::Metafile;
  return caps;
}

// A 3000 x 1500 picture with y pointing up from the bottom-left corner, as
// the barcode pictures are set up; a frame around the whole picture makes the
// converters' picture size the drawing's.
void DrawScene(MetafileCanvas& c, bool withViewport) {
  // Window extent 3000 x -1500 with origin at y 1500 flips y: logical y 1500 lands on the top edge
  // and y 0 on the bottom, so a shape's svg y is 1500 minus its logical y.
  c.SetMapMode(kMmAnisotropic);
  c.SetWindowExt(3000, -1500);
  c.SetWindowOrg(0, 1500);
  // With a 300 x 150 viewport each device pixel covers 10 logical units; without one the
  // converters' own scaling applies.
  if (withViewport) c.SetViewportExt(300, 150);
  c.SetBkMode(kTransparent);
  c.SelectPen(LogPen{kPenNull, 0, 0});
  c.SelectBrush(LogBrush{kBrushNull, 0, 0});
  c.Rectangle(0, 1500, 3000, 0);
  c.SelectPen(LogPen{kPenSolid, 0, 0x0000FF});
  c.SelectBrush(LogBrush{kBrushSolid, 0x00FF00, 0});
  c.Rectangle(100, 1400, 600, 1000);
  c.Ellipse(1000, 1400, 1400, 1000);
  c.Polygon({{2000, 200}, {2500, 200}, {2250, 700}});
  LogFont lf;
  // A negative height asks for a character height of 200 logical units, which becomes 20 pixels
  // under the viewport.
  lf.lfHeight = -200;
  lf.SetFaceName("Arial");
  c.SelectFont(CanvasFont::Create(lf));
  c.TextOut(100, 500, "AB12");
}

// Lists the WMF function code of each record, in record order.
std::vector<uint16_t> Functions(const TWmfMetafile& mf) {
  std::vector<uint16_t> out;
  for (const TWmfRecord& r : mf.Records()) out.push_back(r.Function());
  return out;
}

}  // namespace

TEST(MetafileCanvas, WmfRecordsStateChangesAndObjects) {
  // Each state change and object selection must appear as its own record, in call order.
  auto c = MetafileCanvas::CreateWmf(Caps254());
  c->SetMapMode(kMmAnisotropic);
  c->SetWindowExt(3000, -1500);
  c->SelectPen(LogPen{kPenSolid, 5, 0x123456});
  c->SelectPen(LogPen{kPenDash, 0, 0});
  c->SaveDC();
  c->SelectBrush(LogBrush{kBrushSolid, 0xFF, 0});
  c->RestoreDC(-1);
  c->Rectangle(1, 2, 3, 4);
  TWmfMetafile mf = c->FinishWmf();
  using namespace wmf;
  // Replacing a selected pen creates and selects the new one before deleting the old, and the
  // brush made after SaveDC is deleted only after RestoreDC.
  EXPECT_EQ(Functions(mf), (std::vector<uint16_t>{kSetMapMode, kSetWindowExt, kCreatePenIndirect, kSelectObject,
                                                   kCreatePenIndirect, kSelectObject, kDeleteObject, kSaveDC,
                                                   kCreateBrushIndirect, kSelectObject, kRestoreDC, kDeleteObject,
                                                   kRectangle}));
  const auto& r = mf.Records();
  EXPECT_EQ(r[1].I16(0), -1500);  // y extent first
  EXPECT_EQ(r[1].I16(1), 3000);
  EXPECT_EQ(r[2].I16(1), 5);
  EXPECT_EQ(r[2].U32(3), 0x123456u);
  EXPECT_EQ(r[6].U16(0), 0);   // the first pen goes once replaced
  EXPECT_EQ(r[4].U16(0), kPenDash);
  EXPECT_EQ(r[11].U16(0), 0);  // the brush made inside the saved state, freed slot 0 reused
  EXPECT_EQ(r[12].I16(0), 4);  // bottom, right, top, left
  EXPECT_EQ(r[12].I16(3), 1);
}

TEST(MetafileCanvas, FillRectUsesTemporaryObjectsAndRestoresTheSelection) {
  auto c = MetafileCanvas::CreateEmf(Caps254(), 1000, 1000);
  c->SelectPen(LogPen{kPenSolid, 0, 0});
  c->FillRect(CanvasRect{10, 10, 20, 20}, 0x0000FF);
  TEnhMetafile mf = c->FinishEmf();
  std::vector<uint32_t> types;
  for (const TEmfRecord& r : mf.Records()) types.push_back(r.Type());
  using namespace emf;
  // FillRect creates a temporary brush, selects it together with the stock null pen, draws, then
  // restores the earlier selection and deletes the temporary brush before EOF.
  EXPECT_EQ(types, (std::vector<uint32_t>{kHeader, kCreatePen, kSelectObject, kCreateBrushIndirect, kSelectObject,
                                          kSelectObject, kRectangle, kCreateBrushIndirect, kSelectObject,
                                          kSelectObject, kDeleteObject, kEof}));
  EXPECT_EQ(mf.Records()[5].U32(0), 0x80000008u);  // the stock null pen
  // The rectangle's right edge is written as 21, one past the requested 20.
  EXPECT_EQ(mf.Records()[6].Rect(0).right, 21);
}

TEST(MetafileCanvas, Wmf2svgSeesTheShapesWhereTheyWereDrawn) {
  REQUIRE_PROGRAM("wmf2svg");
  TempDir dir;
  auto c = MetafileCanvas::CreateWmf(Caps254());
  DrawScene(*c, false);
  TWmfMetafile mf = c->FinishWmf(2);
  mf.SetPlaceable(wmf::TPlaceableHeader{0, 0, 3000, 1500, 2540, 0});
  mf.SaveToFile(dir / "scene.wmf");
  auto run = RunCommand("wmf2svg -o " + QuoteArg((dir / "scene.svg").string()) + " " +
                        QuoteArg((dir / "scene.wmf").string()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  SvgDrawing svg = ReadSvg((dir / "scene.svg").string());
  ASSERT_GT(svg.width, 0);
  // wmf2svg's output units are not fixed, so each expected position is scaled by the svg width
  // over the 3000 logical units.
  const double s = svg.width / 3000.0;
  EXPECT_NEAR(svg.height, 1500 * s, 1.0);
  const double tol = 2.0;

  auto rects = svg.Of("rect");  // the invisible frame is left out
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_NEAR(rects[0]->num.at("x"), 100 * s, tol);
  EXPECT_NEAR(rects[0]->num.at("y"), 100 * s, tol);  // y up: top 1400 is 100 below the top edge
  EXPECT_NEAR(rects[0]->num.at("width"), 500 * s, tol);
  EXPECT_NEAR(rects[0]->num.at("height"), 400 * s, tol);

  auto ellipses = svg.Of("ellipse");
  ASSERT_EQ(ellipses.size(), 1u);
  EXPECT_NEAR(ellipses[0]->num.at("cx"), 1200 * s, tol);
  // Centre y 1200 in logical units lies 1500 - 1200 = 300 below the top edge.
  EXPECT_NEAR(ellipses[0]->num.at("cy"), 300 * s, tol);
  EXPECT_NEAR(ellipses[0]->num.at("rx"), 200 * s, tol);

  auto polygons = svg.Of("polygon");
  ASSERT_EQ(polygons.size(), 1u);
  ASSERT_GE(polygons[0]->coords.size(), 6u);
  EXPECT_NEAR(polygons[0]->coords[0], 2000 * s, tol);
  // Point (2000, 200) becomes svg y 1500 - 200 = 1300, and the apex (2250, 700) becomes 800.
  EXPECT_NEAR(polygons[0]->coords[1], 1300 * s, tol);
  EXPECT_NEAR(polygons[0]->coords[4], 2250 * s, tol);
  EXPECT_NEAR(polygons[0]->coords[5], 800 * s, tol);

  auto texts = svg.Of("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "AB12");
  // Only x is checked for the text, since converters may place y at the baseline or elsewhere.
  EXPECT_NEAR(texts[0]->num.at("x"), 100 * s, tol);
}

TEST(MetafileCanvas, Emf2svgSeesTheShapesWhereTheyWereDrawn) {
  REQUIRE_PROGRAM("emf2svg-conv");
  TempDir dir;
  // 30 x 15 mm on a 10 pixels/mm device: the viewport is 300 x 150 pixels.
  auto c = MetafileCanvas::CreateEmf(Caps254(), 3000, 1500);
  DrawScene(*c, true);
  TEnhMetafile mf = c->FinishEmf();
  EXPECT_EQ(mf.Width(), 3000);
  // Bounds are device pixels: 3000 x 1500 logical units over the 300 x 150 viewport.
  EXPECT_EQ(mf.Bounds().right, 300);
  EXPECT_EQ(mf.Bounds().bottom, 150);
  mf.SaveToFile(dir / "scene.emf");
  auto run = RunCommand("emf2svg-conv -i " + QuoteArg((dir / "scene.emf").string()) + " -o " +
                        QuoteArg((dir / "scene.svg").string()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  SvgDrawing svg = ReadSvg((dir / "scene.svg").string());
  EXPECT_NEAR(svg.width, 300, 1.5);
  EXPECT_NEAR(svg.height, 150, 1.5);
  // Device pixels: 10 logical units each.
  const double tol = 1.5;
  auto rects = svg.Of("rect");
  // emf2svg-conv writes the invisible frame as a rect too, so the filled rectangle is the second
  // one.
  ASSERT_EQ(rects.size(), 2u);
  // Logical (100, 1400) divided by 10 with y flipped: x 10, y (1500 - 1400) / 10 = 10.
  EXPECT_NEAR(rects[1]->num.at("x"), 10, tol);
  EXPECT_NEAR(rects[1]->num.at("y"), 10, tol);
  EXPECT_NEAR(rects[1]->num.at("width"), 50, tol);
  EXPECT_NEAR(rects[1]->num.at("height"), 40, tol);
  auto ellipses = svg.Of("ellipse");
  ASSERT_EQ(ellipses.size(), 1u);
  EXPECT_NEAR(ellipses[0]->num.at("cx"), 120, tol);
  EXPECT_NEAR(ellipses[0]->num.at("cy"), 30, tol);
  EXPECT_NEAR(ellipses[0]->num.at("rx"), 20, tol);
  // The polygon arrives as a path; its first point (2000, 200) becomes (200, 130) and the apex
  // (2250, 700) becomes (225, 80).
  auto paths = svg.Of("path");
  ASSERT_EQ(paths.size(), 1u);
  ASSERT_GE(paths[0]->coords.size(), 6u);
  EXPECT_NEAR(paths[0]->coords[0], 200, tol);
  EXPECT_NEAR(paths[0]->coords[1], 130, tol);
  EXPECT_NEAR(paths[0]->coords[4], 225, tol);
  EXPECT_NEAR(paths[0]->coords[5], 80, tol);
  auto texts = svg.Of("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "AB12");
  EXPECT_NEAR(texts[0]->num.at("x"), 10, tol);
  // The font height of 200 logical units gives a font size of 20 pixels.
  EXPECT_NEAR(texts[0]->num.at("font-size"), 20, tol);
}

TEST(MetafileCanvas, ConvertersPlaceBitmapsWhereTheyWereDrawn) {
  QImage image(4, 2, QImage::Format_RGB32);
  image.fill(Qt::red);
  // Both formats run the same drawing, each with its own converter and temporary directory.
  for (auto kind : {MetafileCanvas::Kind::Wmf, MetafileCanvas::Kind::Emf}) {
    bool isWmf = kind == MetafileCanvas::Kind::Wmf;
    const char* tool = isWmf ? "wmf2svg" : "emf2svg-conv";
    REQUIRE_PROGRAM(tool);
    TempDir dir;
    auto c = isWmf ? MetafileCanvas::CreateWmf(Caps254()) : MetafileCanvas::CreateEmf(Caps254(), 3000, 1500);
    // An invisible frame of the whole 300 x 150 picture, then the bitmap.
    c->SelectPen(LogPen{kPenNull, 0, 0});
    c->SelectBrush(LogBrush{kBrushNull, 0, 0});
    c->Rectangle(0, 0, 300, 150);
    // The 4 x 2 image is stretched over 40 x 20 at (10, 20), so the converters must scale it.
    c->StretchImage(10, 20, 40, 20, image);
    std::string in = (dir / (isWmf ? "pic.wmf" : "pic.emf")).string();
    std::string out = (dir / "pic.svg").string();
    if (isWmf) {
      TWmfMetafile mf = c->FinishWmf(2);
      mf.SetPlaceable(wmf::TPlaceableHeader{0, 0, 300, 150, 254, 0});
      mf.SaveToFile(in);
    } else {
      c->FinishEmf().SaveToFile(in);
    }
    auto run = RunCommand(isWmf ? "wmf2svg --inline -o " + QuoteArg(out) + " " + QuoteArg(in)
                                : "emf2svg-conv -i " + QuoteArg(in) + " -o " + QuoteArg(out));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    SvgDrawing svg = ReadSvg(out);
    // The WMF output is scaled by svg width over the 300-unit frame, while the EMF output is
    // compared as it stands.
    const double s = isWmf ? svg.width / 300.0 : 1.0;
    auto images = svg.Of("image");
    ASSERT_EQ(images.size(), 1u) << tool;
    EXPECT_NEAR(images[0]->num.at("x"), 10 * s, 1.0) << tool;
    EXPECT_NEAR(images[0]->num.at("y"), 20 * s, 1.0) << tool;
    EXPECT_NEAR(images[0]->num.at("width"), 40 * s, 1.0) << tool;
    EXPECT_NEAR(images[0]->num.at("height"), 20 * s, 1.0) << tool;
  }
}
