// The canvas of the article editor on an article of the default catalogue:
// selection by clicks, bands and Ctrl-clicks, deletion, new fields from a
// band and from the generation group, the rulers' markers and scrolling.
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "app/widgets/FormMessageBox.h"
#include "app/articleeditor/LayoutCanvasLogic.h"
#include "app/widgets/MainIni.h"
#include "app/widgets/ProgramWindows.h"
#include "app/articleeditor/Righello.h"
#include "app/widgets/ScreenCursors.h"
#include "app/widgets/ScrollBox.h"
#include "app/widgets/SpinEdit.h"
#include "app/articleeditor/StretchHandle.h"
#include "app/widgets/UiText.h"
#include "core/attr/AttrField.h"
#include "core/settings/DeviceCapsMetrics.h"
#include "core/settings/Units.h"
#include "platform/canvas/ScreenCaps.h"
#include "platform/ini/IniFile.h"
#include "tests/app/AppTestSupport.h"
#include "tests/editor/EditorFixture.h"
#include "tests/editor/EditorTestSupport.h"

namespace {

using editor_test::DragTo;
using editor_test::Hover;
using editor_test::Press;
using editor_test::Release;

// Typing into a spin edit's inner line edit drives the box the way a user does.
QLineEdit* Edit(TSpinEdit* box) { return box->findChild<QLineEdit*>(); }

// The fixture routes synthetic mouse events to the widget a real click would reach. It converts
// model points to viewport points and sorts selections so comparisons ignore order.
class EditorCanvas : public EditorFixture {
 protected:
  QWidget* Viewport() const { return form->ScrollBox1->viewport(); }
  // The control that a real click at a client point reaches.
  QWidget* At(const QPoint& client) const {
    // childAt finds a field's box or the grips under the point, and an empty spot goes to the
    // viewport itself.
    QWidget* w = Viewport()->childAt(client);
    return w != nullptr ? w : Viewport();
  }
  void PressAt(const QPoint& client, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // The pressed widget is kept so the drag and release reach the same widget as the press, as
    // with a grabbed mouse, even after the point leaves it.
    pressed = At(client);
    Press(pressed, pressed->mapFrom(Viewport(), client), mods);
  }
  void DragAt(const QPoint& client) { DragTo(pressed, pressed->mapFrom(Viewport(), client)); }
  void ReleaseAt(const QPoint& client, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Release(pressed, pressed->mapFrom(Viewport(), client), mods);
  }
  void ClickAt(const QPoint& client, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    PressAt(client, mods);
    ReleaseAt(client, mods);
  }
  // The client point of a model point of the element.
  QPoint Client(int32_t x, int32_t y) const {
    // The point is converted from model units with the screen's metrics at the current zoom, then
    // offset by the paint box's position in the viewport.
    TPoint p{x, y};
    ModelToDevicePoint(TDeviceCapsMetrics(ScreenCaps()), p, form->ZoomFactor());
    return QPoint(p.X, p.Y) + form->PaintBox->pos();
  }
  // Integer halving, so an odd width or height rounds the centre down.
  QPoint CentreOf(const TBaseField* f) const { return Client(f->X + f->Width / 2, f->Y + f->Height / 2); }
  std::vector<TBaseField*> Selected() const {
    std::vector<TBaseField*> fields = form->SelectedFields();
    std::sort(fields.begin(), fields.end());
    return fields;
  }
  static std::vector<TBaseField*> Sorted(std::vector<TBaseField*> fields) {
    std::sort(fields.begin(), fields.end());
    return fields;
  }
  int32_t W() const { return element->Width; }
  // Millimetres of one screen pixel at the zoom.
  double PixelMm() const { return 25.4 / ScreenCaps().logPixelsX / static_cast<double>(form->ZoomFactor()); }
  int32_t H() const { return element->Height; }

  QWidget* pressed = nullptr;
};

TEST_F(EditorCanvas, ClicksAndBandsSelect) {
  // Fields a and b sit on the top half, and c, which is locked, on the bottom-left quarter.
  TBaseField* a = AddChild(0, 0, W() / 4, H() / 2);
  TBaseField* b = AddChild(W() / 2, 0, W() / 4, H() / 2);
  TBaseField* c = AddChild(0, H() / 2, W() / 4, H() / 2);
  c->Locked = 1;
  OpenElement();
  ASSERT_EQ(form->PaintBoxes().size(), 3u);
  ClickAt(CentreOf(a));
  EXPECT_EQ(Selected(), Sorted({a}));
  ClickAt(CentreOf(b));
  EXPECT_EQ(Selected(), Sorted({b}));
  ClickAt(CentreOf(a), Qt::ShiftModifier);
  EXPECT_EQ(Selected(), Sorted({a, b}));
  // A band on one point releases the selection.
  const QPoint empty = Client(W() * 9 / 10, H() * 9 / 10);
  ClickAt(empty);
  EXPECT_TRUE(Selected().empty());
  // A band with Shift adds the unlocked fields it touches.
  ClickAt(CentreOf(b));
  // The band from the empty point to (W/10, H/4) touches a, b and c. The locked c stays out, and
  // Shift keeps b.
  PressAt(empty, Qt::ShiftModifier);
  DragAt(Client(W() / 10, H() / 4));
  ReleaseAt(Client(W() / 10, H() / 4), Qt::ShiftModifier);
  EXPECT_EQ(Selected(), Sorted({a, b}));
  // A locked field starts a band.
  PressAt(CentreOf(c));
  EXPECT_TRUE(form->BandDragging());
  ReleaseAt(CentreOf(c));
  EXPECT_FALSE(form->BandDragging());
  EXPECT_TRUE(Selected().empty());
}

TEST_F(EditorCanvas, CtrlClickStepsThroughStackedFields) {
  // Three identical fields are stacked. A plain click picks s3, the last added. Each Ctrl-click
  // steps one lower, wraps from s1 back to s3, and leaves the grips attached to just one field.
  TBaseField* s1 = AddChild(W() / 4, H() / 4, W() / 2, H() / 2);
  TBaseField* s2 = AddChild(W() / 4, H() / 4, W() / 2, H() / 2);
  TBaseField* s3 = AddChild(W() / 4, H() / 4, W() / 2, H() / 2);
  OpenElement();
  const QPoint p = CentreOf(s1);
  ClickAt(p);
  EXPECT_EQ(Selected(), Sorted({s3}));
  for (TBaseField* next : {s2, s1, s3, s2}) {
    ClickAt(p, Qt::ControlModifier);
    EXPECT_EQ(Selected(), Sorted({next}));
    EXPECT_EQ(form->StretchHandle1->AttachedCount(), 1);
  }
}

TEST_F(EditorCanvas, SeveralSelectedHideTheSizeAndDeleteRemovesThem) {
  TBaseField* a = AddChild(0, 0, W() / 4, H() / 2);
  TBaseField* b = AddChild(W() / 2, 0, W() / 4, H() / 2);
  OpenElement();
  ClickAt(CentreOf(a));
  EXPECT_TRUE(form->EWidth->isEnabled());
  // With one field selected, the width box shows model hundredths of a millimetre as millimetres.
  EXPECT_DOUBLE_EQ(form->EWidth->value(), a->Width / 100.0);
  ClickAt(CentreOf(b), Qt::ShiftModifier);
  // With two selected, the position boxes stay open while the size boxes are disabled and show 0.
  EXPECT_TRUE(form->EditX->isEnabled());
  EXPECT_FALSE(form->EWidth->isEnabled());
  EXPECT_FALSE(form->EHeight->isEnabled());
  EXPECT_EQ(form->EWidth->value(), 0.0);
  EXPECT_EQ(form->EHeight->value(), 0.0);
  // Typed x moves the selection as a block.
  Edit(form->EditX)->setText(QStringLiteral("1"));
  EXPECT_EQ(a->X, 100);
  EXPECT_EQ(b->X, 100 + W() / 2);
  EXPECT_EQ(Box(b)->x() + form->ScrollBox1->HorzPosition(), Client(b->X, 0).x() - form->PaintBox->pos().x());
  // Delete on the grips removes every selected field along with their boxes, and marks the form
  // touched.
  QTest::keyClick(form->StretchHandle1.data(), Qt::Key_Delete);
  EXPECT_FALSE(element->HasChildren());
  EXPECT_EQ(element->ChildCount(), 0);
  EXPECT_TRUE(form->PaintBoxes().empty());
  EXPECT_TRUE(form->Touched());
  // Nothing selected in an element without children: the boxes are open.
  EXPECT_TRUE(form->EWidth->isEnabled());
}

TEST_F(EditorCanvas, NewFieldModeMakesAFieldFromTheBand) {
  AddChild(0, 0, W() / 4, H() / 4);
  OpenElement();
  // New-field mode disables the generation group and gives both the canvas and every field box the
  // bitmap cursor.
  form->BtnNewField->click();
  EXPECT_TRUE(form->NewFieldMode());
  EXPECT_FALSE(form->GroupGen->isEnabled());
  EXPECT_EQ(form->PaintBox->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(form->PaintBoxes()[0]->cursor().shape(), Qt::BitmapCursor);
  const QPoint from = Client(W() / 2, H() / 4), to = Client(W() * 3 / 4, H() * 3 / 4);
  PressAt(from);
  DragAt(to);
  ReleaseAt(to);
  ASSERT_EQ(element->ChildCount(), 2);
  TBaseField* made = element->Child(1);
  const QPoint scroll(form->ScrollBox1->HorzPosition(), form->ScrollBox1->VertPosition());
  // The expected rectangle comes from BandToModel applied to the scroll-adjusted band ends. The
  // new child is appended at index 1 and selected, and the mode ends back on the default button
  // with the arrow cursor.
  const TRect expected =
      TLayoutCanvasLogic::BandToModel(TDeviceCapsMetrics(ScreenCaps()), from + scroll, to + scroll,
                                      form->ScrollBox1->HorzRange(), form->ScrollBox1->VertRange(), form->ZoomFactor());
  EXPECT_EQ((TRect{made->X, made->Y, made->X + made->Width, made->Y + made->Height}), expected);
  EXPECT_EQ(Selected(), Sorted({made}));
  EXPECT_FALSE(form->NewFieldMode());
  EXPECT_TRUE(form->BtnDefault->isChecked());
  EXPECT_EQ(form->PaintBox->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(EditorCanvas, ClickInNewFieldModeGivesAFieldOfSizeZero) {
  OpenElement();
  form->BtnNewField->click();
  // A click with no drag yields a field of width and height 0. Typing 2 then gives width 200, and
  // pending events are flushed before the Delete is sent.
  ClickAt(Client(W() / 2, H() / 2));
  ASSERT_EQ(element->ChildCount(), 1);
  TBaseField* made = element->Child(0);
  EXPECT_EQ(made->Width, 0);
  EXPECT_EQ(made->Height, 0);
  EXPECT_EQ(Selected(), Sorted({made}));
  Edit(form->EWidth)->setText(QStringLiteral("2"));
  EXPECT_EQ(made->Width, 200);
  app_test::ProcessEventsFor(0);
  QTest::keyClick(form->StretchHandle1.data(), Qt::Key_Delete);
  EXPECT_EQ(element->ChildCount(), 0);
}

TEST_F(EditorCanvas, GenerationLaysFieldsSideBySideAndRefusesThinOnes) {
  OpenElement();
  // A message box is installed globally. OnNextModal answers the next modal dialog by recording
  // its text and pressing OK.
  FormMessageBox = new TFormMessageBox(nullptr);
  QString shown;
  app_test::OnNextModal([&shown](QWidget* modal) {
    auto* box = dynamic_cast<TFormMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    shown = box->LMessage()->text();
    box->findChild<QPushButton*>("BtnOk")->click();
  });
  // A width of 0.05 mm is refused with message 3108, focus returns to the width box, and no field
  // is made. The global box is then deleted and cleared.
  form->EGenWidth->setValue(0.05);
  form->BtnCrea->click();
  EXPECT_EQ(shown, UiText(3108));
  EXPECT_EQ(shown, QStringLiteral("The data entered are not valid."));
  EXPECT_EQ(form->focusWidget(), form->EGenWidth);
  EXPECT_FALSE(element->HasChildren());
  delete FormMessageBox;
  FormMessageBox = nullptr;

  form->EGenX->setValue(0.0);
  form->EGenY->setValue(0.0);
  // With repetition 3, one field three eighths wide is made rather than three fields. EGenX then
  // advances to that field's right edge, so the next creation places the second field right after
  // it. Only the second field gets a left border, and neither creation changes the first field's.
  const int32_t w = W() / 8;  // an eighth of the element, three times
  form->EGenWidth->setValue(w / 100.0);
  form->EGenHeight->setValue(H() / 200.0);
  form->EGenRep->setValue(3);
  form->BtnCrea->click();
  ASSERT_EQ(element->ChildCount(), 1);
  TBaseField* first = element->Child(0);
  EXPECT_EQ(first->Width, 3 * w);
  EXPECT_DOUBLE_EQ(form->EGenX->value(), first->Width / 100.0);
  ASSERT_NE(first->AttrSet(), nullptr);
  EXPECT_EQ(first->AttrSet()->BorderLeft, 0);
  form->BtnCrea->click();
  ASSERT_EQ(element->ChildCount(), 2);
  TBaseField* second = element->Child(1);
  EXPECT_EQ(second->X, first->Width);
  ASSERT_NE(second->AttrSet(), nullptr);
  EXPECT_EQ(second->AttrSet()->BorderLeft, 1);
  EXPECT_EQ(second->AttrSet()->BorderRight, 0);
  EXPECT_EQ(first->AttrSet()->BorderLeft, 0);
  EXPECT_EQ(Selected(), Sorted({second}));
}

TEST_F(EditorCanvas, MarkersFollowCursorBandAndSelection) {
  TBaseField* a = AddChild(W() / 4, H() / 4, W() / 4, H() / 4);
  OpenElement();
  const QPoint hover = Client(W() * 3 / 4, H() / 2);
  // Hovering shows marker 1 alone at the cursor's offset within the paint box, to within a pixel.
  // EditX reports the model x in millimetres within one screen pixel.
  Hover(form->PaintBox, form->PaintBox->mapFrom(Viewport(), hover));
  EXPECT_TRUE(form->RigHorz->MarkerShown(1));
  EXPECT_FALSE(form->RigHorz->MarkerShown(2));
  EXPECT_NEAR(form->RigHorz->MarkerPos(1), hover.x() - form->PaintBox->x(), 1);
  EXPECT_NEAR(form->RigVert->MarkerPos(1), hover.y() - form->PaintBox->y(), 1);
  EXPECT_NEAR(form->EditX->value(), W() * 3 / 4 / 100.0, PixelMm());

  const QPoint far = Client(W() * 9 / 10, H() * 9 / 10);
  // During the band drag, marker 2 follows the far end. The width box shows the band's width with
  // a two-pixel tolerance, since both ends are rounded.
  PressAt(hover);
  DragAt(far);
  EXPECT_TRUE(form->RigHorz->MarkerShown(2));
  EXPECT_NEAR(form->RigHorz->MarkerPos(2), far.x() - form->PaintBox->x(), 1);
  EXPECT_NEAR(form->EWidth->value(), (W() * 9 / 10 - W() * 3 / 4) / 100.0, 2 * PixelMm());
  ReleaseAt(far);

  // Once a is selected, the markers mark its left, right and bottom edges.
  ClickAt(CentreOf(a));
  EXPECT_NEAR(form->RigHorz->MarkerPos(1), Client(a->X, 0).x() - form->PaintBox->x(), 1);
  EXPECT_NEAR(form->RigHorz->MarkerPos(2), Client(a->X + a->Width, 0).x() - form->PaintBox->x(), 1);
  EXPECT_NEAR(form->RigVert->MarkerPos(2), Client(0, a->Y + a->Height).y() - form->PaintBox->y(), 1);
}

TEST_F(EditorCanvas, BandNearTheLeftEdgeScrollsTwoPixelsPerTick) {
  AddChild(1001, 0, W() / 8, H() / 4);  // not on a whole pixel at zoom 10
  OpenElement();
  while (form->ZoomFactor() < 10.0L) form->BtnZoomIn->click();
  QScrollBar* bar = form->ScrollBox1->horizontalScrollBar();
  ASSERT_GT(bar->maximum(), 100);
  form->ScrollBox1->SetHorzPosition(40);
  const QPoint start(200, 20);
  PressAt(start);
  // Dragging to x 3, near the left edge, scrolls two pixels at once (40 to 38) and starts the
  // scroll timer.
  DragAt(QPoint(3, 20));
  EXPECT_EQ(form->ScrollBox1->HorzPosition(), 38);
  EXPECT_TRUE(form->TimerScroll->isActive());
  // The real cursor is moved to the same point, because each timer tick is expected to scroll two
  // more pixels from where the cursor is: 36, 34 and so on down to 28.
  QCursor::setPos(Viewport()->mapToGlobal(QPoint(3, 20)));
  ASSERT_EQ(Viewport()->mapFromGlobal(QCursor::pos()), QPoint(3, 20));
  for (int32_t tick = 1; tick <= 5; ++tick) {
    form->TimerScrollTimer();
    EXPECT_EQ(form->ScrollBox1->HorzPosition(), 38 - 2 * tick);
  }
  // The ruler's origin follows the scrolling.
  TPoint origin{form->ScrollBox1->HorzPosition(), 0};
  DeviceToModelPoint(TDeviceCapsMetrics(ScreenCaps()), origin, form->ZoomFactor());
  EXPECT_DOUBLE_EQ(form->RigHorz->Origin(), origin.X / 1000.0);
  ReleaseAt(QPoint(3, 20));
  EXPECT_FALSE(form->TimerScroll->isActive());
  // Scrolling did not move the field.
  EXPECT_EQ(element->Child(0)->X, 1001);
}

// The zoom fits the element's width to the canvas as the window is laid out
// when shown (an article set while the window was hidden, at another size),
// and as the window manager sizes it, until the user zooms.
TEST_F(EditorCanvas, TheZoomFitsTheCanvasOnceTheWindowIsLaidOut) {
  // The helper gives the zoom FitZoom computes for the viewport's current size and the element's
  // width.
  auto fitted = [this] {
    const QSize client = Viewport()->size();
    return TLayoutCanvasLogic::FitZoom(TDeviceCapsMetrics(ScreenCaps()), client.width(), client.height(),
                                       element->Width);
  };
  // The article is opened while the window is hidden and small, then the window is resized and
  // shown. The fit must therefore use the size at show time, and later resizes refit until a zoom
  // button is used, after which the chosen zoom stays.
  form->hide();
  form->resize(420, 300);
  form->Open(article.get());
  form->resize(1100, 720);
  form->show();
  EXPECT_EQ(form->ZoomFactor(), fitted());
  EXPECT_GT(form->PaintBox->width(), Viewport()->width() * 9 / 10);
  form->resize(900, 640);
  EXPECT_EQ(form->ZoomFactor(), fitted());

  form->BtnZoomIn->click();
  const long double chosen = form->ZoomFactor();
  form->resize(1000, 700);
  EXPECT_EQ(form->ZoomFactor(), chosen);
}

// A move keeps the field's width and height to the hundredth of a
// millimetre, whatever whole pixels the zoom gives them; a sizing changes
// the size.
TEST_F(EditorCanvas, AMoveKeepsTheSizeExactly) {
  // A size that whole pixels at the fitted zoom do not give back.
  OpenElement();
  const TDeviceCapsMetrics screen(ScreenCaps());
  // The lambda converts a size to device pixels and back at the fitted zoom. The loop searches
  // sizes from 352 for one that fails to return unchanged, and the assert requires that such a
  // size is found below 452.
  auto roundTrip = [&](int32_t size) {
    int32_t w = size, h = size;
    ModelToDeviceXY(screen, w, h, form->ZoomFactor());
    DeviceToModelXY(screen, w, h, form->ZoomFactor());
    return w;
  };
  int32_t size = 352;
  while (roundTrip(size) == size && size < 452) ++size;
  ASSERT_NE(roundTrip(size), size);
  TBaseField* field = AddChild(W() / 10, H() / 10, size, size);
  // The element is opened again so the field added after the first open gets a box on the canvas.
  OpenElement();
  ClickAt(CentreOf(field));
  TStretchHandle* grips = form->StretchHandle1.data();
  ASSERT_EQ(grips->AttachedCount(), 1);
  const int32_t x0 = field->X, y0 = field->Y;
  const QPoint middle(grips->width() / 2, grips->height() / 2);
  // Dragging from the middle of the grips moves the field. Two moves by different pixel offsets
  // must leave width and height exactly equal to the size that whole pixels cannot reproduce.
  for (const QPoint by : {QPoint(7, 3), QPoint(-2, 5)}) {
    Press(grips, middle);
    DragTo(grips, middle + by);
    Release(grips, middle + by);
    EXPECT_EQ(field->Width, size);
    EXPECT_EQ(field->Height, size);
  }
  EXPECT_NE(field->X, x0);
  EXPECT_NE(field->Y, y0);
  // The point three pixels inside the grips' bottom-right corner is hovered and then dragged 12
  // pixels right. That drag must widen the field, unlike the moves.
  const QPoint corner(grips->width() - 3, grips->height() - 3);
  Hover(grips, corner);
  Press(grips, corner);
  DragTo(grips, corner + QPoint(12, 0));
  Release(grips, corner + QPoint(12, 0));
  EXPECT_GT(field->Width, size);
}

TEST_F(EditorCanvas, ZoomButtonsNeedAnElementAndReleaseTheSelection) {
  // Before an element is open, the zoom buttons leave the zoom at 1.
  form->BtnZoomOut->click();
  form->BtnZoomIn->click();
  EXPECT_EQ(form->ZoomFactor(), 1.0L);
  TBaseField* a = AddChild(0, 0, W() / 4, H() / 4);
  OpenElement();
  ClickAt(CentreOf(a));
  const long double fitted = form->ZoomFactor();
  // One zoom-in step multiplies the fitted zoom by 1.2 and clears the selection. The new factor is
  // expected to be copied into the field's Zoom and into the horizontal ruler.
  form->BtnZoomIn->click();
  EXPECT_NEAR(static_cast<double>(form->ZoomFactor()), static_cast<double>(fitted * 1.2L), 1e-9);
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(a->Zoom, form->ZoomFactor());
  EXPECT_DOUBLE_EQ(form->RigHorz->Zoom(), static_cast<double>(form->ZoomFactor()));
}

}  // namespace

namespace {

TEST_F(EditorCanvas, PlacementIsKeptInTheWindowsOwnSection) {
  // Rejecting the window writes its size to the WinEditArt section and creates no MainWindow
  // section. A new TFormEditField then opens at that saved size.
  form->resize(820, 610);
  form->reject();
  const TIniFile ini(ProgramIniName());
  EXPECT_EQ(ini.ReadInteger("WinEditArt", "Width", 0), 820);
  EXPECT_EQ(ini.ReadInteger("WinEditArt", "Height", 0), 610);
  EXPECT_FALSE(ini.SectionExists("MainWindow"));
  TFormEditField again;
  EXPECT_EQ(again.size(), QSize(820, 610));
}

}  // namespace
