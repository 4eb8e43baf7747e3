/*
 * Encodes and checks the byte report that carries a worksheet or a read error from the child to
 * the parent. The writer emits the header, then one AppendXlsCell per cell row by row, then the
 * end marker, or a whole error report at once; nothing on that side checks the cell count against
 * the header. ParseXlsReport moves a TReportReader cursor through the marker, the kind and then
 * ReadSheet or ReadError, and then demands the end marker with no bytes left over.
 */
#include "platform/xls/XlsReport.h"

namespace {

constexpr std::string_view kStart = "TXL1";
constexpr std::string_view kEnd = "TEND";
constexpr uint32_t kKindSheet = 0;
constexpr uint32_t kKindError = 1;

void Add32(std::string& out, uint32_t value) {
  // Lowest byte first, so 0x0102 becomes 02 01 00 00.
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A cursor over the report that never reads past its end.
class TReportReader {
 public:
  explicit TReportReader(std::string_view bytes) : rest_(bytes) {}

  bool Word(uint32_t& value) {
    if (rest_.size() < 4) return false;
    value = 0;
    // Rebuilds the value from the highest byte down: 02 01 00 00 gives 0x0102.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(rest_[static_cast<size_t>(i)]);
    rest_.remove_prefix(4);
    return true;
  }

  bool Take(size_t count, std::string_view& bytes) {
    if (rest_.size() < count) return false;
    bytes = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return true;
  }

  bool Literal(std::string_view expected) {
    std::string_view got;
    return Take(expected.size(), got) && got == expected;
  }

  size_t Left() const { return rest_.size(); }

 private:
  std::string_view rest_;
};

bool ReadError(TReportReader& in, TXlsReport& report) {
  uint32_t code = 0;
  uint32_t step = 0;
  if (!in.Word(code) || !in.Word(step)) return false;
  report.ErrorCode = static_cast<int32_t>(code);
  report.FailedStep = static_cast<TXlsStep>(step);
  // The code must be negative, because 0 would mean a sheet; a step above Cell is unknown and
  // fails even though FailedStep was already set.
  return report.ErrorCode < 0 && step <= static_cast<uint32_t>(TXlsStep::Cell);
}

bool ReadSheet(TReportReader& in, size_t maxColumns, TXlsReport& report) {
  uint32_t rows = 0;
  uint32_t columns = 0;
  if (!in.Word(rows) || !in.Word(columns)) return false;
  if (rows > kXlsReportMaxRows || columns > kXlsReportMaxColumns || columns > maxColumns) return false;
  // Every cell takes at least its 4-byte count: the counts must fit the bytes.
  if (static_cast<uint64_t>(rows) * columns * 4 > in.Left()) return false;
  // The check above bounds this reserve: 65536 rows of 256 columns need at least 64 MiB of counts,
  // so a short report that claims that many is refused before anything is allocated.
  report.Rows.reserve(rows);
  for (uint32_t r = 0; r < rows; ++r) {
    std::vector<std::string> row(columns);
    for (std::string& cell : row) {
      uint32_t size = 0;
      std::string_view text;
      // Each size is checked against the cell limit before Take, and Take fails when fewer bytes
      // remain.
      if (!in.Word(size) || size > kXlsReportMaxCellBytes || !in.Take(size, text)) return false;
      cell.assign(text);
    }
    report.Rows.push_back(std::move(row));
  }
  return true;
}

}  // namespace

std::string XlsSheetHeader(uint32_t rows, uint32_t columns) {
  std::string out(kStart);
  Add32(out, kKindSheet);
  Add32(out, rows);
  Add32(out, columns);
  return out;
}

void AppendXlsCell(std::string& out, std::string_view text) {
  Add32(out, static_cast<uint32_t>(text.size()));
  out += text;
}

std::string XlsReportEnd() { return std::string(kEnd); }

std::string XlsErrorReport(int32_t code, TXlsStep step) {
  std::string out(kStart);
  Add32(out, kKindError);
  Add32(out, static_cast<uint32_t>(code));
  Add32(out, static_cast<uint32_t>(step));
  out += kEnd;
  return out;
}

const char* XlsStepName(TXlsStep step) {
  switch (step) {
    case TXlsStep::Open: return "open";
    case TXlsStep::Worksheet: return "worksheet";
    case TXlsStep::Dimensions: return "dimensions";
    case TXlsStep::Cell: return "cell";
  }
  // Reached only for a step value outside the enumeration, which ParseXlsReport never yields.
  return "read";
}

std::optional<TXlsReport> ParseXlsReport(std::string_view bytes, size_t maxColumns) {
  TReportReader in(bytes);
  TXlsReport report;
  uint32_t kind = 0;
  if (!in.Literal(kStart) || !in.Word(kind)) return std::nullopt;
  const bool read = kind == kKindSheet   ? ReadSheet(in, maxColumns, report)
                    : kind == kKindError ? ReadError(in, report)
                                         : false;
  if (!read || !in.Literal(kEnd) || in.Left() != 0) return std::nullopt;
  return report;
}
