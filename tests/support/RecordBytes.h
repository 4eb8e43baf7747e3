// Little-endian pieces for building stored records by hand in tests.
#pragma once

#include <cstdint>
#include <string>

namespace record_bytes {

inline std::string I32(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  std::string b(4, '\0');
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
  return b;
}

inline std::string I16(int16_t v) {
  const auto u = static_cast<uint16_t>(v);
  return std::string{static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}

inline std::string U8(uint8_t v) { return std::string(1, static_cast<char>(v)); }

inline std::string Str(const std::string& s) { return I16(static_cast<int16_t>(s.size())) + s; }

// 80-bit extended values used by the records: 0.0, 1.0 and 2.5.
inline std::string ExtZero() { return std::string(10, '\0'); }
inline std::string ExtOne() { return std::string("\0\0\0\0\0\0\0\x80\xFF\x3F", 10); }
inline std::string ExtTwoAndHalf() { return std::string("\0\0\0\0\0\0\0\xA0\x00\x40", 10); }

}  // namespace record_bytes
