#include "platform/xls/XlsReader.h"

#include <freexl.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>

namespace {

// Closes the workbook whatever happens.
struct TXlsHandle {
  const void* handle = nullptr;
  ~TXlsHandle() {
    if (handle != nullptr) freexl_close(handle);
  }
};

void Check(int result, const std::filesystem::path& file, const char* what) {
  if (result != FREEXL_OK) {
    throw EXlsError("The workbook " + file.string() + " cannot be read (" + what + ", error " +
                        std::to_string(result) + ").",
                    result);
  }
}

std::string ShortestNumber(double value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string();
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

}  // namespace

std::vector<std::vector<std::string>> ReadFirstWorksheet(const std::filesystem::path& file, size_t maxColumns) {
  TXlsHandle xls;
  Check(freexl_open(file.c_str(), &xls.handle), file, "open");
  Check(freexl_select_active_worksheet(xls.handle, 0), file, "worksheet");
  unsigned int rowCount = 0;
  unsigned short columnCount = 0;
  Check(freexl_worksheet_dimensions(xls.handle, &rowCount, &columnCount), file, "dimensions");
  const size_t columns = std::min<size_t>(columnCount, maxColumns);
  std::vector<std::vector<std::string>> rows;
  rows.reserve(std::min<size_t>(rowCount, 65536));
  for (unsigned int r = 0; r < rowCount; ++r) {
    std::vector<std::string> row(columns);
    for (size_t c = 0; c < columns; ++c) {
      FreeXL_CellValue cell{};
      Check(freexl_get_cell_value(xls.handle, r, static_cast<unsigned short>(c), &cell), file, "cell");
      row[c] = CellText(cell);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}
