// The report the workbook-reading child writes to its standard output, and
// the parent's check of it. All numbers are 32-bit little-endian:
//
//   "TXL1", kind 0, row count, column count, then row by row every cell as
//   its byte count and its UTF-8 bytes, then "TEND";
//   "TXL1", kind 1, FreeXL's error code (negative), the failed step, "TEND".
//
// The parent trusts nothing in it: counts are checked against the bytes
// that are there and against the format's limits before anything is kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TXlsStep : uint32_t { Open, Worksheet, Dimensions, Cell };

inline constexpr uint32_t kXlsReportMaxRows = 65536;
inline constexpr uint32_t kXlsReportMaxColumns = 256;
// A cell holds at most 32767 UTF-16 units, at most 3 UTF-8 bytes each.
inline constexpr uint32_t kXlsReportMaxCellBytes = 3 * 32767;

struct TXlsReport {
  int32_t ErrorCode = 0;  // 0: Rows hold the sheet
  TXlsStep FailedStep = TXlsStep::Open;
  std::vector<std::vector<std::string>> Rows;
};

// The writing side (the child).
std::string XlsSheetHeader(uint32_t rows, uint32_t columns);
void AppendXlsCell(std::string& out, std::string_view text);
std::string XlsReportEnd();
std::string XlsErrorReport(int32_t code, TXlsStep step);

// The name of a step as error messages give it ("open", "cell").
const char* XlsStepName(TXlsStep step);

// The report in bytes, or std::nullopt when they are not exactly one
// well-formed report: a count beyond the bytes there or beyond the limits,
// more columns than maxColumns, an unknown kind or step, a missing end or
// bytes after it.
std::optional<TXlsReport> ParseXlsReport(std::string_view bytes, size_t maxColumns);
