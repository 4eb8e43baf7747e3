// A spool file as the spool list reads it (header, index, pool, articles),
// then every page the index points at, as output reads them one by one.
#include "core/model/Piastra.h"
#include "core/spool/FilePiastraIdx.h"
#include "core/spool/FileSpool.h"
#include "core/spool/SpoolMng.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const std::filesystem::path file = fuzz::WriteInput("Spool/job.spl", fuzz::Bytes(data, size));
  TSpoolMng spools;
  if (!fuzz::Reads([&] { spools.AddFile(file.string()); })) return 0;
  const TFileSpool& spool = *spools.Spool(0);
  for (int32_t i = 0; i < spool.EntryCount(); ++i) {
    fuzz::Reads([&] {
      std::unique_ptr<TPiastra> page = spool.LoadPlate(*spool.Entry(i));
      if (page) TFileSpool::RangeText(*page);
    });
  }
  return 0;
}
