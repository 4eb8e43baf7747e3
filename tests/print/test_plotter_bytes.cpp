// What the plotter backend sends for each primitive, byte for byte, in
// both plotter languages.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/settings/Units.h"
#include "platform/print/PlotterCanvas.h"

namespace {

// Red sits in the low byte and blue in the high byte, so kRed is 0x0000FF and kBlue is 0xFF0000.
constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kBlue = 0xFF0000;
constexpr ColorRef kWhite = 0xFFFFFF;

// Each case is drawn on a fresh canvas and compared whole. The GP-GL strings write ETX as '|' and
// go through Etx before the comparison.
struct BytesCase {
  const char* name;
  std::function<void(PlotterCanvas&)> draw;
  // Mutoh (HP-GL), family NT/2000: device (0, 0) at plotter (1912, 9784).
  const char* hpgl;
  // Graphtec MP5100 (GP-GL), family NT/2000: device (0, 0) at (1916.4, 9804).
  const char* gpgl;
};

void BlackPen(PlotterCanvas& c) { c.SelectPen(LogPen{kPenSolid, 0, kBlack}); }

// The canvas gets default device settings and the given plotter type. Finish returns everything
// emitted, so the bytes of each call start afresh with no pen chosen.
std::string Plot(int32_t type, const std::function<void(PlotterCanvas&)>& draw) {
  PlotterCanvas canvas(TDeviceSettings{}, type, 2);
  draw(canvas);
  return canvas.Finish();
}

// ETX written as "|" in the table.
std::string Etx(std::string text) {
  // Every '|' becomes byte 0x03, so a table string ending "9804|J0,|" ends with two ETX bytes.
  for (char& c : text) {
    if (c == '|') c = '\x03';
  }
  return text;
}

}  // namespace

TEST(PlotterBytes, EachPrimitiveInBothLanguages) {
  // Device (x, y) maps to plotter (1912 + x, 9784 - y) in HP-GL and to (1916 + x, 9804 - y) in
  // GP-GL. For example, device (100, 50) becomes 2012,9734 and 2016,9754.
  const BytesCase cases[] = {
      {"line",
       [](PlotterCanvas& c) {
         BlackPen(c);
         c.MoveTo(0, 0);
         c.LineTo(100, 0);
       },
       "IN;SP1;PU1912,9784;PD2012,9784;PU;SP0;", "J1,M1916,9804,D2016,9804|J0,|"},
      {"joined lines continue one path",
       [](PlotterCanvas& c) {
         BlackPen(c);
         c.MoveTo(0, 0);
         c.LineTo(100, 0);
         // A LineTo from the pen's end adds one more point to the open PD or D path instead of
         // lifting the pen.
         c.LineTo(100, 50);
       },
       "IN;SP1;PU1912,9784;PD2012,9784,2012,9734;PU;SP0;", "J1,M1916,9804,D2016,9804,2016,9754|J0,|"},
      {"dot",
       [](PlotterCanvas& c) { c.SetPixel(10, 20, kBlack); },
       "IN;SP1;PU1922,9764;PD;PU;PU;SP0;", "J1,M1926,9784,D1926,9784|J0,|"},
      {"rectangle outline",
       [](PlotterCanvas& c) {
         BlackPen(c);
         c.SelectBrush(LogBrush{kBrushNull, 0, 0});
         // The right and bottom edges are exclusive, so 101 by 51 puts the far corners at device x
         // 100 and y 50, which is 2012 and 9734.
         c.Rectangle(0, 0, 101, 51);
       },
       "IN;SP1;PU1912,9784;PD2012,9784,2012,9734,1912,9734,1912,9784;PU;SP0;",
       "J1,M1916,9804,D2016,9804,2016,9754,1916,9754,1916,9804|J0,|"},
      {"white fill is paper: outline only",
       [](PlotterCanvas& c) {
         BlackPen(c);
         // A white brush matches the paper, so it adds no hatch and only the black pen's outline
         // is plotted.
         c.SelectBrush(LogBrush{kBrushSolid, kWhite, 0});
         c.Rectangle(0, 0, 101, 51);
       },
       "IN;SP1;PU1912,9784;PD2012,9784,2012,9734,1912,9734,1912,9784;PU;SP0;",
       "J1,M1916,9804,D2016,9804,2016,9754,1916,9754,1916,9804|J0,|"},
      {"black fill: hatch lines every 12 units, no outline with a null pen",
       [](PlotterCanvas& c) {
         c.SelectPen(LogPen{kPenNull, 0, kBlack});
         c.SelectBrush(LogBrush{kBrushSolid, kBlack, 0});
         // Hatch lines fall at device y 6 and 18 inside the 25-high box, giving 9778 and 9766 in
         // HP-GL and 9798 and 9786 in GP-GL. In GP-GL, ETX ends each hatch line.
         c.Rectangle(0, 0, 101, 25);
       },
       "IN;SP1;PU1912,9778;PD2012,9778;PU1912,9766;PD2012,9766;PU;SP0;",
       "J1,M1916,9798,D2016,9798|M1916,9786,D2016,9786|J0,|"},
      {"white on white plots nothing",
       [](PlotterCanvas& c) {
         c.SelectPen(LogPen{kPenSolid, 0, kWhite});
         c.SelectBrush(LogBrush{kBrushSolid, kWhite, 0});
         c.Rectangle(0, 0, 101, 25);
       },
       "IN;PU;SP0;", "J0,|"},
      {"line cut to the clip region",
       [](PlotterCanvas& c) {
         BlackPen(c);
         // The clip cuts the line from x -20..100 at y 5 down to device 0..50, which is plotter
         // 1912..1962 at 9779.
         c.SelectClipRegion(QRegion(0, 0, 50, 10));
         c.MoveTo(-20, 5);
         c.LineTo(100, 5);
       },
       "IN;SP1;PU1912,9779;PD1962,9779;PU;SP0;", "J1,M1916,9799,D1966,9799|J0,|"},
      {"colours get pens by first appearance",
       [](PlotterCanvas& c) {
         // Red takes pen 1 and blue takes pen 2. The third stroke, red again, returns to pen 1
         // rather than taking pen 3.
         for (ColorRef color : {kRed, kBlue, kRed}) {
           c.SelectPen(LogPen{kPenSolid, 0, color});
           c.MoveTo(0, 0);
           c.LineTo(10, 0);
         }
       },
       "IN;SP1;PU1912,9784;PD1922,9784;SP2;PU1912,9784;PD1922,9784;SP1;PU1912,9784;PD1922,9784;PU;SP0;",
       "J1,M1916,9804,D1926,9804|J2,M1916,9804,D1926,9804|J1,M1916,9804,D1926,9804|J0,|"},
      {"page change",
       [](PlotterCanvas& c) {
         BlackPen(c);
         c.MoveTo(0, 0);
         c.LineTo(10, 0);
         // HP-GL lifts the pen and sends PG between the pages. GP-GL only closes the path with ETX
         // and starts with a new move.
         c.NewPage();
         c.MoveTo(10, 0);
         c.LineTo(20, 0);
       },
       "IN;SP1;PU1912,9784;PD1922,9784;PU;PG;PU1922,9784;PD1932,9784;PU;SP0;",
       "J1,M1916,9804,D1926,9804|M1926,9804,D1936,9804|J0,|"},
  };
  for (const BytesCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Type 2 must give the HP-GL column, and type 0 must give the GP-GL column once its ETX
    // markers are restored.
    EXPECT_EQ(Plot(2, c.draw), c.hpgl);
    EXPECT_EQ(Plot(0, c.draw), Etx(c.gpgl));
  }
}

TEST(PlotterBytes, NinthColourSharesPenEightAndLongPathsSplit) {
  const std::string bytes = Plot(3, [](PlotterCanvas& c) {
    for (int i = 0; i < 9; ++i) {
      // These are nine distinct colours, 1 to 9. With eight pens the ninth reuses pen 8, so SP8
      // appears and SP9 never does.
      c.SelectPen(LogPen{kPenSolid, 0, static_cast<ColorRef>(i + 1)});
      c.MoveTo(0, 0);
      c.LineTo(1, 0);
    }
    std::vector<QPoint> zigzag;
    for (int i = 0; i <= 260; ++i) zigzag.emplace_back(i, i % 2);
    c.Polyline(zigzag);
  });
  EXPECT_NE(bytes.find("SP8;"), std::string::npos);
  EXPECT_EQ(bytes.find("SP9;"), std::string::npos);
  // The 260 strokes of the zigzag: one path of 250 points, then one of 10.
  const size_t split = bytes.rfind(";PD");
  ASSERT_NE(split, std::string::npos);
  // After the last PD only the final path remains. Ten points with a comma inside each pair and
  // one between pairs give 2 * 10 - 1 = 19 commas, and the closing PU;SP0; adds none.
  const std::string tail = bytes.substr(split + 3);
  EXPECT_EQ(std::count(tail.begin(), tail.end(), ','), 2 * 10 - 1);
}

// The model point (0, 0) plotted with the default centring offsets of the
// MP5100 under Windows 95/98 (-568, -2345) lands where the centring window
// puts its default pen position, (1690, 10740).
TEST(PlotterBytes, DefaultOffsetsPutTheModelOriginOnTheDefaultPenPosition) {
  PlotterCanvas canvas(TDeviceSettings{}, 0, 1);
  int32_t x = -568, y = -2345;
  ModelToDeviceXY(canvas, x, y, 1.0L);
  EXPECT_EQ(canvas.ToPlotter(QPointF(x, y)), QPoint(1690, 10740));
}

TEST(PlotterBytes, PaperSizeAndOrientationGiveThePage) {
  TDeviceSettings settings;
  // A4 is 210 by 297 mm, which at 0.025 mm per unit is 8400 by 11880.
  EXPECT_EQ(PlotterCanvas::CapsFor(settings).horzRes, 8400);  // A4, 0.025 mm units
  EXPECT_EQ(PlotterCanvas::CapsFor(settings).vertRes, 11880);
  // These values are read as 297 by 420 mm. Orientation 2 puts the long side across: 420 / 0.025 =
  // 16800 wide and 297 / 0.025 = 11880 high.
  settings.PaperWidth = 2970;
  settings.PaperHeight = 4200;
  settings.Orientation = 2;
  const DeviceCaps caps = PlotterCanvas::CapsFor(settings);
  EXPECT_EQ(caps.horzRes, 16800);
  EXPECT_EQ(caps.vertRes, 11880);
  // 1016 units per inch is 25.4 mm / 0.025 mm.
  EXPECT_EQ(caps.logPixelsX, 1016);
  EXPECT_EQ(caps.technology, Technology::Plotter);
}
