/*
 * Checks how a TBaseField behaves inside an article: how a colour-code field hands its text to its
 * sub-fields, which texts refuse a change, how a plate point is hit-tested and how a new field
 * gets the article's preset. SetUp points the program folder at a temporary directory, and
 * TearDown restores it. It gives the article an origin of (100, 50) and the anchor a position of
 * (1000, 2000), which the hit tests add up. FieldWithChildren builds a field whose sub-fields
 * share its text attribute set, and ties the field to the article and the anchor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Registration.h"
#include "core/attr/AttrMng.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "platform/paths/StoredPath.h"
#include "support/TestSupport.h"

namespace {

class FieldArticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllStreamClasses();
    // Saved so TearDown can restore the folder for the tests that follow.
    previousFolder_ = ProgramFolder();
    SetProgramFolder(programDir_.path());
    article.Origin = std::make_unique<TAnchorPoint>();
    article.Origin->X = 100;
    article.Origin->Y = 50;
    anchor.X = 1000;
    anchor.Y = 2000;
  }
  void TearDown() override { SetProgramFolder(previousFolder_); }

  int32_t SetOfKind(uint8_t kind) {
    auto set = std::make_unique<TAttrField>();
    set->SetKind(kind);
    if (kind == akPicture) set->SetPicturePath("C:\\nowhere\\logo.bmp");
    // Intern adds the set to the article's pool and returns the id stored in AttrId.
    return article.Pool()->Intern(std::move(set));
  }

  // A field with one sub-field per entry of charCounts, placed on anchor.
  std::unique_ptr<TBaseField> FieldWithChildren(const std::vector<int32_t>& charCounts) {
    auto field = std::make_unique<TBaseField>();
    field->AttrId = SetOfKind(akText);
    field->SetHasChildren(true);
    for (int32_t count : charCounts) {
      auto* child = new TBaseField;
      child->CharCount = count;
      child->AttrId = field->AttrId;
      field->Children->Insert(child);
    }
    field->LinkSubFields();
    field->SetArticle(&article);
    field->SetAnchor(&anchor);
    return field;
  }

  static std::vector<std::string> ChildTexts(const TBaseField& field) {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < field.ChildCount(); ++i) texts.push_back(field.Child(i)->Text);
    return texts;
  }

  testing_support::TempDir programDir_;
  std::filesystem::path previousFolder_;
  TArticolo article;
  TAnchorPoint anchor;
};

TEST_F(FieldArticleTest, ColourCodeTextIsHandedOutFromTheRight) {
  struct Case {
    std::vector<int32_t> counts;
    std::string text;
    std::vector<std::string> expected;
  };
  // Text is handed out from the last sub-field leftwards; e.g. "12345" over three 2s gives "45",
  // then "23", then the lone "1". For {1, 0, 3} "ABCDE", "CDE" and "B" are taken and "A" is
  // dropped.
  const Case cases[] = {
      {{2, 2, 2}, "12345", {"1", "23", "45"}},
      {{2, 2, 2}, "1", {"", "", "1"}},
      {{2, 2, 2}, "1234567", {"23", "45", "67"}},  // the leading "1" is shown by none
      {{1, 0, 3}, "ABCDE", {"B", "old", "CDE"}},   // a sub-field taking no characters keeps its text
      {{2, -1, 2}, "", {"", "old", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto field = FieldWithChildren(c.counts);
    field->ColourCode = 1;
    // "old" marks which sub-fields the split leaves untouched.
    for (int32_t i = 0; i < field->ChildCount(); ++i) field->Child(i)->Text = "old";
    field->SetText(c.text);
    EXPECT_EQ(field->Text, c.text);
    EXPECT_EQ(ChildTexts(*field), c.expected);
  }
}

TEST_F(FieldArticleTest, PictureOrFixedSubFieldIsPassedOver) {
  auto field = FieldWithChildren({2, 2, 2});
  field->ColourCode = 1;
  field->Child(1)->AttrId = SetOfKind(akPicture);
  field->Child(1)->Text = "P";
  field->SetText("12345");
  // The picture sub-field keeps "P"; its neighbours take "45" and "23".
  EXPECT_EQ(ChildTexts(*field), (std::vector<std::string>{"23", "P", "45"}));

  field->Child(1)->AttrId = SetOfKind(akBarcode);
  field->Child(2)->Editable = 0;
  field->SetText("ABCDEF");
  // Now the barcode and the non-editable sub-field are both passed over, so only the first takes
  // "EF" and the others keep their texts.
  EXPECT_EQ(ChildTexts(*field), (std::vector<std::string>{"EF", "P", "45"}));
}

TEST_F(FieldArticleTest, TextOfAColourCodeSubFieldOrAFixedFieldStays) {
  auto field = FieldWithChildren({2, 2});
  field->ColourCode = 1;
  field->SetText("1234");
  field->Child(0)->SetText("XX");
  // A sub-field of a colour-code field ignores its own SetText and keeps "12" from the split.
  EXPECT_EQ(field->Child(0)->Text, "12");

  field->ColourCode = 0;
  field->Child(0)->SetText("XX");
  EXPECT_EQ(field->Child(0)->Text, "XX");
  field->SetText("whole");  // no colour code: the sub-fields keep their texts
  EXPECT_EQ(ChildTexts(*field), (std::vector<std::string>{"XX", "34"}));

  field->Editable = 0;
  field->SetText("other");
  // A non-editable field ignores SetText.
  EXPECT_EQ(field->Text, "whole");
}

TEST_F(FieldArticleTest, HitTestUsesTheSlotTheOriginAndTheParent) {
  // Field rectangle on the plate: 1000 - 100 + 10 = 910 to 1010, 2000 - 50 + 20 = 1970 to 2020.
  auto field = FieldWithChildren({});
  field->X = 10;
  field->Y = 20;
  field->Width = 100;
  field->Height = 50;
  field->SetHasChildren(false);
  struct Case {
    TModelPoint point;
    bool hit;
  };
  // The right and bottom edges are exclusive: x 1009 and y 2019 hit, x 1010 and y 2020 miss.
  const Case cases[] = {{{910, 1970}, true}, {{1009, 2019}, true}, {{1010, 1980}, false},
                        {{950, 2020}, false}, {{909, 1990}, false}, {{950, 1969}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(field->FieldAt(c.point), c.hit ? field.get() : nullptr) << c.point.X << "," << c.point.Y;
  }

  field->Editable = 0;
  EXPECT_EQ(field->FieldAt({950, 1990}), nullptr);
  field->Editable = 1;
  field->SetAnchor(nullptr);
  // Without an anchor the field has no plate position, so nothing is hit.
  EXPECT_EQ(field->FieldAt({950, 1990}), nullptr);
}

TEST_F(FieldArticleTest, HitTestOfSubFields) {
  auto field = FieldWithChildren({1, 1});
  field->X = 10;
  field->Y = 20;
  field->Width = 100;
  field->Height = 50;
  // Sub-fields relative to the parent: the left and the right half.
  for (int32_t i = 0; i < 2; ++i) {
    field->Child(i)->X = 50 * i;
    field->Child(i)->Width = 50;
    field->Child(i)->Height = 25;
  }
  EXPECT_EQ(field->FieldAt({910, 1970}), field->Child(0));
  // The right child covers x 960 to 1010 and y 1970 to 1995 exclusive; y 1994 is its last row.
  EXPECT_EQ(field->FieldAt({960, 1994}), field->Child(1));
  EXPECT_EQ(field->FieldAt({960, 1995}), field.get());  // below the sub-fields
  field->Child(1)->Editable = 0;
  // A non-editable child lets the hit fall through to its parent.
  EXPECT_EQ(field->FieldAt({960, 1970}), field.get());

  field->ColourCode = 1;  // a colour-code field is hit as a whole
  EXPECT_EQ(field->FieldAt({910, 1970}), field.get());

  auto empty = FieldWithChildren({});
  empty->Width = 5000;
  empty->Height = 5000;
  // A field with an empty child list is never hit, though the point lies inside its rectangle of
  // 900 to 5900 and 1950 to 6950.
  EXPECT_EQ(empty->FieldAt({950, 2000}), nullptr);
}

TEST_F(FieldArticleTest, NewFieldTakesTheArticlesPresetThroughItsPool) {
  article.DefaultFonts[fkHeader].Size = 12;
  TBaseField head1(&article, fkHeader);
  TBaseField head2(&article, fkHeader);
  TBaseField input(&article, fkInput);
  EXPECT_EQ(head1.Kind, fkHeader);
  EXPECT_EQ(head1.Article, &article);
  EXPECT_EQ(head1.AttrId, head2.AttrId);
  // Both headers share one pooled set (RefCount 2), the input field gets its own, so the pool
  // holds two.
  EXPECT_NE(head1.AttrId, input.AttrId);
  ASSERT_NE(head1.AttrSet(), nullptr);
  EXPECT_EQ(head1.AttrSet()->Font.Size, 12);
  EXPECT_EQ(head1.AttrSet()->RefCount, 2);
  EXPECT_EQ(input.AttrSet()->Font.Size, 8);
  EXPECT_EQ(article.Pool()->Count(), 2);
}

}  // namespace
