// The list of the spool files of the spool folder: each entry holds a file's
// header (index, pool, articles) but never its pages.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/stream/Collection.h"

class TFileSpool;

// A spool file that could not be read while the folder was listed.
struct TSpoolListFailure {
  std::string FileName;
  std::string Message;
};

// A spool file that is still on the disk after deleting it failed.
class ESpoolDeleteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TSpoolMng : public TStreamableObject {
 public:
  using TAddEvent = std::function<void(TSpoolMng& sender, int32_t index)>;

  std::unique_ptr<TCollection> SpoolFiles = std::make_unique<TCollection>(10);  // of TFileSpool
  TAddEvent OnAdd;

  int32_t Count() const { return SpoolFiles->Count(); }
  TFileSpool* Spool(int32_t index) const;

  // Frees every listed header, then adds the files in the given order. A file
  // that cannot be read is left out on its own; the others are still listed.
  // Answers the files left out, with the reason.
  std::vector<TSpoolListFailure> InitFromList(const std::vector<std::string>& fileNames);
  // Reads the file's header, appends it with Path = fileName and calls OnAdd.
  // A file that cannot be opened or is not a spool file raises the stream
  // error and adds nothing.
  void AddFile(const std::string& fileName);
  // Deletes the spool's file and drops the spool from the list. A file that
  // is already gone is not an error; a file that could not be deleted raises
  // ESpoolDeleteError and stays listed.
  void DeleteFile(TFileSpool* spool);
};
