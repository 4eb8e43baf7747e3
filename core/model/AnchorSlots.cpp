/*
 * Keeps a plate's slots as a shared vector of records plus a parallel vector of slot objects made
 * only on demand. Records are copy-on-write: OwnRecords duplicates them before any change while
 * another holder exists, Load shares records equal to the ones last read on this thread, and
 * CopyWithoutFields shares records between successive copies. objects_ is either empty or holds
 * one entry per record, and MakeObjectList sizes it before a slot gets an object. Once a slot has
 * an object, Position, Store and CopyWithoutFields read the object rather than the record.
 */
#include "core/model/AnchorSlots.h"

#include <typeinfo>
#include <utility>

#include "core/model/Piastra.h"
#include "core/stream/Collection.h"
#include "core/stream/ObjectStream.h"

namespace {

using TRecords = std::vector<TAnchorRecord>;

// A slot takes at least its class code, its record and its two flag bytes.
constexpr int64_t kMinSlotBytes = 2 + 7 * 4 + 2 + 2;

// The one shared empty list every new slot list starts on; because this static holds a reference,
// the first Add always copies it in OwnRecords.
std::shared_ptr<TRecords> NoRecords() {
  static const std::shared_ptr<TRecords> none = std::make_shared<TRecords>();
  return none;
}

// The records read last on this thread, for the next plate read with the
// same records to share them; records that have been freed drop out.
thread_local std::weak_ptr<TRecords> recentlyRead;

// The weak pointer keeps nothing alive; equal means equal member by member, by TAnchorRecord's
// defaulted ==, so two plates read in a row with identical slots end up on one vector.
std::shared_ptr<TRecords> SharedRecords(TRecords&& records) {
  std::shared_ptr<TRecords> recent = recentlyRead.lock();
  if (recent && *recent == records) return recent;
  auto made = std::make_shared<TRecords>(std::move(records));
  recentlyRead = made;
  return made;
}

}  // namespace

TAnchorSlots::TAnchorSlots(TPiastra& plate) : plate_(&plate), records_(NoRecords()) {}

void TAnchorSlots::IndexOutOfBounds(int32_t index) {
  throw EListError(FormatText("List index out of bounds (%d)", index));
}

// Shared records are never changed: a plate about to change its own takes a
// copy of them first.
TAnchorSlots::TRecords& TAnchorSlots::OwnRecords() {
  // Another holder can be a plate, the static empty list or a source's copyRecords_; for example,
  // right after CopyWithoutFields the copy and its source share one vector, so the copy's first
  // change duplicates it.
  if (records_.use_count() > 1) records_ = std::make_shared<TRecords>(*records_);
  return *records_;
}

void TAnchorSlots::MakeObjectList() {
  // Only grows: objects_ stays empty until a slot needs an object, then gets one null entry per
  // record.
  if (objects_.size() < records_->size()) objects_.resize(records_->size());
}

std::unique_ptr<TAnchorPoint> TAnchorSlots::MakeObject(const TAnchorRecord& record) const {
  auto anchor = std::make_unique<TAnchorPoint>(record);
  anchor->Plate = plate_;
  return anchor;
}

TAnchorPoint* TAnchorSlots::Get(int32_t index) {
  CheckIndex(index);
  MakeObjectList();
  std::unique_ptr<TAnchorPoint>& object = objects_[static_cast<size_t>(index)];
  // The object is made from the record and linked to this plate; from then on this code reads the
  // object, not the record, for this slot.
  if (!object) object = MakeObject((*records_)[static_cast<size_t>(index)]);
  return object.get();
}

TPoint TAnchorSlots::Position(int32_t index) const {
  // The object's X and Y may have changed since it was made, so it wins over the record.
  if (const TAnchorPoint* anchor = Made(index)) return anchor->Position();
  const TAnchorRecord& record = (*records_)[static_cast<size_t>(index)];
  return TPoint{record.X, record.Y};
}

int32_t TAnchorSlots::IndexOf(const TAnchorPoint* anchor) const {
  // Only objects are searched, so a slot that has no object gives -1 like a foreign one.
  if (anchor == nullptr) return -1;
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (objects_[i].get() == anchor) return static_cast<int32_t>(i);
  }
  return -1;
}

TAnchorPoint* TAnchorSlots::Add(std::unique_ptr<TAnchorPoint> anchor) {
  MakeObjectList();
  // Only the stored capacity grows; with the default 60, adding the 61st slot raises it by one
  // growth step.
  if (Count() >= capacity_) capacity_ += TCollection::kGrowthStep;
  // MakeObjectList has just sized objects_ to the old count, so the new object lands at the same
  // index as its record.
  OwnRecords().push_back(anchor->Record());
  anchor->Plate = plate_;
  objects_.push_back(std::move(anchor));
  return objects_.back().get();
}

void TAnchorSlots::Swap(int32_t first, int32_t second) {
  CheckIndex(first);
  CheckIndex(second);
  TRecords& records = OwnRecords();
  std::swap(records[static_cast<size_t>(first)], records[static_cast<size_t>(second)]);
  // An empty objects_ means no slot has an object, so only the records move.
  if (!objects_.empty()) std::swap(objects_[static_cast<size_t>(first)], objects_[static_cast<size_t>(second)]);
}

void TAnchorSlots::CreateFields() {
  for (const std::unique_ptr<TAnchorPoint>& anchor : objects_) {
    if (anchor) anchor->CreateFields();
  }
}

bool TAnchorSlots::ObjectsAreSlots() const {
  for (const std::unique_ptr<TAnchorPoint>& object : objects_) {
    const TAnchorPoint* anchor = object.get();
    // The check is for the exact class: a subclass object makes it false, while slots without
    // objects count as true.
    if (anchor != nullptr && typeid(*anchor) != typeid(TAnchorPoint)) return false;
  }
  return true;
}

void TAnchorSlots::Load(TObjectStream& stream) {
  TObjectStream::ExpectClass<TCollection>(stream.ReadClass());
  int32_t capacity = 0;
  const int32_t count = TCollection::LoadHeader(stream, capacity);
  // The count goes to CheckCount with the least size of one slot, 2 + 28 + 2 + 2 = 34 bytes,
  // before a vector of that many records is allocated.
  stream.CheckCount(count, kMinSlotBytes);
  TRecords records(static_cast<size_t>(count));
  std::vector<std::unique_ptr<TAnchorPoint>> objects;
  for (int32_t i = 0; i < count; ++i) {
    TObjectStream::ExpectClass<TAnchorPoint>(stream.ReadClass());
    std::unique_ptr<TAnchorPoint> anchor = TAnchorPoint::LoadSlot(stream, records[static_cast<size_t>(i)]);
    if (anchor) {
      // objects stays empty when no slot yields an object and is sized on the first one.
      if (objects.empty()) objects.resize(static_cast<size_t>(count));
      anchor->Plate = plate_;
      objects[static_cast<size_t>(i)] = std::move(anchor);
    }
    // The stored capacity grows as a collection's does while it is read.
    if (i >= capacity) capacity += TCollection::kGrowthStep;
  }
  // Members are replaced only after every slot is read, so a throw part way leaves the old slots
  // whole.
  records_ = SharedRecords(std::move(records));
  objects_ = std::move(objects);
  capacity_ = capacity;
}

void TAnchorSlots::Store(TObjectStream& stream) const {
  stream.WriteClassCode(typeid(TCollection), "TCollection");
  TCollection::StoreHeader(stream, Count(), capacity_);
  for (int32_t i = 0; i < Count(); ++i) {
    if (const TAnchorPoint* anchor = Made(i)) {
      stream.Put(*anchor);
    } else {
      // A bare slot is written through a temporary slot object, so the stream sees the same class
      // code and layout whether or not the slot has an object.
      const TAnchorPoint bare((*records_)[static_cast<size_t>(i)]);
      stream.Put(bare);
    }
  }
}

void TAnchorSlots::CopyWithoutFields(TAnchorSlots& copy) {
  // A per-thread scratch buffer, reused across calls.
  thread_local TRecords records;
  records.assign(records_->begin(), records_->end());
  bool noted = false;
  for (size_t i = 0; i < records.size(); ++i) {
    const TAnchorPoint* anchor = objects_.empty() ? nullptr : objects_[i].get();
    if (anchor != nullptr) {
      // NoteArticleIndex updates the object's mutable ArticleIndex before its record is taken.
      anchor->NoteArticleIndex();
      records[i] = anchor->Record();
    } else if (records[i].ArticleIndex != -1) {
      records[i].ArticleIndex = -1;
      noted = true;
    }
  }
  // The source's own records are written, and so unshared, only when some bare record actually
  // changed; repeated copies of an unchanged plate keep sharing.
  if (noted) {
    TRecords& own = OwnRecords();
    for (size_t i = 0; i < own.size(); ++i) {
      if (objects_.empty() || !objects_[i]) own[i].ArticleIndex = -1;
    }
  }
  // The last copy's records are reused when equal, so successive copies of an unchanged plate
  // share one vector.
  if (!copyRecords_ || *copyRecords_ != records) copyRecords_ = std::make_shared<TRecords>(records);
  copy.records_ = copyRecords_;
  copy.capacity_ = capacity_;
  copy.objects_.clear();
  for (size_t i = 0; i < records.size(); ++i) {
    // Only slots that noted an article get an object: index 3 gets one, -1 stays a bare record.
    if (records[i].ArticleIndex < 0) continue;
    copy.MakeObjectList();
    copy.objects_[i] = copy.MakeObject(records[i]);
  }
}
