// Reading a file that a save merges into before it replaces it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>

struct TFileContent {
  std::string Bytes;
  // Why a file that is there could not be opened or read whole (no bytes
  // then); 0 when it was read or is not there.
  int Error = 0;
};

// The file's bytes, at most limit of them. A file that is not there reads as
// empty; any other failure (no right to read it, a share that fails in the
// middle of the read) is told in Error, so that no save writes over a file
// whose content it never saw.
TFileContent ReadFileContent(const std::filesystem::path& fileName,
                             size_t limit = std::numeric_limits<size_t>::max());

// Raises std::runtime_error naming the file and the reason it could not be
// read.
[[noreturn]] void ThrowReadError(const std::filesystem::path& fileName, int error);

// ReadFileContent's bytes; a file that cannot be read raises as above.
std::string ReadFileToMerge(const std::filesystem::path& fileName, size_t limit = std::numeric_limits<size_t>::max());
