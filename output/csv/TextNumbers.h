// Numbers in the generator's text files and grid cells: "." as decimal
// point, whatever the locale, and the whole text must be the number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The text without the characters 0 to 32 at both ends.
std::string TrimText(std::string_view text);
// An optional sign and decimal digits, nothing else, within 32 bits.
std::optional<int32_t> ReadWholeInt(std::string_view text);
// An optional sign, digits with at most one ".", an optional exponent.
std::optional<double> ReadDecimal(std::string_view text);
// value with the given number of decimals and "." (C locale).
std::string FormatFixed(double value, int decimals);
