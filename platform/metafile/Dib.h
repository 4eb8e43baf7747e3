// Device-independent bitmaps as metafile records carry them: a bitmap
// information header, an optional colour table and the pixel rows.
#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <vector>

// The header (40 bytes, 24 bits per pixel, no colour table) and the rows,
// bottom row first, each padded to 4 bytes.
struct TDibBytes {
  std::vector<uint8_t> info;
  std::vector<uint8_t> bits;
};
TDibBytes ImageToDib(const QImage& image);

// Builds an image from a header+colour table block and a pixel block (which
// may be parts of one record). Sizes are checked against the bytes given; a
// damaged or unsupported bitmap gives a null image.
QImage DibToImage(const uint8_t* info, size_t infoBytes, const uint8_t* bits, size_t bitsBytes);
// The same for a packed bitmap (header, colours and rows in one block).
QImage PackedDibToImage(const uint8_t* dib, size_t bytes);
