// Copies of fields and of plates without their fields, made member by member,
// must be exactly what storing the original and loading it back makes: the
// generator run and the spool writer build every plate they add from them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "core/model/TrPrj.h"
#include "core/stream/ObjectStream.h"
#include "jobs/JobBuilders.h"

namespace {

class PlateCopiesTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAllStreamClasses(); }
};

std::string StoredBytes(const TStreamableObject& object) {
  std::unique_ptr<TObjectStream> stream = TObjectStream::CreateMemory();
  stream->Put(object);
  return std::string(stream->MemoryView());
}

// A field with two sub-fields, the first carrying an attached field.
std::unique_ptr<TBaseField> NestedField() {
  auto field = std::make_unique<TBaseField>();
  field->Kind = fkInput;
  field->Text = "X1-1";
  field->GenGroup = "G";
  field->Zoom = 2.5L;
  field->ColourCode = 1;
  field->SetHasChildren(true);
  TBaseField* child = model_builders::AddField(*field->Children, fkInput, "1", 10, 20, 30, 40);
  child->Attached = std::make_unique<TCollection>(3);
  model_builders::AddField(*child->Attached, fkSpecial, "att");
  model_builders::AddField(*field->Children, fkInput, "2");
  field->LinkSubFields();
  return field;
}

void ExpectParentsLinked(const TBaseField& field) {
  for (int32_t c = 0; c < field.ChildCount(); ++c) {
    EXPECT_EQ(field.Child(c)->Parent, &field);
    ExpectParentsLinked(*field.Child(c));
  }
  for (int32_t c = 0; c < field.AttachedCount(); ++c) EXPECT_EQ(field.AttachedField(c)->Parent, &field);
}

TEST_F(PlateCopiesTest, FieldCopyStoresWhatTheStreamCopyStores) {
  const struct {
    const char* name;
    std::function<void(TBaseField&)> change;
  } cases[] = {
      {"nested", [](TBaseField&) {}},
      {"version 0 drops the strip pitch",
       [](TBaseField& f) {
         f.Version = 0;
         f.StripPitch = 77;
       }},
      {"odd zoom", [](TBaseField& f) { f.Zoom = std::numeric_limits<long double>::quiet_NaN(); }},
      {"children flagged but missing", [](TBaseField& f) { f.Children.reset(); }},
      {"children kept but not flagged",
       [](TBaseField& f) {
         auto children = std::move(f.Children);
         f.SetHasChildren(false);
         f.Children = std::move(children);
       }},
      {"text cut at a zero byte", [](TBaseField& f) { f.Text = std::string("ab\0cd", 5); }},
      {"sub-field group cut at a zero byte",
       [](TBaseField& f) { f.Child(1)->GenGroup = std::string("g\0h", 3); }},
  };
  for (const auto& c : cases) {
    std::unique_ptr<TBaseField> field = NestedField();
    c.change(*field);
    field->Locked = 1;
    const std::unique_ptr<TBaseField> copy = field->Copy();
    EXPECT_EQ(StoredBytes(*copy), StoredBytes(*DeepCopy(*field))) << c.name;
    EXPECT_EQ(copy->Parent, nullptr) << c.name;
    EXPECT_EQ(copy->Locked, 0) << c.name;
    ExpectParentsLinked(*copy);
  }
}

TEST_F(PlateCopiesTest, FieldCopyOfAnOverlongTextFailsAsStoringDoes) {
  TBaseField field;
  field.Text.assign(TObjectStream::kMaxStringLength + 1, 'x');
  EXPECT_THROW(field.Copy(), EObjectStream);
}

// A job of two articles whose first plate holds them on slots 0, 1 and 3.
struct TPlacedJob {
  TTrPrj job;
  TPiastra* plate = nullptr;
  TPlacedJob() {
    job.AddArticle(job_builders::StripArticle("A", 2));
    job.AddArticle(job_builders::StripArticle("B", 1));
    plate = job.AddPlate(job_builders::RowPlate(4));
    job_builders::Place(*plate, job.Article(0), {0, 3});
    job_builders::Place(*plate, job.Article(1), {1});
    plate->Name = "P1";
    plate->ScrollX = 12;
    plate->RowCount = 3;
    plate->OutputType = 2;
    plate->Anchor(2)->MarkSize = 5;
    plate->Anchor(1)->Framed = 1;
    plate->Anchor(1)->StripField(1)->SetText("kept out of the copy");
  }
};

// What the plate stores once its copy is linked to the job's articles,
// against a full stream copy with its fields dropped.
void ExpectCopyLikeStreamCopy(TTrPrj& job, const TPiastra& plate, const std::string& name) {
  std::unique_ptr<TPiastra> copy = plate.CopyWithoutFields();
  std::unique_ptr<TPiastra> expected = DeepCopy(plate);
  for (int32_t a = 0; a < expected->AnchorCount(); ++a) expected->Anchor(a)->ClearFields();
  for (TPiastra* p : {copy.get(), expected.get()}) {
    p->Job = &job;
    p->LinkArticles(*job.Articles);
  }
  EXPECT_EQ(StoredBytes(*copy), StoredBytes(*expected)) << name;
  EXPECT_EQ(copy->Zoom, expected->Zoom) << name;
  EXPECT_EQ(copy->ZoomHistory().Count(), 1) << name;
  for (int32_t a = 0; a < copy->AnchorCount(); ++a) {
    EXPECT_EQ(copy->Anchor(a)->Plate, copy.get()) << name;
    EXPECT_FALSE(copy->Anchor(a)->Fields) << name;
    EXPECT_EQ(copy->Anchor(a)->ArticleIndex, expected->Anchor(a)->ArticleIndex) << name;
  }
}

TEST_F(PlateCopiesTest, PlateCopyStoresWhatTheStreamCopyStores) {
  const struct {
    const char* name;
    std::function<void(TPiastra&)> change;
  } cases[] = {
      {"placed strips", [](TPiastra&) {}},
      {"unusable zoom", [](TPiastra& p) { p.Zoom = std::numeric_limits<long double>::infinity(); }},
      {"version 0 drops the output type", [](TPiastra& p) { p.Version = 0; }},
      {"no outline", [](TPiastra& p) { p.Outline.reset(); }},
      {"name cut at a zero byte", [](TPiastra& p) { p.Name = std::string("P\0Q", 3); }},
  };
  for (const auto& c : cases) {
    TPlacedJob placed;
    c.change(*placed.plate);
    ExpectCopyLikeStreamCopy(placed.job, *placed.plate, c.name);
  }
}

TEST_F(PlateCopiesTest, PlateCopyLeavesTheSourceWholeAndSharesItsOutline) {
  TPlacedJob placed;
  const std::string before = StoredBytes(*placed.plate);
  std::unique_ptr<TPiastra> copy = placed.plate->CopyWithoutFields();
  EXPECT_EQ(StoredBytes(*placed.plate), before);
  ASSERT_TRUE(copy->Outline);
  EXPECT_EQ(copy->Outline->Bytes().data(), placed.plate->Outline->Bytes().data());
  EXPECT_EQ(copy->Width(), placed.plate->Width());
}

// The capacity the plate stores for its slot list: after the plate's code,
// version, empty name, zoom, scroll, the list's code and its count.
int32_t StoredSlotCapacity(const TPiastra& plate) {
  const std::string bytes = StoredBytes(plate);
  int32_t capacity = 0;
  std::memcpy(&capacity, bytes.data() + 2 + 4 + 2 + 10 + 4 + 4 + 2 + 4, sizeof capacity);
  return capacity;
}

// Empty slots stay small records through the copies of a run, storing and
// loading, and are made into slot objects, with their stored members, only
// when asked for; the bytes are the same either way.
TEST_F(PlateCopiesTest, EmptySlotsStayRecordsUntilAskedFor) {
  TPlacedJob placed;
  TPiastra* appended = placed.job.AppendPlateCopy();
  ASSERT_NE(appended, nullptr);
  EXPECT_EQ(appended->AnchorIfMade(2), nullptr);
  for (int32_t a : {0, 1, 3}) {
    ASSERT_NE(appended->AnchorIfMade(a), nullptr) << a;
    EXPECT_TRUE(appended->AnchorIfMade(a)->Fields) << a;
  }
  std::unique_ptr<TPiastra> loaded = DeepCopy(*appended);
  EXPECT_EQ(loaded->AnchorIfMade(2), nullptr);
  ASSERT_NE(loaded->AnchorIfMade(0), nullptr);
  const std::string stored = StoredBytes(*loaded);
  TAnchorPoint* empty = loaded->Anchor(2);
  EXPECT_EQ(loaded->AnchorIfMade(2), empty);
  EXPECT_EQ(empty->Plate, loaded.get());
  EXPECT_EQ(empty->MarkSize, 5);
  EXPECT_EQ(empty->Position().X, placed.plate->Anchor(2)->X);
  EXPECT_EQ(loaded->AnchorIndex(empty), 2);
  EXPECT_EQ(StoredBytes(*loaded), stored);
  EXPECT_THROW(loaded->Anchor(4), EListError);
}

// The copies of a run share their slots' records: a change to one plate's
// slot, or a slot added to it, stays on that plate.
TEST_F(PlateCopiesTest, PlatesSharingSlotRecordsChangeAlone) {
  TPlacedJob placed;
  TPiastra* first = placed.job.AppendPlateCopy();
  TPiastra* second = placed.job.AppendPlateCopy();
  ASSERT_NE(second, nullptr);
  const std::string secondBytes = StoredBytes(*second);
  first->Anchor(2)->X = 999;
  first->Anchor(2)->MarkSize = 7;
  first->AddAnchor(std::make_unique<TAnchorPoint>());
  first->SwapAnchors(0, 2);
  EXPECT_EQ(first->AnchorPosition(0).X, 999);
  EXPECT_EQ(second->AnchorPosition(2).X, placed.plate->Anchor(2)->X);
  EXPECT_EQ(second->AnchorCount(), 4);
  EXPECT_EQ(StoredBytes(*second), secondBytes);
  std::unique_ptr<TPiastra> reloaded = DeepCopy(*first);
  EXPECT_EQ(reloaded->Anchor(0)->MarkSize, 7);
  EXPECT_EQ(reloaded->AnchorCount(), 5);
}

TEST_F(PlateCopiesTest, SlotListStoresTheCapacityAListWouldHave) {
  auto plate = std::make_unique<TPiastra>();
  TCollection list(60);
  for (int32_t i = 0; i < 61; ++i) {
    plate->AddAnchor(std::make_unique<TAnchorPoint>());
    list.Insert(std::make_unique<TAnchorPoint>());
  }
  EXPECT_EQ(StoredSlotCapacity(*plate), list.Capacity());
  std::unique_ptr<TPiastra> copy = plate->CopyWithoutFields();
  EXPECT_EQ(StoredSlotCapacity(*copy), list.Capacity());
  EXPECT_EQ(StoredSlotCapacity(*DeepCopy(*copy)), list.Capacity());
}

}  // namespace
