// The print document on queues of a private print server: a plotter queue
// gets the plotter bytes as one raw job named by the title, an abort or an
// error leaves no job, and a missing queue is refused before anything is
// drawn.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "PrivateCupsd.h"
#include "platform/print/PlotterCanvas.h"
#include "platform/print/PrintDocument.h"

namespace {

class PrintDocumentTest : public ::testing::Test {
 protected:
  // One server serves the whole suite, so jobs from earlier tests stay in its list. The Plotter
  // queue is added only when the server started.
  static void SetUpTestSuite() {
    cupsd_ = new PrivateCupsd();
    if (cupsd_->Failure().empty()) cupsd_->AddQueue("Plotter", true);
  }
  static void TearDownTestSuite() {
    delete cupsd_;
    cupsd_ = nullptr;
  }
  void SetUp() override {
    if (!cupsd_->Failure().empty()) {
      // Under CI a missing server fails the test; elsewhere the test is skipped.
      if (std::getenv("CI") != nullptr) FAIL() << "No private print server: " << cupsd_->Failure();
      GTEST_SKIP() << "No private print server: " << cupsd_->Failure();
    }
    plotter.SetPrinter("Plotter", "", "", TDeviceMode());
  }

  static void DrawLine(TPrintDocument& document) {
    Canvas& canvas = document.Canvas();
    canvas.SelectPen(LogPen{kPenSolid, 0, 0});
    canvas.MoveTo(0, 0);
    canvas.LineTo(400, 0);
  }

  static PrivateCupsd* cupsd_;
  TPrinterObject plotter;
};

PrivateCupsd* PrintDocumentTest::cupsd_ = nullptr;

TEST_F(PrintDocumentTest, PlotterDocumentIsOneRawJobOfItsBytes) {
  const size_t before = cupsd_->Jobs().size();
  {
    TPrintDocument document(plotter, 2, 2);
    document.BeginDoc("Plate 3");
    ASSERT_TRUE(document.IsPlotter());
    EXPECT_EQ(document.PageWidth(), 8400);
    DrawLine(document);
    document.NewPage();
    DrawLine(document);
    document.EndDoc();
  }
  const auto jobs = cupsd_->Jobs();
  ASSERT_EQ(jobs.size(), before + 1);
  EXPECT_EQ(jobs.back().Name, "Plate 3");
  // A 400-unit line from device 0 runs from 1912 to 2312, and PG separates the two pages inside
  // the single job.
  EXPECT_EQ(jobs.back().Document, "IN;SP1;PU1912,9784;PD2312,9784;PU;PG;PU1912,9784;PD2312,9784;PU;SP0;");
}

TEST_F(PrintDocumentTest, AbortAndAnOpenDocumentLeaveNoJob) {
  const size_t before = cupsd_->Jobs().size();
  {
    TPrintDocument document(plotter, 2, 2);
    document.BeginDoc("Aborted");
    DrawLine(document);
    document.Abort();
    EXPECT_FALSE(document.Printing());
  }
  // The exception leaves the document open, so its destructor runs during unwinding and must not
  // submit what was drawn.
  try {
    TPrintDocument document(plotter, 2, 2);
    document.BeginDoc("Left open");
    DrawLine(document);
    throw std::runtime_error("drawing failed");
  } catch (const std::runtime_error&) {
  }
  // Neither the aborted document nor the one left open adds a job.
  EXPECT_EQ(cupsd_->Jobs().size(), before);
}

TEST_F(PrintDocumentTest, MissingQueueIsRefusedAtTheStart) {
  TPrinterObject gone;
  gone.SetPrinter("Removed plotter", "", "", TDeviceMode());
  TPrintDocument document(gone, 2, 2);
  try {
    // BeginDoc throws for a queue the server does not have, naming the queue in the message, and
    // leaves the document not printing.
    document.BeginDoc("Nothing");
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("Removed plotter"), std::string::npos);
  }
  EXPECT_FALSE(document.Printing());
}

}  // namespace
