/*
 * Checks the collection classes by their stored bytes and by their effect on items: the record
 * written for two samples and how a record under code 80 or with another growth step reads back,
 * which calls free items and which only drop them (counted through TSample::live), the exact error
 * texts for nil items, bad indexes and a cleaned-up list, and how a sorted subclass places, finds
 * and re-sorts items as duplicates and sorting are switched. The fixture registers the test
 * classes and zeroes the live count before each test.
 */
#include <gtest/gtest.h>

#include "core/stream/Collection.h"
#include "stream/StreamTestClasses.h"
#include "support/TestSupport.h"

using testing_support::HexBytes;
using testing_support::ToHex;

namespace {

class CollectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClasses();
    // Zeroed here so each test's counts reflect only the items it creates, whatever earlier tests
    // kept alive.
    TSample::live = 0;
  }
};

// Sorted by value; the text tells items of equal key apart.
class TSampleSorted : public TSortedCollection {
 public:
  // Compares value alone, so items with the same value but different text are equal keys; the
  // sorted test relies on that to show where duplicates land.
  int Compare(const void* a, const void* b) const override {
    const auto* x = static_cast<const TSample*>(a);
    const auto* y = static_cast<const TSample*>(b);
    return x->value < y->value ? -1 : (x->value > y->value ? 1 : 0);
  }
};

std::string Texts(const TCollection& c) {
  std::string out;
  // Joins each item's text in index order, so one string shows both order and membership; every
  // item must be a TSample.
  for (int i = 0; i < c.Count(); ++i) out += c.ItemAs<TSample>(i)->text;
  return out;
}

std::string Stored(const TStreamableObject& obj) {
  // Puts the object, code then record, into a fresh memory stream and returns every byte written.
  auto s = TObjectStream::CreateMemory();
  s->Put(obj);
  return s->MemoryBytes();
}

TEST_F(CollectionTest, RecordLayoutAndCode80) {
  TCollection c;
  c.Insert(new TSample(1, "a"));
  c.Insert(new TSample(2, ""));
  // count, capacity (one growth step of 16), growth step, then the items.
  const std::string expected = HexBytes(
      "96 00  02 00 00 00  10 00 00 00  10 00"
      "61 EA 01 00 00 00 01 00 61"
      "61 EA 02 00 00 00 00 00");
  // Each item is its code 60001 as 61 EA, the 32-bit value, then the text as a 16-bit length and
  // its bytes, so the second item's empty text is only 00 00.
  EXPECT_EQ(ToHex(Stored(c)), ToHex(expected));

  // Code 80 and any growth step read the same record; writing gives 150 and 16.
  std::string old = expected;
  // Byte 0 is the low byte of the code, turning 150 into 80; byte 10 is the low byte of the growth
  // step, turning 16 into 127.
  old[0] = 80;
  old[10] = 0x7F;
  auto in = TObjectStream::FromBytes(old);
  auto loaded = in->GetAs<TCollection>();
  // Only "a" shows because the second text is empty; the rewrite below matching the original bytes
  // shows both items were loaded.
  EXPECT_EQ(Texts(*loaded), "a");
  EXPECT_EQ(ToHex(Stored(*loaded)), ToHex(expected));

  // Code 80 with count, capacity and growth step all zero loads as an empty collection, so a zero
  // growth step is accepted.
  auto empty = TObjectStream::FromBytes(HexBytes("50 00 00 00 00 00 00 00 00 00 00 00"));
  EXPECT_EQ(empty->GetAs<TCollection>()->Count(), 0);
}

TEST_F(CollectionTest, OwnershipOperations) {
  {
    TCollection c(4);
    auto* a = new TSample(1, "a");
    auto* b = new TSample(2, "b");
    c.Insert(a);
    c.Insert(b);
    // Inserting at 1 shifts b to index 2, giving the order a, c, b.
    c.InsertAt(1, new TSample(3, "c"));
    EXPECT_EQ(Texts(c), "acb");
    EXPECT_EQ(c.IndexOf(b), 2);
    // Remove returns the index the item had, then -1 once it is gone.
    EXPECT_EQ(c.Remove(b), 2);
    EXPECT_EQ(c.Remove(b), -1);
    EXPECT_EQ(TSample::live, 3);  // removed, not freed
    c.RemoveAndFree(b);           // not in the list: freed, list unchanged
    EXPECT_EQ(TSample::live, 2);
    EXPECT_EQ(Texts(c), "ac");
    c.FreeAt(0);
    EXPECT_EQ(TSample::live, 1);
    TStreamableObject* replaced = c.Items(0);
    c.SetItem(0, nullptr);  // the former item is neither freed nor returned
    EXPECT_EQ(TSample::live, 1);
    delete replaced;
    c.Insert(new TSample(4, "d"));
    // Pack drops the nil slot SetItem left at index 0, so Texts meets no null item.
    c.Pack();
    EXPECT_EQ(Texts(c), "d");
    c.FreeAll();
    EXPECT_EQ(TSample::live, 0);
    TSample keep(5, "keep");
    c.Insert(&keep);
    c.Clear();  // items stay alive
    EXPECT_EQ(keep.text, "keep");
    c.Insert(new TSample(6, "e"));
  }
  EXPECT_EQ(TSample::live, 0);  // destruction freed the rest
}

TEST_F(CollectionTest, ErrorsAndTheirTexts) {
  TCollection c;
  // Runs the call and returns its exception text, or "no error", so each check compares the whole
  // message.
  auto text = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(text([&] { c.Insert(static_cast<TStreamableObject*>(nullptr)); }),
            "Attempt to insert a nil pointer TCollection in collection");
  EXPECT_EQ(text([&] { c.InsertAt(0, nullptr); }), "Attempt to insert a nil pointer TCollection in collection");
  EXPECT_EQ(text([&] { c.Items(0); }), "List index out of bounds (0)");
  TSample refused;
  // Index 2 is past the end of an empty list; refused lives on the stack, so nothing may free it.
  EXPECT_EQ(text([&] { c.InsertAt(2, &refused); }), "List index out of bounds (2)");
  EXPECT_EQ(c.Count(), 0);
  // After Cleanup the count and IndexOf still answer, but item access, DeleteAt and Remove fail
  // with a different text than the bounds error.
  c.Cleanup();
  EXPECT_EQ(c.Count(), 0);
  EXPECT_EQ(c.IndexOf(nullptr), -1);
  EXPECT_EQ(text([&] { c.Items(0); }), "Flist=nil; errore in TCollection");
  EXPECT_EQ(text([&] { c.DeleteAt(0); }), "Flist=nil; errore in TCollection");
  EXPECT_EQ(text([&] { c.Remove(nullptr); }), "Flist=nil; errore in TCollection");
  // Capacity bytes FF FF FF FF read as -1 and are refused by the capacity check.
  auto bad = TObjectStream::FromBytes(HexBytes("96 00 00 00 00 00 FF FF FF FF 10 00"));
  EXPECT_EQ(text([&] { bad->Get(); }), "List capacity out of bounds (-1)");
}

TEST_F(CollectionTest, SortedInsertSearchAndResort) {
  TSampleSorted s;
  for (int v : {5, 1, 3}) s.Insert(new TSample(v, std::to_string(v)));
  EXPECT_EQ(Texts(s), "135");
  auto* dup = new TSample(3, "x");
  // dup stays the caller's to delete.
  EXPECT_EQ(s.Insert(dup), 1);  // key present, duplicates off: not inserted
  EXPECT_EQ(s.Count(), 3);
  delete dup;
  TSample key(4, "");
  int32_t index = -1;
  // Not found, and index is where the key would go: 4 belongs after 1 and 3, at 2.
  EXPECT_FALSE(s.Search(&key, index));
  EXPECT_EQ(index, 2);

  s.SetDuplicates(true);
  s.Insert(new TSample(3, "y"));
  s.Insert(new TSample(3, "z"));
  EXPECT_EQ(Texts(s), "1zy35");  // before the items of equal key already there
  s.Resort();
  EXPECT_EQ(Texts(s), "13yz5");  // equal keys reversed by a re-sort
  s.SetDuplicates(false);        // keeps only the earliest of each key
  EXPECT_EQ(Texts(s), "135");

  // With sorting off Insert appends; turning it back on re-sorts the whole list.
  s.SetSorted(false);
  s.Insert(new TSample(0, "0"));
  s.Insert(new TSample(9, "9"));
  s.Insert(new TSample(2, "2"));
  EXPECT_EQ(Texts(s), "135092");
  s.SetSorted(true);
  EXPECT_EQ(Texts(s), "012359");

  TSampleSorted empty;
  empty.Resort();
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_EQ(empty.StreamCode(), 250);
  EXPECT_THROW(Stored(empty), EObjectStream);  // never registered
}

TEST_F(CollectionTest, AbstractCompare) {
  // The base class gives no Compare: the first insert needs no comparison, the second does and
  // throws, leaving one item.
  TSortedCollection s;
  s.Insert(new TSample(1, "a"));
  TSample second(2, "b");
  EXPECT_THROW(s.Insert(&second), EAbstractError);
  EXPECT_EQ(s.Count(), 1);
}

}  // namespace
