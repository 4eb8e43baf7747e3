// The slots of a plate. Every slot has a record of its stored members; the
// records are shared between plates whose records are equal (the copies a
// generator run appends, the plates read from one file), so that an empty
// slot costs nearly nothing. A slot gets its object only when it holds a
// strip or somebody asks for it; from then on the object holds its members.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/model/AnchorPoint.h"
#include "core/model/Geometry.h"

class TObjectStream;
class TPiastra;

class TAnchorSlots {
 public:
  static constexpr int32_t kCapacity = 60;

  explicit TAnchorSlots(TPiastra& plate);
  TAnchorSlots(const TAnchorSlots&) = delete;
  TAnchorSlots& operator=(const TAnchorSlots&) = delete;

  int32_t Count() const { return static_cast<int32_t>(records_->size()); }
  // The slot's object, made here when it has none. An index out of range
  // raises EListError, as for Made.
  TAnchorPoint* Get(int32_t index);
  // The slot's object when it has one, else none.
  TAnchorPoint* Made(int32_t index) const {
    CheckIndex(index);
    return objects_.empty() ? nullptr : objects_[static_cast<size_t>(index)].get();
  }
  TPoint Position(int32_t index) const;
  int32_t IndexOf(const TAnchorPoint* anchor) const;
  TAnchorPoint* Add(std::unique_ptr<TAnchorPoint> anchor);
  void Swap(int32_t first, int32_t second);
  // Makes the fields of every placed strip that has none yet.
  void CreateFields();
  // True when every slot object is of exactly the slot class.
  bool ObjectsAreSlots() const;

  // The list of slot objects the slots are stored as: a collection's head
  // and capacity, then every slot under its class code.
  void Load(TObjectStream& stream);
  void Store(TObjectStream& stream) const;
  // Gives copy the slots that storing these without their strips' fields
  // and loading them back gives: no fields, plate or article, each slot's
  // article index noted (here too, as storing notes it); objects only for
  // the slots that will hold an article once linked.
  void CopyWithoutFields(TAnchorSlots& copy);

 private:
  using TRecords = std::vector<TAnchorRecord>;

  void CheckIndex(int32_t index) const {
    if (index < 0 || index >= Count()) IndexOutOfBounds(index);
  }
  [[noreturn]] static void IndexOutOfBounds(int32_t index);
  TRecords& OwnRecords();
  void MakeObjectList();
  std::unique_ptr<TAnchorPoint> MakeObject(const TAnchorRecord& record) const;

  TPiastra* plate_;
  std::shared_ptr<TRecords> records_;
  // Empty, or one entry per slot.
  std::vector<std::unique_ptr<TAnchorPoint>> objects_;
  // The capacity the list stores, which grows as a collection's does.
  int32_t capacity_ = kCapacity;
  // The records of the last copy made, for the next copy to share.
  std::shared_ptr<TRecords> copyRecords_;
};
