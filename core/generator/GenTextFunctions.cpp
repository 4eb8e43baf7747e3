/*
 * Standalone helpers for counter texts. They read decimal and octal values, write octal digits,
 * count decimals and leading zeros, strip zeros and swap character 160 for blanks. None of them
 * share state.
 */
#include "core/generator/GenTextFunctions.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr char kHardSpace = static_cast<char>(160);
constexpr size_t kStrippedLength = 100;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int32_t DecimalPlaces(std::string_view text) {
  const size_t dot = text.find('.');
  // Example "12.50": the dot is at 2 and the size is 5, giving 2; a trailing "." gives 0.
  return dot == std::string_view::npos ? 0 : static_cast<int32_t>(text.size() - dot - 1);
}

int32_t LeadingZeroCount(std::string_view text) {
  const size_t first = text.find_first_not_of('0');
  // A text of zeros only, or an empty text, gives its full size.
  return static_cast<int32_t>(first == std::string_view::npos ? text.size() : first);
}

std::string IntegerPartText(std::string_view text) { return std::string(text.substr(0, text.find('.'))); }

double TextToValue(std::string_view text) {
  bool negative = false;
  // The sign is taken off here so that "+" and "-" are handled alike and the check below looks at
  // the first digit.
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // Only decimal notation: no "inf", "nan" or hexadecimal forms.
  if (text.empty() || !(IsDigit(text[0]) || (text[0] == '.' && text.size() > 1 && IsDigit(text[1])))) return 0.0;
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // std::from_chars leaves value untouched on error, so each error case sets value itself.
  if (result.ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: only a negative exponent makes it small.
    const size_t exponent = text.find_first_of("eE");
    // Example: "1e-400" gives 0 and "1e400" gives HUGE_VAL; the sign is applied afterwards.
    const bool tiny = exponent != std::string_view::npos && exponent + 1 < text.size() && text[exponent + 1] == '-';
    value = tiny ? 0.0 : HUGE_VAL;
  } else if (result.ec != std::errc()) {
    value = 0.0;
  }
  return negative ? -value : value;
}

std::string ClampOctalDigits(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '8' || c == '9') c = '7';
  }
  return out;
}

int64_t OctalValue(std::string_view text) {
  int64_t value = 0;
  for (char c : text) {
    // The check runs before multiplying: value*8+d stays within the 32-bit maximum exactly when
    // value is at most (max-d)/8. An empty text gives 0.
    if (!IsDigit(c) || value > (std::numeric_limits<int32_t>::max() - (c - '0')) / 8) {
      throw EGeneratorNumberError("'" + std::string(text) + "' is not a valid integer value");
    }
    value = value * 8 + (c - '0');
  }
  return value;
}

std::string OctalText(uint64_t value, int32_t digits) {
  std::string out;
  do {
    // Each pass takes the low three bits as one digit, and the do-while gives "0" for value 0.
    // Example: OctalText(8, 3) builds "10", which is padded to "010".
    out.insert(out.begin(), static_cast<char>('0' + (value & 7)));
    value >>= 3;
  } while (value != 0);
  if (static_cast<int32_t>(out.size()) < digits) out.insert(0, static_cast<size_t>(digits) - out.size(), '0');
  return out;
}

std::string StripLeadingZeros(std::string_view text) {
  const size_t first = text.find_first_not_of('0');
  if (first == 0) return std::string(text);
  if (first == std::string_view::npos) return text.empty() ? std::string() : std::string("0");
  // Only this branch caps the length; a text returned by the first branch keeps all its
  // characters.
  return std::string(text.substr(first, kStrippedLength));
}

std::string HardSpacesToBlanks(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == kHardSpace) c = ' ';
  }
  return out;
}

std::string TrimGeneratorText(std::string_view text) { return std::string(TrimmedGeneratorText(text)); }
