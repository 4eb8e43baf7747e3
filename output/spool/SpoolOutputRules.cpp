/*
 * Implements the header's rules. CalibrationScale returns a plain ratio with a fallback to 1. Pen
 * colours are collected by deduplicating border and font colours in pool order. Correction files
 * are parsed as two trimmed lines with from_chars, and the zoom steps are clamped multiplications.
 */
#include "output/spool/SpoolOutputRules.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>

#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"

namespace {

constexpr long double kPreviewMaxZoom = 3.0L;
constexpr long double kPreviewMinZoom = 0.2L;

void AddColour(std::vector<ColorRef>& colours, int32_t value) {
  const auto colour = static_cast<ColorRef>(value);
  // A linear search keeps each colour once, at its first position.
  if (std::find(colours.begin(), colours.end(), colour) == colours.end()) colours.push_back(colour);
}

std::string Trimmed(const std::string& line) {
  const auto first = line.find_first_not_of(" \t\r");
  // A blank or whitespace-only line becomes an empty string, which ParseLine rejects.
  if (first == std::string::npos) return {};
  const auto last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

int32_t ParseLine(const std::string& line, const std::filesystem::path& fileName, int number) {
  const std::string text = Trimmed(line);
  int32_t value = 0;
  const char* end = text.data() + text.size();
  // from_chars accepts a leading '-' but not '+', and the ptr check rejects trailing text such as
  // "12mm".
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) {
    throw ECorrectionFileError("The correction file " + fileName.filename().string() + " holds no integer in line " +
                               std::to_string(number) + ".");
  }
  return value;
}

}  // namespace

float CalibrationScale(float measured, float nominal) {
  // The comparisons are negated so that a NaN value also gives 1.0; for example, measured 99.5 and
  // nominal 100 gives about 1.005.
  if (!(measured >= 0.0006f) || !(nominal > 0.0f)) return 1.0f;
  return nominal / measured;
}

std::vector<ColorRef> CollectPenColours(const TAttrMng& pool) {
  std::vector<ColorRef> colours;
  for (int32_t i = 0; i < pool.Count(); ++i) {
    const TAttrField& set = *pool.Set(i);
    if (set.BorderLeft != 0 || set.BorderTop != 0 || set.BorderRight != 0 || set.BorderBottom != 0) {
      AddColour(colours, set.BorderColor);
    }
    AddColour(colours, set.Font.Color);
  }
  return colours;
}

TCorrection ReadCorrectionFile(const std::filesystem::path& fileName) {
  std::error_code error;
  // The error code is ignored: if the status cannot be queried, exists returns false and the file
  // counts as missing, giving 0, 0.
  if (!std::filesystem::exists(fileName, error)) return {};
  std::ifstream file(fileName, std::ios::binary);
  if (!file) throw ECorrectionFileError("The correction file " + fileName.filename().string() + " cannot be read.");
  std::string lines[2];
  for (std::string& line : lines) std::getline(file, line);
  return {ParseLine(lines[0], fileName, 1), ParseLine(lines[1], fileName, 2)};
}

// For example, 2.9 times 1.1 is 3.19, which is capped at 3.0.
long double PreviewZoomIn(long double zoom) { return std::min(zoom * 1.1L, kPreviewMaxZoom); }

long double PreviewZoomOut(long double zoom) { return std::max(zoom * 0.9L, kPreviewMinZoom); }
