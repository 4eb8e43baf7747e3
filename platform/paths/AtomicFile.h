// Replacing a file's content in one step.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>

// Writes bytes to a new temporary file beside fileName, flushes it to disk
// and renames it over fileName. Raises std::runtime_error with the reason
// when any step fails; the temporary file is removed then.
void WriteFileAtomically(const std::filesystem::path& fileName, std::string_view bytes);

// Writes the file through fill, which gets the descriptor of the new
// temporary file and writes at its position (WriteAllToFile), then flushes and
// renames it as above. A TFileWriteError from fill fails the same way as a
// failed write above; any other exception removes the temporary file and
// propagates.
void WriteFileAtomically(const std::filesystem::path& fileName, const std::function<void(int fd)>& fill);

// A write to a descriptor that failed, with the errno it failed with.
class TFileWriteError : public std::runtime_error {
 public:
  explicit TFileWriteError(int error);
  int Error() const { return error_; }

 private:
  int error_;
};

// Writes all bytes at the descriptor's position; raises TFileWriteError.
void WriteAllToFile(int fd, std::string_view bytes);
