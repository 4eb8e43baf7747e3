// Printing and plotting from the print queue through the private print
// server: the documents the server keeps for each job are checked with
// pdfinfo, pdftoppm and hp2xx, and the printed flags of the
// spool file with the spool decoder.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <map>

#include "SpoolWinFixture.h"
#include "core/settings/Units.h"
#include "output/print/FormPrintAbo.h"
#include "output/spool/SpoolOutputRules.h"
#include "platform/paths/StoredPath.h"
#include "support/TestSupport.h"

namespace {

using spoolwin::TJobSpec;
using testing_support::QuoteArg;
using testing_support::RunCommand;

// Colours put red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue; the plotting tests
// give them to a spool as pen colours.
constexpr int32_t kRed = 0x0000FF, kBlack = 0x000000, kBlue = 0xFF0000;

// Fixture that sets distinct printer and plotter offsets before each test, so that
// ExpectGlobalsBack can show a print or plot pass put every global back as it found it.
class SpoolPrintingTest : public spoolwin::SpoolWindowTest {
 protected:
  void SetUp() override {
    SpoolWindowTest::SetUp();
    // One offset is negative and all four differ, so a pass that swaps, zeroes or keeps a changed
    // offset fails the checks in ExpectGlobalsBack.
    PrinterOffsetX = 120;
    PrinterOffsetY = -40;
    PlotterOffsetX = 300;
    PlotterOffsetY = 500;
  }

  // The jobs the server received since before.
  std::vector<PrivateCupsd::KeptJob> NewJobs(size_t before) {
    // The server keeps all jobs of the run; callers pass the count read before their click, so
    // only jobs added by that click are returned.
    auto jobs = cupsd_->Jobs();
    // before is clamped to the job count so that a stale count yields an empty vector instead of
    // an iterator past the end.
    return {jobs.begin() + static_cast<std::ptrdiff_t>(std::min(before, jobs.size())), jobs.end()};
  }

  std::filesystem::path SavePdf(const PrivateCupsd::KeptJob& job, const std::string& name) {
    // The file lands in the fixture's folder, and a repeated name overwrites the earlier document.
    const auto pdf = dir / (name + ".pdf");
    testing_support::WriteFileBytes(pdf, job.Document);
    return pdf;
  }

  static int Pages(const std::filesystem::path& pdf) {
    // pdfinfo prints a "Pages:" line; std::stoi skips the spaces after it, and 6 is the length of
    // "Pages:".
    const std::string info = RunCommand("pdfinfo " + QuoteArg(pdf.string())).output;
    const auto at = info.find("Pages:");
    // Returns -1 when the output has no such line, for example when pdfinfo could not read the
    // file.
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
  }

  // The leftmost dark pixel column of the box, at 300 dots per inch.
  double BoxLeftMm(const std::filesystem::path& pdf) {
    // With -singlefile, pdftoppm writes exactly stem.png, which the QImage below loads.
    const auto stem = dir / (pdf.stem().string() + "-px");
    EXPECT_EQ(RunCommand("pdftoppm -r 300 -gray -singlefile -png " + QuoteArg(pdf.string()) + " " +
                         QuoteArg(stem.string()))
                  .exitCode,
              0);
    const QImage page(QString::fromStdString(stem.string() + ".png"));
    EXPECT_FALSE(page.isNull());
    // The box lies right of the text: search from the middle of the page.
    for (int x = page.width() / 3; x < page.width(); ++x) {
      // Only the top third of each column is searched, from a third of the page width rightwards;
      // the first pixel darker than gray 100 wins.
      for (int y = 0; y < page.height() / 3; ++y) {
        // The column becomes millimetres at 300 dots per inch, e.g. column 1200 gives 1200 × 25.4
        // / 300 = 101.6 mm.
        if (qGray(page.pixel(x, y)) < 100) return x * 25.4 / 300.0;
      }
    }
    // -1 means no dark pixel was found; the calibration test asserts the plain print is above 0.
    return -1.0;
  }

  void ExpectGlobalsBack() {
    EXPECT_EQ(PrinterOffsetX, 120);
    EXPECT_EQ(PrinterOffsetY, -40);
    EXPECT_EQ(PlotterOffsetX, 300);
    EXPECT_EQ(PlotterOffsetY, 500);
    // The scale factors must be exactly 1 again after a pass that applied a calibration.
    EXPECT_EQ(ScaleX, 1.0f);
    EXPECT_EQ(ScaleY, 1.0f);
  }
};

TEST_F(SpoolPrintingTest, PrintingAJobSendsOneDocumentAndMarksItsPlates) {
  if (!NeedServer()) GTEST_SKIP();
  REQUIRE_PROGRAM("pdfinfo");
  UsePrinter("Laser");
  TFileSpool* spool = AddSpool({"Panel 7", 2, 2});
  Select(spool);
  const size_t before = cupsd_->Jobs().size();
  FormSpool->BtnPrint()->click();
  const auto jobs = NewJobs(before);
  // Printing the whole job must reach the server as a single job holding both plates as pages,
  // with both plates' printed flags set.
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].Name, "Torlen2000 Panel 7");
  EXPECT_EQ(jobs[0].Queue, "Laser");
  EXPECT_EQ(Pages(SavePdf(jobs[0], "job")), 2);
  EXPECT_EQ(PrintedFlags(spool), (std::vector<int>{1, 1}));
  EXPECT_TRUE(FormSpool->isEnabled());
  EXPECT_FALSE(FormPrintAbo->isVisible());
  ExpectGlobalsBack();

  // One plate alone: its own title.
  Select(spool, 2);
  // With plate 2 selected the job title changes to the page form, and counting from the same
  // before puts the new job at index 1.
  FormSpool->BtnPrint()->click();
  ASSERT_EQ(NewJobs(before).size(), 2u);
  EXPECT_EQ(NewJobs(before)[1].Name, "Torlen2000 - Page:2");
}

TEST_F(SpoolPrintingTest, ThermalDeviceWithInvertedOrderPrintsTheLastPlateFirst) {
  if (!NeedServer()) GTEST_SKIP();
  REQUIRE_PROGRAM("pdftoppm");
  // Device 1 is flagged thermal, and its device file, saved for the Laser queue, lets BtnPr(1)
  // print there.
  MultiDeviceMode = 1;
  DeviceThermal[0] = 1;
  DeviceOffsets[0] = {70, 80};
  TPrinterObject laser;
  laser.SetPrinter("Laser", "", "", TDeviceMode());
  ::SaveDeviceFileN(ProgramDeviceFilePath(DeviceFileNName(1)), laser);
  TFileSpool* spool = AddSpool({"Thermal", 4, 3});
  ShowWindow();
  Select(spool);
  // The inverted order box must be enabled for a whole job on this device before it can be
  // checked.
  ASSERT_TRUE(FormSpool->CKInvert()->isEnabled());
  FormSpool->CKInvert()->setChecked(true);
  const size_t before = cupsd_->Jobs().size();
  FormSpool->BtnPr(1)->click();
  const auto jobs = NewJobs(before);
  ASSERT_EQ(jobs.size(), 1u);
  // Ink per page must fall strictly from the first page to the last, which is how the test sees
  // the plates come out in reverse.
  const std::vector<int> ink = PageInk(jobs[0].Document, "thermal");
  ASSERT_EQ(ink.size(), 4u);
  EXPECT_TRUE(ink[0] > ink[1] && ink[1] > ink[2] && ink[2] > ink[3]) << ink[0] << " " << ink[1] << " " << ink[2]
                                                                     << " " << ink[3];
  EXPECT_TRUE(FormSpool->ThermalMode);
  EXPECT_FALSE(FormSpool->PlotMode);
  ExpectGlobalsBack();
  // Closes the dialog that ShowWindow opened, so it does not outlive the test.
  FormSpool->done(QDialog::Accepted);
}

// Against the same print without them: a calibration of 101 mm measured
// for 100 mm moves the box at 100 mm 0.99 mm to the left, a correction file
// of 200, 0 moves it 2 mm to the right.
TEST_F(SpoolPrintingTest, CalibrationAndCorrectionFileMoveThePrint) {
  if (!NeedServer()) GTEST_SKIP();
  REQUIRE_PROGRAM("pdftoppm");
  UsePrinter("Laser");
  TFileSpool* spool = AddSpool({"Mark", 1, 2});
  Select(spool);
  // Each call prints once, asserts one new job and restored globals, and returns the box's left
  // edge in mm, or -1 with no job.
  auto printOnce = [&](const std::string& name) {
    const size_t before = cupsd_->Jobs().size();
    FormSpool->APrintExecute();
    const auto jobs = NewJobs(before);
    EXPECT_EQ(jobs.size(), 1u);
    ExpectGlobalsBack();
    return jobs.empty() ? -1.0 : BoxLeftMm(SavePdf(jobs[0], name));
  };
  const double plain = printOnce("plain");
  ASSERT_GT(plain, 0.0);
  // The y measurement of 0 counts as uncalibrated, so only x is scaled.
  Calibration = {101.0f, 0.0f};
  CalibrationRef = {100.0f, 100.0f};
  // The box sits at 100 mm plus the 1.2 mm of PrinterOffsetX 120; scaling by 100/101 moves it by
  // -101.2 × (1 − 100/101) ≈ -1.00 mm.
  EXPECT_NEAR(printOnce("calibrated") - plain, -(100.0 + 1.2) * (1.0 - 100.0 / 101.0), 0.15);
  Calibration = {0.0f, 0.0f};
  // Correction values are hundredths of a mm, so 200 moves the print 2 mm right; the calibration
  // was cleared first so the shifts do not mix.
  testing_support::WriteFileBytes(dir.path() / "PRNCTR.CFG", "200\n0\n");
  EXPECT_NEAR(printOnce("corrected") - plain, 2.0, 0.15);
  // A comma is not a valid number, so the next print must throw before anything reaches the
  // server.
  testing_support::WriteFileBytes(dir.path() / "PRNCTR.CFG", "2,0\n0\n");
  const size_t before = cupsd_->Jobs().size();
  EXPECT_THROW(FormSpool->APrintExecute(), ECorrectionFileError);
  EXPECT_TRUE(NewJobs(before).empty());
  EXPECT_TRUE(FormSpool->isEnabled());
  // The flag set by the earlier passes stays and nothing is added; the globals are restored even
  // though the pass threw.
  EXPECT_EQ(PrintedFlags(spool), (std::vector<int>{1}));
  ExpectGlobalsBack();
}

TEST_F(SpoolPrintingTest, CancelDuringThePlateTwoSendsNothingAndMarksNothing) {
  if (!NeedServer()) GTEST_SKIP();
  UsePrinter("Laser");
  TFileSpool* spool = AddSpool({"Five", 5, 2});
  Select(spool);
  // The progress hook runs during the pass; pressing Cancel once the dialog shows plate 2 aborts
  // after part of the job was drawn.
  PrintProgress = [](const std::string&) {
    if (FormPrintAbo->LInfo2()->text() == "Plate no.: 2") FormPrintAbo->BtnAnnulla()->click();
  };
  const size_t before = cupsd_->Jobs().size();
  FormSpool->BtnPrint()->click();
  EXPECT_TRUE(NewJobs(before).empty());
  // A cancelled job marks no plate and leaves PrintAborted cleared for the next pass.
  EXPECT_EQ(PrintedFlags(spool), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(PrintAborted, 0);
  EXPECT_TRUE(FormSpool->isEnabled());
}

class SpoolPlottingTest : public SpoolPrintingTest {
 protected:
  // Plots plate 1 of a spool whose pool holds red, black, red and a blue
  // border with plotter model type; answers the raw document.
  std::string Plot(int32_t type) {
    PlotterType = type;
    // The plotter's settings are saved as the current printer inside the scope, which restores the
    // previous current printer when it ends.
    PlotterPrinter().SetPrinter("Plotter", "", "", TDeviceMode());
    {
      TCurrentPrinterScope scope(PlotterPrinter());
      ::SaveDeviceFile(ProgramDeviceFilePath(kPlotterDeviceFile), Printer());
    }
    // Three font colours with red repeated plus a blue border give three distinct pens.
    TFileSpool* spool = AddSpool({"Pens", 1, 1, {kRed, kBlack, kRed}, kBlue});
    Select(spool, 1);
    EXPECT_TRUE(FormSpool->BtnPlot()->isEnabled());
    const size_t before = cupsd_->Jobs().size();
    FormSpool->BtnPlot()->click();
    const auto jobs = NewJobs(before);
    EXPECT_EQ(jobs.size(), 1u);
    EXPECT_EQ(PrintedFlags(spool), (std::vector<int>{1}));
    ExpectGlobalsBack();
    if (jobs.empty()) return {};
    EXPECT_EQ(jobs[0].Queue, "Plotter");
    return jobs[0].Document;
  }

  // hp2xx's strokes of an HP-GL file, by the colour hp2xx gives each pen
  // in its SVG; pens without strokes are left out.
  std::map<QString, int> StrokesByPen(const std::string& hpgl, const std::string& name) {
    const auto file = dir / (name + ".hpgl");
    const auto svg = dir / (name + ".svg");
    testing_support::WriteFileBytes(file, hpgl);
    // hp2xx writes each pen's strokes as SVG groups styled with that pen's rgb colour.
    const auto run = RunCommand("hp2xx -q -m svg -f " + QuoteArg(svg.string()) + " " + QuoteArg(file.string()));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const QString text = QString::fromStdString(testing_support::ReadFileBytes(svg));
    // Group 1 captures the colour and group 2 the body; DotMatchesEverything lets a body span
    // lines.
    QRegularExpression group(R"(<g style="stroke:(rgb\(\d+,\d+,\d+\))[^>]*>(.*?)</g>)",
                             QRegularExpression::DotMatchesEverythingOption);
    std::map<QString, int> strokes;
    for (const auto& g : group.globalMatch(text)) {
      // Each 'M' (move-to) in a group's body counts as one stroke; groups of the same colour add
      // up, and colours without strokes get no entry.
      const int count = static_cast<int>(g.captured(2).count('M'));
      if (count > 0) strokes[g.captured(1)] += count;
    }
    return strokes;
  }
};

TEST_F(SpoolPlottingTest, OnePassPerPenColourInOrderOfFirstAppearance) {
  if (!NeedServer()) GTEST_SKIP();
  REQUIRE_PROGRAM("hp2xx");
  const std::string hpgl = Plot(2);
  // Pens must be selected once each, in the order their colours first appear: red, black, blue.
  const auto sp1 = hpgl.find("SP1;"), sp2 = hpgl.find("SP2;"), sp3 = hpgl.find("SP3;");
  ASSERT_NE(sp3, std::string::npos) << hpgl.substr(0, 200);
  EXPECT_LT(sp1, sp2);
  EXPECT_LT(sp2, sp3);
  // A fourth pen would mean red was not merged with its earlier use.
  EXPECT_EQ(hpgl.find("SP4;"), std::string::npos);
  const auto strokes = StrokesByPen(hpgl, "hpgl");
  EXPECT_EQ(strokes.size(), 3u);

  // The same plate in GP-GL, read back by the test's reader: the same strokes.
  const std::string gpgl = Plot(0);
  // The GP-GL plot is turned into HP-GL by the test's Python reader so that hp2xx can count its
  // strokes like the first plot's.
  const auto gpglFile = dir / "plate.gpgl";
  const auto converted = dir / "converted.hpgl";
  testing_support::WriteFileBytes(gpglFile, gpgl);
  const auto run = RunCommand(testing_support::Python() + " " +
                              QuoteArg(TRL_SOURCE_DIR "/tests/print/gpgl_to_hpgl.py") + " " +
                              QuoteArg(gpglFile.string()) + " " + QuoteArg(converted.string()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Same colours and same stroke count per colour as the HP-GL plot of the same plate.
  EXPECT_EQ(StrokesByPen(testing_support::ReadFileBytes(converted), "gpgl"), strokes);
}

}  // namespace
