// Replacing a file's content in one step.
#pragma once

#include <filesystem>
#include <string_view>

// Writes bytes to a new temporary file beside fileName, flushes it to disk
// and renames it over fileName. Raises std::runtime_error with the reason
// when any step fails; the temporary file is removed then.
void WriteFileAtomically(const std::filesystem::path& fileName, std::string_view bytes);
