// The generator grid's options: which columns a new row copies from the row
// above, the defaults new rows and invalid cells get, the start-text copy
// into an empty end cell and the smart clipboard; kept in the INI section
// "GridGen".
#pragma once

#include <array>
#include <cstdint>
#include <string>

class TIniFile;

inline constexpr int32_t kGridColumns = 11;
inline constexpr char kGridSection[] = "GridGen";

struct TGridOpt {
  // Column 1 ... 11 of a new row copies the row above.
  std::array<bool, kGridColumns> CopyColumn{};
  int32_t DefRip = 1;
  float DefStep = 1.0F;
  std::string DefDecHex = "Dec";
  bool DefDirInv = false;
  bool DefSwap = false;
  bool CopyInArrivo = false;
  bool SmartClipboard = true;

  bool operator==(const TGridOpt&) const = default;
};

// The INI keys of the copy switches, column 1 first.
extern const std::array<const char*, kGridColumns> kGridCopyKeys;

// Switches are on only for a stored 1; "DefStep" reads with "." and gives
// 1.0 when it does not read.
TGridOpt ReadGridOptions(const TIniFile& ini);
// Switches as 1 or 0, "DefStep" with 4 decimals.
void WriteGridOptions(TIniFile& ini, const TGridOpt& options);
