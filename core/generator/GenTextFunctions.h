// Small text and number helpers of the built-in sequence engine.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// A counter text that cannot be read as an octal integer.
class EGeneratorNumberError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Number of characters after the first ".", 0 without one.
int32_t DecimalPlaces(std::string_view text);
// Number of "0" characters at the start.
int32_t LeadingZeroCount(std::string_view text);
// The text up to its first "." (the whole text without one).
std::string IntegerPartText(std::string_view text);
// The decimal value of text ("." as decimal point, an optional exponent);
// the longest readable start counts, 0 when nothing can be read.
double TextToValue(std::string_view text);
// Every "8" and "9" replaced by "7".
std::string ClampOctalDigits(std::string_view text);
// The integer whose octal digits text holds; a character that is not a digit,
// or a value that does not fit a 32-bit integer, raises EGeneratorNumberError.
int64_t OctalValue(std::string_view text);
// The octal digits of value, left-padded with "0" to digits characters.
std::string OctalText(uint64_t value, int32_t digits);
// The text without its leading zeros: zeros only give "0", a text without
// leading zeros is returned unchanged, otherwise the rest (at most 100
// characters).
std::string StripLeadingZeros(std::string_view text);
// Every character 160 replaced by a blank.
std::string HardSpacesToBlanks(std::string_view text);
// Without blanks and control characters at both ends (character 160 stays).
std::string TrimGeneratorText(std::string_view text);
// The same part of |text|, without a copy (inline: it runs once for every
// text the library delivers).
inline std::string_view TrimmedGeneratorText(std::string_view text) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}
