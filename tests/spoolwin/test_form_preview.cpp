// The print preview: its plates and tabs, zooming and the zoom rectangle,
// and printing plates scaled to the chosen printer's page.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "SpoolWinFixture.h"
#include "app/widgets/JobViewControls.h"
#include "core/model/Piastra.h"
#include "core/model/PlateDraw.h"
#include "platform/canvas/PainterCanvas.h"
#include "output/spool/FormPreview.h"
#include "support/TestSupport.h"

namespace {

using spoolwin::TJobSpec;
using testing_support::QuoteArg;
using testing_support::RunCommand;

class FormPreviewTest : public spoolwin::SpoolWindowTest {
 protected:
  // With a null entry, SetSpool shows every plate of the spool; with an entry, it shows only that
  // one.
  TFormPreview* Open(TFileSpool* spool, TFilePiastraIdx* entry) {
    auto* preview = new TFormPreview(nullptr);
    preview->SetSpool(spool, entry);
    preview->show();
    return preview;
  }
  // Closes the preview, which deletes itself with its plates.
  static void Close(TFormPreview* preview) {
    preview->close();
    // close posts a deferred delete, and sending it here makes sure the preview and its plates are
    // gone before the test goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST_F(FormPreviewTest, TabsForAJobNoneForOnePlate) {
  // The spec gives the name, the plate count and the output type.
  TFileSpool* five = AddSpool({"Five", 5, 2});
  TFormPreview* preview = Open(five, nullptr);
  ASSERT_EQ(preview->PlateCount(), 5);
  EXPECT_TRUE(preview->Tabs()->isVisible());
  // Tabs are labelled with the plate numbers, counting from 1.
  EXPECT_EQ(preview->Tabs()->tabText(4), "5");
  preview->Tabs()->setCurrentIndex(2);
  EXPECT_EQ(preview->CurrentPlate(), preview->Plate(2));
  // Each preview plate keeps the index entry it was loaded from and draws in the preview's paint
  // box.
  EXPECT_EQ(preview->CurrentPlate()->PreviewEntry, five->Entry(2));
  EXPECT_EQ(preview->CurrentPlate()->View, preview->PaintBox());
  // A second SetSpool with one entry replaces the five plates with one and hides the tabs.
  preview->SetSpool(five, five->Entry(3));
  ASSERT_EQ(preview->PlateCount(), 1);
  EXPECT_FALSE(preview->Tabs()->isVisible());
  EXPECT_EQ(preview->CurrentPlate()->PreviewEntry, five->Entry(3));
  Close(preview);

  TFileSpool* one = AddSpool({"One", 1, 2});
  preview = Open(one, nullptr);
  EXPECT_EQ(preview->PlateCount(), 1);
  EXPECT_FALSE(preview->Tabs()->isVisible());
  EXPECT_EQ(preview->Tabs()->count(), 0);
  Close(preview);
}

TEST_F(FormPreviewTest, ZoomStepsAndTheZoomRectangle) {
  TFormPreview* preview = Open(AddSpool({"Zoom", 1, 2}), nullptr);
  preview->resize(500, 400);
  TPiastra& plate = *preview->CurrentPlate();
  // These checks require that 2.8 steps in to 3.0 and 0.21 steps out to 0.2.
  plate.SetZoom(2.8L);
  preview->Button("BtnZoomIn")->click();
  EXPECT_DOUBLE_EQ(static_cast<double>(plate.Zoom), 3.0);
  plate.SetZoom(0.21L);
  preview->Button("BtnZoomOut")->click();
  EXPECT_DOUBLE_EQ(static_cast<double>(plate.Zoom), 0.2);

  plate.SetZoom(1.0L);
  preview->Button("BtnZoomRect")->click();
  EXPECT_TRUE(preview->ZoomRectMode());
  QWidget* box = preview->PaintBox();
  // A click with no drag leaves the zoom as it was, but still ends rectangle mode.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(40, 30));
  EXPECT_DOUBLE_EQ(static_cast<double>(plate.Zoom), 1.0);
  EXPECT_FALSE(preview->ZoomRectMode());

  preview->Button("BtnZoomRect")->click();
  // Dragging a 40×30 rectangle in the 500×400 window zooms in beyond 2; BtnZoomBack then restores
  // the zoom from before the rectangle.
  QTest::mousePress(box, Qt::LeftButton, {}, QPoint(20, 20));
  QTest::mouseMove(box, QPoint(60, 50));
  QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(60, 50));
  EXPECT_GT(plate.Zoom, 2.0L);
  EXPECT_FALSE(preview->ZoomRectMode());
  preview->Button("BtnZoomBack")->click();
  EXPECT_DOUBLE_EQ(static_cast<double>(plate.Zoom), 1.0);
  Close(preview);
}

// Counts pure magenta pixels, the colour the edit view uses to highlight an overflowing marker, as
// the test below checks.
int MagentaPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == qRgb(255, 0, 255) ? 1 : 0;
  }
  return count;
}

// A marker whose text does not fit shows as it will print: no highlight,
// though the editing view of the same plate highlights it.
TEST_F(FormPreviewTest, AnOverflowingMarkerHasNoHighlight) {
  auto job = spoolwin::MarkerJob(TJobSpec{"Long", 1, 2});
  // Thirty letters do not fit the 60 mm first field, so the text overflows.
  job->Plate(0)->Anchor(0)->StripField(0)->Text = std::string(30, 'W');
  const auto file = dir.path() / "Spool" / "long.spl";
  WriteSpoolFile(*job, TPrintSelection(), file);
  list.AddFile(file.string());
  TFormPreview* preview = Open(list.Spool(list.Count() - 1), nullptr);
  preview->resize(800, 400);
  const QImage shown = preview->PaintBox()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_GT(shown.width(), 100);
  EXPECT_EQ(MagentaPixels(shown), 0);

  QImage edited(shown.size(), QImage::Format_RGB32);
  edited.fill(Qt::white);
  {
    // The same plate drawn with the edit-view flag into an image of the same size does show the
    // highlight.
    PainterCanvas canvas(&edited, Technology::RasterDisplay);
    DrawPlate(*preview->CurrentPlate(), canvas, std::nullopt, preview->CurrentPlate()->Zoom, dmScreen, dmScreen,
              dfEditView);
  }
  EXPECT_GT(MagentaPixels(edited), 100);
  Close(preview);
}

class PreviewPrintTest : public FormPreviewTest {};

TEST_F(PreviewPrintTest, PagesTwoToThreeOfFiveGiveTwoPages) {
  if (!NeedServer()) GTEST_SKIP();
  REQUIRE_PROGRAM("pdftoppm");
  Printer().SetPrinter("Laser", "", "", TDeviceMode());
  // Plate n shows 2n letters, so plate 3 leaves more ink than plate 2.
  TFileSpool* spool = AddSpool({"Five", 5, 2});
  const size_t before = cupsd_->Jobs().size();
  FormSpool->PrintPreviewPages(FormSpool, *spool, nullptr, TPreviewRange{false, 2, 3});
  const auto jobs = cupsd_->Jobs();
  ASSERT_EQ(jobs.size(), before + 1);
  EXPECT_EQ(jobs.back().Name, "Preview Five");
  const std::vector<int> ink = PageInk(jobs.back().Document, "range");
  ASSERT_EQ(ink.size(), 2u);
  EXPECT_LT(ink[0], ink[1]);  // plate 2, then plate 3
  // Printing a preview leaves every printed flag in the file at 0.
  EXPECT_EQ(PrintedFlags(spool), (std::vector<int>{0, 0, 0, 0, 0}));  // the preview marks nothing
}

// The plate is scaled so that its 300 mm fill the printable width: its box
// ends 115 mm into the plate, whatever the zero point offsets.
TEST_F(PreviewPrintTest, AWidePlateFillsThePrintableWidth) {
  if (!NeedServer()) GTEST_SKIP();
  REQUIRE_PROGRAM("pdftoppm");
  Printer().SetPrinter("Laser", "", "", TDeviceMode());
  QPrinter queue;
  Printer().ConfigurePrinter(queue);
  queue.setPageOrientation(QPageLayout::Portrait);
  queue.setPageSize(QPageSize(QPageSize::A4));
  Printer().TakeFrom(queue);
  // The zero-point offset is set, and the test then checks it is the same after printing.
  PrinterOffsetX = 2000;
  TJobSpec spec{"Wide", 1, 2};
  // 30000 model units is the 300 mm plate. The box starts at kMarkX (100 mm) and is 15 mm wide, so
  // it ends 115 mm into the plate.
  spec.PlateWidth = 30000;
  TFileSpool* spool = AddSpool(spec);
  const size_t before = cupsd_->Jobs().size();
  FormSpool->PrintPreviewPages(FormSpool, *spool, spool->Entry(0), TPreviewRange());
  EXPECT_EQ(PrinterOffsetX, 2000);
  const auto jobs = cupsd_->Jobs();
  ASSERT_EQ(jobs.size(), before + 1);
  const auto pdf = dir / "wide.pdf";
  testing_support::WriteFileBytes(pdf, jobs.back().Document);
  ASSERT_EQ(RunCommand("pdftoppm -r 100 -gray -singlefile -png " + QuoteArg(pdf.string()) + " " +
                       QuoteArg((dir / "wide").string()))
                .exitCode,
            0);
  const QImage page(QString::fromStdString((dir / "wide.png").string()));
  ASSERT_FALSE(page.isNull());
  // Finds the rightmost dark column. At 100 dpi, column 599 ends at (599+1)×25.4/100 = 152.4 mm
  // from the page edge.
  int right = -1;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      if (qGray(page.pixel(x, y)) < 128) right = std::max(right, x);
    }
  }
  QPrinter chosen;
  Printer().ConfigurePrinter(chosen);
  const QRectF printable = chosen.pageLayout().paintRect(QPageLayout::Millimeter);
  // A printable width of 200 mm would give a scale of 0.667; anything under 0.75 shows that the
  // plate was shrunk to fit.
  const double scale = printable.width() / 300.0;
  EXPECT_LT(scale, 0.75);
  // The box's right edge, 115 mm into the plate.
  EXPECT_NEAR((right + 1) * 25.4 / 100.0, printable.left() + 115.0 * scale, 0.8);
}

TEST_F(PreviewPrintTest, CancelInThePrintDialogLeavesThePreviewPrinterFile) {
  if (!NeedServer()) GTEST_SKIP();
  Printer().SetPrinter("Laser", "", "", TDeviceMode());
  const auto file = ProgramDeviceFilePath(kPreviewDeviceFile);
  TPrinterObject kept;
  kept.SetPrinter("Plotter", "", "", TDeviceMode());
  ::SaveDeviceFile(file, kept);
  const std::string bytes = testing_support::ReadFileBytes(file);
  TFileSpool* spool = AddSpool({"Two", 2, 2});
  Select(spool);
  const size_t before = cupsd_->Jobs().size();
  bool shown = false;
  app_test::OnNextModal([&](QWidget* dialog) {
    shown = true;
    // Rejecting the print dialog cancels, so no job reaches the server and the device file keeps
    // its bytes.
    static_cast<QDialog*>(dialog)->reject();
  });
  FormSpool->APreviewPrintExecute();
  EXPECT_TRUE(shown);
  EXPECT_EQ(Printer().Device(), "Plotter");  // loaded from the file first
  EXPECT_EQ(cupsd_->Jobs().size(), before);
  EXPECT_EQ(testing_support::ReadFileBytes(file), bytes);
}

}  // namespace
