// The barcode test print window: typing the sample text, the length check,
// printing through a private print server, and copying on an X display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "AppTestSupport.h"
#include "EditorFixture.h"
#include "app/barcodeeditor/FormTest.h"
#include "app/widgets/UiText.h"
#include "barcode/BarcodeTestSupport.h"
#include "core/barcode/Code39Family.h"
#include "core/barcode/EanCodes.h"
#include "core/settings/LangTable.h"
#include "platform/print/PrinterObject.h"
#include "print/PrivateCupsd.h"

namespace barcode_editor_test {
namespace {

using testing_support::QuoteArg;

// One private print server, with a queue named "Laser" only if it started, serves the whole suite.
// Each test opens at most one window at a time in window_.
class BarcodeTestPrint : public EditorTest {
 protected:
  static void SetUpTestSuite() {
    app_test::EnsureApplication();
    cupsd_ = new PrivateCupsd();
    if (cupsd_->Failure().empty()) cupsd_->AddQueue("Laser", false);
  }
  static void TearDownTestSuite() {
    delete cupsd_;
    cupsd_ = nullptr;
  }
  void TearDown() override {
    // The QPointer turns null once a test deletes its window itself, so the window is never
    // deleted twice.
    if (window_) delete window_.data();
    EditorTest::TearDown();
  }

  TFormTest* Open(TBaseCodBar& barcode) {
    window_ = new TFormTest(nullptr);
    window_->SetBarcode(&barcode);
    window_->show();
    return window_;
  }
  QString Typed() const { return window_->ETest()->toPlainText(); }

  // Returns true when the print server runs. Otherwise the test fails only in CI; elsewhere the
  // caller skips it.
  bool NeedServer() {
    if (cupsd_->Failure().empty()) return true;
    if (testing_support::InCi()) ADD_FAILURE() << "No private print server: " << cupsd_->Failure();
    return false;
  }

  QPointer<TFormTest> window_;
  static PrivateCupsd* cupsd_;
};

PrivateCupsd* BarcodeTestPrint::cupsd_ = nullptr;

// Return gives the second beep: '*' is refused once, and the Enter key opens no message box even
// though Copy is the default button. 32 is the longest text Code 39 allows.
TEST_F(BarcodeTestPrint, TypingFollowsTheBarcodesRules) {
  TCode39 code39;
  Open(code39);
  EXPECT_EQ(window_->windowTitle(), UiText(6584));
  EXPECT_TRUE(window_->ButCopy()->isDefault());
  AnswerBox(1);  // no box may come from Enter
  QTest::keyClicks(window_->ETest(), "ab*c");
  QTest::keyClick(window_->ETest(), Qt::Key_Return);
  EXPECT_EQ(Typed(), "ABC");
  EXPECT_EQ(beeps_, 2);
  EXPECT_TRUE(messages_.empty());
  // A pasted text is held to the maximum length.
  window_->ETest()->insertPlainText(QString(40, 'X'));
  EXPECT_EQ(Typed().size(), 32);
  // The window is deleted so that Open can make the Codabar window; the QPointer is now null.
  delete window_.data();

  TCodaBar codabar;
  Open(codabar);
  // The count is reset so that only the Codabar beep, for 'e', is counted.
  beeps_ = 0;
  QTest::keyClicks(window_->ETest(), "abcde1");
  EXPECT_EQ(Typed(), "ABCD1");
  EXPECT_EQ(beeps_, 1);
}

// Thirteen typed digits are not a length this EAN-13 may print. Print and Copy each show 6582, and
// each click takes one queued answer.
TEST_F(BarcodeTestPrint, LengthCheckBeforePrintingAndCopying) {
  TEan13 ean;
  Open(ean);
  QTest::keyClicks(window_->ETest(), "1234567890123");
  AnswerBox(1);
  window_->ButPrint()->click();
  AnswerBox(1);
  window_->ButCopy()->click();
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[0], UiText(6582));
  EXPECT_EQ(messages_[1], UiText(6582));
}

// A text the window language's code page cannot hold is refused with its
// letters shown before the length check, printing or copying; in the
// Russian window the same letters pass on to the barcode.
TEST_F(BarcodeTestPrint, LettersTheWindowLanguageLacksAreRefusedBeforePrinting) {
  // The guard puts language 2 back even when an assertion leaves the test early.
  struct TLanguageBack {
    ~TLanguageBack() { CurrentLanguage = 2; }
  } languageBack;
  TCode39 code39;
  Open(code39);
  const QString letters = QString::fromUtf8("Щит");
  window_->ETest()->setPlainText(letters);
  AnswerBox(1);
  window_->ButPrint()->click();
  AnswerBox(1);
  window_->ButCopy()->click();
  ASSERT_EQ(messages_.size(), 2u);
  // The refusal is text 6883, a line break, then the letters; the letters stay in the edit.
  for (const QString& message : messages_) EXPECT_EQ(message, UiText(6883) + "\n" + letters);
  EXPECT_EQ(Typed(), letters);

  messages_.clear();
  // In language 6 the letters pass the code page check. Any box that follows must be a different
  // one, and CancelModalWatchers drops the answers no box used.
  CurrentLanguage = 6;
  AnswerBox(1);
  window_->ButCopy()->click();
  app_test::CancelModalWatchers();
  for (const QString& message : messages_) EXPECT_FALSE(message.startsWith(UiText(6883))) << message.toStdString();
}

// The printed symbol: one PDF page whose bars decode to the text and span
// the width the barcode measures.
TEST_F(BarcodeTestPrint, PrintsCode39AtTrueSize) {
  // Without the server the test is skipped; in CI NeedServer has already recorded the failure.
  if (!NeedServer()) GTEST_SKIP() << cupsd_->Failure();
  REQUIRE_PROGRAM("pdftoppm");
  Printer().SetPrinter("Laser", "", "", TDeviceMode());
  TCode39 code;
  // With no human-readable text, only bars are dark on the page, so the measured span covers the
  // bars alone.
  code.Block.ShowText = 0;
  Open(code);
  QTest::keyClicks(window_->ETest(), "TEST39");
  // Counting the jobs first isolates the single job this click sends.
  const size_t before = cupsd_->Jobs().size();
  window_->ButPrint()->click();
  const auto jobs = cupsd_->Jobs();
  ASSERT_EQ(jobs.size(), before + 1);
  EXPECT_EQ(jobs.back().Name, "Bar Code");
  const std::string& pdf = jobs.back().Document;
  ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);

  const int dpi = 600;
  testing_support::WriteFileBytes(dir_ / "job.pdf", pdf);
  // Renders at 600 dpi in grey, cropped to 4000 x 1600 pixels from the top-left corner. A page-2
  // file would mean the job had a second page.
  const auto raster = testing_support::RunCommand("pdftoppm -r " + std::to_string(dpi) + " -x 0 -y 0 -W 4000 -H 1600 -gray -png " +
                                                  QuoteArg((dir_ / "job.pdf").string()) + " " +
                                                  QuoteArg((dir_ / "page").string()));
  ASSERT_EQ(raster.exitCode, 0) << raster.output;
  ASSERT_TRUE(std::filesystem::exists(dir_ / "page-1.png"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "page-2.png"));
  const QImage page(QString::fromStdString((dir_ / "page-1.png").string()));
  ASSERT_FALSE(page.isNull());
  const QImage& top = page;
  const barcode_test::TReadResult read = barcode_test::ZxingRead(top, "Code39");
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.text, "TEST39");

  // The bars as the core draws them, in 0.01 mm.
  barcode_test::TRecordingSurface surface;
  // The bars are recorded at the same settings as printed; the span from the leftmost to the
  // rightmost edge is in 0.01 mm.
  TCode39 measured = code;
  measured.Render(surface, "TEST39");
  ASSERT_FALSE(surface.bars.empty());
  int32_t left = surface.bars[0].left;
  int32_t right = surface.bars[0].right;
  for (const auto& bar : surface.bars) {
    left = std::min(left, bar.left);
    right = std::max(right, bar.right);
  }
  // The dark span of the row through the middle of the bars.
  int row = -1;
  for (int y = 0; y < top.height() && row < 0; ++y) {
    for (int x = 0; x < top.width(); ++x) {
      if (qGray(top.pixel(x, y)) < 128) {
        // The first dark row is the top of the bars. Half the bar height is added, converted to
        // pixels: a 10 mm bar moves down 5 / 25.4 * 600 = 118 rows.
        row = y + static_cast<int>(code.Block.BarHeight / 2 / 25.4 * dpi);
        break;
      }
    }
  }
  ASSERT_GE(row, 0);
  int first = -1;
  int last = -1;
  for (int x = 0; x < top.width(); ++x) {
    if (qGray(top.pixel(x, row)) >= 128) continue;
    if (first < 0) first = x;
    last = x;
  }
  // Pixels are turned into millimetres: 945 dark pixels are 40.0 mm. The 0.1 mm tolerance is about
  // 2.4 pixels at 600 dpi.
  const double printedMm = (last - first + 1) * 25.4 / dpi;
  EXPECT_NEAR(printedMm, (right - left) / 100.0, 0.1);
}

// A 40 mm narrow bar makes a symbol too wide to draw, so printing shows 6627 and no job reaches
// the queue.
TEST_F(BarcodeTestPrint, SymbolBeyondTheDrawingLimitSendsNothing) {
  if (!NeedServer()) GTEST_SKIP() << cupsd_->Failure();
  Printer().SetPrinter("Laser", "", "", TDeviceMode());
  TCode39 code;
  code.Block.ModuleWidth = 40;
  Open(code);
  QTest::keyClicks(window_->ETest(), "WIDE");
  const size_t before = cupsd_->Jobs().size();
  AnswerBox(1);
  window_->ButPrint()->click();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], UiText(6627));
  EXPECT_EQ(cupsd_->Jobs().size(), before);
}

// Set only in the child process that RunsUnderXvfb starts.
bool IsXvfbChild() { return std::getenv("TRL_BARCODE_XVFB_CHILD") != nullptr; }

// Runs this same test program again under a virtual X display, filtered to the clipboard test,
// with leak detection off. A skipped child would also exit 0, so the output must show one passed
// test.
TEST(BarcodeCopyOnXDisplay, RunsUnderXvfb) {
  if (IsXvfbChild()) GTEST_SKIP() << "runs in the parent only";
  REQUIRE_PROGRAM("xvfb-run");
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const auto result = testing_support::RunCommand(
      "xvfb-run -a -s '-screen 0 1280x1024x24' env TRL_BARCODE_XVFB_CHILD=1 QT_QPA_PLATFORM=xcb "
      "ASAN_OPTIONS=detect_leaks=0 " +
      QuoteArg(self) + " --gtest_filter=BarcodeTestPrint.CopyFillsTheClipboard");
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("[  PASSED  ] 1 test"), std::string::npos) << result.output;
}

// What another program reads from the clipboard in a format.
QByteArray ReadClipboard(const char* format) {
  QProcess xclip;
  xclip.start("xclip", {"-selection", "clipboard", "-t", format, "-o"});
  app_test::WaitUntil([&xclip] { return xclip.state() == QProcess::NotRunning; });
  return xclip.readAllStandardOutput();
}

// A copy shows 6583. It must offer a PNG that decodes to the typed text, and a WMF that wmf2svg
// can turn into SVG.
TEST_F(BarcodeTestPrint, CopyFillsTheClipboard) {
  if (!IsXvfbChild()) GTEST_SKIP() << "runs under Xvfb only";
  REQUIRE_PROGRAM("xclip");
  REQUIRE_PROGRAM("wmf2svg");
  TCode39 code;
  Open(code);
  QTest::keyClicks(window_->ETest(), "COPY39");
  AnswerBox(1);
  window_->ButCopy()->click();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], UiText(6583));

  const QImage picture = QImage::fromData(ReadClipboard("image/png"));
  ASSERT_FALSE(picture.isNull());
  const barcode_test::TReadResult read = barcode_test::ZxingRead(picture, "Code39");
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.text, "COPY39");

  const QByteArray wmf = ReadClipboard("image/x-wmf");
  ASSERT_FALSE(wmf.isEmpty());
  testing_support::WriteFileBytes(dir_ / "copy.wmf", std::string(wmf.constData(), static_cast<size_t>(wmf.size())));
  const auto svg = testing_support::RunCommand("wmf2svg -o " + QuoteArg((dir_ / "copy.svg").string()) + " " +
                                               QuoteArg((dir_ / "copy.wmf").string()));
  EXPECT_EQ(svg.exitCode, 0) << svg.output;
  EXPECT_NE(testing_support::ReadFileBytes(dir_ / "copy.svg").find("<svg"), std::string::npos);
}

}  // namespace
}  // namespace barcode_editor_test
