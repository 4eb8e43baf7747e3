// The article editor's attribute pages: neutral values of differing
// fields, edits through the pool's scratch set, sets shared with other
// fields, pictures, symbols, flags, keyboard layouts and barcode formats.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <fstream>

#include "app/widgets/ColorComboBox.h"
#include "app/articleeditor/EditPaintBox.h"
#include "app/properties/FormProp.h"
#include "app/widgets/SpinEdit.h"
#include "core/attr/AttrMng.h"
#include "core/settings/GlobalSettings.h"
#include "platform/keyboard/KeyboardLayouts.h"
#include "platform/paths/StoredPath.h"
#include "tests/app/AppTestSupport.h"
#include "tests/editor/ArticleFixture.h"

namespace {

using article_fixture::AddChild;
using article_fixture::AddSet;
using article_fixture::SetOf;

class AttributePages : public ArticleEditorTest {
 protected:
  // Two children of element 1 with sets of their own, sizes a and b.
  void TwoChildren(int32_t a, int32_t b, const std::function<void(TAttrField&)>& adjustFirst = {},
                   const std::function<void(TAttrField&)>& adjustSecond = {}) {
    // The first child sits at (100,100) sized 800x600 and the second at (1000,100) sized 900x500,
    // so their geometry differs as well as their sets. Each child gets the set that AddSet builds
    // with the given size, after the optional callback has adjusted it.
    first = AddChild(*Element(1), 100, 100, 800, 600, true, "one", AddSet(*article, a, adjustFirst));
    second = AddChild(*Element(1), 1000, 100, 900, 500, true, "two", AddSet(*article, b, adjustSecond));
  }
  // These stay null until TwoChildren runs. Tests that build their own fields either leave them
  // null or assign first directly.
  TBaseField* first = nullptr;
  TBaseField* second = nullptr;
};

TEST_F(AttributePages, DifferentSizesShowZeroAndATypedSizeChangesOnlyTheSize) {
  // Sizes 8 and 10 differ, so the size box shows the neutral 0 with the plain tooltip. The first
  // set also has colour 0xFF and the second an angle of 900. The checks after typing 9 show that
  // the edit wrote only Font.Size into both sets and left each set's other values alone.
  TwoChildren(8, 10, [](TAttrField& s) { s.Font.Color = 0xFF; }, [](TAttrField& s) { s.SetAngle(900); });
  Open();
  Select({first, second});
  EXPECT_EQ(form->EFSize->value(), 0);
  EXPECT_EQ(form->EFSize->toolTip(), "Text height");
  TypeNumber(form->EFSize, "9");
  EXPECT_EQ(SetOf(*article, first)->Font.Size, 9);
  EXPECT_EQ(SetOf(*article, second)->Font.Size, 9);
  EXPECT_EQ(SetOf(*article, first)->Font.Color, 0xFF);
  EXPECT_EQ(SetOf(*article, second)->Font.Color, 0);
  EXPECT_EQ(SetOf(*article, first)->Angle(), 0);
  EXPECT_EQ(SetOf(*article, second)->Angle(), 900);
  // The tooltip gains the height in millimetres only once both sets share one size.
  EXPECT_EQ(form->EFSize->toolTip(), "Text height 3.2 mm");
  EXPECT_TRUE(form->Touched());
  // A cleared box means size 2.
  TypeNumber(form->EFSize, "");
  // Backspace in the inner line edit commits the empty text. The stored size is then expected to
  // be 2, not 0 and not the previous 9.
  QTest::keyClick(form->EFSize->findChild<QLineEdit*>(), Qt::Key_Backspace);
  EXPECT_EQ(SetOf(*article, first)->Font.Size, 2);
}

// Two fields that differ in every number the pages show: the focus passing
// through every number box of the window, the character count included,
// and leaving the window store nothing and touch nothing.
TEST_F(AttributePages, TheFocusPassingThroughTheNumberBoxesStoresNothing) {
  // Each multiplier k gives every number shown a different value: k=1 and k=2 give angles 450 and
  // 900, character widths 1 and 2, spacings 100/200 and 50/100, and minimums 5 and 6. Auto-reduce
  // is on, so the minimum box is visible and gets walked too.
  auto adjust = [](int32_t k) {
    return [k](TAttrField& s) {
      s.SetAngle(450 * k);
      s.CharWidth = k;
      s.SetHorzSpacing(100 * k);
      s.SetVertSpacing(50 * k);
      s.MinSize = 4 + k;
      s.AutoReduce = 1;
    };
  };
  TwoChildren(10, 12, adjust(1), adjust(2));
  // Differing character counts make the count box neutral as well. ColourCode 1 on the element is
  // what the enabled ECodColChars check below relies on.
  first->CharCount = 2;
  second->CharCount = 3;
  Element(1)->ColourCode = 1;
  // For each field, the snapshot holds the set's numbers, the field's character count and its
  // geometry, all as long long. Comparing two snapshots therefore catches any neutral 0 written
  // into either field.
  auto snapshot = [this] {
    std::vector<long long> values;
    for (const TBaseField* field : {first, second}) {
      const TAttrField& s = *SetOf(*article, field);
      values.insert(values.end(), {s.Font.Size, s.Angle(), static_cast<long long>(s.CharWidth * 10), s.HorzSpacing(),
                                   s.VertSpacing(), s.MinSize, field->CharCount, field->X, field->Y, field->Width,
                                   field->Height});
    }
    return values;
  };
  Open();
  // The form must be active, because the test later moves activation to another window and checks
  // that losing it stores nothing.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  Select({first, second});
  const std::vector<long long> before = snapshot();
  ASSERT_TRUE(form->ECodColChars->isEnabled());
  ASSERT_TRUE(form->EFMinSize->isVisible());
  // Touched is read after the selection, so only the focus walk and the deactivation can change
  // it.
  const bool touched = form->Touched();
  int walked = 0;
  // Each visible, enabled spin box gets focus and then a Tab moves focus on. processEvents lets
  // focus-out handling finish before the next box, and at least 8 boxes are expected to be walked.
  for (TSpinEdit* box : form->findChildren<TSpinEdit*>()) {
    if (!box->isVisible() || !box->isEnabled()) continue;
    box->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString();
    QTest::keyClick(box, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ++walked;
  }
  EXPECT_GE(walked, 8);
  // The size box holds focus when the other window takes activation, so the deactivation happens
  // with a neutral number box focused.
  form->EFSize->setFocus(Qt::TabFocusReason);
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  QCoreApplication::processEvents();
  // Equal snapshots, an unchanged Touched flag and the same current element show that neither the
  // focus changes nor the deactivation wrote anything.
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(form->Touched(), touched);
  EXPECT_EQ(form->CurrentElement(), Element(1));
}

TEST_F(AttributePages, ASetSharedWithAnUnselectedFieldIsSplit) {
  // One set is used by three fields, and its RefCount is set to 3 to match. Editing the angle of
  // two of them must move both to one new common set. The typed 45 is stored as 450, while the
  // unselected third field keeps the original set at angle 0.
  const int32_t set = AddSet(*article, 8);
  article->Pool()->Find(set)->RefCount = 3;
  TBaseField* a = AddChild(*Element(1), 0, 0, 500, 500, true, "", set);
  TBaseField* b = AddChild(*Element(1), 600, 0, 500, 500, true, "", set);
  TBaseField* c = AddChild(*Element(1), 1200, 0, 500, 500, true, "", set);
  Open();
  Select({a, b});
  TypeNumber(form->EAngle, "45");
  EXPECT_EQ(a->AttrId, b->AttrId);
  EXPECT_NE(a->AttrId, set);
  EXPECT_EQ(SetOf(*article, a)->Angle(), 450);
  EXPECT_EQ(c->AttrId, set);
  EXPECT_EQ(SetOf(*article, c)->Angle(), 0);
}

// The copies handed on share the source's set without being counted as its
// users; editing one copy must not change the source.
TEST_F(AttributePages, EditingAHandedOnCopyLeavesTheSourceAlone) {
  const int32_t set = AddSet(*article, 8);
  TBaseField* source = AddChild(*Element(1), 100, 100, 800, 600, true, "", set);
  Open();
  Select({source});
  // Typing 2 into the element box hands the source's field on to other elements. The copy in
  // element 2 still carries the same set id, and the check on element 3's first child shows a
  // second handed-on copy kept size 8.
  TypeNumber(form->EElement, "2");
  ASSERT_EQ(Element(2)->ChildCount(), 1);
  TBaseField* copy = Element(2)->Child(0);
  ASSERT_EQ(copy->AttrId, set);
  Select({copy});
  // After the copy is edited to size 14, the source still has the set id and size 8. So the edit
  // moved the copy off the shared set instead of writing into it.
  TypeNumber(form->EFSize, "14");
  EXPECT_EQ(SetOf(*article, copy)->Font.Size, 14);
  EXPECT_EQ(source->AttrId, set);
  EXPECT_EQ(SetOf(*article, source)->Font.Size, 8);
  EXPECT_EQ(SetOf(*article, Element(3)->Child(0))->Font.Size, 8);
}

// In the first case the styles differ and the colours match, giving neutral index 0. In the second
// both styles are bold|italic and the colours differ, giving index 3, so the style box ignores
// colour.
TEST_F(AttributePages, TheStyleBoxFollowsTheStyleOnly) {
  struct Case {
    const char* name;
    uint8_t styleA, styleB;
    int32_t colourA, colourB;
    int expected;
  };
  const Case cases[] = {{"same colour, different styles", fsBold, fsItalic, 0xFF, 0xFF, 0},
                        {"same style, different colours", fsBold | fsItalic, fsBold | fsItalic, 0xFF, 0xFF00, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case rebuilds the article and the form, and resets the form at the end, so the cases do
    // not share state.
    article = article_fixture::FiveElementArticle();
    TwoChildren(8, 8, [&c](TAttrField& s) { s.Font.Style = c.styleA; s.Font.Color = c.colourA; },
                [&c](TAttrField& s) { s.Font.Style = c.styleB; s.Font.Color = c.colourB; });
    Open();
    Select({first, second});
    EXPECT_EQ(form->CBStyle->currentIndex(), c.expected);
    form.reset();
  }
}

TEST_F(AttributePages, EqualSizesWithDifferentMinimumsShowTheSizeAndAProposedMinimum) {
  // With AutoReduceMinPercent at 70, the common size 10 yields the proposed minimum 7 shown in
  // place of the differing minimums 4 and 6. The first set still holds 4, so showing the proposal
  // writes nothing.
  AutoReduceMinPercent = 70;
  TwoChildren(10, 10, [](TAttrField& s) { s.AutoReduce = 1; s.MinSize = 4; },
              [](TAttrField& s) { s.AutoReduce = 1; s.MinSize = 6; });
  Open();
  Select({first, second});
  EXPECT_EQ(form->EFSize->value(), 10);
  EXPECT_TRUE(form->EFMinSize->isVisibleTo(form.get()));
  EXPECT_EQ(form->EFMinSize->value(), 7);
  EXPECT_EQ(SetOf(*article, first)->MinSize, 4);
}

TEST_F(AttributePages, PictureKindEmptiesTextsFitsTheFirstFieldAndAsksForAFile) {
  TwoChildren(8, 8);
  const std::filesystem::path picture = ProgramFolder() / "Pictures" / "logo.bmp";
  std::filesystem::create_directories(picture.parent_path());
  // A small real BMP is saved under the program folder's Pictures subfolder, so the hook below
  // returns a path to an existing file.
  QImage(4, 4, QImage::Format_RGB32).save(QString::fromStdString(picture.string()), "BMP");
  int asked = 0;
  Open();
  // AskPictureFile stands in for the file question. It counts its calls and answers with the
  // picture path, and it is set after Open so the live form uses it.
  form->AskPictureFile = [&] {
    ++asked;
    return QString::fromStdString(picture.string());
  };
  Select({first, second});
  // The picture button empties both texts and the text editor and switches the kind to picture. It
  // fits the picture to the first field's 800x600 at left 0, so the second field, though 900x500,
  // also gets width 800. It then shows the picture page and swaps which kind button is enabled.
  form->BtnPicture->click();
  EXPECT_EQ(first->Text, "");
  EXPECT_EQ(second->Text, "");
  EXPECT_EQ(form->EText->ModelText(), "");
  const TAttrField* set = SetOf(*article, first);
  EXPECT_EQ(set->Kind(), akPicture);
  EXPECT_EQ(set->PictureLeft, 0);
  EXPECT_EQ(set->PictureWidth, 800);
  EXPECT_EQ(set->PictureHeight, 600);
  EXPECT_EQ(SetOf(*article, second)->PictureWidth, 800);
  EXPECT_EQ(form->PageControl1->currentWidget(), form->SheetPicture);
  EXPECT_FALSE(form->BtnPicture->isEnabled());
  EXPECT_TRUE(form->BtnText->isEnabled());
  // The file question runs after the click returns, so the test waits for exactly one call before
  // checking the stored path and the label.
  ASSERT_TRUE(app_test::WaitUntil([&] { return asked == 1; }));
  EXPECT_EQ(SetOf(*article, first)->PicturePath(), picture.string());
  EXPECT_EQ(form->LPictFile->text().toStdString(), picture.string());
}

TEST_F(AttributePages, AGripResizeRefitsABoundPictureOnly) {
  // The test runs once with the picture bound to the field and once unbound, rebuilding the
  // article and form each time. Doubling the paint box's width grows the field. A bound picture
  // then takes the field's new width and height, while an unbound one keeps 100x100.
  for (const bool bound : {true, false}) {
    SCOPED_TRACE(bound ? "bound" : "unbound");
    article = article_fixture::FiveElementArticle();
    const int32_t set = AddSet(*article, 8, [bound](TAttrField& s) {
      s.SetKind(akPicture);
      s.PictureBound = bound ? 1 : 0;
      s.PictureWidth = 100;
      s.PictureHeight = 100;
    });
    TBaseField* field = AddChild(*Element(1), 100, 100, 800, 600, true, "", set);
    Open();
    Select({field});
    TEditPaintBox* box = form->BoxOf(field);
    box->resize(box->width() * 2, box->height());
    ASSERT_GT(field->Width, 800);
    EXPECT_EQ(SetOf(*article, field)->PictureWidth, bound ? field->Width : 100);
    EXPECT_EQ(SetOf(*article, field)->PictureHeight, bound ? field->Height : 100);
    form.reset();
  }
}

TEST_F(AttributePages, ASymbolGoesToTheEndOfTheText) {
  TBaseField* field = AddChild(*Element(1), 100, 100, 800, 600, false, "", 0);
  Open();
  Select({field});
  // The cursor is put at the start, yet every symbol picked is expected to be appended at the end
  // of the text. Entries 0, 22 and 28 are expected to add the character codes 130, 160 and 240.
  form->EText->SetModelText("X1");
  form->EText->moveCursor(QTextCursor::Start);
  for (const auto& [entry, code] : std::vector<std::pair<int, int>>{{0, 130}, {22, 160}, {28, 240}}) {
    const std::string before = field->Text;
    // Emitting activated directly plays the signal a user's pick sends.
    form->CBSymbols->activated(entry);
    EXPECT_EQ(field->Text, before + static_cast<char>(code)) << entry;
  }
  EXPECT_EQ(field->Text.substr(0, 2), "X1");
}

TEST_F(AttributePages, FieldFlagsLockReleasesAndEditableBoxesGoTogether) {
  // The two fields differ in the sixth AddChild argument, and the editable box starts checked.
  // Clicking CKEditable2 clears Editable on both fields and unchecks CKEditable and CKEditable3,
  // so all three boxes mirror one flag. Locking the single selected field then sets Locked and
  // releases the selection.
  TBaseField* field = AddChild(*Element(1), 100, 100, 800, 600, true, "", 0);
  TBaseField* other = AddChild(*Element(1), 1000, 100, 800, 600, false, "", 0);
  Open();
  Select({field, other});
  EXPECT_TRUE(form->CKLock1->isEnabled());
  EXPECT_TRUE(form->CKEditable->isChecked());  // they differ
  form->CKEditable2->click();
  EXPECT_EQ(field->Editable, 0);
  EXPECT_EQ(other->Editable, 0);
  EXPECT_FALSE(form->CKEditable->isChecked());
  EXPECT_FALSE(form->CKEditable3->isChecked());
  Select({field});
  form->CKLock1->click();
  EXPECT_EQ(field->Locked, 1);
  EXPECT_TRUE(form->SelectedFields().empty());
}

// A keyboard layer that records what it is asked to activate.
class FakeKeyboard : public TKeyboardBackend {
 public:
  // When failing is set, ActiveLayoutName throws and Activate refuses. The activated vector is not
  // owned by this object and collects each layout name that gets activated.
  explicit FakeKeyboard(bool failing, std::vector<std::string>* activated) : failing_(failing), activated_(activated) {}
  // Two layouts are listed: handle 0 named us and handle 1 named ru.
  std::vector<TKeybLocaleInfo> Layouts() override {
    TKeybLocaleInfo us{0, "0x000409", "English", "English", 1252, "us"};
    TKeybLocaleInfo ru{1, "0x000419", "Russian", "Russian", 1251, "ru"};
    return {us, ru};
  }
  std::string ActiveLayoutName() override {
    if (failing_) throw std::runtime_error("no keyboard");
    return active_;
  }
  bool Activate(int handle) override {
    if (failing_) return false;
    // Any handle other than 1 counts as us.
    active_ = handle == 1 ? "ru" : "us";
    activated_->push_back(active_);
    return true;
  }

 private:
  bool failing_;
  std::vector<std::string>* activated_;
  // A new backend starts out reporting us as the active layout.
  std::string active_ = "us";
};

TEST_F(AttributePages, KeyboardLayoutsFollowTheLockAndTheCharacterSet) {
  std::vector<std::string> activated;
  SetKeyboardBackend(std::make_unique<FakeKeyboard>(false, &activated));
  // The only child's set has charset 204, which TextCharset must report once the child is
  // selected.
  AddChild(*Element(1), 100, 100, 800, 600, true, "", AddSet(*article, 8, [](TAttrField& s) { s.Font.Charset = 204; }));
  Open();
  Select({Element(1)->Child(0)});
  ASSERT_EQ(form->TextCharset(), 204);
  // The list is cleared after selection, so only ApplyKeyboardLayout's activations are counted.
  activated.clear();
  // Lock off: the layout of the character set.
  form->ApplyKeyboardLayout();
  // With the lock off, charset 204 is expected to activate ru.
  EXPECT_EQ(activated, std::vector<std::string>{"ru"});
  // Lock on with a saved layout: that layout.
  SetKeyboardBackend(std::make_unique<FakeKeyboard>(false, &activated));
  form->SaveKeyboardLayout();
  EXPECT_EQ(form->SavedKeyboardLayout(), "us");
  // BtnLocKbd turns the lock on, after which Apply uses the saved layout instead of the one for
  // the charset.
  form->BtnLocKbd->click();
  EXPECT_TRUE(form->KeyboardLock());
  activated.clear();
  form->ApplyKeyboardLayout();
  EXPECT_EQ(activated, std::vector<std::string>{"us"});
  // A failing layer changes nothing and the saved name goes.
  SetKeyboardBackend(std::make_unique<FakeKeyboard>(true, &activated));
  activated.clear();
  form->ApplyKeyboardLayout();
  form->SaveKeyboardLayout();
  EXPECT_TRUE(activated.empty());
  EXPECT_EQ(form->SavedKeyboardLayout(), "");
  // The backend is reset to null so nothing later uses a fake that points at this test's local
  // vector.
  SetKeyboardBackend(nullptr);
}

TEST_F(AttributePages, BarcodeFormatsFromTheFolderAndTheirRotation) {
  const std::filesystem::path folder = ProgramFolder() / "BarCodes";
  std::filesystem::create_directories(folder);
  // Of the three files written, only the two with the brc extension are expected in the list. The
  // extension is matched in either case, dropped from the shown names, and sorted ignoring case,
  // so alpha comes before Zeta.
  for (const char* name : {"Zeta.brc", "alpha.BRC", "notes.txt"}) std::ofstream(folder / name) << "x";
  TBaseField* field = AddChild(*Element(1), 100, 100, 800, 600, true, "", AddSet(*article, 8));
  Open();
  ASSERT_EQ(form->BRCList->count(), 2);
  EXPECT_EQ(form->BRCList->itemText(0), "alpha");
  EXPECT_EQ(form->BRCList->itemText(1), "Zeta");
  Select({field});
  // Setting the index and then emitting activated plays a user's pick. The full file path is
  // stored, and rotation index 1 stores 900.
  form->BRCList->setCurrentIndex(1);
  form->BRCList->activated(1);
  EXPECT_EQ(SetOf(*article, field)->BarcodeFile, (folder / "Zeta.brc").string());
  form->BRCRotList->setCurrentIndex(1);
  form->BRCRotList->activated(1);
  EXPECT_EQ(SetOf(*article, field)->BarcodeRotation, 900);
  // A file no longer in the folder selects no entry and keeps its path.
  std::filesystem::remove(folder / "Zeta.brc");
  // After the list is refilled without Zeta.brc, reselecting the field finds no entry (index -1).
  // The stored path and the rotation index are kept.
  form->FillBarcodeList();
  Select({field});
  EXPECT_EQ(form->BRCList->currentIndex(), -1);
  EXPECT_EQ(SetOf(*article, field)->BarcodeFile, (folder / "Zeta.brc").string());
  EXPECT_EQ(form->BRCRotList->currentIndex(), 1);
}

// The compact button merges the sets that an edit split off back into equal
// ones, but a set whose fields' texts are written in another script stays
// apart; an ASCII text goes back to the first equal set as before.
TEST_F(AttributePages, CompactKeepsApartASetOfAnotherScriptForTheTextsThatNeedIt) {
  // Three sets of size 9 are built. The sets of cyrillic and ascii get the first set's Name and
  // charset 204, so they differ from it only in charset. Compact is expected to move ascii onto
  // the first set while cyrillic, whose text has non-ASCII bytes, keeps its own set, charset and
  // text, and that set must stay in the pool.
  first = AddChild(*Element(1), 100, 100, 800, 600, true, "one", AddSet(*article, 9));
  const int32_t western = first->AttrId;
  TBaseField* cyrillic = AddChild(*Element(1), 1000, 100, 900, 500, true, "\xD9\xE8\xF2", AddSet(*article, 9));
  TBaseField* ascii = AddChild(*Element(2), 100, 100, 800, 600, true, "A1", AddSet(*article, 9));
  for (TBaseField* field : {cyrillic, ascii}) {
    SetOf(*article, field)->Name = SetOf(*article, first)->Name;
    SetOf(*article, field)->Font.Charset = 204;
  }
  const int32_t split = cyrillic->AttrId;
  Open();
  form->BtnCompact->click();
  EXPECT_EQ(first->AttrId, western);
  EXPECT_EQ(ascii->AttrId, western);
  EXPECT_EQ(cyrillic->AttrId, split);
  EXPECT_EQ(SetOf(*article, cyrillic)->Font.Charset, 204);
  EXPECT_EQ(cyrillic->Text, "\xD9\xE8\xF2");
  EXPECT_NE(article->Pool()->Find(split), nullptr);
}

}  // namespace
