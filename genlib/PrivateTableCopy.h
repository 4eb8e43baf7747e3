// A working copy of a table in a private folder of its own.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace vorivuva {

// Copies a file into a fresh folder under the system's temporary folder
// (created with mkdtemp, mode 0700, so no other user can plant or swap a
// file there) under a name created exclusively. Folder and copy are removed
// with the object, whatever happened in between.
class PrivateTableCopy {
 public:
  // The copy of source, or null when source is not a regular file or the
  // copy cannot be made completely.
  static std::unique_ptr<PrivateTableCopy> Make(const std::string& source);
  ~PrivateTableCopy();
  PrivateTableCopy(const PrivateTableCopy&) = delete;
  PrivateTableCopy& operator=(const PrivateTableCopy&) = delete;

  const std::filesystem::path& path() const { return file_; }

 private:
  explicit PrivateTableCopy(std::filesystem::path folder);
  bool CopyFrom(const std::string& source);

  std::filesystem::path folder_;
  std::filesystem::path file_;
};

}  // namespace vorivuva
