/*
 * Builds the spool object with a TSpoolWriter over job and selection, then hands it to
 * SaveSpoolFile.
 */
#include "core/spool/WriteSpoolFile.h"

#include "core/spool/FileSpool.h"
#include "core/spool/SpoolWriter.h"

void WriteSpoolFile(TTrPrj& job, const TPrintSelection& selection, const std::filesystem::path& fileName) {
  TSpoolWriter writer(job, selection);
  const std::unique_ptr<TFileSpool> spool = writer.Build();
  SaveSpoolFile(*spool, fileName);
}
