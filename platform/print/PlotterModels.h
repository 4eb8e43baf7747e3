// The pen plotter models the program drives: their names, the command
// language each speaks, and the offset constants kX, kY (plotter units) that
// relate the plotter's own coordinates to the centring offsets, per model and
// per Windows family the offsets were measured under (family 95/98 for the
// version indexes 0 and 1, NT/2000 for 2 and 3).
#pragma once

#include <cstdint>

enum class TPlotterLanguage { GpGl, HpGl };

struct TPlotterConstants {
  int32_t KX = 0;
  int32_t KY = 0;
};

struct TPlotterModel {
  const char* Name;
  TPlotterLanguage Language;
  TPlotterConstants Family9x;
  TPlotterConstants FamilyNt;
};

inline constexpr int32_t kPlotterModelCount = 5;
inline constexpr int32_t kWindowsVersionCount = 4;
// The start values of the settings: model 0, version index 1 (Windows 98).
inline constexpr int32_t kDefaultPlotterType = 0;
inline constexpr int32_t kDefaultWindowsVersion = 1;

inline constexpr TPlotterModel kPlotterModels[kPlotterModelCount] = {
    {"Graphtec MP5100", TPlotterLanguage::GpGl, {407, 2205}, {409, 2210}},
    {"Graphtec MP5300", TPlotterLanguage::GpGl, {641, 2225}, {643, 2230}},
    {"Mutoh", TPlotterLanguage::HpGl, {397, 2163}, {420, 2160}},
    {"Roland", TPlotterLanguage::HpGl, {397, 2163}, {420, 2160}},
    {"Sekonic", TPlotterLanguage::HpGl, {397, 2163}, {420, 2160}},
};

// An index outside the list counts as the start value.
constexpr int32_t ValidPlotterType(int32_t type) {
  return type >= 0 && type < kPlotterModelCount ? type : kDefaultPlotterType;
}
constexpr int32_t ValidWindowsVersion(int32_t version) {
  return version >= 0 && version < kWindowsVersionCount ? version : kDefaultWindowsVersion;
}

constexpr const TPlotterModel& PlotterModel(int32_t type) { return kPlotterModels[ValidPlotterType(type)]; }

// True for the family NT/2000 (version indexes 2 and 3).
constexpr bool IsNtFamily(int32_t windowsVersion) { return ValidWindowsVersion(windowsVersion) >= 2; }

constexpr TPlotterConstants PlotterConstants(int32_t type, int32_t windowsVersion) {
  return IsNtFamily(windowsVersion) ? PlotterModel(type).FamilyNt : PlotterModel(type).Family9x;
}
