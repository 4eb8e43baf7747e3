// The plotter centring arithmetic and the raw command strings: offsets and
// pen positions through every model and family, pinned bytes of moves,
// parks and test patterns, and the HP-GL patterns as hp2xx draws them.
#include <gtest/gtest.h>

#include <QSize>
#include <QRegularExpression>
#include <string>

#include "output/setup/PlotterCentring.h"
#include "output/setup/PlotterCommands.h"
#include "platform/print/PlotterModels.h"
#include "support/TestSupport.h"

namespace {

// One-byte string of 0x03 that ends each command group and label in the expected strings below.
const std::string kEtx(1, '\x03');

// Pens are not compared after the round trip, only offsets: for every model below
// kPlotterModelCount and every family below kWindowsVersionCount, offsets taken again from the
// returned point must equal the first offsets, with zero, negative and one-unit pens included.
TEST(PlotterCentringTest, OffsetsSurviveTheWayToThePenAndBack) {
  const QPoint pens[] = {{1690, 10740}, {1, 3}, {-7, 12345}, {4001, -999}, {0, 0}};
  for (int32_t type = 0; type < kPlotterModelCount; ++type) {
    for (int32_t version = 0; version < kWindowsVersionCount; ++version) {
      for (const QPoint pen : pens) {
        const TOffsetPair offsets = TPlotterCentring::ToOffsets(pen, type, version);
        const QPoint back = TPlotterCentring::ToCoordinates(offsets, type, version);
        const TOffsetPair again = TPlotterCentring::ToOffsets(back, type, version);
        EXPECT_EQ(again.X, offsets.X) << type << "/" << version << " " << pen.x();
        EXPECT_EQ(again.Y, offsets.Y) << type << "/" << version << " " << pen.y();
      }
    }
  }
}

TEST(PlotterCentringTest, DefaultPointAndTypeChange) {
  // Type 0 with family 1 at the default pen point (1690, 10740) gives (-568, -2345), the same pair
  // the plotter window tests store as the starting offsets.
  const TOffsetPair offsets = TPlotterCentring::ToOffsets({1690, 10740}, 0, 1);
  EXPECT_EQ(offsets.X, -568);
  EXPECT_EQ(offsets.Y, -2345);
  // Family 95/98 chosen, yet the type change takes the NT/2000 constants.
  const TOffsetPair loaded{-568, -2345};
  // ForTypeChange takes no family; it must match family 3 and, per the next line, differ from
  // family 0, so that check only means something while those two families' constants differ.
  EXPECT_EQ(TPlotterCentring::ForTypeChange(loaded, 1), TPlotterCentring::ToCoordinates(loaded, 1, 3));
  EXPECT_NE(TPlotterCentring::ForTypeChange(loaded, 1), TPlotterCentring::ToCoordinates(loaded, 1, 0));
  // (-568 + 5200 - 643) / 2.5 = 1595.6; (2000 + 2345 + 20300 + 2230) / 2.5 = 10750.
  EXPECT_EQ(TPlotterCentring::ForTypeChange(loaded, 1), QPoint(1596, 10750));
}

TEST(PlotterCentringTest, ArrowsMoveByTheChosenStep) {
  using A = TPlotterCentring::TArrow;
  const QPoint pen(100, 200);
  // StepUnits maps step index 0, 1 and 2 to 1, 10 and 100 units; Up and Right add while Down and
  // Left subtract, so (100, 200) moved Left by 100 lands on (0, 200).
  EXPECT_EQ(TPlotterCentring::Move(pen, A::Up, TPlotterCentring::StepUnits(0)), QPoint(100, 201));
  EXPECT_EQ(TPlotterCentring::Move(pen, A::Down, TPlotterCentring::StepUnits(1)), QPoint(100, 190));
  EXPECT_EQ(TPlotterCentring::Move(pen, A::Left, TPlotterCentring::StepUnits(2)), QPoint(0, 200));
  EXPECT_EQ(TPlotterCentring::Move(pen, A::Right, TPlotterCentring::StepUnits(2)), QPoint(200, 200));
}

TEST(PlotterCommandsTest, MovesAndParks) {
  bool first = false;
  const PlotterCommands gpgl(0);
  // With first false, the GP-GL move goes to (16000, 0) ending in '.', then to the point ending in
  // ' ', and sets first; later moves send only the second part, with negative numbers written with
  // a minus.
  EXPECT_EQ(gpgl.Move(1690, 10740, first), "J1,M16000,0,P." + kEtx + "J1,M1690,10740,P " + kEtx);
  EXPECT_TRUE(first);
  EXPECT_EQ(gpgl.Move(1700, -5, first), "J1,M1700,-5,P " + kEtx);
  EXPECT_EQ(gpgl.Park(), "J0,M16000,0,P " + kEtx);
  bool hpFirst = false;
  const PlotterCommands hpgl(3);
  // HP-GL has no terminator byte; its park goes to 0,0, puts the pen away with SP0, then goes to
  // 16000,0.
  EXPECT_EQ(hpgl.Move(1690, 10740, hpFirst), "INSP1PA1690,10740IN");
  EXPECT_EQ(hpgl.Park(), "PA0,0;SP0;PA16000,0;IN;");
}

TEST(PlotterCommandsTest, TestOnePatterns) {
  const std::string gpglHead = "J1S88,44" + kEtx + "=;" + kEtx + "!3" + kEtx;
  const std::string gpglEnd = "M0,0,J0M16000,0,P " + kEtx;
  auto gp = [](int x, int y, const std::string& t) {
    return "M" + std::to_string(x) + "," + std::to_string(y) + ",P" + t + kEtx;
  };
  auto hp = [](int x, int y, const std::string& t) {
    return "PA" + std::to_string(x) + "," + std::to_string(y) + ";LB" + t + kEtx;
  };
  const std::string a = "- - - - - - -";
  // For model 0 each label is placed relative to the point: the first at (1690 - 518, 10740 - 398)
  // = (1172, 10342), each second row 440 units lower, and the second group 220 units higher at x +
  // 474 and x + 108.
  EXPECT_EQ(PlotterCommands(0).TestPattern(1, 1690, 10740),
            gpglHead + gp(1172, 10342, a) + gp(1794, 10342, "----") + gp(1172, 9902, a) + gp(1794, 9902, "----") +
                gp(2164, 10562, a) + gp(1798, 10562, "----") + gp(2164, 10122, a) + gp(1798, 10122, "----") +
                gpglEnd);
  // Model 1 shares the head and end but has shorter labels at its own positions.
  EXPECT_EQ(PlotterCommands(1).TestPattern(1, 1690, 10740),
            gpglHead + gp(1273, 10332, "----") + gp(1869, 10332, "--") + gp(1273, 9892, "----") +
                gp(1869, 9892, "--") + gp(2271, 10552, "----") + gp(1879, 10552, "--") + gp(2271, 10112, "----") +
                gp(1879, 10112, "--") + gpglEnd);
  const std::string b = "--------";
  // Model 2 is HP-GL: labels go through PA and LB, and its end parks at 15900 rather than the
  // 16000 that Park() uses for model 3.
  EXPECT_EQ(PlotterCommands(2).TestPattern(1, 1690, 10740),
            "SP1;SI0.11,0.22;DT" + kEtx + "VS3;" + hp(1101, 10347, b) + hp(1756, 10347, "---") + hp(1101, 9907, b) +
                hp(1756, 9907, "---") + hp(2089, 10567, b) + hp(1756, 10567, "---") + hp(2089, 10127, b) +
                hp(1756, 10127, "---") + "PA0,0;SP0;PA15900,0;IN;");
}

TEST(PlotterCommandsTest, TestTwoHasTwoBandsOfEightTexts) {
  const std::string gpgl = PlotterCommands(0).TestPattern(2, 0, 0);
  size_t texts = 0;
  // Starting each search one past the last hit counts every ',P' once; the head holds none.
  for (size_t at = gpgl.find(",P"); at != std::string::npos; at = gpgl.find(",P", at + 1)) ++texts;
  EXPECT_EQ(texts, 16u + 1u);  // the end's pen-up move carries ",P" too
  EXPECT_NE(gpgl.find("H H H H H H H"), std::string::npos);
  // The second band lies 1760 units below the pattern's point: row 1 of the
  // left group at -1760 - 354 - 44.
  EXPECT_NE(gpgl.find("M-518,-2158,P8 8 8 8 8 8 8"), std::string::npos);
}

// The extent in plotter units that the centres and the 1.1 x 2.2 mm
// characters give: texts of n characters are 66n - 22 wide, 88 high.
QSize PatternExtent(int test, QPoint at) {
  // Test two starts its first band 880 below the point and adds a second band 880 lower, so its
  // bottom edge lies 1760 below test one's.
  const int bands = test == 1 ? 1 : 2;
  const int firstBand = test == 1 ? 0 : -880;
  // 33 * 8 - 11 = 253 is half of an eight-character text's 506 width, so the box reaches half a
  // text past the outermost centres, 336 left and 652 right of the point.
  const int left = at.x() - 336 - (33 * 8 - 11);
  const int right = at.x() + 652 + 33 * 8 - 11;
  // The 44s are half the 88-unit text height; for test one at y 10740, top 10655 and bottom 9907
  // give a height of 748, and the width is 1494.
  const int top = at.y() + firstBand - 129 + 44;
  const int bottom = at.y() + firstBand - (bands - 1) * 880 - 349 - 440 - 44;
  return QSize(right - left, top - bottom);
}

TEST(PlotterCommandsTest, HpglPatternsAsHp2xxDrawsThem) {
  REQUIRE_PROGRAM("hp2xx");
  testing_support::TempDir dir;
  for (int test : {1, 2}) {
    const QPoint at(1690, 10740);
    const auto file = dir.path() / ("test" + std::to_string(test) + ".hpgl");
    // Model 4's pattern is written as the plot file; out.svg is reused, so each pass overwrites
    // the last drawing.
    testing_support::WriteFileBytes(file, PlotterCommands(4).TestPattern(test, at.x(), at.y()));
    const auto svg = dir.path() / "out.svg";
    const auto run = testing_support::RunCommand("hp2xx -m svg -f " + testing_support::QuoteArg(svg.string()) + " " +
                                                 testing_support::QuoteArg(file.string()) + "");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const QString out = QString::fromStdString(run.output);
    // Both counts must read zero, so hp2xx accepted every command of the pattern.
    EXPECT_TRUE(out.contains(QRegularExpression("command\\(s\\) ignored: 0"))) << run.output;
    EXPECT_TRUE(out.contains(QRegularExpression("Unexpected event\\(s\\):\\s+0"))) << run.output;
    const QRegularExpressionMatch range =
        QRegularExpression("Coordinate range: \\((-?\\d+), (-?\\d+)\\) \\.\\.\\. \\((-?\\d+), (-?\\d+)\\)").match(out);
    ASSERT_TRUE(range.hasMatch()) << run.output;
    // The range hp2xx reports is the minimum x and y, then the maximum x and y, so the differences
    // are the drawn width and height.
    const int width = range.captured(3).toInt() - range.captured(1).toInt();
    const int height = range.captured(4).toInt() - range.captured(2).toInt();
    const QSize expected = PatternExtent(test, at);
    // The slack is one character step (66) and one text height (88) each way.
    EXPECT_NEAR(width, expected.width(), 66) << "test " << test;
    EXPECT_NEAR(height, expected.height(), 88) << "test " << test;
  }
}

}  // namespace
