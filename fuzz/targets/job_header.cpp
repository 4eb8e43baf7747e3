// The head of a job file as the open dialog shows it (notes and article
// list), read without reading the job.
#include "app/mainwindow/JobHeader.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const std::filesystem::path file = fuzz::WriteInput("job.tlv", fuzz::Bytes(data, size));
  fuzz::Reads([&] { ReadJobHeader(file); });
  return 0;
}
