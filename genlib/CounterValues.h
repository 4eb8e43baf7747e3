// The run of texts one counter of a range takes.
#pragma once

#include "genlib/DecimalNumber.h"

#include <string>
#include <vector>

namespace vorivuva {

enum class CounterMode {
  Alone,   // the only counter of a range: equal from and to values yield nothing
  Nested,  // one of two counters: equal from and to values yield that one value
};

// Texts of a counter in counting order. A counter whose from text begins with
// a digit counts its value by step towards the to value; a step of 0 or one
// that leads away from the to value yields nothing, so that every range ends.
// Any other counter runs through the character codes where from and to
// differ, upwards only. Throws ResultLimitExceeded past kMaxResults values.
std::vector<std::string> CounterTexts(const std::string& from, const std::string& to,
                                      const DecimalNumber& step, CounterMode mode);

}  // namespace vorivuva
