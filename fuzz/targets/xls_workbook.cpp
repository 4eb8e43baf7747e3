// Excel 97-2003 workbooks as the generator grid loads them: read by the
// reading child (FreeXL in a process of its own) and checked by the reader;
// what was read is written again and must read back. The deadline is
// shorter than the program's so that a hanging child shows as the reader's
// error, not as a time-out of the fuzzer.
#include <chrono>

#include "fuzz/support/FuzzSupport.h"
#include "output/grid/GridWorkbook.h"
#include "platform/xls/XlsReader.h"

namespace {

constexpr std::chrono::milliseconds kReadTimeout{4000};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  static const std::filesystem::path child = XlsReaderProgram();
  if (!std::filesystem::exists(child)) fuzz::Finding("the reading child " + child.string() + " is missing");
  const std::filesystem::path file = fuzz::WriteInput("grid.xls", fuzz::Bytes(data, size));
  std::vector<TGridRow> rows;
  if (!fuzz::Reads([&] {
        rows = WorkbookToGrid(ReadFirstWorksheetWith(child, file, kGridColumns, kReadTimeout), 1252);
      })) {
    return 0;
  }
  const std::filesystem::path copy = fuzz::Folder() / "copy.xls";
  SaveGridWorkbook(copy, rows, 1252);
  std::vector<TGridRow> again;
  if (!fuzz::Reads([&] { again = LoadGridWorkbook(copy, 1252); })) fuzz::Finding("a written workbook does not read");
  if (again.size() != rows.size()) fuzz::Finding("a written workbook reads another number of rows");
  return 0;
}
