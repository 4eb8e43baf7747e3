// What python3-fonttools' ttx reads from the tables of a font file: the
// outside reading the font code is checked against.
#pragma once

#include <map>
#include <string>
#include <vector>

struct TtxPoint {
  long x = 0;
  long y = 0;
  bool on = true;
};

struct TtxFont {
  int unitsPerEm = 0;
  int winAscent = 0;
  int winDescent = 0;
  int avgCharWidth = 0;
  std::map<std::string, std::pair<int, int>> hmtx;  // glyph name -> advance, left side bearing
  std::map<unsigned, std::string> cmap;             // Windows Unicode subtable: code -> glyph name
  std::map<std::string, std::vector<std::vector<TtxPoint>>> glyf;
};

// Runs ttx on a font file and reads its OS/2, head, hmtx, cmap and glyf tables.
TtxFont ReadWithTtx(const std::string& fontFile);
