// The report the workbook-reading child writes, as the reader checks it
// (what a child upset by a damaged workbook might write), then turned into
// grid rows as the grid takes them. A report that checks, written again,
// checks to the same rows.
#include "fuzz/support/FuzzSupport.h"
#include "output/grid/GridWorkbook.h"
#include "platform/xls/XlsReport.h"

namespace {

std::string Written(const TXlsReport& report) {
  if (report.ErrorCode != 0) return XlsErrorReport(report.ErrorCode, report.FailedStep);
  const auto columns = static_cast<uint32_t>(report.Rows.empty() ? 0 : report.Rows[0].size());
  std::string out = XlsSheetHeader(static_cast<uint32_t>(report.Rows.size()), columns);
  for (const auto& row : report.Rows) {
    if (row.size() != columns) fuzz::Finding("a checked report has rows of different lengths");
    for (const std::string& cell : row) AppendXlsCell(out, cell);
  }
  return out + XlsReportEnd();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const std::optional<TXlsReport> report = ParseXlsReport(fuzz::Bytes(data, size), kGridColumns);
  if (!report) return 0;
  const std::string written = Written(*report);
  const std::optional<TXlsReport> again = ParseXlsReport(written, kGridColumns);
  if (!again) fuzz::Finding("a written report does not check");
  fuzz::RequireSame(written, Written(*again), "report");
  if (report->ErrorCode == 0) WorkbookToGrid(report->Rows, 1252);
  return 0;
}
