// Exporting and importing a job with its generator file: the job's pool is
// read for the barcode format and picture files it names, which are looked
// for beside the job; an import rewrites the copied job. Every question is
// answered Yes, so each copy is tried.
#include "app/widgets/MessageBoxFlags.h"
#include "fuzz/support/FileRoundTrip.h"
#include "output/transfer/JobTransfer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const auto parts = fuzz::Split(fuzz::Bytes(data, size), 2);
  const std::filesystem::path from = fuzz::FreshFolder("from");
  fuzz::WriteInput("from/job.tlv", parts[0]);
  fuzz::WriteInput("from/job.TGN", parts[1]);
  const TAskOperator yes = [](const QString&, const QString&, int32_t) { return static_cast<int32_t>(BoxResult::Yes); };
  const std::string job = (from / "job.tlv").string();
  fuzz::Reads([&] { ExportJob(job, fuzz::FreshFolder("exported").string(), yes); });
  fuzz::Reads([&] { ImportJob(job, fuzz::FreshFolder("imported").string(), yes); });
  return 0;
}
