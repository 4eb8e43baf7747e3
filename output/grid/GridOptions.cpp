/*
 * Reads and writes TGridOpt in the INI section kGridSection: one key per copy switch in column
 * order and one key per default. Each read falls back on the value TGridOpt's member initialisers
 * give, so a missing key and a default-built TGridOpt agree.
 */
#include "output/grid/GridOptions.h"

#include "output/csv/TextNumbers.h"
#include "platform/ini/IniFile.h"

// Entry i is the key of CopyColumn[i], that is of column i + 1.
const std::array<const char*, kGridColumns> kGridCopyKeys = {
    "OptPartenza", "OptArrivo", "OptRipetizioni", "OptStep", "OptGruppo", "OptTesta1",
    "OptTesta2",   "OptRif",    "OptDecHex",      "OptDir",  "OptSwap"};

namespace {

// Any stored value but 1, such as 2 or -1, reads as off.
bool IsOn(const TIniFile& ini, const char* key, int32_t def) { return ini.ReadInteger(kGridSection, key, def) == 1; }

}  // namespace

TGridOpt ReadGridOptions(const TIniFile& ini) {
  TGridOpt options;
  for (int32_t i = 0; i < kGridColumns; ++i) options.CopyColumn[static_cast<size_t>(i)] = IsOn(ini, kGridCopyKeys[static_cast<size_t>(i)], 0);
  options.DefRip = ini.ReadInteger(kGridSection, "DefRip", 1);
  // Stored as a string, read through ReadDecimal, then narrowed to float.
  options.DefStep = static_cast<float>(ReadDecimal(TrimText(ini.ReadString(kGridSection, "DefStep", "1"))).value_or(1.0));
  // DefDecHex is taken as stored, without normalisation; GridRowToGenRec uses only its first
  // letter.
  options.DefDecHex = ini.ReadString(kGridSection, "DefDecHex", "Dec");
  options.DefDirInv = IsOn(ini, "DefDirInv", 0);
  options.DefSwap = IsOn(ini, "DefSwap", 0);
  options.CopyInArrivo = IsOn(ini, "CopyInArrivo", 0);
  options.SmartClipboard = IsOn(ini, "SmartClipboard", 1);
  return options;
}

void WriteGridOptions(TIniFile& ini, const TGridOpt& options) {
  for (int32_t i = 0; i < kGridColumns; ++i) {
    ini.WriteInteger(kGridSection, kGridCopyKeys[static_cast<size_t>(i)], options.CopyColumn[static_cast<size_t>(i)] ? 1 : 0);
  }
  ini.WriteInteger(kGridSection, "DefRip", options.DefRip);
  // Written with four decimals, so a step of 0.125 is written as "0.1250".
  ini.WriteString(kGridSection, "DefStep", FormatFixed(static_cast<double>(options.DefStep), 4));
  ini.WriteString(kGridSection, "DefDecHex", options.DefDecHex);
  ini.WriteInteger(kGridSection, "DefDirInv", options.DefDirInv ? 1 : 0);
  ini.WriteInteger(kGridSection, "DefSwap", options.DefSwap ? 1 : 0);
  ini.WriteInteger(kGridSection, "CopyInArrivo", options.CopyInArrivo ? 1 : 0);
  ini.WriteInteger(kGridSection, "SmartClipboard", options.SmartClipboard ? 1 : 0);
}
