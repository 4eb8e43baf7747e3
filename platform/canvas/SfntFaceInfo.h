// What the font list needs from a face's file: whether it has a Windows
// symbol character map (platform 3, encoding 0) and its OS/2 table's version
// and code page range, read from the file's table directory instead of
// opening the face with FreeType, which loads and checks every table of it.
// Only plain TrueType/OpenType files and collections whose table directory,
// 'head', 'maxp' and 'cmap' tables lie within the file are read here, and
// PostScript Type 1 files, which have neither a symbol map nor an OS/2
// table; anything else (WOFF, bitmap formats, damaged files) gives no
// answer and is left to FreeType.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct TSfntFaceInfo {
  bool SymbolCharMap = false;
  // False when the file has no OS/2 table, or one FreeType would not read.
  bool HasOs2 = false;
  uint16_t Os2Version = 0;
  uint32_t CodePageRange1 = 0;
};

// index is fontconfig's face index: the face in a collection in its low 16
// bits (the high bits name a variable font's instance, whose tables are the
// face's own).
std::optional<TSfntFaceInfo> ReadSfntFaceInfo(const std::string& file, int index);
