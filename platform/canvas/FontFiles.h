// Font files the program adds to the fonts its canvases can find, and the
// lookup of a face name through fontconfig.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Adds a font file for this run of the program; false when the file does
// not exist or fontconfig refuses it.
bool AddFontFile(const std::filesystem::path& file);
// Removes a font file added before; fonts already made from it stay usable.
bool RemoveFontFile(const std::filesystem::path& file);

// The family fontconfig is asked for in place of a face name the system
// lacks ("Arial" as Liberation Sans; "Verdana", "MS Sans Serif" and the
// text boxes' "MS San Serif" as DejaVu Sans); other names unchanged, an
// empty name as "sans-serif".
std::string FaceAlias(const std::string& faceName);

struct ResolvedFace {
  std::string file;
  int index = 0;
};
// The face fontconfig picks for a face name, weight (400 normal, 700 bold)
// and slant. Face names the system lacks are taken as the free faces of the
// same proportions ("Arial" as Liberation Sans, "Verdana" and
// "MS Sans Serif" as DejaVu Sans).
std::optional<ResolvedFace> ResolveFace(const std::string& faceName, int weight, bool italic);
