// The catalogue's filter list in the program folder, and a tag checked
// against the slots it gives.
#include "core/archive/CatalogueEntries.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const auto parts = fuzz::Split(fuzz::Bytes(data, size), 2);
  fuzz::WriteInput(kFilterListFile, parts[0]);
  TFilterSlots slots;
  if (!fuzz::Reads([&] { slots = ReadFilterList(fuzz::Folder()); })) return 0;
  PassesFilter(slots, std::string(parts[1]));
  return 0;
}
