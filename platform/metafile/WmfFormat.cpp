/*
 * Turns a placeable header into its 22 little-endian bytes and derives the checksum from those
 * same bytes, so the checksum written and the one PlaceableChecksum returns come from a single
 * layout.
 */
#include "platform/metafile/WmfFormat.h"

namespace wmf {

std::array<uint8_t, kPlaceableSize> PlaceableBytes(const TPlaceableHeader& header) {
  std::array<uint8_t, kPlaceableSize> b{};
  auto put16 = [&b](size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  put16(0, static_cast<uint16_t>(kPlaceableKey));
  put16(2, static_cast<uint16_t>(kPlaceableKey >> 16));
  put16(4, 0);  // handle
  put16(6, static_cast<uint16_t>(header.left));
  put16(8, static_cast<uint16_t>(header.top));
  put16(10, static_cast<uint16_t>(header.right));
  put16(12, static_cast<uint16_t>(header.bottom));
  put16(14, header.unitsPerInch);
  put16(16, 0);  // reserved
  put16(18, 0);
  uint16_t sum = 0;
  // XOR of the ten words in bytes 0 to 19. The handle and reserved words are written as zero, so
  // they add nothing to it.
  for (size_t at = 0; at < 20; at += 2) sum ^= static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
  put16(20, sum);
  return b;
}

uint16_t PlaceableChecksum(const TPlaceableHeader& header) {
  std::array<uint8_t, kPlaceableSize> b = PlaceableBytes(header);
  // Builds the whole header and reads back bytes 20 and 21, so the header's own checksum field
  // plays no part.
  return static_cast<uint16_t>(b[20] | (b[21] << 8));
}

}  // namespace wmf
