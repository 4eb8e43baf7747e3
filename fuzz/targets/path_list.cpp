// The job analysis's path list "cbfiles.def", read from the program folder
// as its window reads it when it opens and written as the window writes it
// when it closes; what was written reads back to the same paths and writes
// the same bytes again.
#include "app/analysis/FormAnalisi.h"
#include "app/analysis/PathList.h"
#include "fuzz/support/FileRoundTrip.h"
#include "platform/paths/AtomicFile.h"
#include "platform/paths/StoredPath.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  fuzz::WriteInput(kPathListFile, fuzz::Bytes(data, size));
  constexpr int kCodePage = 1252;
  const TPathList paths = ReadPathList(ProgramFolder() / kPathListFile, kCodePage);
  const std::string stored = PathListBytes(paths, kCodePage);
  const std::filesystem::path saved = fuzz::FreshFolder("saved1") / kPathListFile;
  WriteFileAtomically(saved, stored);
  const TPathList again = ReadPathList(saved, kCodePage);
  if (again.Paths != paths.Paths) fuzz::Finding("a written path list reads back to other paths");
  fuzz::RequireSame(stored, PathListBytes(again, kCodePage), kPathListFile);
  return 0;
}
