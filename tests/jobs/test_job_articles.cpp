// A job's articles and plates: merging attribute sets, removing articles
// without leaving references behind, copies of the first plate.
#include <gtest/gtest.h>

#include "core/attr/AttrMng.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "core/settings/GlobalSettings.h"
#include "jobs/JobBuilders.h"

namespace {

class JobArticlesTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAllStreamClasses(); }
};

int32_t IdOfName(const TAttrMng& pool, const std::string& name) {
  for (int32_t i = 0; i < pool.Count(); ++i) {
    if (pool.Set(i)->Name == name) return pool.Set(i)->Id;
  }
  return -1;
}

TEST_F(JobArticlesTest, AddingArticlesMergesTheirSetsIntoTheSharedPool) {
  TTrPrj job;
  auto first = job_builders::StripArticle("A", 1);
  first->SetOwnPool(job_builders::PoolOf({{0, "Plain"}, {1, "Bold"}}));
  job.AddArticle(std::move(first));
  ASSERT_NE(job.SharedPool, nullptr);
  EXPECT_EQ(job.Article(0)->Pool(), job.SharedPool.get());
  EXPECT_FALSE(job.Article(0)->OwnsPool());
  EXPECT_EQ(job.SharedPool->Count(), 2);

  // The second article's set 0 is new, its set 2 equals the shared "Bold".
  // Set 0 gets the lowest free id, 2; the fields moved to 2 must not then
  // move on to 1 when the old id 2 is handled.
  auto second = job_builders::StripArticle("B", 2);
  second->SetOwnPool(job_builders::PoolOf({{0, "Italic"}, {2, "Bold"}}));
  second->Field(0)->AttrId = 0;
  second->Field(1)->AttrId = 2;
  second->Ref(0)->AttrId = 2;
  second->Head(0)->AttrId = 0;
  auto child = std::make_unique<TBaseField>();
  child->AttrId = 2;
  second->Field(0)->SetHasChildren(true);
  second->Field(0)->Children->Insert(child.release());
  auto attached = std::make_unique<TBaseField>();
  attached->AttrId = 0;
  second->Field(1)->Attached = std::make_unique<TCollection>();
  second->Field(1)->Attached->Insert(attached.release());
  job.AddArticle(std::move(second));

  const TAttrMng& pool = *job.SharedPool;
  EXPECT_EQ(pool.Count(), 3);
  EXPECT_EQ(IdOfName(pool, "Italic"), 2);
  EXPECT_EQ(pool.Find(1)->RefCount, 2);  // the duplicate "Bold" was folded in and freed
  const TArticolo& b = *job.Article(1);
  EXPECT_EQ(b.Pool(), job.SharedPool.get());
  EXPECT_EQ(b.Field(0)->Child(0)->AttrId, 1);  // leaves of a field with children
  EXPECT_EQ(b.Field(0)->AttrId, 0);             // a field with children is not a leaf
  EXPECT_EQ(b.Field(1)->AttrId, 1);
  EXPECT_EQ(b.Field(1)->AttachedField(0)->AttrId, 2);
  EXPECT_EQ(b.Ref(0)->AttrId, 1);
  EXPECT_EQ(b.Head(0)->AttrId, 2);
}

// A further article whose set differs from a shared one only by its script:
// the set stays apart when a text of its fields is written in its script
// and would read otherwise in the shared one; with ASCII texts it is folded
// in as before.
TEST_F(JobArticlesTest, AFurtherArticlesSetKeepsItsScriptForTextsThatNeedIt) {
  struct Case {
    const char* what;
    std::string fixedText;
    bool folded;
  };
  const Case cases[] = {
      {"Cyrillic fixed text", "\xD9\xE8\xF2", false},
      {"ASCII fixed text", "PE", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTrPrj job;
    job.AddArticle(job_builders::StripArticle("A", 1));  // set "A", Western
    auto second = job_builders::StripArticle("B", 2);
    second->SetOwnPool(job_builders::PoolOf({{0, "A"}}));
    second->Pool()->Find(0)->Font.Charset = 204;
    // The text sits on an attached field of the second marker.
    auto attached = std::make_unique<TBaseField>();
    attached->Text = c.fixedText;
    second->Field(1)->Attached = std::make_unique<TCollection>();
    second->Field(1)->Attached->Insert(attached.release());
    job.AddArticle(std::move(second));

    const TAttrMng& pool = *job.SharedPool;
    ASSERT_EQ(pool.Count(), c.folded ? 1 : 2);
    const TArticolo& b = *job.Article(1);
    const TAttrField* set = pool.Find(b.Field(1)->AttachedField(0)->AttrId);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->Font.Charset, c.folded ? 1 : 204);
    // Every field of the set moves with it, whatever its own text.
    EXPECT_EQ(b.Field(0)->AttrId, b.Field(1)->AttachedField(0)->AttrId);
    EXPECT_EQ(b.Head(0)->AttrId, b.Field(0)->AttrId);
    EXPECT_EQ(pool.Find(b.Field(0)->AttrId)->RefCount, c.folded ? 2 : 1);
  }
}

TEST_F(JobArticlesTest, RemovingAnArticleLeavesNoReferenceToItsFields) {
  TTrPrj job;
  job.AddArticle(job_builders::StripArticle("A", 2));
  job.AddArticle(job_builders::StripArticle("B", 2));
  job.Article(0)->SubArticles->Insert(job_builders::StripArticle("B", 2).release());
  job.Article(0)->SubArticle(0)->SubCopy = job.Article(1);
  TPiastra* plate = job.AddPlate(job_builders::RowPlate(3));
  job_builders::Place(*plate, job.Article(0), {0});
  job_builders::Place(*plate, job.Article(1), {1, 2});
  TArticolo* b = job.Article(1);
  TBaseField* keptField = plate->Anchor(0)->StripField(1);
  job.SelectField(keptField);
  job.SelectField(plate->Anchor(1)->StripField(1));
  job.SelectField(plate->Anchor(2)->Special.get());
  job.RangeStart = plate->Anchor(2)->StripField(1);
  job.Focus = plate->Anchor(2)->StripField(1);
  job.BuildFieldList();
  EXPECT_EQ(job.FieldList().Count(), 15);
  int changes = 0;
  job.OnSelectionChange = [&](TTrPrj&, bool, TBaseField*) { ++changes; };

  job.RemoveArticle(b);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(job.ArticleCount(), 1);
  EXPECT_EQ(job.Selection, std::vector<TBaseField*>{keptField});
  EXPECT_EQ(job.RangeStart, nullptr);
  EXPECT_EQ(job.Focus, nullptr);
  EXPECT_TRUE(job.FieldOrder.empty());
  EXPECT_EQ(job.FieldList().Count(), 5);  // rebuilt over what is left
  EXPECT_EQ(job.Article(0)->SubArticle(0)->SubCopy, nullptr);
  EXPECT_EQ(plate->Anchor(1)->Article, nullptr);
  EXPECT_FALSE(plate->Anchor(1)->Fields);
  EXPECT_FALSE(plate->Anchor(2)->Special);
  job.ClearSelection();  // touches only live fields

  // The last article takes every plate and the pool with it.
  job.SelectField(keptField);
  job.Focus = keptField;
  job.RemoveArticle(job.Article(0));
  EXPECT_EQ(job.ArticleCount(), 0);
  EXPECT_EQ(job.PlateCount(), 0);
  EXPECT_EQ(job.SharedPool, nullptr);
  EXPECT_TRUE(job.Selection.empty());
  EXPECT_EQ(job.Focus, nullptr);
  EXPECT_EQ(job.CurrentPlate(), nullptr);
}

TEST_F(JobArticlesTest, AppendingACopyOfTheFirstPlateKeepsItsStripsWithEmptyFields) {
  TTrPrj job;
  job.AddArticle(job_builders::StripArticle("A", 2));
  job.AddArticle(job_builders::StripArticle("B", 1));
  TPiastra* first = job.AddPlate(job_builders::RowPlate(4));
  job_builders::Place(*first, job.Article(0), {0, 3});
  job_builders::Place(*first, job.Article(1), {1});
  first->Anchor(0)->StripField(1)->SetText("X1");
  first->Anchor(1)->StripField(1)->SetText("X2");
  first->Anchor(3)->StripField(3)->SetText("X3");

  TPiastra* copy = job.AppendPlateCopy();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(job.PlateCount(), 2);
  EXPECT_EQ(job.CurrentPlate(), copy);
  EXPECT_EQ(copy->Job, &job);
  const TArticolo* expected[] = {job.Article(0), job.Article(1), nullptr, job.Article(0)};
  for (int32_t a = 0; a < 4; ++a) {
    const TAnchorPoint& anchor = *copy->Anchor(a);
    EXPECT_EQ(anchor.Article, expected[a]) << a;
    if (anchor.Article == nullptr) continue;
    ASSERT_TRUE(anchor.Fields) << a;
    EXPECT_EQ(anchor.Fields->Count(), first->Anchor(a)->Fields->Count());
    for (int32_t f = 0; f < anchor.Fields->Count(); ++f) {
      EXPECT_EQ(anchor.StripField(f)->Text, "") << a << "/" << f;
      EXPECT_EQ(anchor.StripField(f)->Anchor, &anchor);
    }
  }

  TTrPrj empty;
  EXPECT_EQ(empty.AppendPlateCopy(), nullptr);
}

TEST_F(JobArticlesTest, ArticleListAndNewJobState) {
  TTrPrj job;
  job.UpdateArticleList();
  EXPECT_EQ(job.ArticleList, "");
  job.AddArticle(job_builders::StripArticle("A1", 1));
  job.AddArticle(job_builders::StripArticle("B2", 1));
  job.UpdateArticleList();
  EXPECT_EQ(job.ArticleList, "A1 B2");
  EXPECT_EQ(job.IndexOfArticle(job.Article(1)), 1);
  EXPECT_EQ(job.IndexOfArticle(nullptr), -1);
  EXPECT_EQ(job.CurrentZoom(), 1.0L);
  EXPECT_EQ(job.Generator->Job, &job);
}

}  // namespace
