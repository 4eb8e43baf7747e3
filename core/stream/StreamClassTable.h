// The program-wide table that maps 16-bit registration codes to classes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "core/stream/StreamableObject.h"

std::string DemangledTypeName(const std::type_info& type);

// What the table knows of a class: its name, its exact type, and how to make
// an empty object of it for Load. `streamable` is false for a class that does
// not derive from TStreamableObject (such a class can never be registered).
struct TStreamClass {
  std::string name;
  std::type_index type;
  bool streamable;
  std::unique_ptr<TStreamableObject> (*create)();
};

template <class T>
const TStreamClass* StreamClassOf() {
  if constexpr (std::is_base_of_v<TStreamableObject, T>) {
    static const TStreamClass cls{DemangledTypeName(typeid(T)), std::type_index(typeid(T)), true,
                                  []() -> std::unique_ptr<TStreamableObject> { return std::make_unique<T>(); }};
    return &cls;
  } else {
    static const TStreamClass cls{DemangledTypeName(typeid(T)), std::type_index(typeid(T)), false, nullptr};
    return &cls;
  }
}

class TStreamClassTable {
 public:
  static constexpr int kMaxEntries = 200;

  // Registers cls under code; the checks and their texts are those the
  // stored files and the error box rely on.
  void RegisterCode(const TStreamClass* cls, uint16_t code);
  // The first entry holding code, or nullptr.
  const TStreamClass* FindByCode(uint16_t code) const;
  // The code of the first entry whose class is exactly type; false if none.
  bool FindCodeOf(const std::type_index& type, uint16_t& code) const;
  int Count() const { return count_; }

 private:
  struct Entry {
    uint16_t code;
    const TStreamClass* cls;
  };
  std::array<Entry, kMaxEntries> entries_{};
  uint16_t count_ = 0;
};

// The table used by every TObjectStream.
TStreamClassTable& StreamClassTable();

void RegisterStreamClassCode(const TStreamClass* cls, uint16_t code);

template <class T>
void RegisterStreamClassCode(uint16_t code) {
  RegisterStreamClassCode(StreamClassOf<T>(), code);
}

// Registers T under the code its StreamCode returns.
template <class T>
void RegisterStreamClass() {
  static_assert(std::is_base_of_v<TStreamableObject, T>);
  RegisterStreamClassCode(StreamClassOf<T>(), T().StreamCode());
}
