// Semicolon-separated job files: the lines read into a job's generator
// rows, strips cut when the lines carry widths, the rows run into the
// job's fields, and the job written back and read again.
#include <algorithm>
#include <memory>

#include "core/generator/GenMng.h"
#include "core/model/TrPrj.h"
#include "fuzz/support/FuzzSupport.h"
#include "genrun/GenRunJobs.h"
#include "output/csv/CsvJob.h"
#include "output/csv/CsvLines.h"
#include "output/csv/CsvRows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const std::vector<std::string> lines = SplitTextLines(fuzz::Bytes(data, size));
  std::unique_ptr<TTrPrj> job = genrun_jobs::Job(genrun_jobs::Strip(0, 3, 1));
  int32_t position = -1;
  ReadCsvGeneratorLines(lines, position, *job);
  // Bounded work: copies and the number of rows decide how many plates the
  // run appends.
  for (int32_t i = 0; i < job->Generator->RowCount(); ++i) {
    TGenRec* row = job->Generator->Row(i);
    row->Copies = std::min(row->Copies, 3);
  }
  if (job->Generator->RowCount() > 40) return 0;
  fuzz::Reads([&] {
    if (job->HasCustomStrips) ApplyCsvStrips(*job);
    job->Generator->Run();
  });
  const std::string text = CsvJobText(*job);
  std::unique_ptr<TTrPrj> again = genrun_jobs::Job(genrun_jobs::Strip(0, 3, 1));
  position = -1;
  if (!ReadCsvGeneratorLines(SplitTextLines(text), position, *again)) fuzz::Finding("a written line reads short");
  return 0;
}
