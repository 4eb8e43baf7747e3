// The 80-bit x87 double-extended format as files store it: 8 bytes of
// significand with an explicit integer bit, then sign and 15-bit exponent.
#pragma once

#include <array>
#include <cstdint>

using TExtendedBytes = std::array<uint8_t, 10>;

TExtendedBytes PackExtended(long double value);
long double UnpackExtended(const TExtendedBytes& bytes);
