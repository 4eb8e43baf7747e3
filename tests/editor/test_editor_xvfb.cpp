// The article editor on a real X display (Xvfb): a field drawn, selected,
// moved and resized; the screen shows the grips, the ruler's colour and a
// marker dash where they belong.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QToolButton>
#include <QWindow>
#include <cstdlib>

#include "app/articleeditor/Righello.h"
#include "app/articleeditor/RulerScale.h"
#include "app/widgets/ScrollBox.h"
#include "app/articleeditor/StretchHandle.h"
#include "app/widgets/UiText.h"
#include "platform/canvas/CanvasTypes.h"
#include "tests/app/AppTestSupport.h"
#include "tests/editor/EditorFixture.h"
#include "tests/editor/EditorTestSupport.h"

namespace {

using testing_support::QuoteArg;

bool IsChild() { return std::getenv("TRL_XVFB_CHILD") != nullptr; }

TEST(EditorXvfb, EditorRunsOnAnXDisplay) {
  if (IsChild()) GTEST_SKIP() << "runs in the parent only";
  if (!testing_support::HaveProgram("xvfb-run")) {
    if (std::getenv("CI") != nullptr) FAIL() << "xvfb-run is not installed";
    GTEST_SKIP() << "xvfb-run is not installed";
  }
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const testing_support::CommandResult result = testing_support::RunCommand(
      "xvfb-run -a -s '-screen 0 1280x1024x24' env TRL_XVFB_CHILD=1 QT_QPA_PLATFORM=xcb "
      "ASAN_OPTIONS=detect_leaks=0 " +
      QuoteArg(self) + " --gtest_filter=EditorOnScreen.*");
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("[  PASSED  ] 1 test"), std::string::npos) << result.output;
}

class EditorOnScreen : public EditorFixture {
 protected:
  void SetUp() override {
    if (!IsChild()) GTEST_SKIP() << "runs under Xvfb only";
    EditorFixture::SetUp();
  }
  // The screen as it stands; saved into TRL_EDITOR_SHOTS when that is set.
  QImage Shot(const char* name) {
    app_test::ProcessEventsFor(50);
    QImage image = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    if (const char* folder = std::getenv("TRL_EDITOR_SHOTS")) {
      image.save(QString::fromLocal8Bit(folder) + "/" + QString::fromLatin1(name) + ".png");
    }
    return image;
  }
  QColor PixelAt(const QImage& image, const QWidget* w, const QPoint& p) const {
    return image.pixelColor(w->mapToGlobal(p));
  }
  QWidget* Viewport() const { return form->ScrollBox1->viewport(); }
};

TEST_F(EditorOnScreen, DrawSelectMoveAndResizeAField) {
  using editor_test::DragTo;
  using editor_test::Hover;
  using editor_test::Press;
  using editor_test::Release;
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  AddChild(element->Width / 10, element->Height / 10, element->Width / 4, element->Height / 3);
  OpenElement();
  form->move(20, 20);
  ASSERT_TRUE(app_test::WaitUntil([this] { return form->windowHandle() && form->windowHandle()->isExposed(); }));
  Shot("1-open");

  // Draw a field in new-field mode.
  form->BtnNewField->click();
  const QPoint from(form->PaintBox->width() / 2, form->PaintBox->height() / 4);
  const QPoint to(form->PaintBox->width() * 3 / 4, form->PaintBox->height() * 3 / 4);
  Press(form->PaintBox, from);
  DragTo(form->PaintBox, (from + to) / 2);
  Shot("2-band");
  DragTo(form->PaintBox, to);
  Release(form->PaintBox, to);
  ASSERT_EQ(element->ChildCount(), 2);
  TBaseField* made = element->Child(1);
  TStretchHandle* grips = form->StretchHandle1.data();
  ASSERT_EQ(grips->AttachedCount(), 1);
  QImage image = Shot("3-drawn");

  // The grip squares in black at the corners of the selected box, the ruler
  // in the window colour, and marker 1 of the horizontal ruler as a dash.
  const QColor black(0, 0, 0);
  EXPECT_EQ(PixelAt(image, grips, QPoint(2, 2)), black);
  EXPECT_EQ(PixelAt(image, grips, QPoint(grips->width() - 3, grips->height() - 3)), black);
  EXPECT_EQ(PixelAt(image, grips, QPoint(grips->width() / 2, 2)), black);
  EXPECT_EQ(PixelAt(image, form->RigHorz, QPoint(1, 1)), ColorRefToQColor(kWindowColour));
  const int32_t marker = form->RigHorz->MarkerPos(1);
  EXPECT_EQ(PixelAt(image, form->RigHorz, QPoint(marker, 2)), ColorRefToQColor(TRulerScale::MarkerColour(kWindowColour)));
  EXPECT_EQ(PixelAt(image, form->RigHorz, QPoint(marker, 6)), ColorRefToQColor(kWindowColour));

  // Move it by dragging its middle, then resize it by the bottom-right grip.
  const int32_t x0 = made->X, w0 = made->Width;
  const QPoint middle(grips->width() / 2, grips->height() / 2);
  Press(grips, middle);
  DragTo(grips, middle + QPoint(1, 0));
  DragTo(grips, middle + QPoint(-30, 10));
  Shot("4-moving");
  Release(grips, middle + QPoint(-30, 10));
  EXPECT_LT(made->X, x0);
  EXPECT_EQ(made->Width, w0);
  const QPoint corner(grips->width() - 3, grips->height() - 3);
  Hover(grips, corner);
  EXPECT_EQ(grips->Grip(), sgBottomRight);
  Press(grips, corner);
  DragTo(grips, corner + QPoint(20, 10));
  Release(grips, corner + QPoint(20, 10));
  EXPECT_GT(made->Width, w0);
  Shot("5-resized");
}

}  // namespace
