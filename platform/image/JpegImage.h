// JPEG pictures decoded by libjpeg.
#pragma once
#include <QImage>
#include <stdexcept>
#include <string_view>

class EJpegError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decodes a JPEG file's bytes at 1/denominator of its size (1, 2, 4 or 8;
// libjpeg scales while decoding). Grey pictures come back as 8-bit grey,
// all others as RGB32. A damaged file, or one whose stated size could not
// come from so few bytes, raises EJpegError.
QImage DecodeJpeg(std::string_view bytes, int denominator = 1);
