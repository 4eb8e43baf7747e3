/*
 * Converts between QImage and device-independent bitmap bytes. ImageToDib always writes a 40-byte
 * header with 24-bit bottom-up rows. DibToImage reads 1-, 4-, 8-, 16-, 24- and 32-bit bitmaps,
 * either uncompressed or with bit-field masks at 16 or 32 bits. It checks every size it reads
 * against the bytes given, and returns a null image on any failure. PackedDibToImage finds where
 * the pixel rows start in a single block, then hands the two parts to DibToImage.
 */
#include "platform/metafile/Dib.h"

#include "platform/metafile/LeBytes.h"

namespace {

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
// Bitmaps with more pixels than this are refused before any image is allocated.
constexpr int64_t kMaxPixels = 64LL * 1024 * 1024;

struct DibHeader {
  uint32_t size = 0;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t bitCount = 0;
  uint32_t compression = 0;
  uint32_t colorsUsed = 0;
};

// Each row is padded to a whole number of 32-bit words. For example, width 3 at 24 bits gives (72
// + 31) / 32 = 3 words, which is 12 bytes, and width 5 at 1 bit gives 4 bytes.
size_t RowBytes(int32_t width, uint16_t bitCount) {
  return ((static_cast<size_t>(width) * bitCount + 31) / 32) * 4;
}

// Counts the zero bits below the mask's lowest set bit; 0x03E0 gives 5. A zero mask gives 0.
int MaskShift(uint32_t mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// Scales a masked field to 0..255. With mask 0x03E0 the field runs 0..31, so a field value of 31
// gives 255 and 16 gives 131.
int MaskValue(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  uint32_t v = (pixel & mask) >> MaskShift(mask);
  uint32_t max = mask >> MaskShift(mask);
  return static_cast<int>(v * 255 / max);
}

}  // namespace

TDibBytes ImageToDib(const QImage& source) {
  // Converting to RGB888 first lets the loop below copy plain three-byte pixels.
  QImage image = source.convertToFormat(QImage::Format_RGB888);
  TDibBytes out;
  le::TLeWriter h;
  size_t row = RowBytes(image.width(), 24);
  h.U32(40);
  h.I32(image.width());
  h.I32(image.height());
  h.U16(1);
  h.U16(24);
  h.U32(kBiRgb);
  // After the image size come four zero fields: pixels per metre horizontally and vertically,
  // colours used and important colours.
  h.U32(static_cast<uint32_t>(row * image.height()));
  h.U32(0);
  h.U32(0);
  h.U32(0);
  h.U32(0);
  out.info = h.Take();
  out.bits.assign(row * image.height(), 0);
  for (int y = 0; y < image.height(); ++y) {
    // The height is written as a positive number, which marks the rows as bottom-up, so output row
    // 0 is the image's last line.
    const uchar* line = image.constScanLine(image.height() - 1 - y);
    uint8_t* dst = out.bits.data() + row * y;
    for (int x = 0; x < image.width(); ++x) {
      // Bitmap pixels store blue, green, red, so red and blue swap places. Padding bytes stay zero
      // from the assign above.
      dst[x * 3] = line[x * 3 + 2];
      dst[x * 3 + 1] = line[x * 3 + 1];
      dst[x * 3 + 2] = line[x * 3];
    }
  }
  return out;
}

QImage DibToImage(const uint8_t* info, size_t infoBytes, const uint8_t* bits, size_t bitsBytes) {
  try {
    DibHeader h;
    h.size = le::U32(info, infoBytes, 0);
    // The header must be at least the 40-byte basic header and must fit in the bytes given.
    if (h.size < 40 || h.size > infoBytes) return {};
    h.width = le::I32(info, infoBytes, 4);
    h.height = le::I32(info, infoBytes, 8);
    h.bitCount = le::U16(info, infoBytes, 14);
    h.compression = le::U32(info, infoBytes, 16);
    h.colorsUsed = le::U32(info, infoBytes, 32);
    // A negative height marks top-down rows. Widening to 64 bits before negating keeps INT32_MIN
    // in range.
    bool topDown = h.height < 0;
    int64_t height = topDown ? -static_cast<int64_t>(h.height) : h.height;
    if (h.width <= 0 || height <= 0 || h.width * height > kMaxPixels) return {};
    bool indexed = h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8;
    bool direct = h.bitCount == 16 || h.bitCount == 24 || h.bitCount == 32;
    if (!indexed && !direct) return {};
    // Bit-field compression is accepted only at 16 or 32 bits. Every other compression is refused.
    if (h.compression != kBiRgb && !(h.compression == kBiBitfields && (h.bitCount == 16 || h.bitCount == 32))) {
      return {};
    }
    // When no masks are given, 16-bit pixels use 5 bits per channel and 32-bit pixels use 8.
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (h.bitCount == 32) {
      masks[0] = 0xFF0000;
      masks[1] = 0xFF00;
      masks[2] = 0xFF;
    }
    size_t colorsAt = h.size;
    if (h.compression == kBiBitfields) {
      // The masks follow a basic header, or lie at the same offset inside a longer one.
      for (int i = 0; i < 3; ++i) masks[i] = le::U32(info, infoBytes, 40 + 4 * i);
      // The colour table starts after the 12 mask bytes only for a 40-byte header; in a longer
      // header the masks lie inside it.
      if (h.size == 40) colorsAt += 12;
    }
    std::vector<QRgb> palette;
    if (indexed) {
      // When the colours-used field is zero, the palette has 2^bitCount entries. The table must
      // fit between colorsAt and infoBytes.
      uint64_t count = h.colorsUsed != 0 ? h.colorsUsed : (1u << h.bitCount);
      if (count > 256 || count * 4 > infoBytes - std::min(infoBytes, colorsAt)) return {};
      for (uint64_t i = 0; i < count; ++i) {
        size_t at = colorsAt + i * 4;
        palette.push_back(qRgb(info[at + 2], info[at + 1], info[at]));
      }
    }
    size_t row = RowBytes(h.width, h.bitCount);
    if (row * static_cast<size_t>(height) > bitsBytes) return {};
    QImage image(h.width, static_cast<int>(height), QImage::Format_RGB32);
    for (int64_t y = 0; y < height; ++y) {
      // Bottom-up bitmaps store the image's last line first.
      const uint8_t* src = bits + row * static_cast<size_t>(topDown ? y : height - 1 - y);
      auto* dst = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
      for (int32_t x = 0; x < h.width; ++x) {
        QRgb c = 0;
        switch (h.bitCount) {
          case 1: case 4: case 8: {
            // Pixels are packed from the high bits of each byte. At 4 bits, x = 2 gives shift 4
            // (the high nibble of byte 1) and x = 3 gives shift 0 (the low nibble).
            size_t bit = static_cast<size_t>(x) * h.bitCount;
            int shift = 8 - h.bitCount - static_cast<int>(bit % 8);
            uint32_t index = (src[bit / 8] >> shift) & ((1u << h.bitCount) - 1);
            // An index past a short palette gives black.
            c = index < palette.size() ? palette[index] : qRgb(0, 0, 0);
            break;
          }
          case 16: {
            uint32_t v = static_cast<uint32_t>(src[x * 2] | (src[x * 2 + 1] << 8));
            c = qRgb(MaskValue(v, masks[0]), MaskValue(v, masks[1]), MaskValue(v, masks[2]));
            break;
          }
          case 24:
            c = qRgb(src[x * 3 + 2], src[x * 3 + 1], src[x * 3]);
            break;
          default: {
            // The bound given is the row's pixel bytes, so the read is checked against the row.
            uint32_t v = le::U32(src, 4 * static_cast<size_t>(h.width), 4 * static_cast<size_t>(x));
            c = qRgb(MaskValue(v, masks[0]), MaskValue(v, masks[1]), MaskValue(v, masks[2]));
            break;
          }
        }
        dst[x] = c;
      }
    }
    return image;
  } catch (const EMetafileError&) {
    return {};
  }
}

QImage PackedDibToImage(const uint8_t* dib, size_t bytes) {
  if (bytes < 40) return {};
  uint32_t size = le::U32(dib, bytes, 0);
  uint16_t bitCount = le::U16(dib, bytes, 14);
  uint32_t compression = le::U32(dib, bytes, 16);
  uint32_t used = le::U32(dib, bytes, 32);
  if (size < 40 || size > bytes) return {};
  // Only bitmaps of 8 bits or fewer carry a colour table. Its size follows the same rule as in
  // DibToImage.
  uint64_t colors = bitCount <= 8 ? (used != 0 ? used : (1u << bitCount)) : 0;
  // The pixel rows start after the header, the colour table and, for a 40-byte bit-field header,
  // the 12 mask bytes.
  uint64_t infoBytes = size + colors * 4 + (compression == kBiBitfields && size == 40 ? 12 : 0);
  if (infoBytes > bytes) return {};
  return DibToImage(dib, static_cast<size_t>(infoBytes), dib + infoBytes, bytes - static_cast<size_t>(infoBytes));
}
