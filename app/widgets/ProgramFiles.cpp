/*
 * Builds the paths of the program's own files in its folder: the fixed base name, alone or with an
 * extension appended.
 */
#include "app/widgets/ProgramFiles.h"

#include "platform/paths/StoredPath.h"

namespace {
constexpr char kProgramName[] = "torlenapp";
}

std::filesystem::path ProgramFileName() { return ProgramFolder() / kProgramName; }

std::filesystem::path ProgramFileWithExtension(const std::string& extension) {
  return ProgramFolder() / (std::string(kProgramName) + extension);
}
