/*
 * Checks how TBaseField is stored and read back, and how a field works with its sub-fields and its
 * paint box. Each stream test builds the expected bytes from parts with FieldRecord and
 * Collection. It reads them through TObjectStream and compares the bytes written back, in hex, so
 * a failure shows the differing bytes. FakeBox stands in for the on-screen box, so the pixel and
 * model-unit conversions are easy to trace. The later tests change box bounds by hand and call
 * PaintBoxResize to see what reaches the field and its size hook.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/RecordBytes.h"
#include "core/Registration.h"
#include "core/attr/AttrMng.h"
#include "core/model/BaseField.h"
#include "core/stream/ObjectStream.h"
#include "support/TestSupport.h"

using namespace record_bytes;
using testing_support::ToHex;

namespace {

class BaseFieldTest : public ::testing::Test {
 protected:
  // Registration lets the stream map the 16-bit tags before each record (1100 for a field, 150 for
  // a collection) to classes; reading fails without it.
  void SetUp() override { RegisterAllStreamClasses(); }
};

// A field record from its parts; sub-field lists are given as whole objects.
std::string FieldRecord(int32_t version, uint8_t kind, const std::string& children, const std::string& attached,
                        const std::string& text, int32_t stripPitch) {
  // The version, then four 32-bit geometry values, of which the tests check X=100 and Height=400,
  // then the kind byte; 23 bytes with the 1100 tag.
  std::string r = I32(version) + I32(100) + I32(200) + I32(500) + I32(400) + U8(kind);
  // A zero byte marks an absent list; a one byte is followed by the whole collection object, tag
  // included.
  r += children.empty() ? U8(0) : U8(1) + children;
  r += attached.empty() ? U8(0) : U8(1) + attached;
  // AttrId 7 and the extended zoom 1.0 precede the length-prefixed text.
  r += I32(7) + ExtOne() + Str(text);
  // The tail that the first test reads back as Position 12, ColourCode 1, CharCount 2, GenRow 4
  // and GenGroup "GRP".
  r += U8(1) + U8(1) + U8(0) + I32(12) + U8(1) + U8(0) + U8(1) + U8(1) + I32(2) + I32(4) + Str("GRP") + U8(1);
  // Only a version 1 record ends with StripPitch; a version 0 record reads back -1.
  if (version == 1) r += I32(stripPitch);
  return r;
}

// Count and capacity are written as given, not derived from items, so the stored capacity (10
// below) must survive a round trip to match.
std::string Collection(const std::string& items, int32_t count, int32_t capacity) {
  return I16(150) + I32(count) + I32(capacity) + I16(16) + items;
}

// The stored bytes begin with the class tag, so expected strings are compared with I16(1100) in
// front.
std::string StoreBytes(const TStreamableObject& obj) {
  auto s = TObjectStream::CreateMemory();
  s->Put(obj);
  return s->MemoryBytes();
}

TEST_F(BaseFieldTest, Version1RecordWithSubFieldsRoundTrips) {
  const std::string child1 = I16(1100) + FieldRecord(1, fkInput, "", "", "AB", 500);
  // A version 0 child inside a version 1 parent: each sub-record keeps its own version and length.
  const std::string child2 = I16(1100) + FieldRecord(0, fkInput, "", "", "C", -1);
  const std::string fixed = I16(1100) + FieldRecord(1, fkInput, "", "", "fixed", -1);
  const std::string bytes = I16(1100) + FieldRecord(1, fkHeader, Collection(child1 + child2, 2, 10),
                                                    Collection(fixed, 1, 10), "ABC", 600);
  auto s = TObjectStream::FromBytes(bytes);
  auto field = s->GetAs<TBaseField>();
  // Nothing may be left unread, so the record's length must match the reader exactly.
  EXPECT_EQ(s->Remaining(), 0);

  EXPECT_EQ(field->Kind, fkHeader);
  EXPECT_EQ(field->X, 100);
  EXPECT_EQ(field->Height, 400);
  EXPECT_TRUE(field->HasChildren());
  ASSERT_EQ(field->ChildCount(), 2);
  ASSERT_EQ(field->AttachedCount(), 1);
  EXPECT_EQ(field->AttrId, 7);
  EXPECT_EQ(field->Zoom, 1.0L);
  EXPECT_EQ(field->Text, "ABC");
  EXPECT_EQ(field->Position, 12);
  EXPECT_EQ(field->ColourCode, 1);
  EXPECT_EQ(field->CharCount, 2);
  EXPECT_EQ(field->GenRow, 4);
  EXPECT_EQ(field->GenGroup, "GRP");
  EXPECT_EQ(field->StripPitch, 600);
  EXPECT_EQ(field->Parent, nullptr);
  EXPECT_EQ(field->Child(0)->Parent, field.get());
  EXPECT_EQ(field->Child(1)->Parent, field.get());
  EXPECT_EQ(field->AttachedField(0)->Parent, field.get());
  EXPECT_EQ(field->Child(0)->StripPitch, 500);
  EXPECT_EQ(field->Child(1)->Version, 0);
  EXPECT_EQ(field->Child(1)->StripPitch, -1);

  // Identical bytes show that the collection counts, the capacities and the version 0 child are
  // all written as they were read.
  EXPECT_EQ(ToHex(StoreBytes(*field)), ToHex(bytes));
}

// The editor's lock is not part of the record: a copy through a stream is
// never locked.
TEST_F(BaseFieldTest, LockIsNotStored) {
  const std::string bytes = I16(1100) + FieldRecord(1, fkInput, "", "", "AB", 500);
  auto field = TObjectStream::FromBytes(bytes)->GetAs<TBaseField>();
  EXPECT_EQ(field->Locked, 0);
  // Setting the lock changes nothing in the stored bytes below.
  field->Locked = 1;
  const std::string stored = StoreBytes(*field);
  EXPECT_EQ(ToHex(stored), ToHex(bytes));
  EXPECT_EQ(TObjectStream::FromBytes(stored)->GetAs<TBaseField>()->Locked, 0);
}

TEST_F(BaseFieldTest, Version0RecordStaysVersion0) {
  const std::string bytes = I16(1100) + FieldRecord(0, fkSpecial, "", "", "", -1);
  auto field = TObjectStream::FromBytes(bytes)->GetAs<TBaseField>();
  EXPECT_EQ(field->Version, 0);
  EXPECT_EQ(field->StripPitch, -1);
  // With both list flags zero, neither list object is created.
  EXPECT_FALSE(field->HasChildren());
  EXPECT_EQ(field->Children, nullptr);
  EXPECT_EQ(field->Attached, nullptr);
  EXPECT_EQ(ToHex(StoreBytes(*field)), ToHex(bytes));
}

TEST_F(BaseFieldTest, NewFieldRecordHasTheDefaults) {
  TBaseField field;
  // Version 1 first; the -1 values match the StripPitch of -1 that a version 0 record yields, and
  // the trailing I32(-1) is the version 1 StripPitch.
  const std::string expected = I32(1) + I32(0) + I32(0) + I32(0) + I32(0) + U8(0) + U8(0) + U8(0) + I32(0) +
                               ExtOne() + Str("") + U8(0) + U8(0) + U8(0) + I32(-1) + U8(1) + U8(0) + U8(0) +
                               U8(0) + I32(1) + I32(-1) + Str("") + U8(1) + I32(-1);
  EXPECT_EQ(ToHex(StoreBytes(field)), ToHex(I16(1100) + expected));
}

TEST_F(BaseFieldTest, SubFieldListOfAnotherClassIsRefused) {
  // The child list holds a collection (tag 150) instead of a field, which the reader refuses.
  const std::string bytes = I16(1100) + FieldRecord(1, fkInput, Collection(Collection("", 0, 0), 1, 4), "", "", -1);
  EXPECT_THROW(TObjectStream::FromBytes(bytes)->Get(), EObjectStream);
  // Truncated inside the child list.
  const std::string child = I16(1100) + FieldRecord(1, fkInput, "", "", "AB", 500);
  const std::string whole = I16(1100) + FieldRecord(1, fkInput, Collection(child, 1, 4), "", "", -1);
  // Tag, header and list flag take 24 bytes and the collection header 12 more, so byte 60 falls
  // inside the child's record.
  EXPECT_THROW(TObjectStream::FromBytes(whole.substr(0, 60))->Get(), EStreamError);
}

TEST(BaseFieldLinks, SelectionReachesChildrenButNotAttachedFields) {
  TBaseField field;
  field.SetHasChildren(true);
  field.Children->Insert(new TBaseField);
  field.Attached = std::make_unique<TCollection>();
  field.Attached->Insert(new TBaseField);
  field.LinkSubFields();
  // The selection reaches the child but not the attached field, as the two checks below show.
  field.SetSelected(1);
  EXPECT_EQ(field.Child(0)->Selected, 1);
  EXPECT_EQ(field.AttachedField(0)->Selected, 0);
  // Turning children off drops the whole list, so ChildCount is 0 rather than stale.
  field.SetHasChildren(false);
  EXPECT_EQ(field.Children, nullptr);
  EXPECT_EQ(field.ChildCount(), 0);
}

// A sizing box on a device of 254 dots per inch: one pixel per 0.1 mm at
// zoom 1.
class FakeBox : public TFieldPaintBox {
 public:
  // One model unit is 0.1 pixel at zoom 1; e.g. 300 at zoom 2 gives nearbyint(300 * 2 / 10) = 60.
  void ModelToDevice(int32_t& x, int32_t& y, long double zoom) const override {
    x = static_cast<int32_t>(std::nearbyint(x * zoom / 10));
    y = static_cast<int32_t>(std::nearbyint(y * zoom / 10));
  }
  void DeviceToModel(int32_t& x, int32_t& y, long double zoom) const override {
    x = static_cast<int32_t>(std::nearbyint(x * 10 / zoom));
    y = static_cast<int32_t>(std::nearbyint(y * 10 / zoom));
  }
  TBoxBounds Bounds() const override { return bounds; }
  void SetBounds(const TBoxBounds& b) override { bounds = b; }
  // Reports the scroll offsets, and returns whether the box lies in a scroll box.
  bool ScrollPositions(int32_t& horz, int32_t& vert) const override {
    horz = scrollH;
    vert = scrollV;
    return inScrollBox;
  }
  void BindFieldEvents(TBaseField* field) override { bound = field; }

  TBoxBounds bounds;
  bool inScrollBox = false;
  int32_t scrollH = 0;
  int32_t scrollV = 0;
  TBaseField* bound = nullptr;
};

TEST(BaseFieldPaintBox, SubFieldBoxFollowsTheFieldAndResizesIt) {
  TBaseField top;
  top.Width = 1000;
  top.Height = 500;
  top.SetHasChildren(true);
  auto* sub = new TBaseField;
  top.Children->Insert(sub);
  top.LinkSubFields();
  sub->X = 100;
  sub->Y = 200;
  sub->Width = 300;
  sub->Height = 150;

  FakeBox topBox;
  topBox.bounds = {5, 7, 0, 0};
  top.AttachPaintBox(&topBox);
  EXPECT_EQ(topBox.bounds.Left, 5);
  EXPECT_EQ(topBox.bounds.Top, 7);
  // The top box becomes 1000/10 + 1 = 101 by 500/10 + 1 = 51 pixels, keeping its own left 5 and
  // top 7.
  EXPECT_EQ(topBox.bounds.Width, 101);
  EXPECT_EQ(topBox.bounds.Height, 51);
  // Only the sub-field's box gets the field's events bound below; the top field's box stays
  // unbound.
  EXPECT_EQ(topBox.bound, nullptr);

  FakeBox box;
  box.inScrollBox = true;
  box.scrollH = 4;
  box.scrollV = 6;
  sub->AttachPaintBox(&box);
  EXPECT_EQ(box.bound, sub);
  // Model X 100 is 10 pixels, shifted left by the scroll offset 4.
  EXPECT_EQ(box.bounds.Left, 10 - 4);
  EXPECT_EQ(box.bounds.Top, 20 - 6);
  EXPECT_EQ(box.bounds.Width, 30);

  int calls = 0;
  sub->SetOnSizeChanged([&](TBaseField& f) {
    EXPECT_EQ(&f, sub);
    ++calls;
  });
  // A move alone changes the position, without the size hook.
  box.bounds.Left = 16;
  // Left 16 plus scroll 4 is 20 pixels, i.e. X 200; the size is unchanged, so the hook stays
  // silent.
  sub->PaintBoxResize();
  EXPECT_EQ(sub->X, 200);
  EXPECT_EQ(calls, 0);
  // Height 20 pixels becomes 200 model units and fires the hook once.
  box.bounds.Height = 20;
  sub->PaintBoxResize();
  EXPECT_EQ(sub->Height, 200);
  EXPECT_EQ(calls, 1);

  top.SetZoom(2.0L);
  EXPECT_EQ(sub->Zoom, 2.0L);
  // The zoom reaches the sub-field and re-sizes its box to 300 * 2 / 10 = 60 pixels, without
  // calling the hook.
  EXPECT_EQ(box.bounds.Width, 60);
  EXPECT_EQ(calls, 1);

  // Detaching the top field also detaches and unbinds the sub-field's box.
  top.DetachPaintBox();
  EXPECT_EQ(box.bound, nullptr);
  EXPECT_EQ(sub->PaintBox(), nullptr);
  EXPECT_EQ(top.PaintBox(), nullptr);
}

// A copy, member by member or through a stream, is neither shown in the
// original's box, nor resized through its hook, nor held by its pool's edit.
TEST_F(BaseFieldTest, CopiesLeaveTheBoxTheHookAndTheEditBehind) {
  for (const std::string& text : {std::string("AB"), std::string("a\0b", 3)}) {
    SCOPED_TRACE(text.size());  // the zero byte makes Copy go through a stream
    TAttrMng pool;
    auto field = std::make_unique<TBaseField>();
    field->Text = text;
    field->Width = 300;
    field->Height = 150;
    FakeBox box;
    field->AttachPaintBox(&box);
    int calls = 0;
    field->SetOnSizeChanged([&calls](TBaseField&) { ++calls; });
    pool.AddEditField(field.get());

    // The copy starts without a box, while the original keeps its own.
    std::unique_ptr<TBaseField> copy = field->Copy();
    EXPECT_EQ(copy->PaintBox(), nullptr);
    EXPECT_EQ(field->PaintBox(), &box);
    FakeBox copyBox;
    copy->AttachPaintBox(&copyBox);
    copyBox.bounds.Height = 40;
    copy->PaintBoxResize();
    // 40 pixels give 400 model units, and the original's hook is not called for the copy.
    EXPECT_EQ(copy->Height, 400);
    EXPECT_EQ(calls, 0);
    box.bounds.Height = 40;
    field->PaintBoxResize();
    EXPECT_EQ(calls, 1);

    copy.reset();
    // Destroying the copy leaves only the original in the pool's edit list; destroying the
    // original empties it.
    ASSERT_EQ(pool.EditList().size(), 1u);
    field.reset();
    EXPECT_TRUE(pool.EditList().empty());
  }
}

// The hook may take the box away and clear itself while it runs, as the
// field layout editor does when it rebuilds its boxes.
TEST(BaseFieldPaintBox, HookMayDetachTheBoxAndItself) {
  TBaseField field;
  field.Width = 300;
  field.Height = 150;
  FakeBox box;
  field.AttachPaintBox(&box);
  int calls = 0;
  field.SetOnSizeChanged([&calls](TBaseField& f) {
    ++calls;
    // The hook detaches the box and clears itself while PaintBoxResize is still running.
    f.DetachPaintBox();
    f.SetOnSizeChanged(nullptr);
  });
  box.bounds.Width = 40;
  field.PaintBoxResize();
  EXPECT_EQ(calls, 1);
  // The new width of 40 pixels, i.e. 400, is kept even though the box was taken away in the hook.
  EXPECT_EQ(field.Width, 400);
  EXPECT_EQ(field.PaintBox(), nullptr);
  // Shown again, without a hook: a resize reaches the field alone.
  field.AttachPaintBox(&box);
  box.bounds.Width = 50;
  field.PaintBoxResize();
  EXPECT_EQ(field.Width, 500);
  EXPECT_EQ(calls, 1);
}

}  // namespace
