// The test print window: its edits store the offsets and the precision at
// once, and its print reaches a plotter queue as one HP-GL job, a printer
// queue as one PDF page with the fields' ink, and nothing when cancelled.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include "PrintWinFixture.h"
#include "app/widgets/SpinEdit.h"
#include "core/attr/AttrState.h"
#include "output/print/FormPrint.h"
#include "platform/print/PrinterObject.h"
#include "print/PlotFixture.h"
#include "support/TestSupport.h"

namespace {

using testing_support::QuoteArg;
using testing_support::RunCommand;

// Selects the edit's whole text and types over it; an empty text is typed as one Backspace, which
// clears the selection, so the edit ends up holding exactly the text given.
void Type(TSpinEdit* edit, const char* text) {
  QLineEdit* line = edit->findChild<QLineEdit*>();
  line->selectAll();
  if (*text == '\0') QTest::keyClick(line, Qt::Key_Backspace);
  else QTest::keyClicks(line, text);
}

class FormPrintTest : public printwin::PrintWindowTest {
 protected:
  void SetUp() override {
    PrintWindowTest::SetUp();
    // Each test prints the two-colour plate built in its own folder, and the window is given that
    // plate's job.
    plate = plot_fixture::MakeTwoColourPlate(dir.path());
    form = std::make_unique<TFormPrint>(nullptr);
    form->SetJob(plate->Job.get());
  }
  void TearDown() override {
    // The window is freed before the base TearDown deletes the global windows.
    form.reset();
    PrintWindowTest::TearDown();
  }

  std::unique_ptr<plot_fixture::TwoColourPlate> plate;
  std::unique_ptr<TFormPrint> form;
};

TEST_F(FormPrintTest, EditsStoreOffsetsAndPrecisionAtOnce) {
  PrinterOffsetY = 250;
  PlotterOffsetX = 1690;
  form->SetPlotter(false);
  // Offsets are stored in hundredths and shown divided by 100, so 250 shows as 2.5.
  EXPECT_EQ(form->EditY()->Value(), 2.5);
  Type(form->EditX(), "0.125");
  // 0.125 gives 12.5 hundredths, which is stored as 12, while 0.375 gives 37.5, which is stored as
  // 38: a half goes to the even neighbour.
  EXPECT_EQ(PrinterOffsetX, 12);
  Type(form->EditX(), "0.375");
  EXPECT_EQ(PrinterOffsetX, 38);
  // An emptied precision edit stores 1.
  Type(form->EditPrecision(), "");
  EXPECT_EQ(FontPrecision, 1);
  Type(form->EditPrecision(), "7");
  EXPECT_EQ(FontPrecision, 7);

  // Switching to the plotter fills the edits from the plotter offsets, so 1690 shows as 16.9.
  form->SetPlotter(true);
  EXPECT_EQ(form->EditX()->Value(), 16.9);
  EXPECT_EQ(PrinterOffsetX, 38);  // filling the edits stored nothing
  Type(form->EditY(), "-1.5");
  // Typing on the plotter side writes only the plotter offset: -1.5 becomes -150, and the
  // printer's Y stays at 250.
  EXPECT_EQ(PlotterOffsetY, -150);
  EXPECT_EQ(PrinterOffsetY, 250);
  EXPECT_TRUE(form->LDevice()->text().startsWith("Stampo su plotter: "));
}

TEST_F(FormPrintTest, PlotterPrintIsOneHpglJob) {
  if (!NeedServer()) GTEST_SKIP();
  PlotterType = 2;
  // Both devices are chosen, so the test can check that the printer is current again once the plot
  // is done.
  PlotterPrinter().SetPrinter("Plotter", "", "", TDeviceMode());
  Printer().SetPrinter("Laser", "", "", TDeviceMode());
  QString line1, line2;
  bool disabled = false;
  // The progress hook runs during printing. It records the abort window's two lines and whether
  // the print window was disabled while the abort window was showing.
  PrintProgress = [&](const std::string& text) {
    FormPrintAbo->ShowStripNumber(QString::fromStdString(text));
    line1 = FormPrintAbo->LInfo1()->text();
    line2 = FormPrintAbo->LInfo2()->text();
    disabled = !form->isEnabled() && FormPrintAbo->isVisible();
  };
  const size_t before = cupsd_->Jobs().size();
  form->SetPlotter(true);
  form->BtnPrint()->click();
  const auto jobs = cupsd_->Jobs();
  ASSERT_EQ(jobs.size(), before + 1);
  EXPECT_EQ(jobs.back().Name, "Stampa di prova Torlen2000");
  EXPECT_EQ(jobs.back().Queue, "Plotter");
  // The document must start with IN;SP1;PU, contain a change to pen 2, and end with its last seven
  // characters "PU;SP0;".
  EXPECT_EQ(jobs.back().Document.rfind("IN;SP1;PU", 0), 0u);
  EXPECT_NE(jobs.back().Document.find("SP2;"), std::string::npos);  // red, then black
  EXPECT_EQ(jobs.back().Document.substr(jobs.back().Document.size() - 7), "PU;SP0;");
  EXPECT_EQ(line1, "Lavoro:Plot test");
  EXPECT_EQ(line2, "Piastra numero:1");
  EXPECT_TRUE(disabled);
  // Once the print returns, the window is enabled again and the abort window is hidden.
  EXPECT_TRUE(form->isEnabled());
  EXPECT_FALSE(FormPrintAbo->isVisible());
  EXPECT_EQ(Printer().Device(), "Laser");  // the printer is current again
}

// The page is the printable area: each field's ink lies in its box offset
// by the queue's margins.
TEST_F(FormPrintTest, PrinterPrintIsOnePdfPageWithTheFieldsInk) {
  if (!NeedServer()) GTEST_SKIP();
  REQUIRE_PROGRAM("pdftoppm");
  Printer().SetPrinter("Laser", "", "", TDeviceMode());
  const size_t before = cupsd_->Jobs().size();
  form->SetPlotter(false);
  form->BtnPrint()->click();
  const auto jobs = cupsd_->Jobs();
  ASSERT_EQ(jobs.size(), before + 1);
  EXPECT_EQ(jobs.back().Name, "Stampa di prova Torlen2000");
  ASSERT_EQ(jobs.back().Document.rfind("%PDF", 0), 0u);
  const auto pdf = dir / "page.pdf";
  testing_support::WriteFileBytes(pdf, jobs.back().Document);
  // pdfinfo pads its "Pages:" field with spaces, so the whole padded text is matched.
  EXPECT_NE(RunCommand("pdfinfo " + QuoteArg(pdf.string())).output.find("Pages:           1"), std::string::npos);
  // Renders the single page at 100 dpi into page.png in the test folder.
  ASSERT_EQ(RunCommand("pdftoppm -r 100 -png -singlefile " + QuoteArg(pdf.string()) + " " +
                       QuoteArg((dir / "page").string()))
                .exitCode,
            0);
  const QImage page = QImage(QString::fromStdString((dir / "page.png").string())).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(page.isNull());

  QPrinter queue;
  Printer().ConfigurePrinter(queue);
  const QMarginsF margins = queue.pageLayout().margins(QPageLayout::Millimeter);
  auto box = [&](const TModelRect& r) {
    // 100 pixels per inch over 25.4 mm per inch gives pixels per millimetre. Rectangles are in
    // hundredths of a millimetre, so a Left of 2540 is 25.4 mm and lands at 100 px past the left
    // margin.
    const double px = 100.0 / 25.4;
    return QRectF((margins.left() + r.Left / 100.0) * px, (margins.top() + r.Top / 100.0) * px, r.Width / 100.0 * px,
                  r.Height / 100.0 * px)
        .toAlignedRect()
        .adjusted(-3, -3, 3, 3);
  };
  const QRect fields[] = {box(plot_fixture::kTextField), box(plot_fixture::kBarcodeField)};
  int inkInField[2] = {0, 0}, inkOutside = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      // A pixel counts as ink only when all three channels are below 160; any lighter pixel is
      // background.
      if (std::min({c.red(), c.green(), c.blue()}) >= 160) continue;
      // A pixel inside both boxes counts for the text field only.
      if (fields[0].contains(x, y)) ++inkInField[0];
      else if (fields[1].contains(x, y)) ++inkInField[1];
      else ++inkOutside;
    }
  }
  EXPECT_GT(inkInField[0], 20);
  EXPECT_GT(inkInField[1], 200);
  // Any ink outside the two boxes fails, which checks both the margins and the field placement.
  EXPECT_EQ(inkOutside, 0);
}

TEST_F(FormPrintTest, CancelSendsNothingAndTheNextPrintStartsClear) {
  if (!NeedServer()) GTEST_SKIP();
  PlotterType = 3;
  PlotterPrinter().SetPrinter("Plotter", "", "", TDeviceMode());
  const size_t before = cupsd_->Jobs().size();
  // The first progress call presses Cancel on the abort window, so no job reaches the queue.
  PrintProgress = [](const std::string&) { FormPrintAbo->BtnAnnulla()->click(); };
  form->SetPlotter(true);
  form->BtnPrint()->click();
  // After the cancelled print returns, PrintAborted reads 0 again, and the second print below
  // depends on this so it is not stopped at once.
  EXPECT_EQ(PrintAborted, 0);
  EXPECT_EQ(cupsd_->Jobs().size(), before);

  PrintProgress = [](const std::string& text) { FormPrintAbo->ShowStripNumber(QString::fromStdString(text)); };
  form->BtnPrint()->click();
  EXPECT_EQ(cupsd_->Jobs().size(), before + 1);
  // The abort window shows article number 1 for the second print.
  EXPECT_EQ(FormPrintAbo->LArtNum()->text(), "1");
}

}  // namespace
