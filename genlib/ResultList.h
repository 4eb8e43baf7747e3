// The list of result texts a service builds before delivering the first one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vorivuva {

// A result list may hold at most this many texts (copies included) and this
// many characters in all. A range that would need more is not expanded at
// all: building it would exhaust memory long before the first result could
// be delivered.
inline constexpr std::size_t kMaxResults = 1'000'000;
inline constexpr std::size_t kMaxResultBytes = std::size_t{256} << 20;

class ResultLimitExceeded : public std::runtime_error {
 public:
  ResultLimitExceeded() : std::runtime_error("range yields too many texts") {}
};

class ResultList {
 public:
  // Appends text copies times in a row with every character 160 turned into
  // a blank; copies of 0 or less append nothing. Throws ResultLimitExceeded
  // when the list would grow past its limits.
  void Append(std::string_view text, std::int64_t copies);

  std::vector<std::string> Take() { return std::move(texts_); }

 private:
  std::vector<std::string> texts_;
  std::size_t bytes_ = 0;
};

}  // namespace vorivuva
