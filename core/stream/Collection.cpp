/*
 * Keeps a list of pointers to streamable objects that it frees itself, with a capacity count that
 * grows in kGrowthStep steps and is stored with the items, while the vector manages its own
 * storage. live_ is set by the first Insert or by Load and cleared by Cleanup. Load and Store use
 * a header of count, capacity and growth step, then each item through the object stream.
 * TSortedCollection orders items by Compare on ItemKey using binary search, and can keep or drop
 * equal keys or stop sorting.
 */
#include "core/stream/Collection.h"

#include <algorithm>

namespace {
const char kNoList[] = "Flist=nil; errore in TCollection";
}

TCollection::TCollection(int32_t capacity) {
  if (capacity < 0 || capacity > kMaxCapacity) {
    throw EListError(FormatText("List capacity out of bounds (%d)", capacity));
  }
  capacity_ = capacity;
}

// Qualified so this class's own Cleanup runs, deleting every item and giving the vector's memory
// back.
TCollection::~TCollection() { TCollection::Cleanup(); }

void TCollection::Cleanup() {
  if (!live_) return;
  FreeAll();
  items_ = std::vector<TStreamableObject*>();
  live_ = false;
  capacity_ = 0;
}

void TCollection::NoList() { throw EListError(kNoList); }

void TCollection::IndexOutOfBounds(int32_t index) {
  throw EListError(FormatText("List index out of bounds (%d)", index));
}

void TCollection::Reserve(int32_t count) {
  if (count > 0) List().reserve(static_cast<size_t>(count));
}

void TCollection::CheckNotNil(const TStreamableObject* item) const {
  if (item == nullptr) {
    throw ECollectionError(FormatText("Attempt to insert a nil pointer %s in collection", ClassName().c_str()));
  }
}

// Only the stored count moves: capacity_ rises one step when the count reaches it, and the vector
// is not reserved.
void TCollection::Grow() {
  if (Count() >= capacity_) capacity_ += kGrowthStep;
}

void TCollection::SetItem(int32_t index, TStreamableObject* item) {
  auto& list = List();
  CheckIndex(index, static_cast<int32_t>(list.size()));
  // The pointer formerly at index is overwritten, not freed.
  list[static_cast<size_t>(index)] = PrepareItem(item);
}

int32_t TCollection::Insert(TStreamableObject* item) {
  CheckNotNil(item);
  // The first Insert makes the list live, so Insert works on a collection that had none.
  live_ = true;
  Grow();
  items_.push_back(PrepareItem(item));
  return Count() - 1;
}

void TCollection::InsertAt(int32_t index, TStreamableObject* item) {
  auto& list = List();
  CheckNotNil(item);
  CheckIndex(index, static_cast<int32_t>(list.size()) + 1);
  Grow();
  list.insert(list.begin() + index, PrepareItem(item));
}

// Answers -1 both for an absent item and when there is no list; pointers are compared, not
// contents.
int32_t TCollection::IndexOf(const TStreamableObject* item) const {
  if (!live_) return -1;
  const auto found = std::find(items_.begin(), items_.end(), item);
  return found == items_.end() ? -1 : static_cast<int32_t>(found - items_.begin());
}

void TCollection::DeleteAt(int32_t index) {
  auto& list = List();
  CheckIndex(index, static_cast<int32_t>(list.size()));
  list.erase(list.begin() + index);
}

int32_t TCollection::Remove(const TStreamableObject* item) {
  List();
  const int32_t index = IndexOf(item);
  if (index >= 0) DeleteAt(index);
  return index;
}

void TCollection::RemoveAndFree(TStreamableObject* item) {
  Remove(item);
  FreeItem(item);
}

void TCollection::FreeAt(int32_t index) {
  TStreamableObject* item = Items(index);
  FreeItem(item);
  DeleteAt(index);
}

void TCollection::FreeItem(TStreamableObject* item) { delete item; }

void TCollection::FreeAll() {
  if (!live_) return;
  for (TStreamableObject* item : items_) FreeItem(item);
  items_.clear();
}

// Drops the pointers without deleting the objects they point to.
void TCollection::Clear() {
  items_.clear();
}

void TCollection::Pack() {
  auto& list = List();
  list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

std::unique_ptr<TStreamableObject> TCollection::LoadItem(TObjectStream& stream) { return stream.Get(); }

void TCollection::StoreItem(TObjectStream& stream, const TStreamableObject* item) const {
  if (item == nullptr) throw EObjectStream("Attempt to write a nil item to stream");
  stream.Put(*item);
}

int32_t TCollection::LoadHeader(TObjectStream& stream, int32_t& capacity) {
  const int32_t count = stream.ReadI32();
  capacity = stream.ReadI32();
  // The stored growth step is read and ignored.
  stream.ReadI16();
  if (capacity < 0 || capacity > kMaxCapacity) {
    throw EListError(FormatText("List capacity out of bounds (%d)", capacity));
  }
  // Every item takes at least its 2-byte code.
  stream.CheckCount(count, 2);
  return count;
}

void TCollection::Load(TObjectStream& stream) {
  int32_t capacity = 0;
  const int32_t count = LoadHeader(stream, capacity);
  // The header is read and checked before the current items are freed, so a bad header leaves the
  // collection as it was.
  FreeAll();
  live_ = true;
  capacity_ = capacity;
  items_.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    std::unique_ptr<TStreamableObject> item = LoadItem(stream);
    Grow();
    items_.push_back(item.release());
  }
}

void TCollection::StoreHeader(TObjectStream& stream, int32_t count, int32_t capacity) {
  stream.WriteI32(count);
  stream.WriteI32(capacity);
  stream.WriteI16(kGrowthStep);
}

void TCollection::Store(TObjectStream& stream) const {
  StoreHeader(stream, Count(), Capacity());
  for (int32_t i = 0; i < Count(); ++i) StoreItem(stream, Items(i));
}

void TSortedCollection::Load(TObjectStream& stream) {
  TCollection::Load(stream);
  duplicates_ = stream.ReadBool();
  unsorted_ = stream.ReadBool();
}

void TSortedCollection::Store(TObjectStream& stream) const {
  TCollection::Store(stream);
  stream.WriteBool(duplicates_);
  stream.WriteBool(unsorted_);
}

int TSortedCollection::Compare(const void*, const void*) const { throw EAbstractError(); }

bool TSortedCollection::Search(const void* key, int32_t& index) const {
  int32_t low = 0;
  int32_t high = Count() - 1;
  bool found = false;
  while (low <= high) {
    // On an equal key the search keeps going left when duplicates are allowed, ending on the first
    // equal item; without duplicates low becomes middle and the loop stops there. Example: keys
    // 1,3,3,5 and key 3 end found at index 1; key 4 ends not found at index 3, where it belongs.
    const int32_t middle = (low + high) / 2;
    const int c = Compare(ItemKey(Items(middle)), key);
    if (c < 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
      if (c == 0) {
        found = true;
        if (!duplicates_) low = middle;
      }
    }
  }
  index = low;
  return found;
}

// Answers where item went or, when its key is present and duplicates are off, the existing equal
// item's index, with item neither added nor freed.
int32_t TSortedCollection::Insert(TStreamableObject* item) {
  if (unsorted_) return TCollection::Insert(item);
  CheckNotNil(item);
  int32_t index = -1;
  if (!Search(ItemKey(item), index) || duplicates_) InsertAt(index, item);
  return index;
}

// Only switching duplicates off resorts, which frees the items whose keys repeat.
void TSortedCollection::SetDuplicates(bool value) {
  const bool wasOn = duplicates_;
  duplicates_ = value;
  if (wasOn && !value) Resort();
}

void TSortedCollection::SetSorted(bool value) {
  unsorted_ = !value;
  Resort();
}

// Keeps the first item and places each other one again by Search; with duplicates off a repeat of
// a placed key is deleted.
void TSortedCollection::Resort() {
  if (unsorted_ || Count() < 2) return;
  std::vector<TStreamableObject*>& list = List();
  std::vector<TStreamableObject*> former(list.begin() + 1, list.end());
  list.resize(1);
  for (TStreamableObject* item : former) {
    int32_t index = -1;
    if (!Search(ItemKey(item), index) || duplicates_) {
      list.insert(list.begin() + index, PrepareItem(item));
    } else {
      FreeItem(item);
    }
  }
}
