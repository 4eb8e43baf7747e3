// The main window's plate view: the current plate drawn in the paint box at
// the scroll box's position, pixel for pixel as the plate drawing puts it on
// a picture of the whole plate.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include "AppTestSupport.h"
#include "support/TestSupport.h"
#include "app/widgets/JobViewControls.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/widgets/ProgramWindows.h"
#include "core/model/AnchorPoint.h"
#include "core/model/BaseField.h"
#include "core/model/JobFile.h"
#include "core/model/Piastra.h"
#include "core/model/PlateDraw.h"
#include "core/model/TrProjects.h"
#include "core/settings/Units.h"
#include "jobs/JobBuilders.h"
#include "platform/canvas/PainterCanvas.h"
#include "platform/canvas/ScreenCaps.h"

namespace {

// Fixture that starts the program through StartedProgramTest, then sizes the main window to
// 520x420, shows it and processes events, so the paint box and its scroll box have their laid-out
// geometry before any test reads them.
class PlateViewTest : public app_test::StartedProgramTest {
 protected:
  void SetUp() override {
    StartedProgramTest::SetUp();
    LogoAppForm->resize(520, 420);
    LogoAppForm->show();
    app_test::ProcessEventsFor(50);
  }
};

// The plate drawn on a picture of the given size in the background colour,
// the whole plate from its top-left corner.
QImage WholePlate(TPiastra& plate, QSize size, QColor background) {
  // The plate is drawn on a transparent layer first and only then laid over the background. Partly
  // covered pixels then blend with the same colour as when the paint box renders over the
  // background-filled image in VisibleArea.
  QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
  drawn.fill(Qt::transparent);
  {
    // The painter lives in its own block so that it has finished with `drawn` before that image is
    // laid over the background below.
    QPainter painter(&drawn);
    PainterCanvas canvas(painter, ScreenCaps());
    // Origin (0, 0) at the plate's own zoom gives the whole plate in device pixels, so a scroll
    // offset is a plain crop of this picture.
    DrawPlate(plate, canvas, TPoint{0, 0}, plate.Zoom, dmScreen, dmScreen, dfEditView);
  }
  QImage whole(size, QImage::Format_ARGB32_Premultiplied);
  whole.fill(background);
  QPainter(&whole).drawImage(0, 0, drawn);
  return whole;
}

// What the paint box shows in the scroll box's visible area.
QImage VisibleArea(TPlatePaintBox& paintBox, QSize visible, QColor background) {
  // The paint box is the full-size widget inside the scroll box. Rendering the region that starts
  // at the scroll offset to target offset (0, 0) puts the visible part at the image's top-left.
  // Without the DrawWindowBackground flag, render leaves the pre-filled background wherever the
  // box paints nothing.
  const TPoint scroll = paintBox.ScrollPosition();
  QImage shown(visible, QImage::Format_ARGB32_Premultiplied);
  shown.fill(background);
  paintBox.render(&shown, QPoint(0, 0), QRegion(QRect(QPoint(scroll.X, scroll.Y), visible)),
                  QWidget::RenderFlags());
  return shown;
}

// Counts pixels unlike the background. background.rgb() carries full alpha, so a pixel counts
// unless it is opaque and of exactly that colour.
int PixelsOtherThan(const QImage& image, QColor background) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) != background.rgb() ? 1 : 0;
  }
  return count;
}

TEST_F(PlateViewTest, PaintBoxShowsTheCurrentPlateAtTheScrollPosition) {
  auto job = std::make_unique<TTrPrj>();
  job->AddArticle(job_builders::StripArticle("ART", 2));
  TPiastra* plate = job->AddPlate(job_builders::RowPlate(3));
  job_builders::Place(*plate, job->Article(0), {0, 1, 2});
  // Each anchor's two strip fields get a text, X1 to X3, so the plate has visible content at both
  // scroll positions checked below.
  for (int a = 0; a < 3; ++a) {
    TAnchorPoint& anchor = *plate->Anchor(a);
    for (TBaseField* field : {anchor.StripField(0), anchor.StripField(1)}) {
      field->SetText("X" + std::to_string(a + 1));
    }
  }
  // Zoom 4 enlarges the plate so that the scroll position (150, 40) can be taken; the ASSERT after
  // SetScrollPosition checks that it was.
  plate->Zoom = 4.0L;
  job->SetCurrentPlate(0);
  LogoAppForm->Projects()->Add(std::move(job));
  app_test::ProcessEventsFor(50);

  TPlatePaintBox& paintBox = *LogoAppForm->PaintBox();
  // The plate's model size in device pixels at its zoom. The paint box's minimum size is one pixel
  // more each way, e.g. 600x200 device pixels give 601x201.
  TPoint size{plate->Width(), plate->Height()};
  ModelToDeviceXY(paintBox.Device(), size.X, size.Y, plate->Zoom);
  EXPECT_EQ(paintBox.minimumSize(), QSize(size.X + 1, size.Y + 1));

  const TRect client = paintBox.ClientRect();
  const QSize visible(client.Right - client.Left, client.Bottom - client.Top);
  const QColor background = paintBox.palette().color(paintBox.backgroundRole());
  // The picture is at least the visible size plus 200 each way, so a crop at scroll (150, 40)
  // stays inside it: 150 + width is at most width + 200.
  const QImage whole = WholePlate(*plate, paintBox.size().expandedTo(visible + QSize(200, 200)), background);
  for (const TPoint scroll : {TPoint{0, 0}, TPoint{150, 40}}) {
    paintBox.SetScrollPosition(scroll);
    ASSERT_EQ(paintBox.ScrollPosition(), scroll);
    const QImage expected = whole.copy(QRect(QPoint(scroll.X, scroll.Y), visible));
    // Guards against a comparison that would pass with both images holding nothing but background.
    ASSERT_GT(PixelsOtherThan(expected, background), 100) << "the plate draws something in view";
    EXPECT_EQ(VisibleArea(paintBox, visible, background), expected) << "scrolled to " << scroll.X << ", " << scroll.Y;
  }
}

// A job opened with no job open (from the recent files, as with the open
// command) shows at its standard zoom, scrolling over the whole plate.
TEST_F(PlateViewTest, AnOpenedJobScrollsOverTheWholePlateAtItsStandardZoom) {
  // The job is saved to a file in the test's folder and then opened through the recent-files path
  // while no job is open.
  const std::filesystem::path file = dir_.path() / "wide.tlv";
  {
    auto job = std::make_unique<TTrPrj>();
    job->AddArticle(job_builders::StripArticle("ART", 2));
    TPiastra* plate = job->AddPlate(job_builders::RowPlate(4));
    job_builders::Place(*plate, job->Article(0), {0, 1, 2, 3});
    // Standard zoom 400 on the article; after opening, the plate's Zoom is expected to be 4.0.
    job->Article(0)->StdZoom = 400;
    // The job ends with this block, so the opened plate comes only from the file.
    SaveJobFile(*job, file);
  }
  ASSERT_EQ(LogoAppForm->Projects()->Count(), 0);
  LogoAppForm->OpenRecentFile(file.string());
  app_test::ProcessEventsFor(50);
  ASSERT_EQ(LogoAppForm->Projects()->Count(), 1);
  TPiastra* plate = LogoAppForm->Projects()->Current()->CurrentPlate();
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->Zoom, 4.0L);

  TPlatePaintBox& paintBox = *LogoAppForm->PaintBox();
  TPoint size{plate->Width(), plate->Height()};
  ModelToDeviceXY(paintBox.Device(), size.X, size.Y, plate->Zoom);
  EXPECT_EQ(paintBox.minimumSize(), QSize(size.X + 1, size.Y + 1));
  auto* scrollBox = LogoAppForm->findChild<QScrollArea*>("ScrollBox");
  ASSERT_NE(scrollBox, nullptr);
  // QScrollArea's bar runs from 0 to the widget's width less the viewport's. E.g. a device width
  // of 1000 gives a minimum width of 1001; a 480-pixel viewport then gives a maximum of 521.
  const int visibleWidth = scrollBox->viewport()->width();
  ASSERT_GT(size.X, visibleWidth) << "the plate is wider than the view";
  QScrollBar* bar = scrollBox->horizontalScrollBar();
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->maximum(), size.X + 1 - visibleWidth);
}

// Plates of one size, as a generator run appends them, each shown at its own
// scroll position, also after the window has been resized in between.
TEST_F(PlateViewTest, PlatesOfTheSameSizeKeepTheirOwnScrollPositions) {
  auto job = std::make_unique<TTrPrj>();
  job->AddArticle(job_builders::StripArticle("ART", 2));
  TPiastra* first = job->AddPlate(job_builders::RowPlate(3));
  job_builders::Place(*first, job->Article(0), {0, 1, 2});
  first->Zoom = 4.0L;
  TPiastra* second = job->AppendPlateCopy();
  // A reference kept before the unique_ptr is moved into the project list; the job object itself
  // stays where it is.
  TTrPrj& shown = *job;
  LogoAppForm->Projects()->Add(std::move(job));
  app_test::ProcessEventsFor(50);
  TPlatePaintBox& paintBox = *LogoAppForm->PaintBox();
  // The copy has the same zoom and so the same device size: switching between the plates does not
  // resize the paint box, yet each must still get its own scroll position.
  ASSERT_EQ(second->Zoom, first->Zoom);

  struct Step {
    TPiastra* plate;
    TPoint device;
    QSize window;
  };
  // Steps alternate the plates, and the last two change the window size before the switch.
  const Step steps[] = {{first, {150, 40}, {520, 420}},
                        {second, {20, 10}, {520, 420}},
                        {first, {150, 40}, {480, 400}},
                        {second, {20, 10}, {600, 460}}};
  for (const Step& step : steps) {
    LogoAppForm->resize(step.window);
    app_test::ProcessEventsFor(20);
    // The device scroll is turned into model units and stored on the plate before it becomes
    // current. Making it current is what must apply it.
    TPoint model = step.device;
    DeviceToModelXY(paintBox.Device(), model.X, model.Y, step.plate->Zoom);
    step.plate->ScrollX = model.X;
    step.plate->ScrollY = model.Y;
    shown.SetCurrentPlate(shown.Plates->IndexOf(step.plate));
    // The expected value is converted back to device pixels, so rounding in the model round trip
    // cannot fail the comparison.
    TPoint expected = model;
    ModelToDeviceXY(paintBox.Device(), expected.X, expected.Y, step.plate->Zoom);
    EXPECT_EQ(paintBox.ScrollPosition(), expected) << step.window.width();
  }
}

}  // namespace
