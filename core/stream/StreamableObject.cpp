/*
 * Supplies the root defaults: empty Load and Store, a StreamCode that raises, and class names
 * demangled from type_info.
 */
#include "core/stream/StreamableObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "core/stream/StreamErrors.h"

uint16_t TStreamableObject::StreamCode() const { throw EAbstractError(); }

void TStreamableObject::Load(TObjectStream&) {}

void TStreamableObject::Store(TObjectStream&) const {}

std::string DemangledTypeName(const std::type_info& type) {
  int status = 0;
  // The demangled text is allocated with malloc, hence std::free. On failure the mangled name is
  // returned instead.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string TStreamableObject::ClassName() const { return DemangledTypeName(typeid(*this)); }
