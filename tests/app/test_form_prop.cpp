// The properties window in the running program: loading from the selection,
// typing marker texts with Enter in between, the attribute boxes with their
// conversions and fallbacks, the kind buttons, the lock, the defaults
// buttons, the preview and the dock.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "AppTestSupport.h"
#include "app/widgets/ColorComboBox.h"
#include "app/properties/FormProp.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramBlock.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/SpinEdit.h"
#include "app/widgets/UiText.h"
#include "core/attr/AttrMng.h"
#include "core/generator/GenMng.h"
#include "core/model/AnchorPoint.h"
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "core/model/TrProjects.h"
#include "platform/clipboard/ClipboardAccess.h"
#include "core/settings/GlobalSettings.h"
#include "jobs/JobBuilders.h"
#include "support/TestSupport.h"

namespace {

using testing_support::TempDir;
using testing_support::WriteFileBytes;

// Each test starts with the docked properties window already following one job: a plate with two
// slots, each holding a strip of article "A", so Input(slot, i) exists for slot 0 and 1 and i from
// 0 to 2.
class PropWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_test::EnsureApplication();
    // The settings file is written before the program is prepared and its windows created, with
    // the properties window marked as docked.
    WriteFileBytes(dir_ / "torlenapp.ini", "[Properties]\r\nLanguageID=2\r\nFormPropDocked=1\r\n");
    app_test::LayOutProgramFolder(dir_.path(), true);
    PrepareProgram();
    CreateProgramWindows({});
    LogoAppForm->resize(900, 700);
    LogoAppForm->show();
    // Events are run for a while so that showing and laying out the main window finish before the
    // job is added.
    app_test::ProcessEventsFor(50);
    // Strips "A": a header, then three input fields each with a reference.
    auto job = std::make_unique<TTrPrj>();
    job->AddArticle(job_builders::StripArticle("A", 3));
    plate_ = job->AddPlate(job_builders::RowPlate(2));
    // Article 0 is placed on slots 0 and 1; each strip holds a header and then an input and a
    // reference per field, so input i is strip field 1 + 2 * i (1, 3 and 5).
    job_builders::Place(*plate_, job->Article(0), {0, 1});
    job->SetCurrentPlate(0);
    // The raw pointer is taken before ownership moves into the project list, and it stays valid
    // only while that list holds the job.
    job_ = job.get();
    LogoAppForm->Projects()->Add(std::move(job));
    app_test::ProcessEventsFor(50);
    ASSERT_EQ(FormProp->Job(), job_);
    ASSERT_TRUE(FormProp->isVisible());
  }
  // The windows are freed first, events are run so that deferred deletions complete, and only then
  // are the global settings reset.
  void TearDown() override {
    FreeProgramWindows();
    app_test::ProcessEventsFor(20);
    ResetGlobalSettings();
  }

  // Input field i of the strip on slot.
  TBaseField* Input(int slot, int i) const { return plate_->Anchor(slot)->StripField(1 + 2 * i); }

  // Each field is toggled with kCtrlKey so it joins the selection instead of replacing it; an
  // empty list leaves nothing selected.
  void Select(std::initializer_list<TBaseField*> fields) {
    job_->ClearSelection();
    for (TBaseField* field : fields) job_->ToggleSelect(field, field, kCtrlKey);
  }

  template <class T>
  T* Child(const char* name) const {
    // The object name goes into the failure message, so a missing child is reported by name.
    T* child = FormProp->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  TPropTextBox* EText() const { return Child<TPropTextBox>("EText"); }
  TSpinEdit* Box(const char* name) const { return Child<TSpinEdit>(name); }

  // Types text into a numeric box as the operator would leave it.
  void SetBoxText(const char* name, const QString& text) { Box(name)->findChild<QLineEdit*>()->setText(text); }

  TempDir dir_;
  TTrPrj* job_ = nullptr;
  TPiastra* plate_ = nullptr;
};

// The two texts differ only in case and are compared byte for byte, so the box loads empty; typing
// "B" then reaches both fields, their generator rows and the Barcode page's text box.
TEST_F(PropWindowTest, TextsCompareByteForByteAndTypingReachesEveryFieldAndItsRow) {
  Input(0, 0)->Text = "A1";
  Input(1, 0)->Text = "a1";
  Select({Input(0, 0), Input(1, 0)});
  EXPECT_EQ(EText()->toPlainText(), "");
  // Modified is cleared so that the final check shows the typing itself marked the job.
  job_->Modified = false;
  QTest::keyClicks(EText(), "B");
  for (TBaseField* field : {Input(0, 0), Input(1, 0)}) {
    EXPECT_EQ(field->Text, "B");
    ASSERT_GE(field->GenRow, 0) << "the generator row follows the typed text";
    EXPECT_EQ(job_->Generator->Row(field->GenRow)->StartText, "B");
  }
  EXPECT_EQ(Child<TPropTextBox>("EText1")->toPlainText(), "B");
  EXPECT_TRUE(job_->Modified);
}

// Enter moves the selection to the next input field and loads its text already selected, so "X2"
// replaces "old" instead of being added to it.
TEST_F(PropWindowTest, TypingEnterTypingFillsARunOfMarkers) {
  Input(0, 1)->Text = "old";
  Select({Input(0, 0)});
  FormProp->activateWindow();
  QTest::keyClicks(EText(), "X1");
  QTest::keyClick(EText(), Qt::Key_Return);
  ASSERT_EQ(job_->Selection, std::vector<TBaseField*>{Input(0, 1)});
  EXPECT_EQ(EText()->toPlainText(), "old");
  EXPECT_EQ(EText()->textCursor().selectedText(), "old") << "the next load selects the text to type over";
  QTest::keyClicks(EText(), "X2");
  EXPECT_EQ(Input(0, 0)->Text, "X1");
  EXPECT_EQ(Input(0, 1)->Text, "X2");
  EXPECT_EQ(EText()->blockCount(), 1) << "Enter makes no line break";

  // The last input field of the job keeps its selection and reloads.
  Input(1, 2)->Text = "last";
  // Input(1, 2) is the last input of the last strip, so Enter has no field to move to; it keeps
  // the selection and reloads the text.
  Select({Input(1, 2)});
  QTest::keyClick(EText(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(job_->Selection, std::vector<TBaseField*>{Input(1, 2)});
  EXPECT_EQ(EText()->toPlainText(), "last");
}

// The field stores CR LF; the box shows a bare line feed, and the edit is written back with CR LF.
TEST_F(PropWindowTest, LineBreaksComeBackAsCarriageReturnLineFeed) {
  Input(0, 0)->Text = "L1\r\nL2";
  Select({Input(0, 0)});
  EXPECT_EQ(EText()->toPlainText(), "L1\nL2");
  // With the cursor at the end, "x" is added after "L2" instead of replacing selected text.
  EText()->moveCursor(QTextCursor::End);
  QTest::keyClicks(EText(), "x");
  EXPECT_EQ(Input(0, 0)->Text, "L1\r\nL2x");
}

// Locking twice and unlocking once leaves the window unlocked, so locks are not counted; the
// unlock reloads from the field, which is how a text changed while locked reaches the box.
TEST_F(PropWindowTest, LockTwiceThenUnlockOnceReloadsAndEnables) {
  Select({Input(0, 0)});
  auto* conferma = Child<QPushButton>("BtnConferma");
  ASSERT_TRUE(conferma->isEnabled());
  FormProp->SetLocked(true);
  FormProp->SetLocked(true);
  EXPECT_FALSE(conferma->isEnabled());
  EXPECT_FALSE(Box("EFSize")->isEnabled());
  // The field is changed directly, bypassing the window, so only the reload at unlock can show
  // this text.
  Input(0, 0)->Text = "behind";
  FormProp->SetLocked(false);
  EXPECT_TRUE(conferma->isEnabled());
  EXPECT_TRUE(Box("EFSize")->isEnabled());
  EXPECT_EQ(EText()->toPlainText(), "behind");
}

// Selecting and then clearing takes the window from a loaded state to the empty one, rather than
// checking a window that was never loaded.
TEST_F(PropWindowTest, EmptySelectionDisablesKindsConfirmAndBothPages) {
  Select({Input(0, 0)});
  Select({});
  for (const char* name : {"BtnText", "BtnPicture", "BtnBarCode"}) EXPECT_FALSE(Child<QToolButton>(name)->isEnabled()) << name;
  EXPECT_FALSE(Child<QPushButton>("BtnConferma")->isEnabled());
  for (const char* name : {"EFSize", "EAngle", "EPictLeft", "EPictHeight"}) EXPECT_FALSE(Box(name)->isEnabled()) << name;
  EXPECT_FALSE(EText()->isEnabled());
  EXPECT_FALSE(Child<QCheckBox>("CKFlipVert")->isEnabled());
  // The Barcode page's box stays enabled, but typing in it with nothing selected changes no field.
  EXPECT_TRUE(Child<TPropTextBox>("EText1")->isEnabled()) << "the Barcode page is not touched";
  QTest::keyClicks(Child<TPropTextBox>("EText1"), "Z");
  EXPECT_EQ(Input(0, 0)->Text, "") << "an empty selection reaches no field";
}

// The two fields are 1000 x 2000 and 1500 x 1200; the picture area takes the smallest width (1000)
// and the smallest height (1200), placed at 0, 0.
TEST_F(PropWindowTest, PictureKindFitsTheSmallestFieldAndAsksForTheFile) {
  Input(0, 0)->Width = 1000;
  Input(0, 0)->Height = 2000;
  Input(0, 1)->Width = 1500;
  Input(0, 1)->Height = 1200;
  int asked = 0;
  // The hook stands in for the file dialog; an empty string counts as a cancelled choice.
  FormProp->AskPictureFile = [&] {
    ++asked;
    return QString();
  };
  Select({Input(0, 0), Input(0, 1)});
  ASSERT_EQ(Child<QStackedWidget>("PageControl1")->currentWidget()->objectName(), "SheetText");
  // Clicking the button gives both fields one shared attribute set of the picture kind, sets their
  // texts and switches to the picture page.
  Child<QToolButton>("BtnPicture")->click();
  const TAttrField* set = Input(0, 0)->AttrSet();
  ASSERT_EQ(set, Input(0, 1)->AttrSet());
  EXPECT_EQ(set->Kind(), akPicture);
  EXPECT_EQ((std::vector<int32_t>{set->PictureLeft, set->PictureTop, set->PictureWidth, set->PictureHeight}),
            (std::vector<int32_t>{0, 0, 1000, 1200}));
  EXPECT_EQ(Input(0, 0)->Text, "Picture");
  EXPECT_EQ(Input(0, 1)->Text, "Picture");
  // The box shows hundredths with two decimals: 1200 is shown as 12.00.
  EXPECT_EQ(Box("EPictHeight")->text(), "12.00");
  EXPECT_EQ(Child<QStackedWidget>("PageControl1")->currentWidget()->objectName(), "SheetPicture");
  // The request travels as a posted UM_PROPS_LOAD_PICTURE message, so the hook runs only once
  // events are processed.
  EXPECT_EQ(asked, 0) << "the file choice waits for the posted message";
  app_test::ProcessEventsFor(20);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(FormProp->ReceivedMessages().back(), UM_PROPS_LOAD_PICTURE);
  EXPECT_EQ(Input(0, 0)->AttrSet()->Kind(), akPicture) << "cancelling keeps the picture kind";

  // A picture field and a text field: every kind button, the Text page.
  Select({Input(0, 0), Input(0, 2)});
  // With a picture field and a text field selected together, every kind button is enabled and the
  // Text page is shown.
  for (const char* name : {"BtnText", "BtnPicture", "BtnBarCode"}) EXPECT_TRUE(Child<QToolButton>(name)->isEnabled()) << name;
  EXPECT_EQ(Child<QStackedWidget>("PageControl1")->currentWidget()->objectName(), "SheetText");
}

// Each row is typed into a box while two fields are selected, then read back from both. Size ""
// and "-" fall back to 2; angle "-90" becomes 270 degrees, stored in tenths as 2700; spacing
// "0.125" becomes 12 hundredths, not 13; left "-2.25" becomes -225.
TEST_F(PropWindowTest, NumericBoxesStoreConvertedValuesAndFallbacks) {
  struct Case {
    const char* box;
    const char* text;
    int32_t stored;
    int32_t (*read)(const TAttrField&);
  };
  auto size = [](const TAttrField& s) { return s.Font.Size; };
  auto angle = [](const TAttrField& s) { return s.Angle(); };
  auto horz = [](const TAttrField& s) { return s.HorzSpacing(); };
  auto left = [](const TAttrField& s) { return s.PictureLeft; };
  // CharWidth is scaled by ten so that 7.5 compares as the integer 75.
  auto width = [](const TAttrField& s) { return static_cast<int32_t>(s.CharWidth * 10); };
  const Case cases[] = {
      {"EFSize", "12", 12, size},      {"EFSize", "", 2, size},          {"EFSize", "-", 2, size},
      {"EAngle", "", 0, angle},        {"EAngle", "-90", 2700, angle},   {"ESpHorz", "1.5", 150, horz},
      {"ESpHorz", "0.125", 12, horz},  {"EPictLeft", "-2.25", -225, left}, {"EFontWidth", "7.5", 75, width},
  };
  // The size and set id are taken from Input(0, 2), which starts on the same set as Input(0, 0),
  // so the end checks can show it was not touched.
  const int32_t oldSize = Input(0, 2)->AttrSet()->Font.Size;
  const int32_t sharedId = Input(0, 2)->AttrId;
  ASSERT_EQ(Input(0, 0)->AttrId, sharedId);
  Select({Input(0, 0), Input(0, 1)});
  for (const Case& c : cases) {
    SetBoxText(c.box, c.text);
    EXPECT_EQ(c.read(*Input(0, 0)->AttrSet()), c.stored) << c.box << " \"" << c.text << "\"";
    EXPECT_EQ(c.read(*Input(0, 1)->AttrSet()), c.stored) << c.box << " \"" << c.text << "\"";
  }
  EXPECT_EQ(Input(0, 0)->AttrId, Input(0, 1)->AttrId);
  // The first edit moved both selected fields onto one new set, while the unselected field kept
  // the old set and its size.
  EXPECT_NE(Input(0, 0)->AttrId, sharedId) << "the selected fields got a set of their own";
  EXPECT_EQ(Input(0, 2)->AttrId, sharedId);
  EXPECT_EQ(Input(0, 2)->AttrSet()->Font.Size, oldSize);

  Select({Input(0, 0)});
  // Reloading converts the stored 2700 tenths back to "270".
  EXPECT_EQ(Box("EAngle")->text(), "270");
}

// Fields whose values differ load neutral values; the focus passing through
// every number box, Conferma clicked from a box and another window taking
// the focus from a box store nothing: not the neutral 0 and not the
// proposed minimum size.
TEST_F(PropWindowTest, TheFocusPassingThroughTheNumberBoxesStoresNothing) {
  // Each of the four fields gets values from k = 1 to 4 (size 10, 12, 14, 16, and so on), and
  // fields 2 and 3 become pictures, so every pair differs in each attribute and loads neutral
  // values.
  TPropEditor& editor = FormProp->Editor();
  TBaseField* const fields[] = {Input(0, 0), Input(0, 1), Input(1, 0), Input(1, 1)};
  for (int32_t i = 0; i < 4; ++i) {
    const int32_t k = i + 1;
    Select({fields[i]});
    if (i >= 2) editor.EditKind(akPicture);
    editor.Edit(apSize, [k](TAttrField& s) { s.Font.Size = 8 + 2 * k; });
    editor.Edit(apAngle, [k](TAttrField& s) { s.SetAngle(450 * k); });
    editor.Edit(apCharWidth, [k](TAttrField& s) { s.CharWidth = k; });
    editor.Edit(apHorzSpacing, [k](TAttrField& s) { s.SetHorzSpacing(100 * k); });
    editor.Edit(apVertSpacing, [k](TAttrField& s) { s.SetVertSpacing(50 * k); });
    editor.Edit(apMinSize, [k](TAttrField& s) { s.MinSize = 4 + k; });
    editor.Edit(apAutoReduce, [](TAttrField& s) { s.AutoReduce = 1; });
    editor.Edit(apPictureLeft, [k](TAttrField& s) { s.PictureLeft = 10 * k; });
    editor.Edit(apPictureTop, [k](TAttrField& s) { s.PictureTop = 20 * k; });
    editor.Edit(apPictureWidth, [k](TAttrField& s) { s.PictureWidth = 300 * k; });
    editor.Edit(apPictureHeight, [k](TAttrField& s) { s.PictureHeight = 200 * k; });
  }
  // The snapshot flattens the eleven values of each field, 44 in all, so a single comparison
  // catches a change to any of them.
  auto snapshot = [&fields] {
    std::vector<long long> values;
    for (const TBaseField* field : fields) {
      const TAttrField& s = *field->AttrSet();
      values.insert(values.end(), {s.Font.Size, s.Angle(), static_cast<long long>(s.CharWidth * 10), s.HorzSpacing(),
                                   s.VertSpacing(), s.MinSize, s.AutoReduce, s.PictureLeft, s.PictureTop,
                                   s.PictureWidth, s.PictureHeight});
    }
    return values;
  };
  const std::vector<long long> before = snapshot();
  LogoAppForm->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(LogoAppForm));
  struct Pair {
    TBaseField* a;
    TBaseField* b;
    const char* page;
  };
  // The text pair is checked on the Text page and the picture pair on the Picture page, each
  // against the same snapshot.
  for (const Pair& pair : {Pair{fields[0], fields[1], "SheetText"}, Pair{fields[2], fields[3], "SheetPicture"}}) {
    SCOPED_TRACE(pair.page);
    Select({pair.a, pair.b});
    ASSERT_EQ(Child<QStackedWidget>("PageControl1")->currentWidget()->objectName(), pair.page);
    job_->Modified = false;
    int walked = 0;
    // Only visible, enabled boxes are walked; each gets the focus and then loses it to Tab, and at
    // least four must be walked for the check to mean anything.
    for (TSpinEdit* box : FormProp->findChildren<TSpinEdit*>()) {
      if (!box->isVisible() || !box->isEnabled()) continue;
      box->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString();
      QTest::keyClick(box, Qt::Key_Tab);
      ++walked;
    }
    EXPECT_GE(walked, 4);
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(job_->Modified);
  }
  Select({fields[0], fields[1]});
  // "0" is the neutral size shown for differing fields; clicking Conferma while that box has the
  // focus must move on without storing it.
  EXPECT_EQ(Box("EFSize")->text(), "0");
  Box("EFSize")->setFocus(Qt::TabFocusReason);
  QTest::mouseClick(Child<QPushButton>("BtnConferma"), Qt::LeftButton);
  EXPECT_EQ(job_->Selection, std::vector<TBaseField*>{Input(0, 1)}) << "Conferma went on to the next field";
  EXPECT_EQ(snapshot(), before);

  // One field with reduction on: the box proposes 70 % of its size.
  Select({fields[0]});
  // fields[0] has size 10 (k = 1) with reduction on, so the proposed minimum is 70 % of 10, which
  // is 7.
  EXPECT_EQ(Box("EFMinSize")->text(), "7");
  Box("EFMinSize")->setFocus(Qt::TabFocusReason);
  // A separate top-level window takes activation and with it the focus from the box; the proposal
  // of 7 must not be stored.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_EQ(snapshot(), before);
}

// The window shows the current job's selection: after a second job is
// added, after a switch with the jobs combo, after a paste onto the
// selected field and after Close job; without a job it is empty and
// disabled.
TEST_F(PropWindowTest, TheWindowFollowsTheCurrentJobAPasteAndClose) {
  Input(0, 0)->Text = "A1";
  Select({Input(0, 0)});
  ASSERT_EQ(EText()->toPlainText(), "A1");
  auto added = std::make_unique<TTrPrj>();
  added->AddArticle(job_builders::StripArticle("B", 3));
  TPiastra* plate = added->AddPlate(job_builders::RowPlate(1));
  job_builders::Place(*plate, added->Article(0), {0});
  added->SetCurrentPlate(0);
  TBaseField* field = plate->Anchor(0)->StripField(1);
  field->Text = "B1";
  TTrPrj* second = added.get();
  LogoAppForm->Projects()->Add(std::move(added));
  // Adding a job makes it current, and the window switches to it with its empty selection.
  EXPECT_EQ(FormProp->Job(), second);
  EXPECT_EQ(EText()->toPlainText(), "") << "the new job has nothing selected";
  EXPECT_FALSE(EText()->isEnabled());
  // The second job is selected through its own ToggleSelect, because Select acts only on job_.
  second->ToggleSelect(field, field, kCtrlKey);
  EXPECT_EQ(EText()->toPlainText(), "B1");
  EXPECT_TRUE(EText()->isEnabled());

  // Switching with the jobs combo makes job_ current again, and the window reloads its
  // still-selected field.
  LogoAppForm->CBProjects()->setCurrentIndex(job_->ComboIndex);
  EXPECT_EQ(FormProp->Job(), job_);
  EXPECT_EQ(EText()->toPlainText(), "A1");

  // B1 copied in the second job, pasted onto A1.
  LogoAppForm->CBProjects()->setCurrentIndex(second->ComboIndex);
  // The copy is taken while the second job is current, so its selected B1 goes to the program
  // clipboard; job_ still has Input(0, 0) selected when it comes back.
  second->CopySelection();
  LogoAppForm->CBProjects()->setCurrentIndex(job_->ComboIndex);
  // The command state is recomputed so that the paste action's enabled state matches the clipboard
  // before it is checked.
  LogoAppForm->ApplyCommandState();
  ASSERT_TRUE(LogoAppForm->Action("EditPasteLav")->isEnabled());
  LogoAppForm->Action("EditPasteLav")->trigger();
  ASSERT_EQ(Input(0, 0)->Text, "B1");
  EXPECT_EQ(EText()->toPlainText(), "B1");

  // Closing the current job shows the one that becomes current.
  field->Text = "B2";
  job_->Modified = false;
  LogoAppForm->Action("AClosePrj")->trigger();
  ASSERT_EQ(LogoAppForm->Projects()->Current(), second);
  EXPECT_EQ(FormProp->Job(), second);
  EXPECT_EQ(EText()->toPlainText(), "B2");

  second->Modified = false;
  LogoAppForm->Action("AClosePrj")->trigger();
  // With the last job closed there is no current job, and every box, label and button checked
  // below is cleared or disabled.
  ASSERT_EQ(LogoAppForm->Projects()->Current(), nullptr);
  EXPECT_EQ(FormProp->Job(), nullptr);
  EXPECT_EQ(EText()->toPlainText(), "");
  EXPECT_EQ(Child<TPropTextBox>("EText1")->toPlainText(), "");
  EXPECT_EQ(Child<QLabel>("LInfoLisca")->text(), "");
  EXPECT_EQ(Child<QLabel>("LInfoTessera")->text(), "");
  EXPECT_EQ(Box("EFSize")->text(), "0");
  EXPECT_FALSE(EText()->isEnabled());
  EXPECT_FALSE(Child<TPropTextBox>("EText1")->isEnabled());
  EXPECT_FALSE(Child<QComboBox>("BRCList")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>("BtnConferma")->isEnabled());
  for (const char* name : {"BtnText", "BtnPicture", "BtnBarCode"}) EXPECT_FALSE(Child<QToolButton>(name)->isEnabled()) << name;
  // The job that job_ named was closed above, so the pointer is cleared and not used again.
  job_ = nullptr;
}

// In the properties text box Ctrl+C and Ctrl+X act on its text while text
// is selected in it, else on the selected markers; Ctrl+V pastes markers
// while the clipboard holds copied markers (with or without their
// properties), else text; Ctrl+A selects the box's text.
TEST_F(PropWindowTest, KeyboardCopyAndPasteFromTheTextBox) {
  // The source fields get size 17, different from the target's own size, so a paste that carries
  // properties can be told apart by size.
  Select({Input(0, 0), Input(0, 1)});
  FormProp->Editor().Edit(apSize, [](TAttrField& s) { s.Font.Size = 17; });
  Input(0, 0)->Text = "K1";
  Input(0, 1)->Text = "K2";
  const int32_t ownSize = Input(1, 0)->AttrSet()->Font.Size;
  ASSERT_NE(ownSize, 17);
  LogoAppForm->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(LogoAppForm));
  // The focus arrives with the mouse reason and the cursor is moved to the end, so no text is
  // selected in the box and the shortcut keys act on markers.
  auto focusBox = [this] {
    EText()->setFocus(Qt::MouseFocusReason);
    EText()->moveCursor(QTextCursor::End);
  };
  Select({Input(0, 0), Input(0, 1)});
  focusBox();
  // K1 and K2 differ, so the box is empty; Ctrl+C with nothing selected copies both markers in the
  // program's job format.
  ASSERT_EQ(EText()->toPlainText(), "");
  QTest::keyClick(EText(), Qt::Key_C, Qt::ControlModifier);
  ASSERT_TRUE(ProgramClipboard().HasFormat(ClipboardFormatJob));

  QAction* pasteProperties = LogoAppForm->Action("MenuPasteAttr");
  // MenuPasteAttr is triggered only when its checked state differs, which sets it to the state of
  // this round.
  for (const bool withProperties : {false, true}) {
    SCOPED_TRACE(withProperties ? "with properties" : "texts only");
    if (pasteProperties->isChecked() != withProperties) pasteProperties->trigger();
    // The targets are reset each round; pasting two markers onto Input(1, 0) fills it and the next
    // input, Input(1, 1).
    Input(1, 0)->Text = "x";
    Input(1, 1)->Text = "y";
    Select({Input(1, 0)});
    focusBox();
    QTest::keyClick(EText(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Input(1, 0)->Text, "K1");
    EXPECT_EQ(Input(1, 1)->Text, "K2");
    EXPECT_EQ(Input(1, 0)->AttrSet()->Font.Size, withProperties ? 17 : ownSize);
    EXPECT_EQ(EText()->toPlainText(), "K1") << "the window shows the pasted text";
  }

  // Text selected in the box: the keys are the box's.
  Select({Input(0, 0)});
  focusBox();
  QTest::keyClick(EText(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(EText()->textCursor().selectedText(), "K1");
  // Copying the box's selected text puts plain text on the system clipboard, which also removes
  // the copied markers in the job format.
  QTest::keyClick(EText(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "K1");
  EXPECT_FALSE(ProgramClipboard().HasFormat(ClipboardFormatJob));
  EText()->moveCursor(QTextCursor::End);
  // With the cursor at the end, pasting appends: "K1" becomes "K1K1".
  QTest::keyClick(EText(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Input(0, 0)->Text, "K1K1");
  QTest::keyClick(EText(), Qt::Key_A, Qt::ControlModifier);
  // Select all and cut empties only the field being edited; the clipboard gets its text, and K2 in
  // the other field stays.
  QTest::keyClick(EText(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(Input(0, 0)->Text, "");
  EXPECT_EQ(QApplication::clipboard()->text(), "K1K1");
  EXPECT_EQ(Input(0, 1)->Text, "K2");

  // Nothing selected in the box: Ctrl+X cuts the selected marker.
  Select({Input(0, 1)});
  focusBox();
  QTest::keyClick(EText(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(Input(0, 1)->Text, "");
  EXPECT_TRUE(ProgramClipboard().HasFormat(ClipboardFormatJob));
}

// Input(0, 0) gets size 10, style 1 and minimum 5, and Input(0, 1) minimum 6; together they load
// minimum "0" and style 0 as neutral values, while their shared colour is shown as is.
TEST_F(PropWindowTest, DifferingValuesLoadNeutralAndReductionProposesAMinimum) {
  Select({Input(0, 0)});
  SetBoxText("EFSize", "10");
  Child<QComboBox>("CBStyle")->setCurrentIndex(1);
  FormProp->Editor().EditStyle(1);
  FormProp->Editor().Edit(apMinSize, [](TAttrField& s) { s.MinSize = 5; });
  Select({Input(0, 1)});
  FormProp->Editor().Edit(apMinSize, [](TAttrField& s) { s.MinSize = 6; });
  Select({Input(0, 0), Input(0, 1)});
  EXPECT_EQ(Box("EFMinSize")->text(), "0");
  EXPECT_EQ(Child<QComboBox>("CBStyle")->currentIndex(), 0);
  EXPECT_EQ(Child<TColorComboBox>("EFontCol")->ColorValue(), static_cast<uint32_t>(Input(0, 0)->AttrSet()->Font.Color));

  Select({Input(0, 0)});
  auto* reduce = Child<QToolButton>("BtnAutoFont");
  // The minimum box is hidden until reduction is switched on; the click then proposes 7 (70 % of
  // 10) without storing it.
  EXPECT_FALSE(Box("EFMinSize")->isVisible());
  reduce->click();
  EXPECT_TRUE(Box("EFMinSize")->isVisible());
  EXPECT_EQ(Box("EFMinSize")->text(), "7");
  EXPECT_EQ(Input(0, 0)->AttrSet()->AutoReduce, 1);
  EXPECT_EQ(Input(0, 0)->AttrSet()->MinSize, 5) << "nothing stored until the box is edited";
  // The size tip converts size 10 to 3.5 mm, 0.35 mm per unit, the same rate that gives 2.8 mm for
  // 8 in SizeHint below.
  EXPECT_EQ(Box("EFSize")->toolTip(), UiText(6220) + " 3.5 mm");
}

// ASetAsDefUpdate is called after each change, because the enabled state is worked out there: off
// for two fields, a child field or a picture field.
TEST_F(PropWindowTest, DefaultsButtonsFollowTheSelectionAndWriteThePresets) {
  auto* setAsDef = FormProp->findChild<QAction*>("ASetAsDef");
  auto* restore = FormProp->findChild<QAction*>("ARestoreDefaults");
  ASSERT_NE(setAsDef, nullptr);
  Select({Input(0, 0), Input(0, 1)});
  FormProp->ASetAsDefUpdate();
  EXPECT_FALSE(setAsDef->isEnabled()) << "two fields";
  Select({Input(0, 2)});
  // Setting Parent directly makes the field a child; it is put back to null so the next check sees
  // a plain field.
  Input(0, 2)->Parent = Input(0, 1);
  FormProp->ASetAsDefUpdate();
  EXPECT_FALSE(setAsDef->isEnabled()) << "a child field";
  Input(0, 2)->Parent = nullptr;
  FormProp->ASetAsDefUpdate();
  EXPECT_TRUE(setAsDef->isEnabled());
  EXPECT_TRUE(restore->isEnabled());

  // Setting the field as default writes A_strip.def under the program's Defaults folder, and
  // restoring the defaults deletes it.
  const std::filesystem::path presets = dir_ / "Defaults" / "A_strip.def";
  setAsDef->trigger();
  EXPECT_TRUE(std::filesystem::exists(presets));
  restore->trigger();
  EXPECT_FALSE(std::filesystem::exists(presets));

  // The hook returns no file, so switching to a picture opens no dialog.
  FormProp->AskPictureFile = [] { return QString(); };
  Select({Input(0, 0)});
  Child<QToolButton>("BtnPicture")->click();
  FormProp->ASetAsDefUpdate();
  EXPECT_FALSE(setAsDef->isEnabled()) << "a picture field";
  EXPECT_FALSE(restore->isEnabled());
}

// Setting the face stores charset 1 together with it.
TEST_F(PropWindowTest, MakerFontStoresTheDefaultCharset) {
  Select({Input(0, 0)});
  ASSERT_TRUE(FormProp->Editor().EditFace("Trevaldine"));
  EXPECT_EQ(Input(0, 0)->AttrSet()->Font.Name, "Trevaldine");
  EXPECT_EQ(Input(0, 0)->AttrSet()->Font.Charset, 1);
  struct Case {
    const char* face;
    int language;
    const char* boxFace;
    int charset;  // -1: the box keeps its charset
  };
  for (const Case& c : {Case{"", 2, "ARIAL", -1}, Case{"DejaVu Sans", 7, "DejaVu Sans", -1},
                        Case{"TREVALDINE0", 2, "MS SAN SERIF", 0}, Case{"Trevaldiner", 7, "ARIAL", 238}}) {
    // Each case gives a face and a language; value_or(-1) turns an unset charset into -1. Only the
    // exact face matches: "TREVALDINE0" and "Trevaldiner" get other box faces and charsets.
    const TTextBoxFont font = TPropEditor::TextBoxFont(c.face, c.language);
    EXPECT_EQ(font.Face, c.boxFace) << c.face;
    EXPECT_EQ(font.Charset.value_or(-1), c.charset) << c.face;
  }
  EXPECT_EQ(TPropEditor::SizeHint("Height", 8), "Height 2.8 mm");
  // A size of 0 gives the label alone, with no millimetre value.
  EXPECT_EQ(TPropEditor::SizeHint("Height", 0), "Height");
}

// The black frame of a 20 x 10 mm field lies centred in the preview with
// the field's proportions.
TEST_F(PropWindowTest, PreviewFramesTheFieldCentredInItsProportions) {
  Input(0, 0)->Width = 2000;
  Input(0, 0)->Height = 1000;
  Select({Input(0, 0)});
  QWidget* box = Child<QWidget>("PaintBox");
  const QImage image = box->grab().toImage();
  ASSERT_GT(image.width(), 40);
  // The corner lies outside the frame, so it shows the preview's background colour.
  EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(182, 236, 189));
  auto black = [&](int x, int y) { return QColor(image.pixel(x, y)) == QColor(Qt::black); };
  const int midY = image.height() / 2;
  const int midX = image.width() / 2;
  int left = -1, right = -1, top = -1, bottom = -1;
  // The first and last black pixels on the middle row give the frame's left and right edges; the
  // middle column gives its top and bottom.
  for (int x = 0; x < image.width(); ++x) {
    if (black(x, midY)) {
      if (left < 0) left = x;
      right = x;
    }
  }
  for (int y = 0; y < image.height(); ++y) {
    if (black(midX, y)) {
      if (top < 0) top = y;
      bottom = y;
    }
  }
  ASSERT_GE(left, 0);
  ASSERT_GE(top, 0);
  const int frameWidth = right - left + 1;
  const int frameHeight = bottom - top + 1;
  // A 20 x 10 mm field gives a frame about twice as wide as it is high, within 3 pixels, with
  // margins equal within 2.
  EXPECT_NEAR(frameWidth, 2 * frameHeight, 3);
  EXPECT_NEAR(left, image.width() - 1 - right, 2);
  EXPECT_NEAR(top, image.height() - 1 - bottom, 2);
  EXPECT_TRUE(frameWidth >= image.width() - 4 || frameHeight >= image.height() - 4) << "the field fills the box";
}

TEST_F(PropWindowTest, EscapeKeepsTheWindowAndFloatingKeepsTheDockSide) {
  // Escape leaves the window shown.
  QTest::keyClick(FormProp, Qt::Key_Escape);
  EXPECT_TRUE(FormProp->isVisible());
  QDockWidget* dock = LogoAppForm->PropDock();
  LogoAppForm->addDockWidget(Qt::LeftDockWidgetArea, dock);
  app_test::ProcessEventsFor(20);
  ASSERT_TRUE(LogoAppForm->DockState().PropLeftDocked);
  // Floating the dock keeps the left side recorded, so the side it was docked on is still known.
  dock->setFloating(true);
  app_test::ProcessEventsFor(20);
  EXPECT_TRUE(LogoAppForm->DockState().PropLeftDocked);
  EXPECT_TRUE(LogoAppForm->DockState().PropDockKnown);
  EXPECT_EQ(Child<QPushButton>("BtnConferma")->text(), UiText(6221));
}

}  // namespace
