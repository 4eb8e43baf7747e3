// The article editor's data flow on a small article: opening, element and
// sub-article switching, handing a layout on, and closing by every way out.
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "app/articleeditor/EditPaintBox.h"
#include "app/properties/FormProp.h"
#include "app/widgets/SpinEdit.h"
#include "core/attr/AttrMng.h"
#include "tests/editor/ArticleFixture.h"

namespace {

using article_fixture::AddChild;
using article_fixture::AddSet;

class ArticleEditor : public ArticleEditorTest {};

TEST_F(ArticleEditor, OpenNumbersElementsAndArticlesAndMarksElementOne) {
  Open();
  EXPECT_EQ(form->LNumElementi->text(), "/ 5");
  EXPECT_TRUE(form->EElement->isEnabled());
  EXPECT_EQ(form->EElement->maximum(), 5);
  EXPECT_EQ(form->LNumArt->text(), "/ 2");
  EXPECT_TRUE(form->ENumArt->isEnabled());
  EXPECT_TRUE(form->LArt->isEnabled());
  EXPECT_EQ(form->CurrentElement(), Element(1));
  EXPECT_EQ(Element(1)->LayoutMark, 1);
  EXPECT_EQ(Element(2)->LayoutMark, 0);
}

TEST_F(ArticleEditor, WithoutSubArticlesTheArticleBoxIsDisabled) {
  article = article_fixture::MakeArticle("A3", 3);
  Open();
  EXPECT_FALSE(form->ENumArt->isEnabled());
  EXPECT_FALSE(form->LArt->isEnabled());
  EXPECT_EQ(form->LNumArt->text(), "");
}

TEST_F(ArticleEditor, AnArticleWithoutInputFieldsOpensEmptyAndClosesQuietly) {
  article = article_fixture::MakeArticle("A0", 0);
  Open();
  EXPECT_EQ(form->LNumElementi->text(), "/ 0");
  EXPECT_FALSE(form->EElement->isEnabled());
  EXPECT_EQ(form->CurrentElement(), nullptr);
  form->BtnUnLockAll->click();
  form->BtnDelAllFields->click();
  form->EElementChange();
  form->BtnClose->click();
  EXPECT_FALSE(form->isVisible());
}

// Element 4 is customised: leaving a touched element 2 changes element 3
// only. Selecting a child is a touch.
TEST_F(ArticleEditor, LeavingATouchedElementHandsItsLayoutOnUpToACustomisedOne) {
  TBaseField* child = AddChild(*Element(2), 100, 100, 800, 600, true, "", 0);
  Element(4)->LayoutMark = 1;
  Open();
  TypeNumber(form->EElement, "2");
  ASSERT_EQ(form->CurrentElement(), Element(2));
  EXPECT_FALSE(form->Touched());
  Select({child});
  EXPECT_TRUE(form->Touched());
  TypeNumber(form->EElement, "3");
  EXPECT_EQ(form->CurrentElement(), Element(3));
  EXPECT_EQ(Element(2)->LayoutMark, 1);
  EXPECT_EQ(Element(3)->ChildCount(), 1);
  EXPECT_EQ(Element(3)->Child(0)->Width, 800);
  EXPECT_FALSE(Element(4)->HasChildren());
  EXPECT_FALSE(Element(5)->HasChildren());
}

// The element box loses the focus to a click on a child field's box. The
// box under the click lives until the click is over (ASan watches): a
// number already taken selects nothing anew and the click selects its
// field; a number held at the last element selects that element after the
// click.
TEST_F(ArticleEditor, AClickOnAChildFieldAfterTheElementNumberReachesTheField) {
  TBaseField* first = AddChild(*Element(1), 100, 100, 800, 600, true, "", 0);
  TBaseField* child = AddChild(*Element(2), 100, 100, 800, 600, true, "", 0);
  Open();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  for (const char* number : {"2", "9"}) {
    SCOPED_TRACE(number);
    form->EElement->setFocus(Qt::TabFocusReason);
    TypeNumber(form->EElement, number);
    ASSERT_TRUE(form->EElement->hasFocus());
    TBaseField* clicked = form->CurrentElement() == Element(2) ? child : first;
    TEditPaintBox* box = form->BoxOf(clicked);
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->width() / 2, box->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->EElement->hasFocus());
  }
  // "9" was held at 5 when the box was left, after the click on element 2's
  // field had selected it.
  EXPECT_EQ(form->CurrentElement(), Element(5));
  EXPECT_EQ(form->EElement->text(), "5");
  EXPECT_EQ(Element(5)->ChildCount(), 1) << "the touched element 2 handed its layout on";
}

// The number taken while typing, the click on the field of that element
// selects the field.
TEST_F(ArticleEditor, ATypedElementNumberThenAClickSelectsTheField) {
  TBaseField* child = AddChild(*Element(3), 100, 100, 800, 600, true, "", 0);
  Open();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->EElement->setFocus(Qt::TabFocusReason);
  TypeNumber(form->EElement, "3");
  ASSERT_EQ(form->CurrentElement(), Element(3));
  TEditPaintBox* box = form->BoxOf(child);
  ASSERT_NE(box, nullptr);
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->width() / 2, box->height() / 2));
  QCoreApplication::processEvents();
  EXPECT_FALSE(form->EElement->hasFocus());
  EXPECT_EQ(form->CurrentElement(), Element(3));
  EXPECT_EQ(form->SelectedFields(), std::vector<TBaseField*>{child});
}

TEST_F(ArticleEditor, LeavingAnUntouchedElementHandsNothingOn) {
  AddChild(*Element(1), 100, 100, 800, 600, true, "", 0);
  Open();
  TypeNumber(form->EElement, "2");
  EXPECT_FALSE(Element(2)->HasChildren());
  EXPECT_EQ(Element(2)->LayoutMark, 0);
}

TEST_F(ArticleEditor, TypingTheCurrentNumberSelectsItAnewAfterHandingOn) {
  TBaseField* child = AddChild(*Element(1), 100, 100, 800, 600, true, "", 0);
  Open();
  Select({child});
  TypeNumber(form->EElement, "1");
  EXPECT_EQ(form->CurrentElement(), Element(1));
  EXPECT_FALSE(form->Touched());
  EXPECT_TRUE(form->SelectedFields().empty());
  EXPECT_EQ(Element(2)->ChildCount(), 1);
}

// Every way out closes the article once: the layout is handed on without a
// touch, fixed children are attached again and preview texts are emptied.
TEST_F(ArticleEditor, EveryWayOutClosesTheArticle) {
  const std::pair<const char*, std::function<void(TFormEditField&)>> ways[] = {
      {"close button", [](TFormEditField& f) { f.BtnClose->click(); }},
      {"title bar", [](TFormEditField& f) { f.close(); }},
      {"Escape", [](TFormEditField& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
  };
  for (const auto& [name, way] : ways) {
    SCOPED_TRACE(name);
    article = article_fixture::FiveElementArticle();
    AddChild(*Element(1), 100, 100, 800, 600, true, "preview", 0);
    AddChild(*Element(1), 1000, 100, 800, 600, false, "FIX", 0);
    AddChild(*Element(4), 0, 0, 50, 50, false, "only fixed", 0);
    Element(4)->LayoutMark = 1;
    Open();
    way(*form);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->CurrentElement(), nullptr);
    for (int32_t i = 1; i <= 3; ++i) {
      ASSERT_EQ(Element(i)->ChildCount(), 1) << i;
      EXPECT_EQ(Element(i)->Child(0)->Text, "") << i;
      ASSERT_EQ(Element(i)->AttachedCount(), 1) << i;
      EXPECT_EQ(Element(i)->AttachedField(0)->Text, "FIX") << i;
    }
    // Element 4 is customised: nothing handed on to it or past it; its
    // only child is fixed, so no child collection remains.
    EXPECT_FALSE(Element(4)->HasChildren());
    EXPECT_EQ(Element(4)->AttachedCount(), 1);
    EXPECT_FALSE(Element(5)->HasChildren());
    form.reset();
  }
}

TEST_F(ArticleEditor, SwitchingToTheSubArticleAndBackShowsTheLayoutHandedOn) {
  AddChild(*Element(1), 100, 100, 800, 600, true, "typed", 0);
  Open();
  TypeNumber(form->ENumArt, "9");  // held at the last article
  EXPECT_EQ(form->EditedArticle(), article->SubArticle(0));
  EXPECT_EQ(form->CurrentElement(), article->SubArticle(0)->Field(0));
  EXPECT_EQ(form->LNumElementi->text(), "/ 2");
  EXPECT_EQ(article->SubArticle(0)->Field(0)->LayoutMark, 1);
  TypeNumber(form->ENumArt, "0");  // counts as 1
  EXPECT_EQ(form->EditedArticle(), article.get());
  EXPECT_EQ(form->CurrentElement(), Element(1));
  for (int32_t i = 1; i <= 5; ++i) {
    ASSERT_EQ(Element(i)->ChildCount(), 1) << i;
    EXPECT_EQ(Element(i)->Child(0)->Text, "") << i;
  }
}

TEST_F(ArticleEditor, AnElementWithoutChildrenHandsOnItsTextAndSet) {
  const int32_t set = AddSet(*article, 11);
  Element(1)->AttrId = set;
  AddChild(*Element(2), 0, 0, 50, 50, true, "", 0);
  Element(3)->Editable = 0;
  Open();
  EXPECT_FALSE(form->CKLock1->isEnabled());
  EXPECT_FALSE(form->CKEditable->isEnabled());
  EXPECT_FALSE(form->CKEditable3->isEnabled());
  form->EText->SetModelText("AB");
  EXPECT_EQ(Element(1)->Text, "AB");
  EXPECT_TRUE(form->Touched());
  TypeNumber(form->EElement, "3");
  EXPECT_FALSE(Element(2)->HasChildren());
  EXPECT_EQ(Element(2)->Text, "AB");
  EXPECT_EQ(Element(2)->AttrId, set);
  EXPECT_EQ(Element(3)->Text, "");
  EXPECT_EQ(Element(3)->AttrId, set);
  // The box edits a non-editable element not at all.
  form->EText->SetModelText("CD");
  EXPECT_EQ(Element(3)->Text, "");
}

TEST_F(ArticleEditor, UnlockAllFreesTheElementAndItsChildren) {
  TBaseField* child = AddChild(*Element(1), 100, 100, 800, 600, true, "", 0);
  Open();
  child->Locked = 1;
  Element(1)->Locked = 1;
  form->BtnUnLockAll->click();
  EXPECT_EQ(child->Locked, 0);
  EXPECT_EQ(Element(1)->Locked, 0);
  EXPECT_TRUE(form->Touched());
}

}  // namespace
