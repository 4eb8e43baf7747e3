// Playing metafiles onto a canvas: the shapes land where the mapping puts
// them, and damaged records stop the play without harm.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/canvas/RecordingCanvas.h"
#include "platform/metafile/MetafileCanvas.h"
#include "platform/metafile/MetafilePlayer.h"
#include "platform/metafile/EmfWriter.h"
#include "platform/metafile/WmfWriter.h"
#include "support/TestSupport.h"
#include "SvgShapes.h"

using testing_support::HexBytes;
using testing_support::QuoteArg;
using testing_support::RunCommand;
using testing_support::TempDir;

namespace {

// A screen of 1000 x 800 pixels over 265 x 212 mm; the logical-pixel fields are not set here, so
// they keep whatever DeviceCaps starts with.
DeviceCaps ScreenCaps() {
  DeviceCaps caps;
  caps.horzRes = 1000;
  caps.vertRes = 800;
  caps.horzSizeMm = 265;
  caps.vertSizeMm = 212;
  return caps;
}

// Keeps the recorded order, so index 0 is the first call of that kind; the pointers refer to the
// entries that Calls() hands out.
std::vector<const CanvasCall*> CallsOf(const RecordingCanvas& c, CanvasOp op) {
  std::vector<const CanvasCall*> out;
  for (const CanvasCall& call : c.Calls()) {
    if (call.op == op) out.push_back(&call);
  }
  return out;
}

// Needs at least one point, since it seeds from points[0]. QRect built from two corner points is
// inclusive, so the right and bottom are the largest coordinates themselves: points spanning (0,
// 0) to (20, 100) give QRect(QPoint(0, 0), QPoint(20, 100)).
QRect Box(const std::vector<QPoint>& points) {
  int l = points[0].x(), r = l, t = points[0].y(), b = t;
  for (const QPoint& p : points) {
    l = std::min(l, p.x()), r = std::max(r, p.x()), t = std::min(t, p.y()), b = std::max(b, p.y());
  }
  return QRect(QPoint(l, t), QPoint(r, b));
}

// A 1000 x 500 barcode-style picture: y up from the bottom-left corner, one
// bar along the left edge, the text "12" at (500, 50), a font turned by 2700.
TWmfMetafile BarcodeStyleWmf() {
  TWmfWriter w;
  // WMF parameters come y first, so this is a window 1000 wide and -500 high; the negative height
  // turns y upward.
  w.Record(wmf::kSetWindowExt, {static_cast<uint16_t>(-500), 1000});
  // Again y first: the origin is x 0, y 500, so logical y 500 meets the top edge and y 0 the
  // bottom.
  w.Record(wmf::kSetWindowOrg, {500, 0});
  w.Record(wmf::kSetBkMode, {kTransparent});
  w.Record(wmf::kSetBkColor, {0xFFFF, 0x00FF});
  w.Record(wmf::kSetTextAlign, {kTaCenter | kTaBaseline});
  w.SelectObject(w.CreateObject(wmf::kCreatePenIndirect, {kPenNull, 0, 0, 0, 0}));
  w.SelectObject(w.CreateObject(wmf::kCreateBrushIndirect, {kBrushSolid, 0, 0, 0}));
  // Logical font words: height -100, width 0, escapement and orientation 2700 in tenths of a
  // degree, weight 400, then the flag words.
  std::vector<uint16_t> font{static_cast<uint16_t>(-100), 0, 2700, 2700, 400, 0, 0, 0, 0};
  // The face name field takes 32 bytes, so "Arial" is padded with 27 NULs.
  TWmfWriter::AppendBytes(font, std::string("Arial") + std::string(27, '\0'));
  w.SelectObject(w.CreateObject(wmf::kCreateFontIndirect, font));
  w.Record(wmf::kPolygon, {4, 0, 0, 100, 0, 100, 500, 0, 500});
  // Text-out parameters: the character count, the string's bytes, then y 50 and x 500.
  std::vector<uint16_t> text{2};
  TWmfWriter::AppendBytes(text, "12");
  text.push_back(50);
  text.push_back(500);
  w.Record(wmf::kTextOut, text);
  return w.Finish(2);
}

}  // namespace

TEST(MetafilePlayer, HandBuiltPlaceableWmfPlaysIntoARectangle) {
  // Bounding box (0, 0, 1000, 500), 1000 units per inch; checksum $56E5.
  std::string file = HexBytes("D7 CD C6 9A 00 00 00 00 00 00 E8 03 F4 01 E8 03 00 00 00 00 E5 56");
  // The 22-byte placeable header comes first and the standard metafile follows straight after it.
  std::vector<uint8_t> body = BarcodeStyleWmf().Bytes();
  file.append(body.begin(), body.end());
  TWmfMetafile mf = TWmfMetafile::FromBytes(file);
  ASSERT_TRUE(mf.Placeable().has_value());
  EXPECT_TRUE(mf.ChecksumOk());

  RecordingCanvas canvas(ScreenCaps());
  // The box of 1000 x 500 fills 200 x 100, a scale of 0.2 each way. The bar at x 0-100, y 0-500
  // lands at x 0-20, and y 500 maps to the top, so it covers y 0-100. The text at (500, 50) lands
  // at x 100, y (500 - 50) * 0.2 = 90.
  ASSERT_TRUE(MetafilePlayer::PlayWmfInto(mf, canvas, CanvasRect{0, 0, 200, 100}));
  auto polygons = CallsOf(canvas, CanvasOp::Polygon);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(Box(polygons[0]->devicePoints), QRect(QPoint(0, 0), QPoint(20, 100)));
  EXPECT_EQ(polygons[0]->brush.color, 0u);
  EXPECT_EQ(polygons[0]->pen.style, kPenNull);

  auto texts = CallsOf(canvas, CanvasOp::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text.bytes, "12");
  // The text position may come as a device point or only as a logical point; either way it is
  // compared on the device.
  EXPECT_EQ(texts[0]->devicePoints.empty() ? canvas.LPtoDP(texts[0]->text.point) : texts[0]->devicePoints[0],
            QPoint(100, 90));
  EXPECT_EQ(texts[0]->textAlign, kTaCenter | kTaBaseline);
  // With y pointing up, the metafile's 2700 reads as a baseline running up
  // the page; the height scales with the mapping.
  ASSERT_TRUE(texts[0]->font);
  // Flipping y reverses the sense of angles, so 2700 becomes 3600 - 2700 = 900; the height -100
  // times 0.2 gives -20.
  EXPECT_EQ(texts[0]->font->GetLogFont().lfEscapement, 900);
  EXPECT_EQ(texts[0]->font->GetLogFont().lfHeight, -20);
  EXPECT_EQ(texts[0]->font->GetLogFont().FaceName(), "Arial");

  // The canvas is as it was.
  EXPECT_EQ(canvas.MapMode(), kMmText);
  EXPECT_FALSE(canvas.ClipRegion().has_value());
}

// Without a target rectangle, the metafile's window is laid onto the caller's own viewport.
TEST(MetafilePlayer, WmfFollowsAMirroredViewportOfTheCaller) {
  RecordingCanvas canvas(ScreenCaps());
  canvas.SetMapMode(kMmAnisotropic);
  canvas.SetViewportOrg(300, 50);
  canvas.SetViewportExt(-200, 100);  // mirrored horizontally
  ASSERT_TRUE(MetafilePlayer::PlayWmf(BarcodeStyleWmf(), canvas));
  auto polygons = CallsOf(canvas, CanvasOp::Polygon);
  ASSERT_EQ(polygons.size(), 1u);
  // The bar at the picture's left edge lies at the right edge of the viewport.
  EXPECT_EQ(Box(polygons[0]->devicePoints), QRect(QPoint(280, 50), QPoint(300, 150)));
  EXPECT_EQ(canvas.MapMode(), kMmAnisotropic);
  EXPECT_EQ(canvas.ViewportExt(), QSize(-200, 100));
  // The window extent returns to 1 x 1, not the metafile's 1000 x -500.
  EXPECT_EQ(canvas.WindowExt(), QSize(1, 1));
}

TEST(MetafilePlayer, OwnEmfPlaysBackWhereItWasDrawn) {
  DeviceCaps ref;
  ref.logPixelsX = ref.logPixelsY = 254;
  // 2100 pixels over 210 mm and 2970 over 297 mm: 10 pixels per mm, which matches 254 pixels per
  // inch.
  ref.horzRes = 2100, ref.vertRes = 2970, ref.horzSizeMm = 210, ref.vertSizeMm = 297;
  auto rec = MetafileCanvas::CreateEmf(ref, 3000, 1500);
  rec->SetMapMode(kMmAnisotropic);
  // Window 3000 x -1500 onto viewport 300 x 150, origin at y 1500: logical units are divided by 10
  // and y runs up, so (100, 1400) records at (10, 10).
  rec->SetWindowExt(3000, -1500);
  rec->SetWindowOrg(0, 1500);
  rec->SetViewportExt(300, 150);
  rec->SelectBrush(LogBrush{kBrushSolid, 0x0000FF, 0});
  rec->Rectangle(100, 1400, 600, 1000);
  rec->Ellipse(1000, 1400, 1400, 1000);
  rec->PolyPolygon({{{0, 0}, {10, 0}, {10, 10}}, {{20, 0}, {30, 0}, {30, 10}}});
  rec->Arc(0, 1500, 3000, 0, QPoint(3000, 750), QPoint(0, 750));
  TEnhMetafile mf = rec->FinishEmf();

  // Played the way drawing code plays an outline: through the canvas.
  RecordingCanvas canvas(ScreenCaps());
  // The canvas records one PlayMetafile call as well as the calls played out of it. The 600 x 300
  // target is twice the 300 x 150 picture, offset by 10.
  canvas.PlayMetafile(TEmfPlayable(mf), CanvasRect{10, 10, 610, 310});
  ASSERT_EQ(CallsOf(canvas, CanvasOp::PlayMetafile).size(), 1u);
  auto rects = CallsOf(canvas, CanvasOp::Rectangle);
  ASSERT_EQ(rects.size(), 1u);
  // The rectangle records at x 10-60, y 10-50; doubled and shifted by 10 that gives 30-130 and
  // 30-110.
  EXPECT_EQ(rects[0]->rect, (CanvasRect{30, 30, 130, 110}));
  EXPECT_EQ(rects[0]->brush.color, 0x0000FFu);
  auto ellipses = CallsOf(canvas, CanvasOp::Ellipse);
  ASSERT_EQ(ellipses.size(), 1u);
  // The ellipse (1000, 1400)-(1400, 1000) records at x 100-140, y 10-50, which gives 210-290 and
  // 30-110.
  EXPECT_EQ(ellipses[0]->rect, (CanvasRect{210, 30, 290, 110}));
  auto polys = CallsOf(canvas, CanvasOp::PolyPolygon);
  ASSERT_EQ(polys.size(), 1u);
  ASSERT_EQ(polys[0]->polygons.size(), 2u);
  // Point (30, 10) records at x 3, y (1500 - 10) / 10 = 149; doubled and shifted that is (16,
  // 308).
  EXPECT_EQ(polys[0]->polygons[1][2], QPoint(16, 308));
  // The arc's upper half runs from the right end round to the left end;
  // with y up the drawing direction turns round on the device.
  auto arcs = CallsOf(canvas, CanvasOp::Arc);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_EQ(arcs[0]->rect, (CanvasRect{10, 10, 610, 310}));
  // Start (3000, 750) maps to (610, 160) and end (0, 750) to (10, 160). They come out swapped,
  // because the y flip turns the counter-clockwise run into a clockwise one.
  EXPECT_EQ(arcs[0]->points[0], QPoint(10, 160));
  EXPECT_EQ(arcs[0]->points[1], QPoint(610, 160));
}

// Zint writes the same symbol once as EMF and once as SVG; the SVG's rectangles give the expected
// bars.
TEST(MetafilePlayer, ZintEmfBarsLieWhereZintPutsThem) {
  REQUIRE_PROGRAM("zint");
  TempDir dir;
  std::string emf = (dir / "code.emf").string();
  std::string svg = (dir / "code.svg").string();
  for (const std::string& out : {emf, svg}) {
    auto run = RunCommand("zint -b 20 -d 12345678 -o " + QuoteArg(out));
    ASSERT_EQ(run.exitCode, 0) << run.output;
  }
  TEnhMetafile mf = TEnhMetafile::LoadFromFile(emf);
  SvgDrawing reference = ReadSvg(svg);
  ASSERT_GT(reference.width, 0);

  RecordingCanvas canvas(ScreenCaps());
  // The play rectangle is twice the SVG size, so the expected SVG coordinates are doubled too.
  const int w = static_cast<int>(reference.width) * 2, h = static_cast<int>(reference.height) * 2;
  ASSERT_TRUE(MetafilePlayer::PlayEmf(mf, canvas, CanvasRect{0, 0, w, h}));
  std::vector<QRect> bars;
  for (const CanvasCall* c : CallsOf(canvas, CanvasOp::Rectangle)) {
    // Only rectangles with a black brush count as bars.
    if (c->brush.color == 0) bars.emplace_back(QPoint(c->rect.left, c->rect.top), QPoint(c->rect.right, c->rect.bottom));
  }
  std::vector<QRect> expected;
  for (const SvgShape* r : reference.Of("rect")) {
    // Rectangles without an x are skipped, and so is any as wide as the whole picture, such as the
    // background.
    if (r->num.count("x") && r->num.at("width") < reference.width) {
      expected.emplace_back(QPoint(r->num.at("x") * 2, r->num.at("y") * 2),
                            QPoint((r->num.at("x") + r->num.at("width")) * 2,
                                   (r->num.at("y") + r->num.at("height")) * 2));
    }
  }
  ASSERT_GT(expected.size(), 10u);
  // Bars are matched by position in the list, so both sources must list them in the same order.
  // Left, right and bottom must agree to within a pixel; the top is not compared.
  ASSERT_EQ(bars.size(), expected.size());
  for (size_t i = 0; i < bars.size(); ++i) {
    EXPECT_NEAR(bars[i].left(), expected[i].left(), 1) << i;
    EXPECT_NEAR(bars[i].right(), expected[i].right(), 1) << i;
    EXPECT_NEAR(bars[i].bottom(), expected[i].bottom(), 1) << i;
  }
  auto texts = CallsOf(canvas, CanvasOp::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text.text.toStdString(), "12345678");
}

TEST(MetafilePlayer, DamagedRecordsStopThePlay) {
  struct Case {
    const char* what;
    uint16_t function;
    std::vector<uint16_t> params;
  };
  // Each case names a count, a size or an offset that reaches past its record's own parameters.
  const Case cases[] = {
      {"polygon count beyond the record", wmf::kPolygon, {1000, 0, 0, 10, 10}},
      {"poly-polygon counts beyond the record", wmf::kPolyPolygon, {2, 3, 60000, 0, 0}},
      {"rectangle without corners", wmf::kRectangle, {1}},
      {"text longer than the record", wmf::kTextOut, {200, 0x4141}},
      {"extended text longer than the record", wmf::kExtTextOut, {0, 0, 500, 0, 0x4141}},
      {"pen without colour", wmf::kCreatePenIndirect, {0, 1}},
      {"font without flags", wmf::kCreateFontIndirect, {0xFFF6, 0}},
      {"bitmap without header", wmf::kStretchDib, {0x20, 0xCC, 0, 1, 1, 0, 0, 1, 1, 0, 0, 40, 0}},
  };
  for (const Case& c : cases) {
    TWmfWriter w;
    // WMF rectangle parameters run bottom, right, top, left, so this is (0, 0)-(10, 10). It comes
    // before the damaged record and must always be drawn; the ellipse after it shows whether the
    // play went on.
    w.Record(wmf::kRectangle, {10, 10, 0, 0});
    w.Record(c.function, c.params);
    w.Record(wmf::kEllipse, {10, 10, 0, 0});
    RecordingCanvas canvas(ScreenCaps());
    canvas.SetMapMode(kMmAnisotropic);
    bool played = MetafilePlayer::PlayWmfInto(w.Finish(), canvas, CanvasRect{0, 0, 100, 100});
    bool bitmap = c.function == wmf::kStretchDib;
    // A bitmap that cannot be read is passed over; other damage stops.
    EXPECT_EQ(played, bitmap) << c.what;
    EXPECT_EQ(CallsOf(canvas, CanvasOp::Rectangle).size(), 1u) << c.what;
    EXPECT_EQ(CallsOf(canvas, CanvasOp::Ellipse).size(), bitmap ? 1u : 0u) << c.what;
    // The caller's map mode survives a play that stops early.
    EXPECT_EQ(canvas.MapMode(), kMmAnisotropic) << c.what;
  }
}

TEST(MetafilePlayer, ImagesRoundTripThroughBothFormats) {
  QImage image(4, 2, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setPixel(0, 0, qRgb(255, 0, 0));
  image.setPixel(3, 1, qRgb(0, 0, 255));
  for (auto kind : {MetafileCanvas::Kind::Wmf, MetafileCanvas::Kind::Emf}) {
    DeviceCaps ref = ScreenCaps();
    auto rec = kind == MetafileCanvas::Kind::Wmf ? MetafileCanvas::CreateWmf(ref)
                                                 : MetafileCanvas::CreateEmf(ref, 26500, 21200);
    // x, y, width, height: the destination comes back as the corners (10, 20)-(50, 40), with all
    // of the 4 x 2 image as the source.
    rec->StretchImage(10, 20, 40, 20, image);
    RecordingCanvas canvas(ScreenCaps());
    if (kind == MetafileCanvas::Kind::Wmf) {
      ASSERT_TRUE(MetafilePlayer::PlayWmf(rec->FinishWmf(), canvas));
    } else {
      ASSERT_TRUE(MetafilePlayer::PlayEmf(rec->FinishEmf(), canvas, CanvasRect{0, 0, 1000, 800}));
    }
    auto calls = CallsOf(canvas, CanvasOp::StretchImage);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]->rect, (CanvasRect{10, 20, 50, 40}));
    EXPECT_EQ(calls[0]->source, (CanvasRect{0, 0, 4, 2}));
    EXPECT_EQ(calls[0]->image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(calls[0]->image.pixel(3, 1), qRgb(0, 0, 255));
    EXPECT_EQ(calls[0]->image.pixel(1, 1), qRgb(255, 255, 255));
  }
}

TEST(MetafilePlayer, DamagedEmfRecordsStopThePlay) {
  // Values are taken as int64 so that negative numbers and numbers above 2^31 both fit before they
  // are cut to 32 bits.
  auto words = [](std::initializer_list<int64_t> values) {
    le::TLeWriter w;
    for (int64_t v : values) w.U32(static_cast<uint32_t>(v));
    return w.Take();
  };
  struct Case {
    const char* what;
    uint32_t type;
    std::vector<uint8_t> data;
    bool stops;
  };
  const Case cases[] = {
      {"polygon count beyond the record", emf::kPolygon16, words({0, 0, 0, 0, 1000000, 0}), true},
      {"poly-polygon counts beyond the points", emf::kPolyPolygon16, words({0, 0, 0, 0, 1, 1, 5, 0}), true},
      {"poly-polygon count of polygons beyond the record", emf::kPolyPolygon, words({0, 0, 0, 0, 0x40000000, 0}),
       true},
      {"text offset beyond the record", emf::kExtTextOutW,
       words({0, 0, 0, 0, 1, 0, 0, 0, 0, 5, 0x7FFFFFF0, 0, 0, 0, 0, 0, 0}), true},
      {"bitmap offset beyond the record", emf::kStretchDiBits,
       words({0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0x1000, 40, 0x2000, 4, 0, 0xCC0020, 1, 1}), true},
      {"font record cut short", emf::kExtCreateFontIndirectW, words({1, 10}), true},
      {"object index far beyond the table", emf::kCreatePen, words({0x7FFFFFFF, 0, 1, 0, 0}), false},
  };
  for (const Case& c : cases) {
    TEmfWriter w({0, 0, 1000, 1000}, 100, 100, 10, 10);
    le::TLeWriter box;
    for (int v : {0, 0, 10, 10}) box.I32(v);
    w.Record(emf::kRectangle, box.Data());
    w.Record(c.type, c.data);
    w.Record(emf::kEllipse, box.Data());
    RecordingCanvas canvas(ScreenCaps());
    bool played = MetafilePlayer::PlayEmf(w.Finish(), canvas, CanvasRect{0, 0, 100, 100});
    EXPECT_EQ(played, !c.stops) << c.what;
    EXPECT_EQ(CallsOf(canvas, CanvasOp::Rectangle).size(), 1u) << c.what;
    EXPECT_EQ(CallsOf(canvas, CanvasOp::Ellipse).size(), c.stops ? 0u : 1u) << c.what;
    // The canvas's map mode is never changed here, so it must still be kMmText after the play.
    EXPECT_EQ(canvas.MapMode(), kMmText) << c.what;
  }
}
