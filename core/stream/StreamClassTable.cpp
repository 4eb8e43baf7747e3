/*
 * Keeps registrations in a fixed array of up to 200 code/class pairs searched linearly.
 * RegisterCode rejects a null class, code 0, a non-streamable class, and a code already held by
 * another class. One class may hold several codes.
 */
#include "core/stream/StreamClassTable.h"

#include "core/stream/StreamErrors.h"

void TStreamClassTable::RegisterCode(const TStreamClass* cls, uint16_t code) {
  if (cls == nullptr) {
    throw EObjectStream(FormatText("Attempt to register a NIL class with registration code %d", code));
  }
  if (code == 0) {
    throw EObjectStream(FormatText("Attempt to register %s with registration code 0", cls->name.c_str()));
  }
  if (!cls->streamable) {
    throw EObjectStream(FormatText("Attempt to register non streamable class %s with registration code %d",
                                   cls->name.c_str(), code));
  }
  for (int i = 0; i < count_; ++i) {
    if (entries_[i].code != code) continue;
    // Registering the same class again under its code changes nothing.
    if (entries_[i].cls->type == cls->type) return;
    throw EObjectStream(FormatText("Attempt to register %s and %s under the same registration code %d",
                                   cls->name.c_str(), entries_[i].cls->name.c_str(), code));
  }
  if (count_ >= kMaxEntries) throw EObjectStream("Attempt to register over 200 types");
  entries_[count_] = Entry{code, cls};
  ++count_;
}

const TStreamClass* TStreamClassTable::FindByCode(uint16_t code) const {
  for (int i = 0; i < count_; ++i) {
    if (entries_[i].code == code) return entries_[i].cls;
  }
  return nullptr;
}

bool TStreamClassTable::FindCodeOf(const std::type_index& type, uint16_t& code) const {
  // Every object written asks this: the classes of one program share their
  // type names, so comparing the names' addresses finds the entry without
  // comparing the texts of every entry before it.
  for (int i = 0; i < count_; ++i) {
    if (entries_[i].cls->type.name() == type.name()) {
      code = entries_[i].code;
      return true;
    }
  }
  // This falls back to full type equality when the two name texts are at different addresses. Both
  // passes return the earliest entry, so a class registered first under 150 and then under 80 is
  // written with 150.
  for (int i = 0; i < count_; ++i) {
    if (entries_[i].cls->type == type) {
      code = entries_[i].code;
      return true;
    }
  }
  return false;
}

TStreamClassTable& StreamClassTable() {
  // The table is built on first use.
  static TStreamClassTable table;
  return table;
}

void RegisterStreamClassCode(const TStreamClass* cls, uint16_t code) { StreamClassTable().RegisterCode(cls, code); }
