// Exact decimal numbers read from the front of a text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorivuva {

// A decimal number kept as its digits, so that comparing and rewriting never
// loses a digit whatever its length.
struct DecimalNumber {
  bool negative = false;
  std::string whole;     // digits without leading zeros; empty for 0
  std::string fraction;  // digits after the point without trailing zeros

  bool IsZero() const { return whole.empty() && fraction.empty(); }
  bool IsWhole() const { return fraction.empty(); }
};

// The leading decimal number of a text: optional blanks, an optional sign,
// digits and an optional "." with more digits. "." is the decimal point
// whatever the locale. A text without a leading number has the value 0.
DecimalNumber LeadingNumber(std::string_view text);

// -1, 0 or 1 as a is less than, equal to or greater than b.
int CompareNumbers(const DecimalNumber& a, const DecimalNumber& b);

// The shortest decimal text of the number: "." as point, no blanks, no
// thousands separator, no point for a whole number ("0" for zero).
std::string NumberText(const DecimalNumber& number);

// The number rounded to the given count of decimals, halves to even, and
// written with exactly that many decimals ("." as point; no point for 0).
std::string FixedText(const DecimalNumber& number, int decimals);

// Fixed-point form used for counting: the value in units of 10^-scale.
using Units = __int128;

// At most this many digits take part in counting, so that the sum of two
// values can never overflow.
inline constexpr int kMaxCountingDigits = 36;

// The number in units of 10^-scale, or nothing when it needs more than
// kMaxCountingDigits digits at that scale.
std::optional<Units> ToUnits(const DecimalNumber& number, int scale);

// The shortest decimal text of units of 10^-scale.
std::string UnitsText(Units units, int scale);

}  // namespace vorivuva
