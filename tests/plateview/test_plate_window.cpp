// The plate view and the Edit menu in the running program: zoom commands
// and the zoom box, the rubber band, clicks on fields, the dual-list
// selection, the enabling of the editing commands with the real clipboard,
// the shortcuts, find and replace, and the dock sites.
#include <gtest/gtest.h>

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDockWidget>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRubberBand>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <set>

#include "AppTestSupport.h"
#include "app/widgets/DualListDialog.h"
#include "app/mainwindow/FieldScroll.h"
#include "app/widgets/FormMessageBox.h"
#include "app/mainwindow/FormSearchReplace.h"
#include "app/widgets/JobViewControls.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/ScreenCursors.h"
#include "app/widgets/UiText.h"
#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"
#include "core/generator/GenMng.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/MarkerCodePage.h"
#include "core/model/MarkerScript.h"
#include "core/model/Piastra.h"
#include "core/model/TrProjects.h"
#include "platform/clipboard/ClipboardAccess.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/Units.h"
#include "jobs/JobBuilders.h"
#include "support/TestSupport.h"

namespace {

// A message box of the program as it showed; its OK button closes it.
struct TShownBox {
  int Count = 0;
  QString Text;
  QString Caption;
  bool Information = false;
  QWidget* Owner = nullptr;
};

// Arms a one-time handler for the next modal window. The handler reads the box and then clicks OK,
// so the modal loop returns to the caller. `shown` is captured by reference, so it must outlive
// the modal. If the next modal is not a TFormMessageBox, ASSERT_NE leaves the lambda without
// clicking anything.
void RecordNextBox(TShownBox& shown) {
  app_test::OnNextModal([&shown](QWidget* modal) {
    auto* box = dynamic_cast<TFormMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    ++shown.Count;
    shown.Text = box->LMessage()->text();
    shown.Caption = box->windowTitle();
    // Information holds only for a box that shows the asterisk image and OK but hides Cancel.
    // RecordNextBoxes does not fill this field.
    shown.Information = box->ImAsterisk()->isVisible() && box->BtnOk()->isVisible() && !box->BtnCancel()->isVisible();
    shown.Owner = box->Owner();
    // OK is clicked last, after every field is read, because closing the box ends the modal.
    box->BtnOk()->click();
  });
}

// The message boxes shown one after the other, each closed with OK.
void RecordNextBoxes(std::vector<TShownBox>& shown, size_t index = 0) {
  // `index` is captured by value, so each armed handler writes its own entry even after the
  // vector's earlier entries are filled.
  app_test::OnNextModal([&shown, index](QWidget* modal) {
    auto* box = dynamic_cast<TFormMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    // at() throws on an empty vector, so `shown` needs at least one entry.
    TShownBox& one = shown.at(index);
    ++one.Count;
    one.Text = box->LMessage()->text();
    one.Caption = box->windowTitle();
    one.Owner = box->Owner();
    // The next handler is armed before OK is clicked, so a box that opens right after this one
    // closes is also caught. With two entries, index 0 arms index 1, and index 1 arms nothing.
    if (index + 1 < shown.size()) RecordNextBoxes(shown, index + 1);
    box->BtnOk()->click();
  });
}

class PlateWindowTest : public app_test::StartedProgramTest {
 protected:
  // The 700 by 420 window keeps the viewport small enough that a zoomed plate scrolls; the
  // rubber-band test relies on a scroll range over 20.
  void SetUp() override {
    StartedProgramTest::SetUp();
    LogoAppForm->resize(700, 420);
    LogoAppForm->show();
    app_test::ProcessEventsFor(50);
    app_test::TakeErrorBoxes();
  }

  // A job of strips "A" (a header, then `inputs` input fields each with a
  // reference) on `slotCount` slots; it becomes the current job.
  TTrPrj* AddJob(int slotCount = 12, int inputs = 3) {
    // The job is held by a unique_ptr until Projects takes it. The raw pointer returned stays
    // usable while the projects list keeps the job.
    auto job = std::make_unique<TTrPrj>();
    job->AddArticle(job_builders::StripArticle("A", inputs));
    TPiastra* plate = job->AddPlate(job_builders::RowPlate(slotCount));
    // Every slot gets article 0 and its fields, so every slot has the same strip of fields.
    for (int i = 0; i < slotCount; ++i) {
      plate->Anchor(i)->SetArticle(job->Article(0));
      plate->Anchor(i)->CreateFields();
    }
    job->SetCurrentPlate(0);
    TTrPrj* raw = job.get();
    // The events processed afterwards let the window take in the new current job before the caller
    // uses it.
    LogoAppForm->Projects()->Add(std::move(job));
    app_test::ProcessEventsFor(20);
    return raw;
  }

  static TBaseField* Input(TTrPrj* job, int slot, int i) {
    // Fields alternate after the header at index 0. Input i is at 1 + 2i: i = 0, 1 and 2 give 1, 3
    // and 5, which skips the even entries.
    return job->CurrentPlate()->Anchor(slot)->StripField(1 + 2 * i);
  }

  TTrProjects& Projects() const { return *LogoAppForm->Projects(); }
  TPlatePaintBox* PaintBox() const { return LogoAppForm->PaintBox(); }
  QScrollArea* ScrollBox() const { return LogoAppForm->findChild<QScrollArea*>("ScrollBox"); }
  QWidget* Viewport() const { return ScrollBox()->viewport(); }

  // The centre of the field in paint-box coordinates, from its model
  // rectangle at the current zoom.
  QPoint Centre(const TBaseField* field) const {
    // EXPECT rather than ASSERT lets the caller go on with a point even when the field has no
    // plate rectangle.
    TRect rect;
    EXPECT_TRUE(FieldPlateRect(*field, rect));
    ModelToDeviceRect(PaintBox()->Device(), rect, Projects().CurrentZoom());
    // The midpoint uses integer division: Left 10 and Right 31 give x 20.
    return QPoint((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2);
  }

  // Runs the action as the menu would, with the command state applied.
  void Trigger(const char* name) {
    // The command state is applied first, so the enabled flag reflects the current selection and
    // clipboard. A disabled action then fails the assertion instead of being triggered silently.
    LogoAppForm->ApplyCommandState();
    QAction* action = LogoAppForm->Action(name);
    ASSERT_NE(action, nullptr) << name;
    ASSERT_TRUE(action->isEnabled()) << name;
    action->trigger();
  }

  bool Enabled(const char* name) {
    LogoAppForm->ApplyCommandState();
    // Unlike Trigger, the result of Action(name) is not checked for null here.
    return LogoAppForm->Action(name)->isEnabled();
  }

  static std::set<TBaseField*> Selected(const TTrPrj* job) {
    // A set drops order and duplicates, so comparisons ignore the order in which fields were
    // clicked.
    return std::set<TBaseField*>(job->Selection.begin(), job->Selection.end());
  }

  void Activate() {
    LogoAppForm->activateWindow();
    // The keyboard and focus steps need the window to be active; this blocks until it is, or
    // fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(LogoAppForm));
  }
};

TEST_F(PlateWindowTest, ZoomCommandsAndTheZoomBoxKeepTheirLimits) {
  AddJob();
  struct Case {
    long double from;
    const char* action;
    long double to;
    const char* shown;
  };
  // Each case starts near a limit. 2.9 zoomed in stops at 3.0 and 0.21 zoomed out stops at 0.2,
  // while 1.0 zoomed in gives 1.1. The box shows the zoom as a percentage.
  const Case cases[] = {{2.9L, "AZoomIn", 3.0L, "300"}, {0.21L, "AZoomOut", 0.2L, "20"}, {1.0L, "AZoomIn", 1.1L, "110"}};
  for (const Case& c : cases) {
    Projects().SetZoom(c.from);
    Trigger(c.action);
    // The comparison is exact on long double, so the zoom must land on exactly these values.
    EXPECT_EQ(Projects().CurrentZoom(), c.to) << c.action;
    EXPECT_EQ(LogoAppForm->CBZoom()->currentText(), c.shown);
  }

  Projects().SetZoom(1.0L);
  struct BoxCase {
    const char* typed;
    long double zoom;
  };
  // Traced in order: "500" clamps to 3.0, "-50" is expected to give 0.5, "abc" leaves the previous
  // 0.5 in place, and "10" clamps to 0.2.
  const BoxCase boxCases[] = {{"500", 3.0L}, {"-50", 0.5L}, {"abc", 0.5L}, {"10", 0.2L}};
  QLineEdit* edit = LogoAppForm->CBZoom()->lineEdit();
  for (const BoxCase& c : boxCases) {
    // keyClicks appends to the existing text, so the box is emptied first.
    edit->clear();
    QTest::keyClicks(edit, c.typed);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(Projects().CurrentZoom(), c.zoom) << c.typed;
    // The box keeps the text as typed, not the clamped value it led to.
    EXPECT_EQ(LogoAppForm->CBZoom()->currentText(), c.typed);
  }
  // An item chosen from the list; leaving the box with an item's text
  // changes nothing.
  Activate();
  QComboBox* box = LogoAppForm->CBZoom();
  box->setFocus();
  box->showPopup();
  QAbstractItemView* list = box->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  const QModelIndex item = list->model()->index(3, 0);
  // Row 3 of the list must hold "75"; the click on it must then set the zoom to 0.75.
  ASSERT_EQ(item.data().toString(), "75");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
  EXPECT_EQ(Projects().CurrentZoom(), 0.75L);
  // The text is set without Return, and focus then moves to the paint box. The zoom must stay at
  // 0.75.
  edit->setText("150");
  PaintBox()->setFocus();
  app_test::ProcessEventsFor(10);
  EXPECT_EQ(Projects().CurrentZoom(), 0.75L);
}

TEST_F(PlateWindowTest, RubberBandScrollsAtTheEdgeAndZoomsToTheDraggedRectangle) {
  AddJob();
  // At zoom 2 the plate is wider than the viewport, giving a horizontal scroll range that starts
  // at 0.
  Projects().SetZoom(2.0L);
  app_test::ProcessEventsFor(20);
  QScrollBar* bar = ScrollBox()->horizontalScrollBar();
  ASSERT_GT(bar->maximum(), 20);
  ASSERT_EQ(bar->value(), 0);

  Trigger("AZoomTrack");
  // Mouse mode 2 is the rubber-band mode; after the release it must be back at 1.
  EXPECT_EQ(LogoAppForm->MouseMode(), 2);
  EXPECT_TRUE(LogoAppForm->findChild<QToolButton*>("BtnZoomTrack")->isChecked());
  EXPECT_EQ(PaintBox()->cursor().shape(), ScreenCursor(crDragField).shape());

  const QPoint start(40, 40);
  // The press point is given in viewport coordinates and mapped into the paint box; the two agree
  // while the view is unscrolled.
  QTest::mousePress(PaintBox(), Qt::LeftButton, {}, PaintBox()->mapFrom(Viewport(), start));
  ASSERT_TRUE(LogoAppForm->Tracker().Tracking);
  // The edge point lies 2 pixels inside the viewport's right border.
  const QPoint edge(Viewport()->width() - 2, 120);
  QTest::mouseMove(PaintBox(), PaintBox()->mapFrom(Viewport(), edge));
  // A single move to the edge already scrolls 2 pixels and starts the 10 ms scroll timer.
  EXPECT_EQ(bar->value(), 2);
  EXPECT_TRUE(LogoAppForm->TimerScroll()->isActive());
  EXPECT_EQ(LogoAppForm->TimerScroll()->interval(), 10);
  EXPECT_TRUE(LogoAppForm->Band()->isVisible());

  // Each tick scrolls 2 pixels while the pointer stays at the edge, up to
  // the end of the range.
  QCursor::setPos(Viewport()->mapToGlobal(edge));
  QCoreApplication::processEvents();
  int last = bar->value();
  // Ticks are driven directly, so their count is exact. The 10000 bound ends the loop if scrolling
  // stalls. Each tick adds 2 clamped to the maximum: a value of max − 1 becomes max.
  for (int ticks = 0; last < bar->maximum() && ticks < 10000; ++ticks) {
    LogoAppForm->TimerScrollTick();
    ASSERT_EQ(bar->value(), std::min(last + 2, bar->maximum()));
    last = bar->value();
  }
  // One more tick at the end of the range must leave the value at the maximum.
  LogoAppForm->TimerScrollTick();
  EXPECT_EQ(bar->value(), bar->maximum());

  const TRect dragged = LogoAppForm->Tracker().ZoomRect();
  // The start point is unshifted because it was taken at scroll 0. The right edge adds the whole
  // scrolled distance, which puts the rectangle in paint-box coordinates.
  EXPECT_EQ(dragged, (TRect{start.x(), start.y(), edge.x() + bar->maximum(), edge.y()}));
  QTest::mouseRelease(PaintBox(), Qt::LeftButton, {}, PaintBox()->mapFrom(Viewport(), edge));
  EXPECT_FALSE(LogoAppForm->Tracker().Tracking);
  EXPECT_FALSE(LogoAppForm->TimerScroll()->isActive());
  EXPECT_FALSE(LogoAppForm->Band()->isVisible());
  EXPECT_EQ(LogoAppForm->MouseMode(), 1);
  // The dragged rectangle now fills the view in its tighter direction.
  const long double scale = std::min(static_cast<long double>(Viewport()->width()) / dragged.Width(),
                                     static_cast<long double>(Viewport()->height()) / dragged.Height());
  EXPECT_NEAR(static_cast<double>(Projects().CurrentZoom()), static_cast<double>(2.0L * scale), 0.01);
  // The box shows the zoom times 100, rounded: 1.2 shows "120".
  EXPECT_EQ(LogoAppForm->CBZoom()->currentText(),
            QString::number(static_cast<long long>(std::nearbyint(Projects().CurrentZoom() * 100))));
}

TEST_F(PlateWindowTest, RubberBandClickWithoutAMoveOnlyLeavesTheMode) {
  AddJob();
  Projects().SetZoom(1.5L);
  Trigger("AZoomTrack");
  // A press and a release at the same point leave the zoom as it was and drop back to the normal
  // mode.
  QTest::mouseClick(PaintBox(), Qt::LeftButton, {}, QPoint(60, 60));
  EXPECT_EQ(Projects().CurrentZoom(), 1.5L);
  EXPECT_EQ(LogoAppForm->MouseMode(), 1);
  EXPECT_FALSE(LogoAppForm->findChild<QToolButton*>("BtnZoomTrack")->isChecked());
  EXPECT_EQ(PaintBox()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PlateWindowTest, ClicksSelectTheFieldsAtTheirPlaceAlsoWhenScrolled) {
  TTrPrj* job = AddJob();
  // At zoom 3 the device positions are far from the model positions, and the view can scroll.
  Projects().SetZoom(3.0L);
  app_test::ProcessEventsFor(20);
  Trigger("ASelModeType");
  EXPECT_EQ(job->SelectionMode, 1);
  TBaseField* a = Input(job, 0, 0);
  TBaseField* b = Input(job, 1, 0);
  // Beside every field: between the strips of slots 0 and 1.
  TRect besideRect{1500, 150, 1500, 150};
  ModelToDeviceRect(PaintBox()->Device(), besideRect, Projects().CurrentZoom());
  const QPoint beside(besideRect.Left, besideRect.Top);
  struct Step {
    const char* what;
    QPoint at;
    Qt::KeyboardModifiers keys;
    std::set<TBaseField*> selected;
  };
  // Shift from the field focused by the plain click (a) to b covers the rest of slot 0's inputs
  // and then b.
  const std::set<TBaseField*> run = {a, Input(job, 0, 1), Input(job, 0, 2), b};
  // Each step starts from the selection the previous step left, so the order of the steps matters.
  const Step steps[] = {
      {"plain", Centre(a), {}, {a}},
      {"shift extends from the focused field", Centre(b), Qt::ShiftModifier, run},
      {"ctrl removes", Centre(b), Qt::ControlModifier, {a, Input(job, 0, 1), Input(job, 0, 2)}},
      {"ctrl adds", Centre(b), Qt::ControlModifier, run},
      {"ctrl beside keeps", beside, Qt::ControlModifier, run},
      {"beside clears", beside, {}, {}},
  };
  // The steps end with an empty selection, so the scrolled pass starts like the first. The click
  // points are the same in both passes, and the selections must not shift with the scroll
  // position.
  for (const TPoint scroll : {TPoint{0, 0}, TPoint{40, 0}}) {
    PaintBox()->SetScrollPosition(scroll);
    ASSERT_EQ(PaintBox()->ScrollPosition(), scroll);
    for (const Step& step : steps) {
      QTest::mouseClick(PaintBox(), Qt::LeftButton, step.keys, step.at);
      EXPECT_EQ(Selected(job), step.selected) << step.what << " scrolled to " << scroll.X;
    }
  }
  // A click arms the properties window's confirm button for Return; the
  // zoom box's focus disarms it.
  Activate();
  QTest::mouseClick(PaintBox(), Qt::LeftButton, {}, Centre(a));
  // The plain click on a must arm the properties window's confirm button.
  EXPECT_TRUE(FormProp->ConfirmDefault());
  // Return there confirms: the selection moves on to the next marker.
  QTest::keyClick(PaintBox(), Qt::Key_Return);
  // Return confirms, and the selection moves from a to the next input of slot 0.
  EXPECT_EQ(Selected(job), (std::set<TBaseField*>{Input(job, 0, 1)}));
  LogoAppForm->CBZoom()->lineEdit()->setFocus();
  app_test::ProcessEventsFor(10);
  // Focus in the zoom box must disarm the confirm button again.
  EXPECT_FALSE(FormProp->ConfirmDefault());
}

TEST_F(PlateWindowTest, DualListSelectsByTheSecondListOnlyAfterOk) {
  TTrPrj* job = AddJob();
  job->Generator->AddRow(job_builders::Row("1", "G1"));
  job->Generator->AddRow(job_builders::Row("2", "G2"));
  // Two fields get group G1 and one gets G2. Input(2, 1), which is selected before each run, has
  // no group.
  Input(job, 0, 0)->GenGroup = "G1";
  Input(job, 1, 0)->GenGroup = "G1";
  Input(job, 2, 0)->GenGroup = "G2";
  // Cancel runs first, then OK. Each pass restarts from the same selection.
  for (const bool ok : {false, true}) {
    job->ClearSelection();
    job->SelectField(Input(job, 2, 1));
    QStringList offered;
    app_test::OnNextModal([&offered, ok](QWidget* modal) {
      auto* dialog = dynamic_cast<TDualListDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      // The offered groups are read before anything moves between the lists.
      for (int i = 0; i < dialog->List1()->count(); ++i) offered << dialog->List1()->item(i)->text();
      // The first item, G1, is moved to the second list before the dialog is closed.
      dialog->List1()->item(0)->setSelected(true);
      dialog->BtnIncl()->click();
      (ok ? dialog->BtnOk() : dialog->BtnCancel())->click();
    });
    Trigger("ASelGroup");
    EXPECT_EQ(offered, (QStringList{"G1", "G2"}));
    // With OK, exactly the two G1 fields are selected. With Cancel, the selection is empty: even
    // the preselected field is gone.
    const std::set<TBaseField*> expected =
        ok ? std::set<TBaseField*>{Input(job, 0, 0), Input(job, 1, 0)} : std::set<TBaseField*>{};
    EXPECT_EQ(Selected(job), expected) << (ok ? "OK" : "Cancel");
  }
}

TEST_F(PlateWindowTest, DualListWithoutAJobSaysSo) {
  QAction* action = LogoAppForm->Action("ASelTesta1");
  // No job is open, so the action is enabled by hand; triggering it must then show an information
  // box.
  action->setEnabled(true);
  TShownBox shown;
  RecordNextBox(shown);
  action->trigger();
  EXPECT_EQ(shown.Count, 1);
  EXPECT_EQ(shown.Text, UiText(6479));
  EXPECT_EQ(shown.Caption, UiText(1001));
  EXPECT_TRUE(shown.Information);
}

TEST_F(PlateWindowTest, EditingCommandsFollowTheSelectionAndTheClipboard) {
  TTrPrj* first = AddJob();
  first->Generator->AddRow(job_builders::Row("R1"));
  // A marked generator row gives the row-copy command something to copy.
  first->Generator->Row(0)->Marked = true;
  // Emptying the system clipboard keeps paste disabled whatever an earlier run left there.
  QApplication::clipboard()->clear();
  app_test::ProcessEventsFor(10);
  // Nothing is selected and the clipboard is empty, so copying, cutting and pasting fields are all
  // disabled.
  for (const char* name : {"EditCopyLav", "EditCutLav", "EditPasteLav"}) EXPECT_FALSE(Enabled(name)) << name;
  EXPECT_TRUE(Enabled("ACopyRecGen"));
  EXPECT_FALSE(Enabled("APasteRecGen"));

  Trigger("ACopyRecGen");
  TTrPrj* second = AddJob();
  // The job just added must be the current one, so the paste goes into the second job's empty
  // generator.
  ASSERT_EQ(Projects().Current(), second);
  ASSERT_EQ(second->Generator->RowCount(), 0);
  EXPECT_TRUE(Enabled("APasteRecGen"));
  Trigger("APasteRecGen");
  EXPECT_EQ(second->Generator->RowCount(), 1);
  // Pasting a row leaves a generator run pending.
  EXPECT_TRUE(second->Generator->RunPending);
  // A pending run turns off the selections that read the generator rows.
  EXPECT_FALSE(Enabled("ASelGroup"));
  EXPECT_FALSE(Enabled("EditSearch"));
}

TEST_F(PlateWindowTest, ShortcutsCopyTheFieldsButPasteIntoAFocusedTextBox) {
  TTrPrj* job = AddJob();
  Input(job, 0, 0)->SetText("k1");
  Input(job, 0, 1)->SetText("k2");
  job->SelectField(Input(job, 0, 0));
  job->SelectField(Input(job, 0, 1));
  Activate();
  PaintBox()->setFocus();
  // The command state is applied before the shortcut, so the copy action behind Ctrl+C is enabled.
  LogoAppForm->ApplyCommandState();
  QTest::keyClick(PaintBox(), Qt::Key_C, Qt::ControlModifier);
  ASSERT_TRUE(ProgramClipboard().HasFormat(ClipboardFormatJob));
  // An external Python script reads the clipboard file and prints JSON. Standard error is merged,
  // so a failure's output appears in the assertion message.
  const std::string script = std::string(TRL_SOURCE_DIR) + "/tests/clipboard/read_clipboard_file.py";
  const testing_support::CommandResult decoded = testing_support::RunCommand(
      testing_support::Python() + " " + testing_support::QuoteArg(script) + " " +
      testing_support::QuoteArg(ClipboardFileName) + " 2>&1");
  ASSERT_EQ(decoded.exitCode, 0) << decoded.output;
  std::vector<std::string> texts;
  // The JSON is expected to hold a "fields" array whose entries carry a "text" member.
  for (const QJsonValue field : QJsonDocument::fromJson(QByteArray::fromStdString(decoded.output))["fields"].toArray()) {
    texts.push_back(field["text"].toString().toStdString());
  }
  EXPECT_NE(std::find(texts.begin(), texts.end(), "k1"), texts.end()) << decoded.output;
  EXPECT_NE(std::find(texts.begin(), texts.end(), "k2"), texts.end()) << decoded.output;

  // The clipboard holds the fields and a text; the zoom box takes the text.
  auto* both = new QMimeData;
  for (const QString& format : QApplication::clipboard()->mimeData()->formats()) {
    both->setData(format, QApplication::clipboard()->mimeData()->data(format));
  }
  both->setText("42");
  QApplication::clipboard()->setMimeData(both);
  job->ClearSelection();
  // With a field selected and the clipboard filled, pasting fields is enabled. The focused line
  // edit must still take the text, leaving both fields empty.
  job->SelectField(Input(job, 1, 0));
  ASSERT_TRUE(Enabled("EditPasteLav"));
  QLineEdit* edit = LogoAppForm->CBZoom()->lineEdit();
  edit->setFocus();
  edit->clear();
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->text(), "42");
  EXPECT_EQ(Input(job, 1, 0)->Text, "");
  EXPECT_EQ(Input(job, 1, 1)->Text, "");
}

class FindReplaceTest : public PlateWindowTest {
 protected:
  TFormSearchReplace& Form() const { return *FormSearchReplace; }
  void Find(const QString& text) {
    Form().ESearch()->setText(text);
    // Sets the search text and runs Find Next, as a user would.
    Form().BtnNext()->click();
  }
};

TEST_F(FindReplaceTest, FindNextGoesOnFromTheFirstInputField) {
  TTrPrj* job = AddJob(1, 2);
  // Both texts contain "ab" in some letter case. The focus starts on the second input, yet the
  // first Next must select the first input and the second Next the second.
  Input(job, 0, 0)->SetText("XAB1");
  Input(job, 0, 1)->SetText("ab2");
  job->SelectField(Input(job, 0, 1));
  job->Focus = Input(job, 0, 1);
  Form().show();
  TShownBox unexpected;
  // A box is recorded only to prove that none shows. The watcher is cancelled before the end so it
  // cannot catch a later modal.
  RecordNextBox(unexpected);
  Find("ab");
  EXPECT_EQ(job->Selection, std::vector<TBaseField*>{Input(job, 0, 0)});
  Form().BtnNext()->click();
  EXPECT_EQ(job->Selection, std::vector<TBaseField*>{Input(job, 0, 1)});

  // A successful search allows replacing; a changed text takes it back.
  EXPECT_TRUE(Form().CkReplace()->isEnabled());
  Form().CkReplace()->click();
  EXPECT_TRUE(Form().EReplace()->isEnabled());
  EXPECT_TRUE(Form().BtnReplace()->isEnabled());
  Form().EReplace()->setText("zz");
  // Typing into the search text must disable replacing again and empty the replacement text.
  QTest::keyClick(Form().ESearch(), Qt::Key_X);
  EXPECT_FALSE(Form().CkReplace()->isEnabled());
  EXPECT_FALSE(Form().EReplace()->isEnabled());
  EXPECT_FALSE(Form().BtnReplace()->isEnabled());
  EXPECT_FALSE(Form().BtnReplaceAll()->isEnabled());
  EXPECT_EQ(Form().EReplace()->text(), "");
  // Enter in the box runs nothing.
  QTest::keyClick(Form().ESearch(), Qt::Key_Return);
  app_test::ProcessEventsFor(50);
  EXPECT_EQ(unexpected.Count, 0);
  app_test::CancelModalWatchers();
  Form().close();
}

TEST_F(FindReplaceTest, ReplaceAllReportsTheChangedFields) {
  TTrPrj* job = AddJob(1, 3);
  // "a" matches twice in "Aa", never in "c" and once in "ba". The count reported is 2, the number
  // of fields changed, not the three matches.
  Input(job, 0, 0)->SetText("Aa");
  Input(job, 0, 1)->SetText("c");
  Input(job, 0, 2)->SetText("ba");
  Form().show();
  Find("a");
  Form().CkReplace()->click();
  Form().EReplace()->setText("b");
  TShownBox shown;
  RecordNextBox(shown);
  Form().BtnReplaceAll()->click();
  EXPECT_EQ(shown.Count, 1);
  // The message is the count followed by the text of UiText(6351).
  EXPECT_EQ(shown.Text, "2" + UiText(6351));
  EXPECT_EQ(shown.Caption, UiText(1002));
  EXPECT_TRUE(shown.Information);
  EXPECT_EQ(shown.Owner, &Form());
  // The match ignores case: both letters of "Aa" become "b".
  EXPECT_EQ(Input(job, 0, 0)->Text, "bb");
  EXPECT_EQ(Input(job, 0, 1)->Text, "c");
  EXPECT_EQ(Input(job, 0, 2)->Text, "bb");
  Form().close();
}

// Gives the field a face of its own through its pool's multi-field edit.
void GiveFace(TBaseField& field, const char* face) {
  // ClearEdit runs before and after, so the edit set holds only this field and nothing is left for
  // the next edit.
  TAttrMng& pool = *field.Article->Pool();
  pool.ClearEdit();
  pool.AddEditField(&field);
  pool.Scratch().Font.Name = face;
  // The face name is flagged as changed so that ApplyEdit applies it.
  pool.Scratch().SetChanged(apFaceName, true);
  pool.ApplyEdit();
  pool.ClearEdit();
}

// In the English window, "X1" replaced by "Щ1": the marker of a face with a
// Cyrillic script takes it, the one of the program's own face (one fixed
// Western script) keeps its text, and the letter that kept it out is shown
// before the count of the markers changed. Never "?1".
TEST_F(FindReplaceTest, ReplaceKeepsTheLettersOrRefusesThemPerMarker) {
  TTrPrj* job = AddJob(2, 1);
  TBaseField* western = Input(job, 0, 0);
  TBaseField* ownFace = Input(job, 1, 0);
  western->SetText("X1-a");
  ownFace->SetText("X1-b");
  GiveFace(*ownFace, "TREVALDINE");
  // Before the replacement, the western field reports charset 1.
  ASSERT_EQ(TMarkerScript::CharsetOf(*western), 1);
  Form().show();
  Find("x1");
  Form().CkReplace()->click();
  Form().EReplace()->setText(QString::fromUtf8("\u04291"));
  // The refusal is the text of UiText(6882), a line break, then the letter that was refused.
  const QString refusal = UiText(6882) + "\n" + QString::fromUtf8("\u0429");
  std::vector<TShownBox> shown(2);
  // Two boxes are expected in order: first the refusal, then the count.
  RecordNextBoxes(shown);
  Form().BtnReplaceAll()->click();
  EXPECT_EQ(shown[0].Text, refusal);
  EXPECT_EQ(shown[0].Caption, UiText(1001));
  EXPECT_EQ(shown[0].Owner, &Form());
  // The count is 1: only the western field changed.
  EXPECT_EQ(shown[1].Text, "1" + UiText(6351));
  // The letters are compared through FieldTextCharacters, together with the charset the field ends
  // with.
  EXPECT_EQ(FieldTextCharacters(*western), QString::fromUtf8("\u04291-a"));
  EXPECT_EQ(TMarkerScript::CharsetOf(*western), 204);
  EXPECT_EQ(ownFace->Text, "X1-b");

  // Replacing in the selection refuses the same marker the same way.
  job->ClearSelection();
  job->SelectField(ownFace);
  // A single entry arms no further watcher, so exactly one box is expected from Replace.
  std::vector<TShownBox> refused(1);
  RecordNextBoxes(refused);
  Form().BtnReplace()->click();
  EXPECT_EQ(refused[0].Count, 1);
  EXPECT_EQ(refused[0].Text, refusal);
  EXPECT_EQ(ownFace->Text, "X1-b");
  Form().close();
}

// The find command opens the search box with the selected marker's letters
// in its own script, and a search for them finds it.
TEST_F(FindReplaceTest, TheSearchBoxShowsTheSelectedMarkerInItsScript) {
  TTrPrj* job = AddJob(1, 2);
  TBaseField* cyrillic = Input(job, 0, 1);
  // The second field takes script 204 before its text is set, so the two fields hold the same
  // bytes under different scripts.
  TMarkerScript::TakeScript(*cyrillic->Article->Pool(), {cyrillic}, 204);
  cyrillic->SetText("\xD9" "1");
  Input(job, 0, 0)->SetText("\xD9" "1");  // Ù1 in the Western script
  job->SelectField(cyrillic);
  job->Focus = cyrillic;
  QString shown;
  // The search form opens as a modal; the handler reads its text and then closes it.
  app_test::OnNextModal([&](QWidget*) {
    shown = Form().ESearch()->text();
    Form().BtnClose()->click();
  });
  Trigger("EditSearch");
  EXPECT_EQ(shown, QString::fromUtf8("\u04291"));
  // Found again from itself: the Western marker of the same bytes is passed.
  EXPECT_TRUE(LogoAppForm->FindNextText(shown));
  EXPECT_EQ(job->Selection, std::vector<TBaseField*>{cyrillic});
}

TEST_F(FindReplaceTest, NoJobOrAnEmptyTextIsNotFound) {
  Form().show();
  // "a" is searched with no job open, then an empty text; each must report not found.
  for (const QString& text : {QString("a"), QString()}) {
    TShownBox shown;
    RecordNextBox(shown);
    Find(text);
    EXPECT_EQ(shown.Count, 1) << text.toStdString();
    EXPECT_EQ(shown.Text, UiText(6350));
    EXPECT_EQ(shown.Caption, UiText(1002));
    EXPECT_TRUE(shown.Information);
  }
  TShownBox shown;
  RecordNextBox(shown);
  // The button is enabled by hand. With no job, Replace All reports a count of 0.
  Form().BtnReplaceAll()->setEnabled(true);
  Form().BtnReplaceAll()->click();
  EXPECT_EQ(shown.Text, "0" + UiText(6351));
  Form().close();
}

TEST_F(FindReplaceTest, FindCommandStartsFromTheFirstSelectedField) {
  TTrPrj* job = AddJob();
  Input(job, 1, 0)->SetText("second");
  Input(job, 0, 2)->SetText("first");
  Input(job, 2, 0)->SetText("third");
  // The field with "first" comes first both in the selection order and on the plate, and the
  // search box must take its text.
  for (TBaseField* field : {Input(job, 0, 2), Input(job, 1, 0), Input(job, 2, 0)}) job->SelectField(field);
  QString shown;
  // Starting at true means the check below fails if the handler never ran.
  bool replaceEnabled = true;
  app_test::OnNextModal([&](QWidget* modal) {
    shown = Form().ESearch()->text();
    replaceEnabled = Form().CkReplace()->isEnabled();
    EXPECT_EQ(modal, &Form());
    EXPECT_EQ(Form().windowTitle(), UiText(6343));
    Form().BtnClose()->click();
  });
  Trigger("EditSearch");
  EXPECT_EQ(shown, "first");
  EXPECT_FALSE(replaceEnabled);
  // Closing the search form with Close still leaves the result Accepted.
  EXPECT_EQ(Form().result(), QDialog::Accepted);
}

TEST_F(PlateWindowTest, DockSites) {
  AddJob();
  // The properties window leaves a side site for the site's corner.
  QDockWidget* propDock = LogoAppForm->PropDock();
  LogoAppForm->addDockWidget(Qt::LeftDockWidgetArea, propDock);
  propDock->show();
  app_test::ProcessEventsFor(20);
  // The corner is recorded while the window is docked, before it floats.
  const QPoint corner = propDock->mapToGlobal(QPoint(0, 0));
  propDock->setFloating(true);
  app_test::ProcessEventsFor(20);
  // After floating, the pending position must equal the docked corner.
  EXPECT_EQ(QPoint(FormProp->PendingLeft, FormProp->PendingTop), corner);

  // The generator window on the top site keeps at least 50 pixels.
  QDockWidget* genDock = LogoAppForm->GenDock();
  // The generator form is put into its dock first if it is not already there.
  if (genDock->widget() != FormGen) genDock->setWidget(FormGen);
  genDock->setFloating(false);
  LogoAppForm->addDockWidget(Qt::TopDockWidgetArea, genDock);
  genDock->show();
  app_test::ProcessEventsFor(20);
  // The dock is asked for a height of 1 pixel, and the form must still keep 50.
  LogoAppForm->resizeDocks({genDock}, {1}, Qt::Vertical);
  app_test::ProcessEventsFor(20);
  EXPECT_GE(FormGen->height(), 50);
  EXPECT_EQ(LogoAppForm->dockWidgetArea(genDock), Qt::TopDockWidgetArea);
}

}  // namespace
