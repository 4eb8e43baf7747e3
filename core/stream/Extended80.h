// The 80-bit x87 double-extended format as files store it: 8 bytes of
// significand with an explicit integer bit, then sign and 15-bit exponent.
#pragma once

#include <array>
#include <cstdint>

using TExtendedBytes = std::array<uint8_t, 10>;

TExtendedBytes PackExtended(long double value);
long double UnpackExtended(const TExtendedBytes& bytes);
// What storing value and loading it back gives, without the bytes: the
// value itself, as the program's long double is this format, except that
// a NaN comes back as the quiet NaN of its sign.
long double StoredExtended(long double value);
