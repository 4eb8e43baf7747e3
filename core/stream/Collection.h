// The program's own owning, streamable list of streamable objects.
#pragma once

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include "core/stream/ObjectStream.h"
#include "core/stream/StreamErrors.h"
#include "core/stream/StreamableObject.h"

class TCollection : public TStreamableObject {
 public:
  static constexpr int32_t kGrowthStep = 16;
  static constexpr int32_t kMaxCapacity = 134217727;

  explicit TCollection(int32_t capacity = 0);
  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;
  ~TCollection() override;

  // Frees every item and then the array; the collection is unusable after.
  void Cleanup() override;
  uint16_t StreamCode() const override { return 150; }
  void Load(TObjectStream& stream) override;
  void Store(TObjectStream& stream) const override;
  // Writes the record's head, which the items follow: owners that keep
  // their items otherwise write their lists as collections with it.
  static void StoreHeader(TObjectStream& stream, int32_t count, int32_t capacity);
  // Reads and checks that head; answers the count of items that follow
  // and sets capacity to the stored one.
  static int32_t LoadHeader(TObjectStream& stream, int32_t& capacity);

  virtual std::unique_ptr<TStreamableObject> LoadItem(TObjectStream& stream);
  virtual void StoreItem(TObjectStream& stream, const TStreamableObject* item) const;
  // Hook applied to an item before it is placed in the array.
  virtual TStreamableObject* PrepareItem(TStreamableObject* item) { return item; }
  // Appends item, which the collection then owns; returns its index.
  virtual int32_t Insert(TStreamableObject* item);
  virtual int32_t IndexOf(const TStreamableObject* item) const;
  virtual void FreeItem(TStreamableObject* item);

  int32_t Insert(std::unique_ptr<TStreamableObject> item) { return Insert(item.release()); }
  int32_t Count() const { return live_ ? static_cast<int32_t>(items_.size()) : 0; }
  int32_t Capacity() const { return live_ ? capacity_ : 0; }
  TStreamableObject* Items(int32_t index) const {
    const std::vector<TStreamableObject*>& list = List();
    CheckIndex(index, static_cast<int32_t>(list.size()));
    return list[static_cast<size_t>(index)];
  }
  // Makes room in the array for count items in all, so that appending up
  // to them allocates nothing; the capacity that is stored keeps its own
  // growth rule.
  void Reserve(int32_t count);
  // The item at index as T, or nullptr when it is of another class.
  template <class T>
  T* ItemAs(int32_t index) const {
    return StreamCast<T>(Items(index));
  }
  // Raises EObjectStream unless every item is a T; owners call it after
  // loading a list whose items must be of one class.
  template <class T>
  void CheckItemsAre() const;
  void SetItem(int32_t index, TStreamableObject* item);
  void InsertAt(int32_t index, TStreamableObject* item);
  void DeleteAt(int32_t index);
  int32_t Remove(const TStreamableObject* item);
  void RemoveAndFree(TStreamableObject* item);
  void FreeAt(int32_t index);
  void FreeAll();
  void Clear();
  void Pack();

 protected:
  std::vector<TStreamableObject*>& List() {
    if (!live_) NoList();
    return items_;
  }
  const std::vector<TStreamableObject*>& List() const {
    if (!live_) NoList();
    return items_;
  }
  void CheckIndex(int32_t index, int32_t limit) const {
    if (index < 0 || index >= limit) IndexOutOfBounds(index);
  }
  void CheckNotNil(const TStreamableObject* item) const;
  void Grow();

 private:
  [[noreturn]] static void NoList();
  [[noreturn]] static void IndexOutOfBounds(int32_t index);

  // The items; after Cleanup the array is gone (live_ false) until an
  // insert or a load makes it again.
  std::vector<TStreamableObject*> items_;
  bool live_ = true;
  int32_t capacity_ = 0;
};

template <class T>
void TCollection::CheckItemsAre() const {
  for (int32_t i = 0; i < Count(); ++i) {
    if (StreamCast<T>(Items(i)) == nullptr) {
      const TStreamableObject* item = Items(i);
      throw EObjectStream(FormatText("Unexpected class %s in stream",
                                     item != nullptr ? item->ClassName().c_str() : "nil"));
    }
  }
}

// Reads a collection whose items must all be of class T; anything else raises
// the stream error.
template <class T>
std::unique_ptr<TCollection> GetListOf(TObjectStream& stream) {
  std::unique_ptr<TCollection> list = stream.GetAs<TCollection>();
  list->CheckItemsAre<T>();
  return list;
}

// A collection kept in key order. Descendants supply Compare (and ItemKey
// when the key is not the item itself).
class TSortedCollection : public TCollection {
 public:
  using TCollection::Insert;
  using TCollection::TCollection;

  uint16_t StreamCode() const override { return 250; }
  void Load(TObjectStream& stream) override;
  void Store(TObjectStream& stream) const override;
  int32_t Insert(TStreamableObject* item) override;

  virtual int Compare(const void* key1, const void* key2) const;
  virtual const void* ItemKey(const TStreamableObject* item) const { return item; }
  virtual bool Search(const void* key, int32_t& index) const;

  bool Duplicates() const { return duplicates_; }
  bool Unsorted() const { return unsorted_; }
  void SetDuplicates(bool value);
  void SetSorted(bool value);
  void Resort();

 private:
  bool duplicates_ = false;
  bool unsorted_ = false;
};
