// Root classes of every stored object.
//
// A stored class derives from TStreamableObject, is default-constructible,
// reads its record in Load exactly in the order Store writes it, and is
// registered under its 16-bit code (StreamClassTable.h) before it is streamed.
#pragma once

#include <cstdint>
#include <string>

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
