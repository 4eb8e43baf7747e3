/*
 * Reads, compares, rounds and converts decimal numbers kept as digit strings. LeadingNumber
 * normalizes them (no leading whole zeros, no trailing fraction zeros, no negative zero), and the
 * comparisons and texts rely on that form. ToUnits and UnitsText move between it and a scaled
 * __int128 for counting, UnitsText returning through NumberText.
 */
#include "genlib/DecimalNumber.h"

#include "genlib/CharClass.h"

#include <algorithm>

namespace vorivuva {

namespace {

std::string_view TakeDigits(std::string_view text, std::size_t& pos) {
  const std::size_t begin = pos;
  while (pos < text.size() && IsDecimalDigit(text[pos])) ++pos;
  return text.substr(begin, pos - begin);
}

std::string WithoutLeadingZeros(std::string_view digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string() : std::string(digits.substr(first));
}

std::string WithoutTrailingZeros(std::string_view digits) {
  const std::size_t last = digits.find_last_not_of('0');
  return last == std::string_view::npos ? std::string() : std::string(digits.substr(0, last + 1));
}

int CompareMagnitudes(const DecimalNumber& a, const DecimalNumber& b) {
  // Because whole digits carry no leading zeros, a longer whole part is the larger one, and equal
  // lengths compare digit by digit as text.
  if (a.whole.size() != b.whole.size()) return a.whole.size() < b.whole.size() ? -1 : 1;
  if (const int c = a.whole.compare(b.whole); c != 0) return c < 0 ? -1 : 1;
  const int c = a.fraction.compare(b.fraction);  // no trailing zeros: plain order works
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

DecimalNumber LeadingNumber(std::string_view text) {
  DecimalNumber number;
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
    negative = text[pos] == '-';
    ++pos;
  }
  const std::string_view whole = TakeDigits(text, pos);
  std::string_view fraction;
  // The point is taken only with a digit after it, so "3." reads as 3.
  if (pos + 1 < text.size() && text[pos] == '.' && IsDecimalDigit(text[pos + 1])) {
    ++pos;
    fraction = TakeDigits(text, pos);
  }
  number.whole = WithoutLeadingZeros(whole);
  number.fraction = WithoutTrailingZeros(fraction);
  // "-0" and "-0.00" both come out as plain zero.
  number.negative = negative && !number.IsZero();
  return number;
}

int CompareNumbers(const DecimalNumber& a, const DecimalNumber& b) {
  if (a.negative != b.negative) return a.negative ? -1 : 1;
  const int magnitude = CompareMagnitudes(a, b);
  // When both are negative the larger magnitude is the smaller number.
  return a.negative ? -magnitude : magnitude;
}

std::string NumberText(const DecimalNumber& number) {
  std::string text = number.negative ? "-" : "";
  text += number.whole.empty() ? "0" : number.whole;
  if (!number.fraction.empty()) text += "." + number.fraction;
  return text;
}

namespace {

bool RoundsUp(std::string_view kept, std::string_view dropped) {
  if (dropped.empty() || dropped.front() < '5') return false;
  // More than half is dropped when the first dropped digit is above 5, or is 5 with any nonzero
  // digit after it. At an exact half, 2.5 to 0 decimals stays "2" and 3.5 becomes "4".
  if (dropped.front() > '5' || dropped.find_first_not_of('0', 1) != std::string_view::npos) return true;
  return !kept.empty() && (kept.back() - '0') % 2 == 1;  // a tie goes to the even digit
}

void IncrementDigits(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  // Every digit was 9 and carried: "99" becomes "100".
  digits.insert(0, 1, '1');
}

}  // namespace

std::string FixedText(const DecimalNumber& number, int decimals) {
  const std::string whole = number.whole.empty() ? "0" : number.whole;
  std::string fraction = number.fraction;
  if (static_cast<int>(fraction.size()) < decimals) fraction.append(decimals - fraction.size(), '0');
  // Whole and kept decimals form one digit string so a carry crosses the point: 9.96 at 1 decimal
  // gives kept "99" and dropped "6", which rounds to "100" and, with the point two digits in,
  // "10.0".
  std::string kept = whole + fraction.substr(0, decimals);
  const std::string_view dropped = std::string_view(fraction).substr(decimals);
  if (RoundsUp(kept, dropped)) IncrementDigits(kept);
  const std::size_t point = kept.size() - static_cast<std::size_t>(decimals);
  std::string text = kept.substr(0, point);
  if (decimals > 0) text += "." + kept.substr(point);
  // The sign is dropped when rounding leaves only zeros: -0.004 at 2 decimals gives "0.00".
  const bool zero = kept.find_first_not_of('0') == std::string::npos;
  return (number.negative && !zero ? "-" : "") + text;
}

std::optional<Units> ToUnits(const DecimalNumber& number, int scale) {
  // Refuses rather than rounds a number with more fraction digits than the scale.
  if (static_cast<int>(number.fraction.size()) > scale) return std::nullopt;
  if (static_cast<int>(number.whole.size()) + scale > kMaxCountingDigits) return std::nullopt;
  Units units = 0;
  // Whole digits then fraction digits padded to the scale: 12.5 at scale 2 gives 1250.
  for (char c : number.whole) units = units * 10 + (c - '0');
  for (int i = 0; i < scale; ++i) {
    const char c = i < static_cast<int>(number.fraction.size()) ? number.fraction[i] : '0';
    units = units * 10 + (c - '0');
  }
  return number.negative ? -units : units;
}

std::string UnitsText(Units units, int scale) {
  const bool negative = units < 0;
  if (negative) units = -units;
  std::string digits;
  do {
    digits.push_back(static_cast<char>('0' + static_cast<int>(units % 10)));
    units /= 10;
  } while (units != 0);
  while (static_cast<int>(digits.size()) <= scale) digits.push_back('0');
  std::reverse(digits.begin(), digits.end());
  DecimalNumber number;
  const std::size_t point = digits.size() - static_cast<std::size_t>(scale);
  number.whole = WithoutLeadingZeros(std::string_view(digits).substr(0, point));
  number.fraction = WithoutTrailingZeros(std::string_view(digits).substr(point));
  number.negative = negative && !number.IsZero();
  return NumberText(number);
}

}  // namespace vorivuva
