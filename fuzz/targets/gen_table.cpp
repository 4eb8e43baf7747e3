// Older generator tables (dBase III files) converted by the library's
// exported function, as the generator's import does.
#include <cstring>

#include "fuzz/support/FuzzSupport.h"
#include "genlib/vorivuva.h"

namespace {

char buffer[VORIVUVA_BUFFER_SIZE];

void CheckResult() {
  if (std::memchr(buffer, 0, sizeof buffer) == nullptr) fuzz::Finding("result without its terminating zero");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  VorivuvaSetUiHooks([](int32_t, const char*) {}, [](int32_t, int32_t) {});
  const std::filesystem::path file = fuzz::WriteInput("GENTAB.DBF", fuzz::Bytes(data, size));
  GEN_TXT(file.string().c_str(), fuzz::Folder().string().c_str(), buffer, &CheckResult);
  return 0;
}
