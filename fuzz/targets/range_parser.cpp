// The range parsers on arbitrary start and end texts (cut at the separator),
// as a generator row is parsed: the built-in parser, or the library's when
// the first byte says so.
#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/settings/GlobalSettings.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  if (size == 0) return 0;
  const auto parts = fuzz::Split(fuzz::Bytes(data + 1, size - 1), 2);
  UseNewGen = data[0] & 1;
  TGenRec row;
  row.StartText = std::string(parts[0]);
  row.EndText = std::string(parts[1]);
  row.Step = 1;
  fuzz::Reads([&] { TGenMng::ParseRow(row); });
  UseNewGen = 0;
  return 0;
}
