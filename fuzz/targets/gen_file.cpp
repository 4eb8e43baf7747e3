// A generator file alone, read as the job reader reads the one beside a job.
#include "core/generator/GenMng.h"
#include "core/stream/ObjectStream.h"
#include "fuzz/support/FileRoundTrip.h"

namespace {

std::unique_ptr<TGenMng> LoadGenerator(const std::filesystem::path& file) {
  TObjectStream stream(file, fmOpenRead);
  return stream.GetAs<TGenMng>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const std::filesystem::path file = fuzz::WriteInput("gen.TGN", fuzz::Bytes(data, size));
  std::unique_ptr<TGenMng> generator;
  if (!fuzz::Reads([&] { generator = LoadGenerator(file); })) return 0;
  fuzz::RequireFileRoundTrip(
      *generator, "gen.TGN",
      [](TGenMng& g, const std::filesystem::path& to) { fuzz::PutIntoFile(g, to); }, LoadGenerator);
  return 0;
}
