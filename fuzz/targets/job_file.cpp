// A job file with its generator file beside it, opened as the program opens
// a job (the input holds both, cut at the separator).
#include "core/generator/GenMng.h"
#include "core/model/JobFile.h"
#include "core/model/TrPrj.h"
#include "fuzz/support/FileRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const auto parts = fuzz::Split(fuzz::Bytes(data, size), 2);
  const std::filesystem::path job = fuzz::WriteInput("job.tlv", parts[0]);
  fuzz::WriteInput("job.TGN", parts[1]);
  std::unique_ptr<TTrPrj> opened;
  if (!fuzz::Reads([&] { opened = OpenJobFile(job); })) return 0;
  fuzz::RequireFileRoundTrip(
      *opened, "job.tlv", [](TTrPrj& j, const std::filesystem::path& file) { SaveJobFile(j, file); },
      [](const std::filesystem::path& file) { return OpenJobFile(file); });
  return 0;
}
