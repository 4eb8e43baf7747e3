// The fixed-column text conversion: cuts the columns of each input line by
// character positions and writes the fixed-width file that the generator's
// text import reads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/convert/ConvPresets.h"
#include "core/stream/Collection.h"

// One converted input line; texts of columns that are off stay empty.
class TRecToConv : public TStreamableObject {
 public:
  std::string Group;
  std::string Head1;
  std::string Head2;
  std::string Repeat;
  std::string Text;
};

// The converted lines, ordered by marker text when sorted: upper case of
// a-z only, bytes compared unsigned, a missing item smaller. Duplicates
// allowed; unsorted (reading order) until SetSorted(true).
class TRecColl : public TSortedCollection {
 public:
  static constexpr int32_t kCapacity = 100;

  TRecColl();
  int Compare(const void* key1, const void* key2) const override;
  TRecToConv* Line(int32_t index) const { return ItemAs<TRecToConv>(index); }
};

// The columns of one line as the preset says, or nullptr for an empty line
// or, with "drop empty", a line without marker text.
std::unique_ptr<TRecToConv> CutFixedColumns(std::string_view line, const TConvInfo& preset);

// text with blanks appended up to width, or its first width characters.
std::string PadToWidth(std::string_view text, size_t width);

// One output line without its line end: group 11, head 1 12, head 2 12,
// three blanks, repeat count 4, then the whole marker text.
std::string FormatConvLine(const TRecToConv& line);

// The output file's bytes for the input's bytes (lines end at CR, LF or
// CR LF).
std::string ConvertText(std::string_view input, const TConvInfo& preset);

// Reads input, converts it and writes output through a temporary file
// renamed over it. A file that cannot be read or written raises
// std::runtime_error with the reason.
void ConvertTextFile(const std::filesystem::path& input, const std::filesystem::path& output, const TConvInfo& preset);
