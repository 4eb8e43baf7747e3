// Splitting of a start and an end marker text into the parts of a range.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vorivuva {

struct SplitRange {
  // Prefix, counter 1 from, counter 1 to, middle, counter 2 from, counter 2
  // to, suffix; blanks inside the parts are held as character 160.
  std::array<std::string, 7> parts;
  int direction = 0;  // 1 ascending, -1 descending, 0 neither
};

// The range of a start and end text, or nothing when the pair is refused.
std::optional<SplitRange> SplitStartEnd(std::string_view start, std::string_view end);

}  // namespace vorivuva
