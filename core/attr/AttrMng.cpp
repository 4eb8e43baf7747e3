#include "core/attr/AttrMng.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/model/BaseField.h"
#include "core/stream/ObjectStream.h"

namespace {

// The texts of the fields in a set's edit.
std::vector<std::string> EditTexts(const TAttrField& set) {
  std::vector<std::string> texts;
  texts.reserve(set.EditList().size());
  for (const TBaseField* field : set.EditList()) texts.push_back(field->Text);
  return texts;
}

}  // namespace

TAttrMng::TAttrMng()
    : sets_(std::make_unique<TCollection>(10)), scratch_(std::make_unique<TAttrField>()) {}

TAttrMng::~TAttrMng() { ClearEdit(); }

void TAttrMng::Load(TObjectStream& stream) {
  ClearEdit();
  Version = stream.ReadI32();
  std::unique_ptr<TCollection> sets = stream.GetAs<TCollection>();
  sets->CheckItemsAre<TAttrField>();
  sets_ = std::move(sets);
  scratch_ = std::make_unique<TAttrField>();
}

void TAttrMng::Store(TObjectStream& stream) const {
  stream.WriteI32(Version);
  stream.Put(*sets_);
}

TAttrField* TAttrMng::Find(int32_t id) const {
  for (int32_t i = 0; i < Count(); ++i) {
    if (Set(i)->Id == id) return Set(i);
  }
  return nullptr;
}

int32_t TAttrMng::LowestFreeId() const {
  std::set<int32_t> used;
  for (int32_t i = 0; i < Count(); ++i) used.insert(Set(i)->Id);
  int32_t id = 1;
  while (used.count(id) != 0) ++id;
  return id;
}

int32_t TAttrMng::Intern(std::unique_ptr<TAttrField> set) { return InternAmong(std::move(set), nullptr); }

int32_t TAttrMng::InternForTexts(std::unique_ptr<TAttrField> set, const std::vector<std::string>& texts) {
  return InternAmong(std::move(set), &texts);
}

int32_t TAttrMng::InternAmong(std::unique_ptr<TAttrField> set, const std::vector<std::string>* texts) {
  for (int32_t i = 0; i < Count(); ++i) {
    TAttrField* held = Set(i);
    if (Equal(*held, *set) && (texts == nullptr || ReadAlike(*held, *set, *texts))) {
      ++held->RefCount;
      return held->Id;
    }
  }
  TAttrField* added = set.release();
  sets_->Insert(added);
  // The new set still carries the id it had, so it never gets that id back.
  added->Id = LowestFreeId();
  added->RefCount = 1;
  return added->Id;
}

std::vector<std::unique_ptr<TAttrField>> TAttrMng::TakeSets() {
  ClearEdit();
  std::vector<std::unique_ptr<TAttrField>> taken;
  taken.reserve(static_cast<size_t>(Count()));
  for (int32_t i = 0; i < Count(); ++i) taken.emplace_back(Set(i));
  sets_->Clear();
  return taken;
}

void TAttrMng::ClearEdit() {
  for (TBaseField* field : editList_) field->NoteOutOfEdit(this);
  editList_.clear();
  scratchFilled_ = false;
  for (int32_t i = 0; i < Count(); ++i) {
    Set(i)->SetInEdit(false);
    Set(i)->EditList().clear();
  }
}

void TAttrMng::AddEditField(TBaseField* field) {
  if (field == nullptr) return;
  editList_.push_back(field);
  field->NoteInEdit(this);
  TAttrField* set = Find(field->AttrId);
  if (set == nullptr) return;
  set->SetInEdit(true);
  set->EditList().push_back(field);
  // The scratch set starts from the first set of the edit; a field before it
  // without a set has nothing to start from.
  if (!scratchFilled_) {
    scratchFilled_ = true;
    scratch_->ResetFlags();
    MergeSet(*scratch_, *set, mmCopy);
  } else {
    MergeSet(*scratch_, *set, mmCompare);
  }
}

void TAttrMng::ForgetField(TBaseField* field) {
  std::erase(editList_, field);
  for (int32_t i = 0; i < Count(); ++i) std::erase(Set(i)->EditList(), field);
  field->NoteOutOfEdit(this);
}

void TAttrMng::ApplyEdit() {
  const int32_t count = Count();
  for (int32_t i = 0; i < count; ++i) {
    TAttrField& set = *Set(i);
    if (!set.InEdit()) continue;
    if (static_cast<int64_t>(set.EditList().size()) != set.RefCount) Split(set);
    MergeSet(set, *scratch_, mmApply);
  }
}

// The fields in edit move to the set under a new id; a copy keeps the old id
// and the old properties for the fields outside the edit.
void TAttrMng::Split(TAttrField& set) {
  auto* copy = new TAttrField();
  sets_->Insert(copy);
  copy->Id = set.Id;
  set.Id = LowestFreeId();
  MergeSet(*copy, set, mmCopy);
  copy->Name = set.Name;
  const auto inEdit = static_cast<int32_t>(set.EditList().size());
  copy->RefCount = set.RefCount - inEdit;
  set.RefCount = inEdit;
  for (TBaseField* field : set.EditList()) field->AttrId = set.Id;
}

void TAttrMng::FreeSet(TAttrField* set) { sets_->RemoveAndFree(set); }

void TAttrMng::Compact() {
  for (int32_t i = 0; i < Count();) {
    TAttrField* set = Set(i);
    if (set->RefCount != 0) {
      ++i;
    } else if (!set->EditList().empty()) {
      // Fields in the edit still use it: keep it, with the count it lacks.
      set->RefCount = static_cast<int32_t>(set->EditList().size());
      ++i;
    } else {
      FreeSet(set);
    }
  }
  // Merging leaves every other set and the fields of the others as they
  // were, so pairs before the merged one stay unmerged and the scan goes on
  // where it stood.
  for (int32_t i = 0; i < Count(); ++i) {
    for (int32_t j = i + 1; j < Count();) {
      TAttrField* keep = Set(i);
      TAttrField* drop = Set(j);
      if (!Equal(*keep, *drop) || !ReadAlike(*keep, *drop, EditTexts(*drop))) {
        ++j;
        continue;
      }
      for (TBaseField* field : drop->EditList()) {
        field->AttrId = keep->Id;
        keep->EditList().push_back(field);
      }
      keep->RefCount += static_cast<int32_t>(drop->EditList().size());
      if (!drop->EditList().empty()) keep->SetInEdit(true);
      FreeSet(drop);
    }
  }
}
