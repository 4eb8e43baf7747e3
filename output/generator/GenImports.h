// The readers behind the generator window's two import commands: a
// generator file of this program (".tgn"), an old generator table (".gen",
// converted by the range generator library), and a fixed-column text file.
// Each inserts its rows, in file order, into a generator at a position that
// advances by one per row.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TGenMng;
class TGenRec;

// Inserts row at position (kept within the list) and advances position.
void InsertImportedRow(TGenMng& generator, int32_t& position, std::unique_ptr<TGenRec> row);

// Reads one object from the file; the rows of a generator move to the
// position in order, its other settings stay behind. Another object inserts
// nothing. A damaged stream raises EDamagedFile.
void ImportTgnFile(const std::filesystem::path& file, TGenMng& generator, int32_t& position);

// One row from one line of an old generator table, as the library delivers
// it: 16 values in single quotes separated by "','". The seven parts are
// the table's own; nothing is parsed.
std::unique_ptr<TGenRec> ParseGenTxtLine(std::string_view line);
// Converts the table with the library, one row per record (one empty row
// when the library cannot convert it).
void ImportGenTable(const std::filesystem::path& file, const std::filesystem::path& programFolder,
                    TGenMng& generator, int32_t& position);

// Positions of the fixed-column text layout, counted from 1.
inline constexpr size_t kFixedCopiesStart = 39;
inline constexpr size_t kFixedTextStart = 43;
inline constexpr size_t kFixedTextMax = 5000;
// True when the copies field (positions 39-42, blank = 1) of every
// non-empty line reads as an integer.
bool CheckFixedTextFile(const std::vector<std::string>& lines);
// The row of one non-empty line: the marker text is start, end and prefix.
std::unique_ptr<TGenRec> ParseFixedTextLine(std::string_view line);
// Every non-empty line as a row at position.
void ImportFixedTextLines(const std::vector<std::string>& lines, TGenMng& generator, int32_t& position);
