// Writing an Excel 97-2003 workbook (BIFF8 in a compound file) of one
// worksheet "Sheet1" whose cells are texts or numbers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct TXlsCell {
  enum class Kind : uint8_t { Blank, Text, Number };
  Kind Type = Kind::Blank;
  std::u16string Text;
  double Number = 0.0;
};

using TXlsRows = std::vector<std::vector<TXlsCell>>;

inline constexpr size_t kXlsMaxRows = 65536;
inline constexpr size_t kXlsMaxColumns = 256;
inline constexpr size_t kXlsMaxText = 32767;

// The workbook's bytes; raises std::length_error for more rows, columns or
// text than the format holds.
std::string BuildWorkbook(const TXlsRows& rows);
// BuildWorkbook written atomically: nothing is written when it fails.
void WriteWorkbook(const std::filesystem::path& file, const TXlsRows& rows);
