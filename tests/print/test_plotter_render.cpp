// A plotted plate rendered by hp2xx matches the same plate drawn in plotter
// mode on an image, in both plotter languages, and hp2xx sees the two
// colours under pens 1 and 2.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QRegularExpression>

#include "PlotFixture.h"
#include "support/TestSupport.h"
#include "platform/canvas/PainterCanvas.h"
#include "platform/print/PlotterCanvas.h"
#include "support/TestSupport.h"

namespace {

using testing_support::QuoteArg;
using testing_support::RunCommand;

// hp2xx and the image both at 127 dots per inch: one pixel is eight
// plotter units.
constexpr int kDpi = 127;
constexpr int kDotsPerMetre = 5000;

bool Ink(const QImage& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return false;
  const QColor c = image.pixelColor(x, y);
  return std::min({c.red(), c.green(), c.blue()}) < 200;
}

QRect InkBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (Ink(image, x, y)) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// The share of the plotted ink that lies within two pixels of the drawn
// ink, once the two ink boxes are aligned.
double MatchingShare(const QImage& plotted, const QImage& drawn) {
  const QPoint shift = InkBox(drawn).topLeft() - InkBox(plotted).topLeft();
  int ink = 0, near = 0;
  for (int y = 0; y < plotted.height(); ++y) {
    for (int x = 0; x < plotted.width(); ++x) {
      if (!Ink(plotted, x, y)) continue;
      ++ink;
      bool found = false;
      for (int dy = -2; dy <= 2 && !found; ++dy) {
        for (int dx = -2; dx <= 2 && !found; ++dx) found = Ink(drawn, x + shift.x() + dx, y + shift.y() + dy);
      }
      if (found) ++near;
    }
  }
  return ink > 0 ? static_cast<double>(near) / ink : 0.0;
}

class PlotterRender : public ::testing::Test {
 protected:
  void SetUp() override { plate = plot_fixture::MakeTwoColourPlate(dir.path()); }

  std::string Plot(int32_t type) {
    PlotterCanvas canvas(TDeviceSettings{}, type, 1);
    plot_fixture::PlotPasses(*plate, canvas);
    return canvas.Finish();
  }

  QImage Drawn() {
    QImage image(400, 300, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMetre);
    image.setDotsPerMeterY(kDotsPerMetre);
    image.fill(Qt::white);
    PainterCanvas canvas(&image, Technology::RasterPrinter);
    plot_fixture::PlotPasses(*plate, canvas);
    return image;
  }

  // hp2xx's picture of an HP-GL file at true size.
  QImage Render(const std::filesystem::path& hpgl) {
    const auto png = dir / "render.png";
    const auto run = RunCommand("hp2xx -q -m png -t -d " + std::to_string(kDpi) + " -f " + QuoteArg(png.string()) +
                                " " + QuoteArg(hpgl.string()));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
  }

  void ExpectLikeTheDrawing(const QImage& plotted) {
    ASSERT_FALSE(plotted.isNull());
    const QImage drawn = Drawn();
    EXPECT_LE(std::abs(InkBox(plotted).width() - InkBox(drawn).width()), 3);
    EXPECT_LE(std::abs(InkBox(plotted).height() - InkBox(drawn).height()), 3);
    EXPECT_GE(MatchingShare(plotted, drawn), 0.95);
    EXPECT_GE(MatchingShare(drawn, plotted), 0.95);
  }

  testing_support::TempDir dir;
  std::unique_ptr<plot_fixture::TwoColourPlate> plate;
};

TEST_F(PlotterRender, HpglRendersLikeTheDrawnPlate) {
  REQUIRE_PROGRAM("hp2xx");
  const auto file = dir / "plate.hpgl";
  testing_support::WriteFileBytes(file, Plot(2));
  ExpectLikeTheDrawing(Render(file));
}

TEST_F(PlotterRender, GpglRendersLikeTheDrawnPlate) {
  REQUIRE_PROGRAM("hp2xx");
  const auto gpgl = dir / "plate.gpgl";
  const auto hpgl = dir / "plate.hpgl";
  testing_support::WriteFileBytes(gpgl, Plot(0));
  const auto run = RunCommand(testing_support::Python() + " " + QuoteArg(TRL_SOURCE_DIR "/tests/print/gpgl_to_hpgl.py") +
                              " " + QuoteArg(gpgl.string()) + " " + QuoteArg(hpgl.string()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ExpectLikeTheDrawing(Render(hpgl));
}

// hp2xx's SVG groups the strokes by pen, in its own pen colours: pen 1
// black, pen 2 red. The red field (left) is plotted first, so it is pen 1;
// the black barcode (right) is pen 2.
TEST_F(PlotterRender, ColoursArePlottedWithPensInOrderOfAppearance) {
  REQUIRE_PROGRAM("hp2xx");
  const auto file = dir / "plate.hpgl";
  testing_support::WriteFileBytes(file, Plot(4));
  const auto svg = dir / "plate.svg";
  const auto run = RunCommand("hp2xx -q -m svg -f " + QuoteArg(svg.string()) + " " + QuoteArg(file.string()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const QString text = QString::fromStdString(testing_support::ReadFileBytes(svg));
  // Each group's path points, by the group's stroke colour.
  QRegularExpression group(R"(<g style="stroke:rgb\((\d+),(\d+),(\d+)\)[^>]*>(.*?)</g>)",
                           QRegularExpression::DotMatchesEverythingOption);
  QRegularExpression point(R"([ML] ([-0-9.]+), ([-0-9.]+))");
  double pen1Right = -1e9, pen2Left = 1e9;
  int pen1Points = 0, pen2Points = 0;
  for (const auto& g : group.globalMatch(text)) {
    const bool black = g.captured(1) == "0" && g.captured(2) == "0";
    const bool red = g.captured(1) == "255" && g.captured(2) == "0";
    for (const auto& p : point.globalMatch(g.captured(4))) {
      const double x = p.captured(1).toDouble();
      if (black) {
        pen1Right = std::max(pen1Right, x);
        ++pen1Points;
      } else if (red) {
        pen2Left = std::min(pen2Left, x);
        ++pen2Points;
      }
    }
  }
  EXPECT_GT(pen1Points, 8);
  EXPECT_GT(pen2Points, 8);
  EXPECT_LT(pen1Right, pen2Left);
}

}  // namespace
