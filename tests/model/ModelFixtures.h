// Small hand-made inputs for the marker model tests.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/Geometry.h"

namespace model_fixtures {

// Little-endian bytes of a 32-bit value.
inline std::string LE32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// An enhanced metafile laid out by hand: an 88-byte header record with the
// given frame (0.01 mm), then an end-of-file record. totalOverride, when not
// 0, is written as the header's total size instead of the real one.
inline std::string MakeEmf(const TRect& frame, uint32_t totalOverride = 0) {
  const uint32_t total = 88 + 20;
  std::string b;
  b += LE32(1);                                            // iType EMR_HEADER
  b += LE32(88);                                           // nSize
  b += LE32(0) + LE32(0) + LE32(100) + LE32(50);           // rclBounds (pixels)
  b += LE32(static_cast<uint32_t>(frame.Left)) + LE32(static_cast<uint32_t>(frame.Top)) +
       LE32(static_cast<uint32_t>(frame.Right)) + LE32(static_cast<uint32_t>(frame.Bottom));  // rclFrame
  b += " EMF";                                             // dSignature
  b += LE32(0x10000);                                      // nVersion
  b += LE32(totalOverride != 0 ? totalOverride : total);   // nBytes
  b += LE32(2);                                            // nRecords
  b += std::string("\x01\x00\x00\x00", 4);                 // nHandles, sReserved
  b += LE32(0) + LE32(0) + LE32(0);                        // description, palette
  b += LE32(1024) + LE32(768) + LE32(320) + LE32(240);     // device size
  b += LE32(14) + LE32(20) + LE32(0) + LE32(16) + LE32(20);  // EMR_EOF
  return b;
}

}  // namespace model_fixtures
