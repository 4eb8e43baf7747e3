// Copying one field's content onto another: attribute set, text, sub-fields,
// selection marks, and the angle kept by articles of the "TL2K02" family.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Registration.h"
#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/FieldContentCopy.h"

namespace {

std::unique_ptr<TBaseField> Field(const std::string& text, int32_t attrId = 0) {
  auto field = std::make_unique<TBaseField>();
  field->Text = text;
  field->AttrId = attrId;
  return field;
}

void AddChildren(TBaseField& field, const std::vector<std::string>& texts) {
  field.SetHasChildren(true);
  for (const std::string& text : texts) field.Children->Insert(Field(text).release());
  field.LinkSubFields();
}

std::vector<std::string> ChildTexts(const TBaseField& field) {
  std::vector<std::string> texts;
  for (int32_t i = 0; i < field.ChildCount(); ++i) texts.push_back(field.Child(i)->Text);
  return texts;
}

// A set with a font size and an angle that tell it apart.
std::unique_ptr<TAttrField> Set(const std::string& font, int32_t size, int32_t angle) {
  auto set = std::make_unique<TAttrField>();
  set->Font.Name = font;
  set->Font.Size = size;
  set->SetAngle(angle);
  return set;
}

class FieldContentCopyTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAllStreamClasses(); }
};

TEST_F(FieldContentCopyTest, TakesSetTextAndVisibilityPastTheTextRules) {
  auto source = Field("K12", 3);
  auto target = Field("old", 1);
  target->Visible = 0;
  target->Editable = 0;  // SetText would refuse this field
  CopyFieldContent(*source, *target);
  EXPECT_EQ(target->AttrId, 3);
  EXPECT_EQ(target->Text, "K12");
  EXPECT_EQ(target->Visible, 1);
  EXPECT_FALSE(target->HasChildren());
}

TEST_F(FieldContentCopyTest, TargetWithoutSubFieldsGetsCopiesBoundToIt) {
  TArticolo article;
  TAnchorPoint anchor;
  auto source = Field("", 0);
  AddChildren(*source, {"A", "B", "C"});
  source->Child(1)->AttrId = 7;
  auto target = Field("");
  target->Article = &article;
  target->Anchor = &anchor;
  CopyFieldContent(*source, *target);
  ASSERT_TRUE(target->HasChildren());
  EXPECT_EQ(ChildTexts(*target), (std::vector<std::string>{"A", "B", "C"}));
  for (int32_t i = 0; i < target->ChildCount(); ++i) {
    const TBaseField* child = target->Child(i);
    EXPECT_NE(child, source->Child(i));
    EXPECT_EQ(child->Parent, target.get());
    EXPECT_EQ(child->Article, &article);
    EXPECT_EQ(child->Anchor, &anchor);
  }
  EXPECT_EQ(target->Child(1)->AttrId, 7);
  // The copies share nothing with the source.
  source->Child(0)->Text = "changed";
  EXPECT_EQ(target->Child(0)->Text, "A");
}

// Fields laid out with different numbers of sub-fields: only the sub-fields
// both have are copied, and nothing is read or written past either list.
TEST_F(FieldContentCopyTest, DifferentSubFieldCountsCopyOnlyTheCommonOnes) {
  struct Case {
    std::vector<std::string> source;
    std::vector<std::string> target;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{"1", "2", "3"}, {"a", "b"}, {"1", "2"}},
      {{"1"}, {"a", "b", "c"}, {"1", "b", "c"}},
      {{"1", "2"}, {"a", "b"}, {"1", "2"}},
  };
  for (const Case& c : cases) {
    auto source = Field("S");
    AddChildren(*source, c.source);
    auto target = Field("T");
    AddChildren(*target, c.target);
    CopyFieldContent(*source, *target);
    EXPECT_EQ(ChildTexts(*target), c.expected) << c.source.size() << " onto " << c.target.size();
    EXPECT_EQ(target->Text, "S");
  }
}

TEST_F(FieldContentCopyTest, WithMarkGivesEachFieldItsOwnSourcesFlag) {
  auto source = Field("S");
  AddChildren(*source, {"1", "2", "3"});
  source->Selected = 1;
  source->Child(0)->Selected = 0;
  source->Child(1)->Selected = 1;
  source->Child(2)->Selected = 0;
  auto target = Field("T");
  AddChildren(*target, {"a", "b", "c"});
  target->SetSelected(0);
  target->Child(2)->Selected = 1;
  CopyFieldContentWithMark(*source, *target);
  EXPECT_EQ(target->Selected, 1);
  EXPECT_EQ(target->Child(0)->Selected, 0);
  EXPECT_EQ(target->Child(1)->Selected, 1);
  EXPECT_EQ(target->Child(2)->Selected, 0);
  EXPECT_EQ(ChildTexts(*target), (std::vector<std::string>{"1", "2", "3"}));

  // The plain copy leaves the marks alone.
  target->SetSelected(0);
  CopyFieldContent(*source, *target);
  EXPECT_EQ(target->Selected, 0);
  EXPECT_EQ(target->Child(1)->Selected, 0);
}

TEST_F(FieldContentCopyTest, CopySubFieldsWithoutSourceSubFieldsFreesTargets) {
  auto source = Field("S");
  auto target = Field("T");
  AddChildren(*target, {"a"});
  CopyChildFields(*source, *target);
  EXPECT_FALSE(target->HasChildren());
  EXPECT_EQ(target->Children, nullptr);
}

// Source and target articles with pools of their own: the target of a
// "TL2K02" article takes every property of the source's set but its angle.
class KeepAngleCopyTest : public FieldContentCopyTest {
 protected:
  void SetUp() override {
    FieldContentCopyTest::SetUp();
    sourceArticle_.Name = "Marker strip";
    sourceArticle_.SetOwnPool(std::make_unique<TAttrMng>());
    sourceId_ = sourceArticle_.Pool()->Intern(Set("DejaVu Sans", 14, 0));
    targetArticle_.SetOwnPool(std::make_unique<TAttrMng>());
    targetArticle_.Pool()->Intern(Set("Filler", 1, 0));
    targetId_ = targetArticle_.Pool()->Intern(Set("Liberation Sans", 8, 900));
    source_ = Field("X1", sourceId_);
    source_->Article = &sourceArticle_;
    target_ = Field("", targetId_);
    target_->Article = &targetArticle_;
  }

  TArticolo sourceArticle_;
  TArticolo targetArticle_;
  int32_t sourceId_ = 0;
  int32_t targetId_ = 0;
  std::unique_ptr<TBaseField> source_;
  std::unique_ptr<TBaseField> target_;
};

TEST_F(KeepAngleCopyTest, Tl2k02TargetKeepsItsAngle) {
  targetArticle_.Name = "Carrier TL2K02 5mm";
  CopyFieldContent(*source_, *target_);
  const TAttrField* set = target_->AttrSet();
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->Font.Name, "DejaVu Sans");
  EXPECT_EQ(set->Font.Size, 14);
  EXPECT_EQ(set->Angle(), 900);
  EXPECT_EQ(target_->Text, "X1");
  // The new set lives in the target's pool; the source's pool is untouched.
  EXPECT_EQ(targetArticle_.Pool()->Count(), 3);
  EXPECT_EQ(sourceArticle_.Pool()->Count(), 1);
  EXPECT_EQ(sourceArticle_.Pool()->Find(sourceId_)->Angle(), 0);

  // A second copy of the same content finds the set already interned.
  auto second = Field("", targetId_);
  second->Article = &targetArticle_;
  CopyFieldContent(*source_, *second);
  EXPECT_EQ(second->AttrId, target_->AttrId);
  EXPECT_EQ(targetArticle_.Pool()->Count(), 3);
}

TEST_F(KeepAngleCopyTest, EachSubFieldOfTl2k02TargetKeepsItsOwnAngle) {
  targetArticle_.Name = "TL2K02";
  AddChildren(*source_, {"a", "b"});
  AddChildren(*target_, {"", ""});
  const int32_t fillerId = targetArticle_.Pool()->Set(0)->Id;
  for (int32_t i = 0; i < 2; ++i) {
    source_->Child(i)->AttrId = sourceId_;
    source_->Child(i)->Article = &sourceArticle_;
    target_->Child(i)->Article = &targetArticle_;
  }
  target_->Child(0)->AttrId = targetId_;
  target_->Child(1)->AttrId = fillerId;
  CopyFieldContent(*source_, *target_);
  const int32_t expectedAngles[] = {900, 0};
  for (int32_t i = 0; i < 2; ++i) {
    const TAttrField* set = target_->Child(i)->AttrSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->Font.Size, 14);
    EXPECT_EQ(set->Angle(), expectedAngles[i]);
  }
  EXPECT_EQ(ChildTexts(*target_), (std::vector<std::string>{"a", "b"}));
}

// The target pool holds an equal set of the Western script before the
// Cyrillic one: the copy of a Cyrillic text keeps its script, a copy of an
// ASCII text takes the first equal set as before.
TEST_F(KeepAngleCopyTest, Tl2k02CopyKeepsTheScriptOfANonAsciiText) {
  targetArticle_.Name = "TL2K02";
  sourceArticle_.Pool()->Find(sourceId_)->Font.Charset = 204;
  auto western = Set("DejaVu Sans", 14, 900);
  western->Font.Charset = 0;
  const int32_t westernId = targetArticle_.Pool()->Intern(std::move(western));
  struct Case {
    const char* text;
    int32_t charset;
  };
  for (const Case& c : {Case{"\xD9\xE8\xF2", 204}, Case{"X1", 0}}) {
    source_->Text = c.text;
    auto target = Field("", targetId_);
    target->Article = &targetArticle_;
    CopyFieldContent(*source_, *target);
    const TAttrField* set = target->AttrSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->Font.Charset, c.charset) << c.text;
    EXPECT_EQ(set->Angle(), 900) << c.text;
    EXPECT_EQ(set->Font.Size, 14) << c.text;
    EXPECT_EQ(target->AttrId == westernId, c.charset == 0) << c.text;
    EXPECT_EQ(target->Text, c.text);
  }
}

TEST_F(KeepAngleCopyTest, OtherArticlesTakeTheSourcesIdAsItIs) {
  targetArticle_.Name = "TL2K01 strip";  // near, but not the family
  CopyFieldContent(*source_, *target_);
  EXPECT_EQ(target_->AttrId, sourceId_);
  EXPECT_EQ(targetArticle_.Pool()->Count(), 2);
}

}  // namespace
