/*
 * Reads rows from three sources and passes each one to InsertImportedRow, which clamps a shared
 * position and moves it forward, so that consecutive rows land in file order. A .tgn object stream
 * gives a whole generator, and only its rows are moved out of it. An old table is converted by the
 * library's GEN_TXT, which calls back once per record. The callback parses the buffer text and
 * finds its target through a file-scope pointer that is set only while ImportGenTable runs.
 * Fixed-column text lines are cut by character position.
 */
#include "output/generator/GenImports.h"

#include <algorithm>

#include "core/generator/GenBridge.h"
#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/settings/DamagedFile.h"
#include "core/stream/ObjectStream.h"
#include "output/csv/CsvLines.h"
#include "output/csv/TextNumbers.h"

namespace {

constexpr std::string_view kGenTxtSeparator = "','";

// The text before the next separator, which is cut off together with it;
// without a separator the value is empty and the rest stays as it is.
std::string CutValue(std::string_view& rest) {
  // For rest "a','b','c'" the result is "a" and rest becomes "b','c'". The last value "c'" has no
  // separator after it, so it stays in rest.
  const size_t at = rest.find(kGenTxtSeparator);
  if (at == std::string_view::npos) return std::string();
  std::string value(rest.substr(0, at));
  rest.remove_prefix(at + kGenTxtSeparator.size());
  return value;
}

// The importer running a library conversion: the library calls back
// without an argument, so the target lives here for the call's duration.
struct TGenTableImport {
  TGenMng* generator;
  int32_t* position;
};
// This is null outside ImportGenTable; the callback then does nothing.
TGenTableImport* runningImport = nullptr;

void GenTxtCallback() {
  if (runningImport == nullptr) return;
  InsertImportedRow(*runningImport->generator, *runningImport->position, ParseGenTxtLine(GenBufferText()));
}

// Characters from..from+count of line (positions from 1); empty beyond its end.
std::string_view Columns(std::string_view line, size_t from, size_t count) {
  // Positions count from 1. For a 40-character line, from 39 with count 4 gives the last 2
  // characters, and from 41 gives an empty view.
  if (line.size() < from) return {};
  return line.substr(from - 1, count);
}

}  // namespace

void InsertImportedRow(TGenMng& generator, int32_t& position, std::unique_ptr<TGenRec> row) {
  // The position is clamped on each insert, so a position past the end appends the row.
  position = std::clamp(position, 0, generator.RowCount());
  generator.Rows->InsertAt(position++, row.release());
}

void ImportTgnFile(const std::filesystem::path& file, TGenMng& generator, int32_t& position) {
  std::unique_ptr<TStreamableObject> object = ReadCheckedFile(file, TFileKind::Generator, [&] {
    TObjectStream stream(file, fmOpenRead);
    std::unique_ptr<TStreamableObject> read = stream.Get();
    stream.CheckAtEnd();
    return read;
  });
  auto* loaded = dynamic_cast<TGenMng*>(object.get());
  if (loaded == nullptr) return;
  // The pointers are collected before the list is emptied, because Clear removes them from it.
  std::vector<TGenRec*> rows;
  for (int32_t i = 0; i < loaded->RowCount(); ++i) rows.push_back(loaded->Row(i));
  // The rows change owner; the loaded generator is freed without them.
  loaded->Rows->Clear();
  for (TGenRec* row : rows) {
    // Empty slots in the loaded list are skipped and do not advance the position.
    if (row != nullptr) InsertImportedRow(generator, position, std::unique_ptr<TGenRec>(row));
  }
}

std::unique_ptr<TGenRec> ParseGenTxtLine(std::string_view line) {
  auto row = std::make_unique<TGenRec>();
  // An empty line still gives a row, with default fields and an empty Numbering.
  if (line.empty()) {
    row->Numbering.clear();
    return row;
  }
  // The first character is the opening quote of the first value.
  std::string_view rest = line.substr(1);
  row->Group = CutValue(rest);
  row->Head1 = CutValue(rest);
  row->Head2 = CutValue(rest);
  for (std::string* part : {&row->Prefix, &row->Counter1From, &row->Counter1To, &row->Middle, &row->Counter2From,
                            &row->Counter2To, &row->Suffix}) {
    *part = CutValue(rest);
  }
  // A step or copies value that cannot be read falls back to 1.
  row->Step = ReadDecimal(TrimText(CutValue(rest))).value_or(1.0);
  row->Reference = CutValue(rest);
  row->Copies = ReadWholeInt(TrimText(CutValue(rest))).value_or(1);
  row->StartText = CutValue(rest);
  row->EndText = CutValue(rest);
  // The last value stays behind in rest (for example "D'"), and its first character becomes
  // Numbering.
  row->Numbering = rest.empty() ? std::string() : std::string(1, rest.front());
  return row;
}

void ImportGenTable(const std::filesystem::path& file, const std::filesystem::path& programFolder,
                    TGenMng& generator, int32_t& position) {
  TGenTableImport import{&generator, &position};
  runningImport = &import;
  const std::string folder = programFolder.string() + "/";
  GEN_TXT(file.c_str(), folder.c_str(), GenTextBuffer, &GenTxtCallback);
  runningImport = nullptr;
}

bool CheckFixedTextFile(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    std::string copies = TrimText(Columns(line, kFixedCopiesStart, 4));
    // A blank copies field counts as 1, so only non-blank values that are not whole numbers fail
    // the check.
    if (copies.empty()) copies = "1";
    if (!ReadWholeInt(copies)) return false;
  }
  return true;
}

std::unique_ptr<TGenRec> ParseFixedTextLine(std::string_view line) {
  auto row = std::make_unique<TGenRec>();
  // The layout is group 1-11, Head1 12-23, Head2 24-35, reference 36-38, copies 39-42, and text
  // from 43; each field is trimmed.
  row->Group = TrimText(Columns(line, 1, 11));
  row->Head1 = TrimText(Columns(line, 12, 12));
  row->Head2 = TrimText(Columns(line, 24, 12));
  row->Reference = TrimText(Columns(line, 36, 3));
  row->Copies = ReadWholeInt(TrimText(Columns(line, kFixedCopiesStart, 4))).value_or(1);
  // One marker text fills start, end and prefix, and its line breaks are expanded first.
  const std::string text = ExpandLineBreaks(TrimText(Columns(line, kFixedTextStart, kFixedTextMax)));
  row->StartText = text;
  row->EndText = text;
  row->Prefix = text;
  return row;
}

void ImportFixedTextLines(const std::vector<std::string>& lines, TGenMng& generator, int32_t& position) {
  for (const std::string& line : lines) {
    if (!line.empty()) InsertImportedRow(generator, position, ParseFixedTextLine(line));
  }
}
