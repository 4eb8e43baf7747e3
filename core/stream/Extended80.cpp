/*
 * Converts between long double and the 10-byte extended record. The record holds the significand's
 * 8 bytes low byte first, then a 16-bit word, also low byte first, with the sign bit and the
 * biased 15-bit exponent. PackExtended splits a value with frexp and Assemble lays out the bytes;
 * UnpackExtended reverses this with ldexp.
 */
#include "core/stream/Extended80.h"

#include <cmath>
#include <limits>

namespace {

constexpr int kBias = 16383;
constexpr int kMaxExponent = 0x7FFF;
constexpr uint64_t kIntegerBit = 0x8000000000000000ULL;

TExtendedBytes Assemble(bool negative, int exponent, uint64_t significand) {
  TExtendedBytes out{};
  for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(significand >> (8 * i));
  const uint16_t top = static_cast<uint16_t>((negative ? 0x8000 : 0) | (exponent & kMaxExponent));
  out[8] = static_cast<uint8_t>(top);
  out[9] = static_cast<uint8_t>(top >> 8);
  return out;
}

static_assert(std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384,
              "long double is the 80-bit extended format that files store");

}  // namespace

TExtendedBytes PackExtended(long double value) {
  const bool negative = std::signbit(value);
  // A NaN of either sign is written as the quiet NaN: exponent all ones, integer bit and top
  // fraction bit set. Its payload is not kept.
  if (std::isnan(value)) return Assemble(negative, kMaxExponent, kIntegerBit | (kIntegerBit >> 1));
  const long double magnitude = std::fabs(value);
  if (std::isinf(magnitude)) return Assemble(negative, kMaxExponent, kIntegerBit);
  if (magnitude == 0) return Assemble(negative, 0, 0);
  int exponent = 0;
  const long double fraction = std::frexp(magnitude, &exponent);  // magnitude = fraction * 2^exponent
  // frexp gives a fraction in [0.5, 1), while the format keeps 1.x with an explicit integer bit,
  // hence the -1. For 1.0 it gives 0.5 * 2^1, so biased is 16383 and the significand is 0.5 * 2^64
  // = 2^63.
  int biased = exponent - 1 + kBias;
  if (biased >= kMaxExponent) return Assemble(negative, kMaxExponent, kIntegerBit);
  if (biased <= 0) {
    // Denormal: the significand holds magnitude / 2^(1 - bias - 63).
    const long double scaled = std::ldexp(magnitude, kBias - 1 + 63);
    return Assemble(negative, 0, static_cast<uint64_t>(scaled));
  }
  const long double scaled = std::ldexp(fraction, 64);
  return Assemble(negative, biased, static_cast<uint64_t>(scaled));
}

long double UnpackExtended(const TExtendedBytes& bytes) {
  uint64_t significand = 0;
  for (int i = 0; i < 8; ++i) significand |= static_cast<uint64_t>(bytes[i]) << (8 * i);
  const uint16_t top = static_cast<uint16_t>(bytes[8] | (bytes[9] << 8));
  const bool negative = (top & 0x8000) != 0;
  const int exponent = top & kMaxExponent;
  long double magnitude;
  if (exponent == kMaxExponent) {
    // When the exponent is all ones, a significand holding only the integer bit (or nothing) means
    // infinity, and any fraction bit means NaN, which comes back as the quiet NaN.
    magnitude = (significand << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                        : std::numeric_limits<long double>::quiet_NaN();
  } else {
    // Exponent 0 (zero or denormal) scales like exponent 1, the same scaling PackExtended uses for
    // denormals.
    const int effective = exponent == 0 ? 1 : exponent;
    magnitude = std::ldexp(static_cast<long double>(significand), effective - kBias - 63);
  }
  return negative ? -magnitude : magnitude;
}

long double StoredExtended(long double value) {
  if (!std::isnan(value)) return value;
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  return std::signbit(value) ? -nan : nan;
}
