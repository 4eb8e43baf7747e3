// The order in which texts are written into a job's fields, and its growth
// by copies of the first plate.
#include <gtest/gtest.h>

#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/FieldInterface.h"
#include "core/model/Piastra.h"
#include "jobs/JobBuilders.h"

namespace {

class FieldAccessTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAllStreamClasses(); }
};

TBaseField* AddChild(TBaseField& parent, uint8_t editable) {
  parent.SetHasChildren(true);
  auto child = std::make_unique<TBaseField>();
  child->Kind = parent.Kind;
  child->Editable = editable;
  TBaseField* added = child.get();
  parent.Children->Insert(child.release());
  parent.LinkSubFields();
  return added;
}

TEST_F(FieldAccessTest, FieldsWithChildrenStandForTheirEditableChildren) {
  TTrPrj job;
  auto article = job_builders::StripArticle("A", 2);
  TBaseField& split = *article->Field(0);
  AddChild(split, 1);
  AddChild(split, 0);
  AddChild(split, 1);
  TBaseField& colour = *article->Field(1);
  colour.ColourCode = 1;
  AddChild(colour, 1);
  article->Special = std::make_unique<TBaseField>();
  article->Special->Kind = fkSpecial;
  job.AddArticle(std::move(article));
  TPiastra* plate = job.AddPlate(job_builders::RowPlate(2));
  job_builders::Place(*plate, job.Article(0), {1});

  // Header, first and third child of the split input, its reference, the
  // colour-code input itself, its reference; never the special field.
  const TAnchorPoint& anchor = *plate->Anchor(1);
  const std::vector<TBaseField*> expected = {anchor.StripField(0),           anchor.StripField(1)->Child(0),
                                             anchor.StripField(1)->Child(2), anchor.StripField(2),
                                             anchor.StripField(3),           anchor.StripField(4)};
  TFieldInterface& list = job.FieldList();
  ASSERT_EQ(list.Count(), 6);
  for (int32_t i = 0; i < list.Count(); ++i) EXPECT_EQ(list.Field(i), expected[static_cast<size_t>(i)]) << i;
  EXPECT_FALSE(list.Contains(anchor.Special.get()));
}

TEST_F(FieldAccessTest, AskingPastTheEndAppendsOnePlateAtATime) {
  TTrPrj job;
  job.AddArticle(job_builders::StripArticle("A", 3));  // 7 fields a strip
  TPiastra* first = job.AddPlate(job_builders::RowPlate(4));
  job_builders::Place(*first, job.Article(0), {0, 1, 2});
  first->Anchor(3)->SetArticle(nullptr);
  TFieldInterface& list = job.FieldList();
  ASSERT_EQ(list.Count(), 21);

  TBaseField* field = list.Field(21);
  EXPECT_EQ(job.PlateCount(), 2);
  EXPECT_EQ(list.Count(), 42);
  EXPECT_EQ(job.CurrentPlate(), job.Plate(1));
  EXPECT_EQ(field, job.Plate(1)->Anchor(0)->StripField(0));

  // One plate per call: an index far past the end still fails after it.
  EXPECT_THROW(list.Field(100), EListError);
  EXPECT_EQ(job.PlateCount(), 3);
  EXPECT_EQ(list.Count(), 63);
  EXPECT_THROW(list.Field(-1), EListError);

  // A snapshot until rebuilt.
  job.RemoveArticle(job.Article(0));
  EXPECT_EQ(job.FieldList().Count(), 0);
}

TEST_F(FieldAccessTest, AJobWithoutPlatesCannotGrow) {
  TTrPrj job;
  EXPECT_THROW(job.FieldList().Field(0), EListError);
  EXPECT_EQ(job.PlateCount(), 0);
}

}  // namespace
