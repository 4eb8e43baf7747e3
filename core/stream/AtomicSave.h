// Writing a user's file so that a failure never leaves half a file behind.
#pragma once

#include <filesystem>
#include <functional>

#include "core/stream/ObjectStream.h"

// Runs write on a memory stream and then puts the bytes in place of fileName
// through a temporary file in the same folder. On any failure the old file,
// if there was one, is left as it was, and the exception propagates.
void SaveStreamAtomically(const std::filesystem::path& fileName, const std::function<void(TObjectStream&)>& write);
