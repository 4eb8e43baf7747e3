/*
 * Keeps the growing list of result texts within kMaxResults texts and kMaxResultBytes bytes. Each
 * text counts its length plus one byte.
 */
#include "genlib/ResultList.h"

#include <algorithm>

namespace vorivuva {

namespace {

constexpr char kHardSpace = static_cast<char>(160);

}  // namespace

void ResultList::Append(std::string_view text, std::int64_t copies) {
  if (copies <= 0) return;
  const auto count = static_cast<std::uint64_t>(copies);
  // Both limits are checked before anything is inserted, so a refused Append leaves the list
  // unchanged; the subtraction form cannot overflow. Example: 3 copies of "AB" count 3 texts and 9
  // bytes.
  if (count > kMaxResults - texts_.size()) throw ResultLimitExceeded();
  const std::uint64_t bytes = count * (text.size() + 1);
  if (bytes > kMaxResultBytes - bytes_) throw ResultLimitExceeded();
  std::string plain(text);
  std::replace(plain.begin(), plain.end(), kHardSpace, ' ');
  texts_.insert(texts_.end(), static_cast<std::size_t>(count), plain);
  bytes_ += static_cast<std::size_t>(bytes);
}

}  // namespace vorivuva
