/*
 * Trims text and reads and writes numbers through std::from_chars and std::to_chars, which ignore
 * the locale, so "." is the only decimal point. Each reader accepts a text only when all of it is
 * one number, and answers nothing otherwise.
 */
#include "output/csv/TextNumbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

std::string TrimText(std::string_view text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return std::string(text.substr(first, last - first));
}

std::optional<int32_t> ReadWholeInt(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // from_chars takes no leading '+', so one is stripped here; a second one ("++5") or a lone "+"
  // is refused.
  if (text.empty() || text.front() == '+') return std::nullopt;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "3000000000" fails as out of range and "12a" stops before the end; both give nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> ReadDecimal(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  double value = 0.0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // from_chars also reads "inf" and "nan"; the finiteness test refuses them, and "1e999" fails as
  // out of range.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string FormatFixed(double value, int decimals) {
  char buffer[400];
  // Fixed notation of a large value such as 1e300 needs over 300 digits; a value too long for the
  // buffer gives "0". FormatFixed(3.14159, 2) gives "3.14".
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) return "0";
  return std::string(buffer, end);
}
