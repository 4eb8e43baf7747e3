/*
 * Keeps the list of spool files. Each file's header is read into a TFileSpool, given its Path,
 * appended to SpoolFiles and announced through OnAdd. Deleting removes the file from the disk
 * first and only then frees the listed spool.
 */
#include "core/spool/SpoolMng.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "core/settings/DamagedFile.h"
#include "core/spool/FileSpool.h"
#include "core/stream/ObjectStream.h"

TFileSpool* TSpoolMng::Spool(int32_t index) const { return SpoolFiles->ItemAs<TFileSpool>(index); }

std::vector<TSpoolListFailure> TSpoolMng::InitFromList(const std::vector<std::string>& fileNames) {
  // The earlier list is freed first, so pointers to its spools become invalid.
  SpoolFiles->FreeAll();
  std::vector<TSpoolListFailure> failures;
  for (const std::string& fileName : fileNames) {
    // One damaged or vanished file must not hide the files after it.
    try {
      AddFile(fileName);
    } catch (const std::exception& e) {
      failures.push_back(TSpoolListFailure{fileName, e.what()});
    }
  }
  return failures;
}

void TSpoolMng::AddFile(const std::string& fileName) {
  const std::filesystem::path file(fileName);
  std::unique_ptr<TFileSpool> spool = ReadCheckedFile(file, TFileKind::Spool, [&] {
    TObjectStream stream(file, fmOpenRead);
    return stream.GetAs<TFileSpool>();
  });
  spool->Path = fileName;
  // OnAdd receives the position that Insert returned.
  const int32_t index = SpoolFiles->Insert(spool.release());
  if (OnAdd) OnAdd(*this, index);
}

void TSpoolMng::DeleteFile(TFileSpool* spool) {
  const std::filesystem::path file(spool->Path);
  std::error_code error;
  // remove gives false with no error when the file is already gone; the spool is then dropped as
  // well.
  if (!std::filesystem::remove(file, error) && error) {
    std::error_code existsError;
    // If the file is gone despite the error, the spool is still dropped; if its presence cannot be
    // checked, it counts as still there.
    if (std::filesystem::exists(file, existsError) || existsError) {
      throw ESpoolDeleteError("Cannot delete file \"" + spool->Path + "\". " + error.message());
    }
  }
  // Frees spool; the caller's pointer is invalid afterwards.
  SpoolFiles->RemoveAndFree(spool);
}
