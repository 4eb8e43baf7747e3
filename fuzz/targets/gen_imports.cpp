// The generator's text imports: the first byte picks a fixed-column text
// file, the lines of an old generator table as the library delivers them,
// or a generator file read into a generator at a position.
#include <algorithm>
#include <memory>

#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "fuzz/support/FuzzSupport.h"
#include "output/csv/CsvLines.h"
#include "output/generator/GenImports.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  if (size == 0) return 0;
  const std::string_view bytes = fuzz::Bytes(data + 1, size - 1);
  TGenMng generator;
  generator.Rows->Insert(new TGenRec());
  int32_t position = std::min<int32_t>(data[0] & 0x03, generator.RowCount());
  switch ((data[0] >> 2) % 3) {
    case 0: {
      const std::vector<std::string> lines = SplitTextLines(bytes);
      if (CheckFixedTextFile(lines)) ImportFixedTextLines(lines, generator, position);
      break;
    }
    case 1:
      for (const std::string& line : SplitTextLines(bytes)) InsertImportedRow(generator, position, ParseGenTxtLine(line));
      break;
    default: {
      const std::filesystem::path file = fuzz::WriteInput("import.tgn", bytes);
      fuzz::Reads([&] { ImportTgnFile(file, generator, position); });
      break;
    }
  }
  if (position < 0 || position > generator.RowCount()) fuzz::Finding("import position outside the rows");
  return 0;
}
