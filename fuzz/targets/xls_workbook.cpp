// Excel 97-2003 workbooks as the generator grid loads them; what was read
// is written again and must read back.
#include "fuzz/support/FuzzSupport.h"
#include "output/grid/GridWorkbook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const std::filesystem::path file = fuzz::WriteInput("grid.xls", fuzz::Bytes(data, size));
  std::vector<TGridRow> rows;
  if (!fuzz::Reads([&] { rows = LoadGridWorkbook(file, 1252); })) return 0;
  const std::filesystem::path copy = fuzz::Folder() / "copy.xls";
  SaveGridWorkbook(copy, rows, 1252);
  std::vector<TGridRow> again;
  if (!fuzz::Reads([&] { again = LoadGridWorkbook(copy, 1252); })) fuzz::Finding("a written workbook does not read");
  if (again.size() != rows.size()) fuzz::Finding("a written workbook reads another number of rows");
  return 0;
}
