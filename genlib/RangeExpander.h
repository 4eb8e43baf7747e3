// Expansion of a split range into its run of marker texts.
#pragma once

#include "genlib/ResultList.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorivuva {

// The texts of a range given as prefix, counter 1 from, counter 1 to, middle,
// counter 2 from, counter 2 to and suffix, each repeated copies times, in
// generation order. A part that is empty or all blanks counts as empty.
// Throws ResultLimitExceeded for a range too large for a ResultList.
std::vector<std::string> ExpandRange(const std::array<std::string, 7>& parts,
                                     std::string_view stepText, std::int64_t copies);

}  // namespace vorivuva
