// Writing a user's file so that a failure never leaves half a file behind.
#pragma once

#include <filesystem>
#include <functional>

#include "core/stream/ObjectStream.h"

// Runs write on a stream over a temporary file in the same folder, which then
// takes the place of fileName. On any failure the old file, if there was one,
// is left as it was, the temporary file is removed, and the exception
// propagates.
void SaveStreamAtomically(const std::filesystem::path& fileName, const std::function<void(TObjectStream&)>& write);
