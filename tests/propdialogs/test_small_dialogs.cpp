// The borders, field order and colour codes dialogs on their own: what they
// store in the bound set or collection, how often they call back, and what
// the article editor sees of a reordering.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/ColorComboBox.h"
#include "app/properties/FormBorders.h"
#include "app/properties/FormCodecs.h"
#include "app/properties/FormFieldsOrder.h"
#include "app/widgets/SpinEdit.h"
#include "core/attr/AttrField.h"
#include "jobs/JobBuilders.h"

namespace {

// A missing child is reported as a failure with its name but still returned, because ASSERT cannot
// be used in a function that returns a value.
template <class T>
T* Child(QWidget* form, const char* name) {
  T* child = form->findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// Borders ----------------------------------------------------------------------

class BordersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clearing the change flags first means ChangedProps shows only what the form writes. The
    // callback counts every time the form reports a change.
    set_.ResetFlags();
    form_.OnBordersChanged = [this] { ++callbacks_; };
  }
  std::vector<TAttrProp> ChangedProps() const {
    std::vector<TAttrProp> out;
    // Walks every property id from 0 up to apCount − 1 and keeps those the set marks as changed.
    for (int p = 0; p < apCount; ++p) {
      if (set_.Changed(static_cast<TAttrProp>(p))) out.push_back(static_cast<TAttrProp>(p));
    }
    return out;
  }

  // The form has no parent and edits set_ only once SetAttributeSet binds it.
  TFormBorders form_{nullptr};
  TAttrField set_;
  int callbacks_ = 0;
};

TEST_F(BordersTest, DifferingValuesLoadNeutralAndShowingAndClosingStoresNothing) {
  set_.BorderColor = 0x0000FF;
  // Marking a property as not the same makes it count as differing across a selection, so the form
  // must load a neutral value for it.
  set_.SetSame(apBorderColor, false);
  set_.BorderLeft = 1;
  set_.SetSame(apBorderLeft, false);
  set_.BorderTop = 1;
  set_.MarginRight = 250;
  set_.BorderWidth = 40;
  set_.SetSame(apBorderWidth, false);
  form_.SetAttributeSet(&set_);
  EXPECT_EQ(Child<TColorComboBox>(&form_, "CBColor")->ColorValue(), 0xFFFFFFu);
  EXPECT_FALSE(Child<QToolButton>(&form_, "BtnLeft")->isChecked());
  // Top is 1 and not marked differing, so its button loads checked.
  EXPECT_TRUE(Child<QToolButton>(&form_, "BtnTop")->isChecked());
  // MarginRight 250 is in hundredths of a millimetre, so the box shows 2.5. The differing width
  // loads as 0.
  EXPECT_DOUBLE_EQ(Child<TSpinEdit>(&form_, "ERight")->Value(), 2.5);
  EXPECT_DOUBLE_EQ(Child<TSpinEdit>(&form_, "EWidth")->Value(), 0.0);

  form_.show();
  form_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  // Passing through every box and closing changes nothing.
  for (const char* name : {"EWidth", "ELeft", "ERight", "ETop", "EBottom"}) {
    // Focus moves through every box, and leaving a box without typing must neither store a value
    // nor call back.
    Child<TSpinEdit>(&form_, name)->setFocus();
    QApplication::processEvents();
  }
  Child<QPushButton>(&form_, "BtnOk")->setFocus();
  QApplication::processEvents();
  QTest::mouseClick(Child<QPushButton>(&form_, "BtnOk"), Qt::LeftButton);
  EXPECT_FALSE(form_.isVisible());
  EXPECT_TRUE(ChangedProps().empty());
  EXPECT_EQ(callbacks_, 0);
}

TEST_F(BordersTest, AllTurnsFourBordersOnWithOneCallbackAndButtonsAreIndependent) {
  form_.SetAttributeSet(&set_);
  QTest::mouseClick(Child<QPushButton>(&form_, "BtnAll"), Qt::LeftButton);
  // All sets four properties but reports them with a single callback.
  EXPECT_EQ(callbacks_, 1);
  EXPECT_EQ((std::vector<uint8_t>{set_.BorderLeft, set_.BorderTop, set_.BorderRight, set_.BorderBottom}),
            (std::vector<uint8_t>{1, 1, 1, 1}));
  EXPECT_EQ(ChangedProps(), (std::vector<TAttrProp>{apBorderLeft, apBorderTop, apBorderRight, apBorderBottom}));
  for (const char* name : {"BtnLeft", "BtnTop", "BtnRight", "BtnBottom"}) {
    EXPECT_TRUE(Child<QToolButton>(&form_, name)->isChecked()) << name;
  }

  // The flags are cleared again, so only the Top click's change is listed next.
  set_.ResetFlags();
  QTest::mouseClick(Child<QToolButton>(&form_, "BtnTop"), Qt::LeftButton);
  EXPECT_EQ(callbacks_, 2);
  EXPECT_EQ(set_.BorderTop, 0);
  EXPECT_EQ(set_.BorderLeft, 1) << "one button leaves the others as they are";
  EXPECT_EQ(ChangedProps(), std::vector<TAttrProp>{apBorderTop});

  QTest::mouseClick(Child<QPushButton>(&form_, "BtnNone"), Qt::LeftButton);
  EXPECT_EQ(callbacks_, 3);
  EXPECT_EQ(set_.BorderLeft + set_.BorderTop + set_.BorderRight + set_.BorderBottom, 0);
}

TEST_F(BordersTest, TypedMillimetresAreStoredInHundredths) {
  // MarginTop starts at 700, so emptying ETop stores 0 and shows up as a change.
  set_.MarginTop = 700;
  form_.SetAttributeSet(&set_);
  struct Case {
    const char* box;
    QString text;
    // A pointer to member lets one loop check a different field of the set for each box.
    int32_t TAttrField::*member;
    TAttrProp prop;
    int32_t stored;
  };
  const Case cases[] = {
      {"ETop", "", &TAttrField::MarginTop, apMarginTop, 0},
      {"EWidth", "1.25", &TAttrField::BorderWidth, apBorderWidth, 125},
      {"ELeft", "0.3", &TAttrField::MarginLeft, apMarginLeft, 30},
      {"EBottom", "12", &TAttrField::MarginBottom, apMarginBottom, 1200},
      {"ERight", "0.05", &TAttrField::MarginRight, apMarginRight, 5},
  };
  for (const Case& c : cases) {
    const int before = callbacks_;
    // Setting the spin edit's own line edit acts like typing, and each change must bring exactly
    // one callback.
    Child<TSpinEdit>(&form_, c.box)->findChild<QLineEdit*>()->setText(c.text);
    EXPECT_EQ(set_.*c.member, c.stored) << c.box;
    EXPECT_TRUE(set_.Changed(c.prop)) << c.box;
    EXPECT_EQ(callbacks_, before + 1) << c.box;
  }
}

TEST_F(BordersTest, ColourChoiceIsStored) {
  form_.SetAttributeSet(&set_);
  auto* combo = Child<TColorComboBox>(&form_, "CBColor");
  const int blue = combo->findText("Blue");
  ASSERT_GE(blue, 0);
  combo->setCurrentIndex(blue);
  emit combo->activated(blue);
  // The stored value is the number that the colour box gives the item named Blue.
  EXPECT_EQ(set_.BorderColor, 0xFF0000);
  EXPECT_TRUE(set_.Changed(apBorderColor));
  EXPECT_EQ(callbacks_, 1);
}

// Field order --------------------------------------------------------------------

class FakeHost : public TFieldsOrderHost {
 public:
  void ReleaseSelection() override { calls.push_back("release"); }
  void AttachToHandle(TBaseField* child) override { calls.push_back("attach " + child->Text); }
  void RestackPaintBoxes() override {
    std::string order;
    for (int32_t i = 0; i < children->Count(); ++i) order += "[" + children->ItemAs<TBaseField>(i)->Text + "]";
    calls.push_back("restack " + order);
  }
  TCollection* children = nullptr;
  std::vector<std::string> calls;
};

class FieldsOrderTest : public ::testing::Test {
 protected:
  // The pool's three sets have text, picture and barcode kinds, and the kind of a child's set
  // names its line.
  void SetUp() override {
    article_ = model_builders::MakeArticle(1000, 1000);
    article_->SetOwnPool(job_builders::PoolOf({{0, "text"}, {1, "picture"}, {2, "barcode"}}));
    article_->Pool()->Find(1)->SetKind(akPicture);
    article_->Pool()->Find(2)->SetKind(akBarcode);
    parent_ = model_builders::AddField(*article_->Fields, fkInput, "", 0, 0, 1000, 1000);
    parent_->SetHasChildren(true);
    // The host reads the same collection that the form reorders, so a restack logs the order after
    // the move.
    host_.children = parent_->Children.get();
    form_.SetHost(&host_);
  }
  TBaseField* AddChild(const std::string& text, int32_t attrId = 0) {
    TBaseField* child = model_builders::AddField(*parent_->Children, fkInput, text);
    child->Article = article_.get();
    // The attribute id picks the set, and so the kind shown on the child's line.
    child->AttrId = attrId;
    return child;
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (int i = 0; i < form_.ListFields()->count(); ++i) out.push_back(form_.ListFields()->item(i)->text().toStdString());
    return out;
  }
  std::vector<std::string> Order() const {
    std::vector<std::string> out;
    for (int32_t i = 0; i < parent_->ChildCount(); ++i) out.push_back(parent_->Child(i)->Text);
    return out;
  }

  std::unique_ptr<TArticolo> article_;
  TBaseField* parent_ = nullptr;
  FakeHost host_;
  TFormFieldsOrder form_{nullptr};
};

TEST_F(FieldsOrderTest, LinesNameKindAndTextAndMovingUpReordersChildrenAndEditor) {
  AddChild("A");
  AddChild("");
  AddChild("C");
  form_.SetFields(parent_->Children.get());
  // Each line is "number  Kind", followed by the text in brackets when the text is not empty.
  // Selecting the first line on load releases the old selection and attaches the editor to A.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"1  Text (A)", "2  Text", "3  Text (C)"}));
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"release", "attach A"})) << "the first line is selected";

  host_.calls.clear();
  // The log is cleared both before and after changing rows, so only the move's own calls are
  // recorded.
  form_.ListFields()->setCurrentRow(2);
  host_.calls.clear();
  QTest::mouseClick(Child<QToolButton>(&form_, "BtnUp"), Qt::LeftButton);
  // Each line keeps its number when it moves, so "3  Text (C)" now comes second.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"1  Text (A)", "3  Text (C)", "2  Text"}));
  EXPECT_EQ(Order(), (std::vector<std::string>{"A", "C", ""}));
  EXPECT_EQ(form_.ListFields()->currentRow(), 1);
  // One move releases the selection, restacks in the new order and attaches the editor to the
  // moved child. The selection follows the moved line to row 1.
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"release", "restack [A][C][]", "attach C"}));
}

TEST_F(FieldsOrderTest, PicturesAndBarcodesAreNamedByKindAndMovesStopAtTheEnds) {
  AddChild("pic", 1);
  AddChild("code", 2);
  form_.SetFields(parent_->Children.get());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"1  Picture", "2  BarCode"}));

  host_.calls.clear();
  // The first line is selected at this point, so moving up does nothing.
  form_.BtnUpClick();  // the first line is selected
  form_.ListFields()->setCurrentRow(1);
  host_.calls.clear();
  form_.BtnDownClick();
  form_.ListFields()->setCurrentRow(-1);
  // Down on the last line, and Up with no line selected, also do nothing: the order stays and the
  // host gets no calls.
  form_.BtnUpClick();
  EXPECT_EQ(Order(), (std::vector<std::string>{"pic", "code"}));
  EXPECT_TRUE(host_.calls.empty());

  // Without an editor the list and the collection still follow.
  form_.SetHost(nullptr);
  form_.ListFields()->setCurrentRow(0);
  form_.BtnDownClick();
  EXPECT_EQ(Order(), (std::vector<std::string>{"code", "pic"}));
}

// Colour codes -------------------------------------------------------------------

class CodecsTest : public ::testing::Test {
 protected:
  // A new item is typed with no line selected (typing changes the
  // selected line's item).
  void Add(const QString& count, uint32_t colour) {
    // The selection is dropped first, because typing into the count box changes the selected
    // line's item instead of preparing a new one.
    form_.ListCod()->setCurrentRow(-1);
    // An empty count box is stored as 0.
    Child<TSpinEdit>(&form_, "ENumChar")->findChild<QLineEdit*>()->setText(count);
    Child<TColorComboBox>(&form_, "ColorBox")->SetColorValue(colour);
    QTest::mouseClick(Child<QPushButton>(&form_, "BtnAdd"), Qt::LeftButton);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (int i = 0; i < form_.ListCod()->count(); ++i) out.push_back(form_.ListCod()->item(i)->text().toStdString());
    return out;
  }
  TFormCodecs form_{nullptr};
};

TEST_F(CodecsTest, AddedItemsGiveTheirLinesAndMovesFollowTheSelection) {
  Add("5", 0x0000FF);
  Add("", 0x123456);
  // A line is the count padded to three characters, two spaces, and then the colour's name if the
  // colour box has one, or "$" and eight hex digits if it does not.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"  5  Red", "  0  $00123456"}));
  ASSERT_EQ(form_.CodeTable.Items->Count(), 2);
  EXPECT_EQ(form_.CodeTable.Item(1)->Color, 0x123456);
  // A newly added item becomes the selected line.
  EXPECT_EQ(form_.ListCod()->currentRow(), 1);

  // Typing a count changes the selected item.
  Child<TSpinEdit>(&form_, "ENumChar")->findChild<QLineEdit*>()->setText("120");
  EXPECT_EQ(form_.CodeTable.Item(1)->CharCount, 120);
  EXPECT_EQ(Lines()[1], "120  $00123456");

  // Up moves the selected item in both the list and CodeTable, and the selection follows it to row
  // 0.
  QTest::mouseClick(Child<QToolButton>(&form_, "BtnUp"), Qt::LeftButton);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"120  $00123456", "  5  Red"}));
  EXPECT_EQ(form_.CodeTable.Item(0)->CharCount, 120);
  EXPECT_EQ(form_.ListCod()->currentRow(), 0);
}

TEST_F(CodecsTest, DeleteAndMovesWithoutASelectionChangeNothing) {
  Add("1", 0x000000);
  Add("2", 0xFFFFFF);
  form_.ListCod()->setCurrentRow(-1);
  for (const char* name : {"BtnDel", "BtnUp", "BtnDown"}) {
    // QAbstractButton covers both the push button for delete and the tool buttons for the moves.
    QAbstractButton* button = Child<QAbstractButton>(&form_, name);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  EXPECT_EQ(Lines(), (std::vector<std::string>{"  1  Black", "  2  White"}));
  form_.ListCod()->setCurrentRow(0);
  QTest::mouseClick(Child<QPushButton>(&form_, "BtnDel"), Qt::LeftButton);
  EXPECT_EQ(Lines(), std::vector<std::string>{"  2  White"});
  // With a row selected, delete removes that line and its item.
  EXPECT_EQ(form_.CodeTable.Items->Count(), 1);
}

}  // namespace
