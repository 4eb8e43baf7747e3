// The calibration articles file and the names shown per language, and the
// two centring prints on a recording canvas: where the target lands and
// where the calibration marks go.
#include <gtest/gtest.h>

#include <stdexcept>

#include "output/setup/CalibrationArticles.h"
#include "output/setup/CentringPrints.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/metafile/WmfWriter.h"
#include "support/TestSupport.h"

namespace {

using testing_support::TempDir;
using testing_support::WriteFileBytes;

TEST(CalibrationArticlesTest, ReadsAxesNamesAndComments) {
  TempDir dir;
  WriteFileBytes(dir / "Calinfo.txt",
                 "; calibration articles\r\n"
                 "X 20 100 Striscia lunga|Long strip\r\n"
                 "\r\n"
                 "y 5.5 50.25   Solo\r\n"
                 "Z 1 2 Altro | Other | Autre\n");
  const TCalibrationArticles articles = ReadCalibrationArticles(dir / "Calinfo.txt");
  ASSERT_EQ(articles.X.size(), 1u);
  ASSERT_EQ(articles.Y.size(), 2u);
  EXPECT_EQ(articles.X[0].Start, 20.0f);
  EXPECT_EQ(articles.X[0].Length, 100.0f);
  EXPECT_EQ(articles.X[0].Text, "Striscia lunga|Long strip");
  EXPECT_EQ(articles.Y[0].Start, 5.5f);
  EXPECT_EQ(articles.Y[0].Length, 50.25f);
  EXPECT_EQ(articles.Y[0].Text, "Solo");
  EXPECT_EQ(articles.Y[1].Text, "Altro | Other | Autre");

  EXPECT_TRUE(ReadCalibrationArticles(dir / "missing.txt").X.empty());
}

// Numbers that do not read, and numbers the page cannot place (their
// hundredths of a millimetre beyond 32 bits), are refused alike.
TEST(CalibrationArticlesTest, ABadNumberNamesFileAndLine) {
  TempDir dir;
  for (const char* bad : {"Y 2,5 10 Bad", "Y nan 10 Bad", "Y 5 inf Bad", "X -inf 10 Bad", "X 1e30 10 Bad",
                          "Y 21474836 0.5 Bad"}) {
    SCOPED_TRACE(bad);
    WriteFileBytes(dir / "Calinfo.txt", std::string("X 20 100 Good\n") + bad + "\n");
    try {
      ReadCalibrationArticles(dir / "Calinfo.txt");
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("Calinfo.txt"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
  }
  WriteFileBytes(dir / "Calinfo.txt", "X -21474836 21474836.47 Widest\n");
  EXPECT_EQ(ReadCalibrationArticles(dir / "Calinfo.txt").X.size(), 1u);
}

TEST(CalibrationArticlesTest, DisplayNamePerLanguage) {
  struct Case {
    const char* text;
    int language;
    const char* shown;
  };
  const Case cases[] = {
      {"Striscia|Strip", 1, "Striscia"},
      {"Striscia|Strip", 2, "Strip"},
      {"Striscia|Strip", 6, "Striscia"},  // no Russian name: the first
      {"Solo", 2, "Solo"},
      {"  Uno |  Due  ", 2, "Due"},
      {"", 1, ""},
      // The Russian name is decoded in code page 1251.
      {"a|b|c|d|e|\xCF\xF0\xE8", 6, "\xD0\x9F\xD1\x80\xD0\xB8"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalibrationDisplayName(c.text, c.language), QString::fromUtf8(c.shown)) << c.text << " " << c.language;
  }
}

// A target of 100 x 100 mm: a placeable box of 1000 units at 254 per inch,
// whose one line runs from corner to corner of its window.
std::filesystem::path WriteTarget(const TempDir& dir) {
  TWmfWriter w;
  w.Record(wmf::kSetWindowOrg, {0, 0});
  w.Record(wmf::kSetWindowExt, {1000, 1000});
  w.Record(wmf::kMoveTo, {0, 0});
  w.Record(wmf::kLineTo, {1000, 1000});
  TWmfMetafile metafile = w.Finish(2);
  wmf::TPlaceableHeader header;
  header.right = 1000;
  header.bottom = 1000;
  header.unitsPerInch = 254;
  metafile.SetPlaceable(header);
  const auto file = dir / "UCentr.wmf";
  metafile.SaveToFile(file);
  return file;
}

// An A4 portrait page at 300 dots per inch.
DeviceCaps A4Portrait() {
  DeviceCaps caps;
  caps.logPixelsX = caps.logPixelsY = 300;
  caps.horzRes = 2480;
  caps.vertRes = 3508;
  caps.horzSizeMm = 210;
  caps.vertSizeMm = 297;
  caps.technology = Technology::RasterPrinter;
  return caps;
}

std::vector<QPoint> LineEnds(const RecordingCanvas& canvas) {
  for (const CanvasCall& call : canvas.Calls()) {
    if (call.op == CanvasOp::Line) return call.devicePoints;
  }
  return {};
}

TEST(CentringPrintsTest, TargetLandsWhereOffsetsAndPlacementSay) {
  TempDir dir;
  const auto file = WriteTarget(dir);
  // Page 20997 x 29701 model units; the target's origin (5498, 9850),
  // moved 1 mm right and 2 mm up, is (5598, 9650): device (661, 1140),
  // the extent 10000 units is 1181 pixels.
  RecordingCanvas centred(A4Portrait());
  PlayCentringTarget(centred, file, {100, 200, false, false});
  EXPECT_EQ(LineEnds(centred), (std::vector<QPoint>{{661, 1140}, {661 + 1181, 1140 + 1181}}));
  EXPECT_EQ(centred.MapMode(), kMmText);
  EXPECT_EQ(centred.ViewportOrg(), QPoint(0, 0));

  // Thermal, portrait: g = round(14850.5 - 5000) = 9850, the Y origin
  // round(14850.5 - 5000 - 9850) = 0; landscape puts it on X instead.
  RecordingCanvas thermal(A4Portrait());
  PlayCentringTarget(thermal, file, {0, 0, true, false});
  EXPECT_EQ(LineEnds(thermal).at(0), QPoint(649, 0));
  RecordingCanvas landscape(A4Portrait());
  PlayCentringTarget(landscape, file, {0, 0, true, true});
  EXPECT_EQ(LineEnds(landscape).at(0), QPoint(0, 1163));

  WriteFileBytes(dir / "plain.wmf", "not a metafile");
  RecordingCanvas empty(A4Portrait());
  PlayCentringTarget(empty, dir / "plain.wmf", {});
  EXPECT_TRUE(empty.Calls().empty());
}

TEST(CentringPrintsTest, CalibrationMarksAtStartAndEnd) {
  RecordingCanvas canvas(A4Portrait());
  const TInfoCal x{20.0f, 100.0f, "X"};
  const TInfoCal y{30.0f, 150.0f, "Y"};
  DrawCalibrationPage(canvas, &x, &y);
  std::vector<std::vector<QPoint>> lines;
  int letters = 0;
  for (const CanvasCall& call : canvas.Calls()) {
    if (call.op == CanvasOp::Line) {
      lines.push_back(call.devicePoints);
      EXPECT_EQ(call.pen.width, 4);
    }
    if (call.op == CanvasOp::Text) ++letters;
  }
  // Model x 2000 and 12000 -> 236 and 1417 pixels; the marks run from
  // 5 mm above to 5 mm below half the page height (14350 to 15350 units).
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], (std::vector<QPoint>{{236, 1695}, {236, 1813}}));
  EXPECT_EQ(lines[1], (std::vector<QPoint>{{1417, 1695}, {1417, 1813}}));
  // Model y 3000 and 18000 -> 354 and 2126 pixels, centred on half the width.
  EXPECT_EQ(lines[2], (std::vector<QPoint>{{1181, 354}, {1299, 354}}));
  EXPECT_EQ(lines[3], (std::vector<QPoint>{{1181, 2126}, {1299, 2126}}));
  EXPECT_EQ(letters, 2);

  RecordingCanvas none(A4Portrait());
  const TInfoCal zero{20.0f, 0.0f, "X"};
  DrawCalibrationPage(none, &zero, nullptr);
  EXPECT_TRUE(none.Calls().empty());
}

}  // namespace
