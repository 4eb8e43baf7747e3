// Expansion of a split range into its run of marker texts.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vorivuva {

// A result list may hold at most this many texts (copies included). A range
// that would need more is not expanded at all: building it would exhaust
// memory long before the first result could be delivered.
inline constexpr std::size_t kMaxResults = 1'000'000;

class ResultLimitExceeded : public std::runtime_error {
 public:
  ResultLimitExceeded() : std::runtime_error("range yields too many texts") {}
};

// Appends text copies times with every character 160 turned into a blank.
// Throws ResultLimitExceeded when the list would grow past kMaxResults.
void AppendCopies(std::vector<std::string>& list, std::string_view text, std::int64_t copies);

// The texts of a range given as prefix, counter 1 from, counter 1 to, middle,
// counter 2 from, counter 2 to and suffix, each repeated copies times, in
// generation order. A part that is empty or all blanks counts as empty.
// Throws ResultLimitExceeded for a range of more than kMaxResults texts.
std::vector<std::string> ExpandRange(const std::array<std::string, 7>& parts,
                                     std::string_view stepText, std::int64_t copies);

}  // namespace vorivuva
