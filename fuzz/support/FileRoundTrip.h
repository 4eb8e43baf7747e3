// The round-trip check of the readers that take a path: what loaded is saved
// into a fresh folder, loaded from there and saved into a second folder; both
// folders must then hold the same files with the same bytes (a job and its
// generator file, say).
#pragma once

#include <exception>
#include <filesystem>
#include <string>

#include "core/stream/StreamableObject.h"
#include "fuzz/support/FuzzSupport.h"

namespace fuzz {

// A fresh, empty folder of that name inside the private folder.
std::filesystem::path FreshFolder(const std::string& name);
// The names and bytes of every file in a folder, in name order.
std::string FolderBytes(const std::filesystem::path& folder);

// Writes one object as the only object of a file (the registration code,
// then its record), as barcode and generator files hold theirs.
void PutIntoFile(const TStreamableObject& obj, const std::filesystem::path& file);

// save(object, path) writes an object; load(path) reads one back (a pointer).
template <class T, class Save, class Load>
void RequireFileRoundTrip(T& loaded, const std::string& fileName, Save save, Load load) {
  const std::filesystem::path first = FreshFolder("saved1") / fileName;
  const std::filesystem::path second = FreshFolder("saved2") / fileName;
  save(loaded, first);
  decltype(load(first)) again;
  try {
    again = load(first);
  } catch (const std::exception& e) {
    Finding(fileName + ": a saved file does not load: " + e.what());
  }
  if (!again) Finding(fileName + ": a saved file does not load");
  save(*again, second);
  RequireSame(FolderBytes(first.parent_path()), FolderBytes(second.parent_path()), fileName.c_str());
}

}  // namespace fuzz
