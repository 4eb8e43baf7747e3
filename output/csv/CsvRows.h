// Lines of a semicolon-separated job file as generator rows: each line one
// fixed marker text with its group, heads, reference, copies, and optionally
// a marker width (strip jobs) and a numbering.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class TGenRec;
class TStringDotComma;
class TTrPrj;

inline constexpr int32_t kCsvRowValues = 6;
inline constexpr int32_t kCsvFirstLineValues = 7;

// The row of one split line of at least kCsvRowValues values; sets
// stripWidthSet when column 8 holds a readable width.
std::unique_ptr<TGenRec> CsvLineToRow(const TStringDotComma& values, bool& stripWidthSet);

// Reads lines in order into job's generator: appended when position is
// below 0, else inserted at position, which advances. A column-8 width sets
// the job's HasCustomStrips. Stops at the first line with fewer than
// kCsvRowValues values and answers false (the rows before it stay).
bool ReadCsvGeneratorLines(const std::vector<std::string>& lines, int32_t& position, TTrPrj& job);
// Raises ECopiesOverLimit, naming file and the line (from 1), for the first
// of the lines ReadCsvGeneratorLines would read whose copies are more than
// kMaxGeneratorCopies; checked before any row is added.
void CheckCsvCopies(const std::vector<std::string>& lines, const std::filesystem::path& file);
