// Writing a user's file so that a failure never leaves half a file behind.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "core/stream/ObjectStream.h"
#include "platform/paths/AtomicFile.h"

// Runs write on a stream over a temporary file in the same folder, which then
// takes the place of fileName. On any failure the old file, if there was one,
// is left as it was, the temporary file is removed, and the exception
// propagates.
void SaveStreamAtomically(const std::filesystem::path& fileName, const std::function<void(TObjectStream&)>& write);

// Runs write on a stream over a new temporary file beside fileName and
// answers that file, on disk and waiting to take fileName's place
// (TFileReplacement::Commit). Fails like SaveStreamAtomically.
std::unique_ptr<TFileReplacement> PrepareStreamFile(const std::filesystem::path& fileName,
                                                    const std::function<void(TObjectStream&)>& write);
