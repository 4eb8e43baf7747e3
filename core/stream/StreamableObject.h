// Root classes of every stored object.
//
// A stored class derives from TStreamableObject, is default-constructible,
// reads its record in Load exactly in the order Store writes it, and is
// registered under its 16-bit code (StreamClassTable.h) before it is streamed.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

class TObjectStream;

class TExtendedObject {
 public:
  virtual ~TExtendedObject() = default;
  // Releases owned objects. The root does nothing; destructors of classes
  // that own objects release them, so no caller has to call this first.
  virtual void Cleanup() {}
};

class TStreamableObject : public TExtendedObject {
 public:
  // The class's registration code. Classes registered with an explicit code
  // need not supply one; asking such a class raises EAbstractError.
  virtual uint16_t StreamCode() const;
  // Reads the class's record; called on a default-constructed object.
  virtual void Load(TObjectStream& stream);
  // Writes the class's record.
  virtual void Store(TObjectStream& stream) const;
  // The class name, as used in the framework's error texts.
  std::string ClassName() const;
};

// dynamic_cast<T*> that first tries the object's exact class: reading a file
// checks the class of every object it makes, and nearly all are exactly the
// class expected, which a comparison of type identities answers without a
// walk of the class hierarchy.
template <class T, class From>
T* StreamCast(From* obj) {
  if constexpr (std::is_base_of_v<From, T> && std::is_polymorphic_v<From>) {
    if (obj != nullptr && typeid(*obj) == typeid(T)) return static_cast<T*>(obj);
  }
  return dynamic_cast<T*>(obj);
}
