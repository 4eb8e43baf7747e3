/*
 * Decodes JPEG bytes in memory into a QImage with libjpeg. DecodeJpeg sets up an error manager
 * whose error_exit jumps back into Decode, so any libjpeg failure becomes an error text.
 * DecodeJpeg then destroys the decompressor in every case and turns a non-empty text into
 * EJpegError.
 */
#include "platform/image/JpegImage.h"

#include <csetjmp>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

// Every 8 x 8 block of a component needs at least one bit, so a file cannot
// describe more pixels than this per byte.
constexpr uint64_t kMaxPixelsPerByte = 64 * 8;

// base must stay the first member, because OnError casts the jpeg_error_mgr pointer that libjpeg
// passes back into the whole TErrorManager.
struct TErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
  auto* manager = reinterpret_cast<TErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->jump, 1);
}

void OnMessage(j_common_ptr, int) {}

// The decoding itself; answers an error text, empty on success. Kept free
// of objects with destructors between setjmp and longjmp.
std::string Decode(jpeg_decompress_struct& info, TErrorManager& errors, std::string_view bytes, int denominator,
                   QImage& image) {
  // A later libjpeg failure resumes here with a non-zero value, and the message OnError formatted
  // is returned.
  if (setjmp(errors.jump) != 0) return errors.message;
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Example: a 1000-byte file can describe at most 512,000 pixels. A header claiming 1000 x 1000
  // is therefore refused before any pixel memory is allocated.
  if (static_cast<uint64_t>(info.image_width) * info.image_height > bytes.size() * kMaxPixelsPerByte) {
    return "picture size larger than the file can hold";
  }
  info.scale_num = 1;
  info.scale_denom = static_cast<unsigned>(denominator);
  const bool grey = info.jpeg_color_space == JCS_GRAYSCALE;
  // Grey rows come out as one byte per pixel, matching Format_Grayscale8. Others come out as four
  // bytes (B, G, R, unused), which is how Format_RGB32 lays out a pixel on little-endian machines.
  info.out_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGRX;
  jpeg_start_decompress(&info);
  // output_width and output_height hold the scaled size and are known only after
  // jpeg_start_decompress. For example, 1000 x 600 at denominator 4 gives 250 x 150.
  image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                 grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
  if (image.isNull()) return "picture too large";
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
    // Each row is decoded straight into the image's own memory.
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return {};
}

}  // namespace

QImage DecodeJpeg(std::string_view bytes, int denominator) {
  // Any other denominator falls back to full size rather than failing.
  if (denominator != 1 && denominator != 2 && denominator != 4 && denominator != 8) denominator = 1;
  jpeg_decompress_struct info{};
  TErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  // Messages are neither printed nor acted on, so warnings do not stop decoding.
  errors.base.output_message = [](j_common_ptr) {};
  errors.base.emit_message = OnMessage;
  QImage image;
  const std::string failure = Decode(info, errors, bytes, denominator, image);
  // Runs after success and failure alike and frees what libjpeg allocated.
  jpeg_destroy_decompress(&info);
  if (!failure.empty()) throw EJpegError("JPEG picture: " + failure);
  return image;
}
