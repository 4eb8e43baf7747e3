/*
 * Runs the worksheet-reading child with a column limit and the workbook path, with its time and
 * output capped, and turns its report into rows or an EXlsError. The column limit given to the
 * child is the one the parent's parse enforces, so wider rows fail the check. A crash, timeout or
 * unparseable report all end as the damaged code; only a child that never started raises a plain
 * runtime_error.
 */
#include "platform/xls/XlsReader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>

#include "platform/process/ChildProcess.h"
#include "platform/xls/XlsReport.h"

namespace {

// Bounds what the child may write: the largest sheet the format holds,
// with its texts, stays well below it.
constexpr size_t kMaxReportBytes = size_t{128} << 20;

[[noreturn]] void Fail(const std::filesystem::path& file, const char* what, int code) {
  throw EXlsError("The workbook " + file.string() + " cannot be read (" + what + ", error " + std::to_string(code) +
                      ").",
                  code);
}

}  // namespace

std::filesystem::path XlsReaderProgram() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  // Without a readable /proc/self/exe, the child is looked for in the current directory.
  const std::filesystem::path folder = error ? std::filesystem::current_path() : exe.parent_path();
  return folder / kXlsReaderProgramName;
}

std::vector<std::vector<std::string>> ReadFirstWorksheetWith(const std::filesystem::path& program,
                                                             const std::filesystem::path& file, size_t maxColumns,
                                                             std::chrono::milliseconds timeout) {
  const size_t columns = std::min<size_t>(maxColumns, kXlsReportMaxColumns);
  const TChildResult child =
      RunChildProcess(program, {std::to_string(columns), file.string()}, timeout, kMaxReportBytes);
  if (child.End == TChildResult::Ending::NotStarted) {
    throw std::runtime_error("The workbook reader " + program.string() + " cannot be started.");
  }
  std::optional<TXlsReport> report;
  // Output of a child that did not exit cleanly is never parsed, so it ends as damaged.
  if (child.ExitedCleanly()) report = ParseXlsReport(child.Output, columns);
  if (!report) Fail(file, "damaged", kXlsDamagedCode);
  if (report->ErrorCode != 0) Fail(file, XlsStepName(report->FailedStep), report->ErrorCode);
  return std::move(report->Rows);
}

std::vector<std::vector<std::string>> ReadFirstWorksheet(const std::filesystem::path& file, size_t maxColumns) {
  return ReadFirstWorksheetWith(XlsReaderProgram(), file, maxColumns, kXlsReadTimeout);
}
