// torlenxls: reads the first worksheet of an Excel 97-2003 workbook with
// FreeXL and writes it to standard output as a report (XlsReport.h).
//
// usage: torlenxls <columns> <workbook>
//
// The program's workbook reader starts it so that a fault inside FreeXL on
// a damaged workbook ends this process only. It takes exactly these two
// arguments; it never reads options from them.
#include <freexl.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/xls/XlsReport.h"

namespace {

constexpr int kUsage = 2;
constexpr int kOutputFailed = 3;
constexpr int kTooLarge = 4;
constexpr size_t kFlushAt = size_t{1} << 16;

// Closes the workbook whatever happens.
struct TXlsHandle {
  const void* handle = nullptr;
  ~TXlsHandle() {
    if (handle != nullptr) freexl_close(handle);
  }
};

bool Put(const std::string& bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
}

std::string ShortestNumber(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string();
}

std::string CellText(const FreeXL_CellValue& cell) {
  switch (cell.type) {
    case FREEXL_CELL_INT: return std::to_string(cell.value.int_value);
    case FREEXL_CELL_DOUBLE: return ShortestNumber(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: return cell.value.text_value != nullptr ? cell.value.text_value : "";
    default: return {};
  }
}

bool ReadColumns(std::string_view text, unsigned int& columns) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), columns);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && columns <= kXlsReportMaxColumns;
}

int Report(int code, TXlsStep step) { return Put(XlsErrorReport(code, step)) ? 0 : kOutputFailed; }

// The cells row by row, flushed in pieces so a large sheet streams out.
int WriteSheet(const void* xls, unsigned int rows, unsigned int columns) {
  std::string out = XlsSheetHeader(rows, columns);
  for (unsigned int r = 0; r < rows; ++r) {
    for (unsigned int c = 0; c < columns; ++c) {
      FreeXL_CellValue cell{};
      const int result = freexl_get_cell_value(xls, r, static_cast<unsigned short>(c), &cell);
      if (result != FREEXL_OK) return Report(result, TXlsStep::Cell);
      AppendXlsCell(out, CellText(cell));
    }
    if (out.size() >= kFlushAt) {
      if (!Put(out)) return kOutputFailed;
      out.clear();
    }
  }
  out += XlsReportEnd();
  return Put(out) ? 0 : kOutputFailed;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned int columns = 0;
  if (argc != 3 || !ReadColumns(argv[1], columns)) return kUsage;
  TXlsHandle xls;
  int result = freexl_open(argv[2], &xls.handle);
  if (result != FREEXL_OK) return Report(result, TXlsStep::Open);
  result = freexl_select_active_worksheet(xls.handle, 0);
  if (result != FREEXL_OK) return Report(result, TXlsStep::Worksheet);
  unsigned int rowCount = 0;
  unsigned short columnCount = 0;
  result = freexl_worksheet_dimensions(xls.handle, &rowCount, &columnCount);
  if (result != FREEXL_OK) return Report(result, TXlsStep::Dimensions);
  if (rowCount > kXlsReportMaxRows) return kTooLarge;
  const int written = WriteSheet(xls.handle, rowCount, std::min<unsigned int>(columnCount, columns));
  return std::fflush(stdout) == 0 ? written : kOutputFailed;
}
