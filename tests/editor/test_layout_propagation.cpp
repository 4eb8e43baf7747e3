// The article editor's model half without a screen: merging and splitting
// attached fields, handing a layout on, clearing texts, the user counts,
// the article and element numbers, and the values of the attribute pages.
#include <gtest/gtest.h>

#include "app/articleeditor/AttrPageValues.h"
#include "app/articleeditor/LayoutPropagation.h"
#include "core/Registration.h"
#include "core/attr/AttrMng.h"
#include "core/settings/GlobalSettings.h"
#include "tests/editor/ArticleFixture.h"

namespace {

using article_fixture::AddChild;
using article_fixture::AddSet;

// Each test gets a fresh five-element article from the fixture, and every stream class is
// registered before a layout is copied.
class LayoutPropagation : public ::testing::Test {
 protected:
  // The layout is copied through an object stream.
  void SetUp() override { RegisterAllStreamClasses(); }
  // Element numbers are 1-based, so Element(1) is the article's field 0 and Element(5) its field
  // 4.
  TBaseField* Element(int32_t i) const { return article->Field(i - 1); }
  std::unique_ptr<TArticolo> article = article_fixture::FiveElementArticle();
};

// Propagating from element 2 reaches element 3 and stops at element 4, because element 4 has
// LayoutMark set; element 5 after it is left alone too.
TEST_F(LayoutPropagation, HandsChildCopiesOnUpToTheFirstCustomisedElement) {
  const int32_t fixedSet = AddSet(*article, 10);
  TBaseField* editable = AddChild(*Element(2), 100, 100, 800, 600, true, "x", 0);
  TBaseField* fixed = AddChild(*Element(2), 1000, 100, 800, 600, false, "F", fixedSet);
  editable->Locked = 1;
  Element(2)->ColourCode = 1;
  Element(4)->LayoutMark = 1;
  // Element 3 already has this child, so the child count of 2 after propagation shows that its
  // children are replaced, not appended to.
  AddChild(*Element(3), 0, 0, 50, 50, true, "old", 0);

  TLayoutPropagation::PropagateLayout(*article, *Element(2));

  ASSERT_EQ(Element(3)->ChildCount(), 2);
  EXPECT_EQ(Element(3)->ColourCode, 1);
  // The copies keep the order of the sources, so Child(i) of element 3 is compared with
  // sources[i].
  const TBaseField* sources[] = {editable, fixed};
  for (int32_t i = 0; i < 2; ++i) {
    const TBaseField* copy = Element(3)->Child(i);
    EXPECT_NE(copy, sources[i]);
    EXPECT_EQ(copy->Parent, Element(3));
    EXPECT_EQ(copy->Article, article.get());
    EXPECT_EQ(copy->Anchor, nullptr);
    EXPECT_EQ(copy->AttrId, sources[i]->AttrId);
    EXPECT_EQ(copy->X, sources[i]->X);
    EXPECT_EQ(copy->Text, sources[i]->Text);
    EXPECT_EQ(copy->Editable, sources[i]->Editable);
    // The copy's Locked is 0 even though the editable source was locked with 1.
    EXPECT_EQ(copy->Locked, 0);
  }
  // The customised element and those after it keep what they had.
  EXPECT_FALSE(Element(4)->HasChildren());
  EXPECT_FALSE(Element(5)->HasChildren());
  EXPECT_EQ(Element(4)->ColourCode, 0);
}

// Element 1 has no children, so propagation from it removes element 2's child. Element 1's text
// goes to element 2 but not to element 3, whose Editable is 0. Its set goes to every later
// element.
TEST_F(LayoutPropagation, AnElementWithoutChildrenHandsOnItsTextToEditableTargetsAndItsSet) {
  const int32_t set = AddSet(*article, 12);
  Element(1)->Text = "T";
  Element(1)->AttrId = set;
  AddChild(*Element(2), 0, 0, 50, 50, true, "child", 0);
  Element(3)->Editable = 0;
  Element(3)->Text = "fixed";

  TLayoutPropagation::PropagateLayout(*article, *Element(1));

  EXPECT_FALSE(Element(2)->HasChildren());
  EXPECT_EQ(Element(2)->Text, "T");
  EXPECT_EQ(Element(3)->Text, "fixed");
  // No element here has LayoutMark set, so the set reaches all of elements 2 to 5; the index is
  // streamed into any failure message.
  for (int32_t i = 2; i <= 5; ++i) EXPECT_EQ(Element(i)->AttrId, set) << i;
}

// SplitAll moves the fixed children (Editable false) into the Attached list and leaves the
// editable ones as children, each group in its old order. MergeAll appends the fixed ones after
// the editable ones, so e1, f1, e2, f2 comes back as e1, e2, f1, f2.
TEST_F(LayoutPropagation, SplitKeepsFixedChildrenAttachedAndMergePutsThemBack) {
  TBaseField* e1 = AddChild(*Element(1), 0, 0, 10, 10, true, "", 0);
  TBaseField* f1 = AddChild(*Element(1), 0, 0, 10, 10, false, "", 0);
  TBaseField* e2 = AddChild(*Element(1), 0, 0, 10, 10, true, "", 0);
  TBaseField* f2 = AddChild(*Element(1), 0, 0, 10, 10, false, "", 0);
  AddChild(*Element(2), 0, 0, 10, 10, false, "", 0);

  TLayoutPropagation::SplitAll(*article);
  ASSERT_EQ(Element(1)->ChildCount(), 2);
  EXPECT_EQ(Element(1)->Child(0), e1);
  EXPECT_EQ(Element(1)->Child(1), e2);
  ASSERT_EQ(Element(1)->AttachedCount(), 2);
  EXPECT_EQ(Element(1)->AttachedField(0), f1);
  EXPECT_EQ(Element(1)->AttachedField(1), f2);
  // Only fixed children: no child collection remains.
  EXPECT_FALSE(Element(2)->HasChildren());
  EXPECT_EQ(Element(2)->AttachedCount(), 1);
  // Element 3 had no children, so no Attached collection is made for it.
  EXPECT_EQ(Element(3)->Attached, nullptr);

  TLayoutPropagation::MergeAll(*article);
  ASSERT_EQ(Element(1)->ChildCount(), 4);
  EXPECT_EQ(Element(1)->Child(2), f1);
  EXPECT_EQ(Element(1)->Child(3), f2);
  EXPECT_EQ(Element(1)->Attached, nullptr);
  EXPECT_EQ(Element(2)->ChildCount(), 1);
}

// ClearTexts empties the text of editable elements and editable children, and leaves the text of
// non-editable ones.
TEST_F(LayoutPropagation, ClearingTextsKeepsTheFixedTexts) {
  Element(1)->Text = "E";
  Element(2)->Editable = 0;
  Element(2)->Text = "kept";
  TBaseField* editable = AddChild(*Element(3), 0, 0, 10, 10, true, "preview", 0);
  TBaseField* fixed = AddChild(*Element(3), 0, 0, 10, 10, false, "F", 0);
  TLayoutPropagation::ClearTexts(*article);
  EXPECT_EQ(Element(1)->Text, "");
  EXPECT_EQ(Element(2)->Text, "kept");
  EXPECT_EQ(editable->Text, "");
  EXPECT_EQ(fixed->Text, "F");
}

// A set shared by copies that nobody counted is split on an edit of one
// copy: the source keeps its set.
TEST_F(LayoutPropagation, RaisedCountsMakeAnEditedCopySplitOff) {
  const int32_t set = AddSet(*article, 8);
  TBaseField* source = AddChild(*Element(1), 0, 0, 10, 10, true, "", set);
  // After propagation, copies in elements 2 to 5 use the set, but its RefCount is still 1.
  TLayoutPropagation::PropagateLayout(*article, *Element(1));
  TAttrMng& pool = *article->Pool();
  ASSERT_EQ(pool.Find(set)->RefCount, 1);
  TBaseField* copy = Element(3)->Child(0);
  pool.ClearEdit();
  pool.AddEditField(copy);
  // The count becomes 5: the source in element 1 plus one copy in each of elements 2 to 5.
  TLayoutPropagation::RaiseUserCounts(*article);
  EXPECT_EQ(pool.Find(set)->RefCount, 5);
  pool.Scratch().Font.Size = 20;
  pool.Scratch().SetChanged(apSize, true);
  // With the set shared, applying the font size edit to the one copy gives that copy a new set
  // with size 20. The source and the copy in element 2 keep the original set with size 8.
  pool.ApplyEdit();
  EXPECT_NE(copy->AttrId, set);
  EXPECT_EQ(pool.Find(copy->AttrId)->Font.Size, 20);
  EXPECT_EQ(source->AttrId, set);
  EXPECT_EQ(pool.Find(set)->Font.Size, 8);
  EXPECT_EQ(Element(2)->Child(0)->AttrId, set);
}

// Typed values are rounded with halves to even: 2.5 gives 2 and 3.5 gives 4. ClampArticleNumber
// then clamps into 1 to 3, so 3.5 gives 3, 0 and -4 give 1, and 9 gives 3. ElementNumber returns 0
// for anything outside 1 to 5.
TEST(ArticleNumbers, AreRoundedAndHeldOrIgnored) {
  struct Case {
    double typed;
    int32_t article;  // of 3
    int32_t element;  // of 5; 0 ignored
  };
  const Case cases[] = {{1, 1, 1}, {2.5, 2, 2}, {3.5, 3, 4}, {0, 1, 0}, {-4, 1, 0}, {9, 3, 0}, {5.4, 3, 5}};
  for (const Case& c : cases) {
    EXPECT_EQ(TLayoutPropagation::ClampArticleNumber(c.typed, 3), c.article) << c.typed;
    EXPECT_EQ(TLayoutPropagation::ElementNumber(c.typed, 5), c.element) << c.typed;
  }
  auto root = article_fixture::FiveElementArticle();
  // The fixture's article counts as 2: number 1 is the root itself, and number 2 is its first
  // sub-article.
  EXPECT_EQ(TLayoutPropagation::ArticleCount(*root), 2);
  EXPECT_EQ(TLayoutPropagation::ArticleOfNumber(*root, 1), root.get());
  EXPECT_EQ(TLayoutPropagation::ArticleOfNumber(*root, 2), root->SubArticle(0));
}

TEST(AttrPageValues, ReadBoxesWithHalvesToEven) {
  EXPECT_EQ(TAttrPageValues::SizeOfBox(true, 0), 2);
  EXPECT_EQ(TAttrPageValues::SizeOfBox(false, 8.5), 8);
  EXPECT_EQ(TAttrPageValues::SizeOfBox(false, 9.5), 10);
  EXPECT_EQ(TAttrPageValues::AngleOfBox(-45.25), -452);
  EXPECT_EQ(TAttrPageValues::AngleOfBox(90), 900);
  EXPECT_EQ(TAttrPageValues::HundredthsOfBox(1.25), 125);
  EXPECT_EQ(TAttrPageValues::HundredthsOfBox(0.125), 12);
}

TEST(AttrPageValues, RotationsSymbolsHintAndMinimum) {
  // The four entries map to tenths of a degree and back. Any rotation that matches none of them,
  // such as 450, gives entry -1.
  const std::pair<int, int32_t> rotations[] = {{0, 0}, {1, 900}, {2, 1800}, {3, 2700}};
  for (const auto& [entry, rotation] : rotations) {
    EXPECT_EQ(TAttrPageValues::RotationOfEntry(entry), rotation);
    EXPECT_EQ(TAttrPageValues::RotationEntry(rotation), entry);
  }
  EXPECT_EQ(TAttrPageValues::RotationEntry(450), -1);
  const std::pair<int, int> symbols[] = {{0, 130},  {10, 140}, {11, 147}, {20, 156}, {21, 159}, {22, 160},
                                         {23, 172}, {24, 173}, {25, 183}, {26, 184}, {27, 223}, {28, 240}};
  for (const auto& [entry, code] : symbols) {
    EXPECT_EQ(TAttrPageValues::AppendSymbol("ab", entry), std::string("ab") + static_cast<char>(code)) << entry;
  }
  // Entry 29 is beyond the table, so the text comes back unchanged.
  EXPECT_EQ(TAttrPageValues::AppendSymbol("ab", 29), "ab");
  EXPECT_EQ(TAttrPageValues::SizeHint("Height", 8), "Height 2.8 mm");
  // A size of 0 gives the label alone, with no measure.
  EXPECT_EQ(TAttrPageValues::SizeHint("Height", 0), "Height");
  AutoReduceMinPercent = 70;
  // At 70 percent, 10 gives 7, and 5 gives 3.5, which rounds to the even 4.
  EXPECT_EQ(TAttrPageValues::ProposedMinSize(10), 7);
  EXPECT_EQ(TAttrPageValues::ProposedMinSize(5), 4);  // 3.5 to even
}

TEST(AttrPageValues, BarcodeEntriesAndTheirFiles) {
  EXPECT_EQ(TAttrPageValues::BarcodeEntryName("/p/BarCodes/Ean13.brc"), "Ean13");
  // Cut at the first occurrence of the extension.
  EXPECT_EQ(TAttrPageValues::BarcodeEntryName("/p/BarCodes/a.brcx.brc"), "a");
  const std::vector<std::string> files = {"/p/BarCodes/One.brc", "/p/BarCodes/two.BRC"};
  // The whole path is compared without regard to case, and the index of the match is returned; a
  // file of the same name in another folder gives -1.
  EXPECT_EQ(TAttrPageValues::FindBarcodeFile(files, "/P/BARCODES/TWO.BRC"), 1);
  EXPECT_EQ(TAttrPageValues::FindBarcodeFile(files, "/p/elsewhere/One.brc"), -1);
}

}  // namespace
