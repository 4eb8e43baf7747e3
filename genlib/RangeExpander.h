// Expansion of a split range into its run of marker texts.
#pragma once

#include "genlib/CounterValues.h"
#include "genlib/ResultList.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorivuva {

// The texts of a range given as prefix, counter 1 from, counter 1 to, middle,
// counter 2 from, counter 2 to and suffix, each repeated copies times, in
// generation order, with every character 160 turned into a blank. A part
// that is empty or all blanks counts as empty. The texts are made one at a
// time as they are handed over, so memory does not grow with their number.
class RangeExpansion {
 public:
  // Throws ResultLimitExceeded, before any text is made, for a range too
  // large for a ResultList.
  RangeExpansion(const std::array<std::string, 7>& parts, std::string_view stepText, std::int64_t copies);

  // Calls deliver(text, copies) once per text in generation order; copies
  // is how many times in a row the text stands in the range.
  template <class Deliver>
  void ForEach(Deliver&& deliver);

 private:
  void Compose(const std::string& first, const std::string& second);
  void CheckLimits();

  enum Part { kPrefix, kC1From, kC1To, kMiddle, kC2From, kC2To, kSuffix };
  std::array<std::string, 7> parts_;
  std::int64_t copies_ = 0;
  bool none_ = false;
  std::optional<CounterRun> outer_;
  std::optional<CounterRun> inner_;
  std::string text_;
};

template <class Deliver>
void RangeExpansion::ForEach(Deliver&& deliver) {
  if (none_ || copies_ <= 0) return;
  if (!outer_) {
    Compose(std::string(), std::string());
    deliver(std::string_view(text_), copies_);
    return;
  }
  std::string first;
  std::string second;
  outer_->Restart();
  while (outer_->Next(first)) {
    if (!inner_) {
      Compose(first, second);
      deliver(std::string_view(text_), copies_);
      continue;
    }
    inner_->Restart();
    while (inner_->Next(second)) {
      Compose(first, second);
      deliver(std::string_view(text_), copies_);
    }
  }
}

// All texts of the range in a list (each copy its own entry).
std::vector<std::string> ExpandRange(const std::array<std::string, 7>& parts, std::string_view stepText,
                                     std::int64_t copies);

}  // namespace vorivuva
