// The tag test print window: its position rule, its boxes, and the field
// selected in the article editor printed on a PostScript queue and plotted
// on a raw queue of a private print server, whose kept documents are read
// with pdfinfo and hp2xx.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <memory>

#include "AppTestSupport.h"
#include "app/devmenu/FormDebug.h"
#include "app/articleeditor/FormEditField.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/ScreenCursors.h"
#include "app/widgets/SpinEdit.h"
#include "core/attr/AttrState.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LangTable.h"
#include "platform/paths/StoredPath.h"
#include "platform/print/PrinterObject.h"
#include "print/PrivateCupsd.h"
#include "support/TestSupport.h"
#include "tests/editor/ArticleFixture.h"

namespace {

using testing_support::QuoteArg;
using testing_support::RunCommand;

// The expected positions equal offset divided by zoom in hundredths, with halves rounded to the
// even neighbour. For example, 10 mm at zoom 2 is 5 mm, so 500; 0.125 mm gives 12.5, which becomes
// 12, while 0.375 gives 37.5, which becomes 38.
TEST(TestTagPosition, HundredthsOfAMillimetreAtZoomOneRoundedHalfToEven) {
  struct TCase {
    double offset;
    double zoom;
    int32_t position;
  };
  // -0.125 checks that a negative half also goes to the even side (-12), 1 mm at zoom 0.03 gives
  // 3333.3, so 3333, and a zero offset stays 0 even at a tiny zoom.
  const TCase cases[] = {{10, 2, 500},        {10, 1, 1000},      {0.125, 1, 12},  {0.375, 1, 38},
                         {-0.125, 1, -12},    {0.625, 1, 62},     {1, 0.03, 3333}, {0, 0.01, 0}};
  for (const TCase& c : cases) {
    EXPECT_EQ(TestTagPosition(c.offset, c.zoom), c.position) << c.offset << " mm at zoom " << c.zoom;
  }
}

// Replaces the spin box's whole text by typing into its inner line edit, so the box reacts as it
// would to a user. An empty text is entered with Delete on the selection, because keyClicks with
// nothing types nothing.
void TypeInto(TSpinEdit* box, const QString& text) {
  QLineEdit* edit = box->findChild<QLineEdit*>();
  edit->selectAll();
  if (text.isEmpty()) {
    QTest::keyClick(edit, Qt::Key_Delete);
  } else {
    QTest::keyClicks(edit, text);
  }
}

class FormDebugTest : public ::testing::Test {
 protected:
  // One private print server serves the whole suite, and its queues are added only when it
  // started. Each test that needs it checks through NeedServer.
  static void SetUpTestSuite() {
    app_test::EnsureApplication();
    cupsd_ = new PrivateCupsd();
    if (cupsd_->Failure().empty()) {
      cupsd_->AddQueue("Plotter", true);
      cupsd_->AddQueue("Laser", false);
    }
  }
  static void TearDownTestSuite() {
    delete cupsd_;
    cupsd_ = nullptr;
  }
  void SetUp() override {
    app_test::LayOutProgramFolder(dir.path(), false);
    ResetGlobalSettings();
    ASSERT_TRUE(LoadLanguage(2));
    LoadProgramCursors();
    app_test::TakeErrorMessages();
    PlotterType = 2;  // HP-GL
    Printer().SetPrinter("Laser", "", "", TDeviceMode());
    PlotterPrinter().SetPrinter("Plotter", "", "", TDeviceMode());
    form = std::make_unique<TFormDebug>(nullptr);
  }
  void TearDown() override {
    app_test::CancelModalWatchers();
    // The global FormEditField is cleared before the editor is freed, and the editor is freed
    // before the article it shows, so no pointer is left to a freed object.
    FormEditField = nullptr;
    form.reset();
    editor.reset();
    article.reset();
    SetProgramFolder({});
    ResetGlobalSettings();
  }

  bool NeedServer() {
    if (cupsd_->Failure().empty()) return true;
    // The CI variable only has to exist here, even if empty, for the missing server to be recorded
    // as a failure; the caller still skips.
    if (std::getenv("CI") != nullptr) ADD_FAILURE() << "No private print server: " << cupsd_->Failure();
    return false;
  }

  // The article editor open on an article whose first element holds a
  // text field, with that field selected when `select`.
  void OpenEditor(bool select) {
    article = article_fixture::FiveElementArticle();
    const int32_t set = article_fixture::AddSet(*article, 24);
    TBaseField* child =
        article_fixture::AddChild(*article->Field(0), 100, 100, 1800, 600, true, "HB", set);
    editor = std::make_unique<TFormEditField>();
    editor->resize(1000, 700);
    editor->show();
    editor->Open(article.get());
    FormEditField = editor.get();
    // Any selection left after Open is released first, so the field ends up selected only when
    // select is true.
    editor->ReleaseSelection();
    if (select) editor->SelectControl(editor->BoxOf(child), Qt::ShiftModifier);
  }

  std::vector<PrivateCupsd::KeptJob> JobsSince(size_t before) const {
    auto jobs = cupsd_->Jobs();
    // Returns the jobs kept after the first before of them. std::min keeps the start inside the
    // list, so a shorter list gives an empty result.
    return {jobs.begin() + static_cast<std::ptrdiff_t>(std::min(before, jobs.size())), jobs.end()};
  }

  testing_support::TempDir dir;
  std::unique_ptr<TArticolo> article;
  std::unique_ptr<TFormEditField> editor;
  std::unique_ptr<TFormDebug> form;
  static PrivateCupsd* cupsd_;
};

PrivateCupsd* FormDebugTest::cupsd_ = nullptr;

TEST_F(FormDebugTest, BoxesZoomFontPrecisionAndDeviceNames) {
  FontPrecision = 7;
  TFormDebug fresh(nullptr);
  // A new window takes its precision box from FontPrecision and starts at zoom 1.
  EXPECT_EQ(fresh.EFontPrec()->value(), 7);
  EXPECT_EQ(fresh.EZoom()->value(), 1);
  fresh.show();
  EXPECT_EQ(fresh.LInfoPrinter()->text(), "Laser");
  EXPECT_EQ(fresh.LInfoPlotter()->text(), "Plotter");
  EXPECT_EQ(fresh.windowTitle(), "Test di stampa della tessera");

  TypeInto(fresh.EFontPrec(), "12");
  EXPECT_EQ(FontPrecision, 12);
  TypeInto(fresh.EFontPrec(), "");
  // A blank precision box stores 1 rather than keeping the earlier 12.
  EXPECT_EQ(FontPrecision, 1);
  // A blank zoom is 1; one typed as 0 never reaches the division.
  TypeInto(fresh.EZoom(), "");
  EXPECT_EQ(fresh.Zoom(), 1.0);
  TypeInto(fresh.EZoom(), "0");
  EXPECT_GT(fresh.Zoom(), 0.0);

  QTest::mouseClick(fresh.BtnOk(), Qt::LeftButton);
  EXPECT_EQ(fresh.result(), 1);
}

TEST_F(FormDebugTest, NothingIsPrintedWithoutAnEditorOrASelectedField) {
  if (!NeedServer()) GTEST_SKIP();
  const size_t before = cupsd_->Jobs().size();
  // With no editor open, PrintTestTag returns false. With an editor but no selected field, neither
  // button sends a job or shows an error.
  EXPECT_FALSE(form->PrintTestTag());
  OpenEditor(false);
  QTest::mouseClick(form->BtnPrintOnPrinter(), Qt::LeftButton);
  QTest::mouseClick(form->BtnPrintOnPlotter(), Qt::LeftButton);
  EXPECT_EQ(cupsd_->Jobs().size(), before);
  EXPECT_TRUE(app_test::TakeErrorMessages().empty());
}

TEST_F(FormDebugTest, PrinterGetsOnePdfPageAndThePlotterStrokesWithThePrinterCurrentAgain) {
  if (!NeedServer()) GTEST_SKIP();
  REQUIRE_PROGRAM("pdfinfo");
  REQUIRE_PROGRAM("hp2xx");
  OpenEditor(true);
  form->show();
  TypeInto(form->EOfsX(), "10");
  TypeInto(form->EOfsY(), "5");
  TypeInto(form->EZoom(), "2");
  // The current printer object is remembered to check that plotting leaves the same object
  // current.
  TPrinterObject* const current = &Printer();

  size_t before = cupsd_->Jobs().size();
  QTest::mouseClick(form->BtnPrintOnPrinter(), Qt::LeftButton);
  auto jobs = JobsSince(before);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].Queue, "Laser");
  const auto pdf = dir / "tag.pdf";
  testing_support::WriteFileBytes(pdf, jobs[0].Document);
  EXPECT_NE(RunCommand("pdfinfo " + QuoteArg(pdf.string())).output.find("Pages:           1"), std::string::npos);

  before = cupsd_->Jobs().size();
  QTest::mouseClick(form->BtnPrintOnPlotter(), Qt::LeftButton);
  jobs = JobsSince(before);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].Queue, "Plotter");
  EXPECT_EQ(&Printer(), current);
  const auto hpgl = dir / "tag.hpgl";
  const auto svg = dir / "tag.svg";
  testing_support::WriteFileBytes(hpgl, jobs[0].Document);
  const auto run = RunCommand("hp2xx -q -m svg -f " + QuoteArg(svg.string()) + " " + QuoteArg(hpgl.string()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const QString drawn = QString::fromStdString(testing_support::ReadFileBytes(svg));
  // hp2xx turns the HP-GL job into SVG. More than two move-to commands show that strokes were
  // drawn; on failure the start of the job is printed.
  EXPECT_GT(drawn.count(QRegularExpression("M\\s*[0-9.]+")), 2) << jobs[0].Document.substr(0, 200);
  EXPECT_TRUE(app_test::TakeErrorMessages().empty());

  // A plotter queue that is gone: told, nothing sent, the printer current.
  PlotterPrinter().SetPrinter("Gone plotter", "", "", TDeviceMode());
  before = cupsd_->Jobs().size();
  QTest::mouseClick(form->BtnPrintOnPlotter(), Qt::LeftButton);
  // A queue the server does not know gets exactly one message naming it, and no job is sent.
  EXPECT_EQ(cupsd_->Jobs().size(), before);
  const std::vector<QString> told = app_test::TakeErrorMessages();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(told[0].contains("Gone plotter")) << told[0].toStdString();
  EXPECT_EQ(&Printer(), current);
  EXPECT_EQ(Printer().Device(), "Laser");
}

}  // namespace
