/*
 * Maps split lines of a semicolon-separated job file onto generator rows. CsvLineToRow reads one
 * line's values by position, and ReadCsvGeneratorLines adds the rows to the job's generator.
 * CheckCsvCopies checks the same lines for copy counts above the limit.
 */
#include "output/csv/CsvRows.h"

#include <algorithm>

#include "core/generator/CopiesLimit.h"
#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/model/TrPrj.h"
#include "core/settings/StringDotComma.h"
#include "output/csv/CsvLines.h"
#include "output/csv/TextNumbers.h"

std::unique_ptr<TGenRec> CsvLineToRow(const TStringDotComma& values, bool& stripWidthSet) {
  stripWidthSet = false;
  auto row = std::make_unique<TGenRec>();
  row->Group = values[0];
  row->Head1 = values[1];
  row->Head2 = values[2];
  row->Reference = values[3];
  // An unreadable copy count means 1.
  row->Copies = ReadWholeInt(values[4]).value_or(1);
  row->Step = 1.0;
  const std::string text = ExpandLineBreaks(values[5]);
  // Prefix, start and end text are the same, so the row yields one fixed text. values[6], the
  // article code, is not read here.
  row->Prefix = text;
  row->StartText = text;
  row->EndText = text;
  if (values.Count() > 7) {
    const std::string width = TrimText(values[7]);
    if (!width.empty()) {
      const std::optional<int32_t> value = ReadWholeInt(width);
      // A non-blank width that is not a whole number becomes 0 and leaves stripWidthSet false; a
      // blank one keeps StripWidth as constructed.
      row->StripWidth = value.value_or(0);
      stripWidthSet = value.has_value();
    }
  }
  if (values.Count() > 8 && !TrimText(values[8]).empty()) row->Numbering = values[8];
  return row;
}

bool ReadCsvGeneratorLines(const std::vector<std::string>& lines, int32_t& position, TTrPrj& job) {
  TGenMng& generator = *job.Generator;
  TStringDotComma values;
  for (const std::string& line : lines) {
    values.SplitText(line);
    if (values.Count() < kCsvRowValues) return false;
    bool stripWidthSet = false;
    std::unique_ptr<TGenRec> row = CsvLineToRow(values, stripWidthSet);
    if (stripWidthSet) job.HasCustomStrips = true;
    if (position < 0) {
      generator.AddRow(std::move(row));
    } else {
      // A position past the end is clamped to the row count, and each insert advances it so the
      // lines keep file order.
      position = std::min(position, generator.RowCount());
      generator.Rows->InsertAt(position++, row.release());
    }
  }
  return true;
}

void CheckCsvCopies(const std::vector<std::string>& lines, const std::filesystem::path& file) {
  TStringDotComma values;
  for (size_t i = 0; i < lines.size(); ++i) {
    values.SplitText(lines[i]);
    // Stops where ReadCsvGeneratorLines would stop, so lines it never reads are never checked.
    if (values.Count() < kCsvRowValues) return;
    const std::optional<int32_t> copies = ReadWholeInt(values[4]);
    if (copies && *copies > kMaxGeneratorCopies) {
      throw ECopiesOverLimit(file, TCopiesPlace::CsvLine, static_cast<int64_t>(i) + 1, values[4]);
    }
  }
}
