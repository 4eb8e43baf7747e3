/*
 * Holds an enhanced metafile as one unchanging byte string behind a shared pointer, and checks it
 * on every way in. CheckEmfHeader reads fixed fields of the 88-byte header and returns the total
 * length. Read uses that length to learn how many bytes follow, and the constructor then requires
 * the whole buffer to be exactly that long. Write sends the bytes out unchanged, Frame decodes the
 * frame rectangle from the header, and Empty builds a small metafile that passes the same checks.
 */
#include "core/model/EmfBytes.h"

#include <cstring>

#include "core/stream/ObjectStream.h"

namespace {

constexpr uint32_t kEmrHeader = 1;
constexpr uint32_t kEmfSignature = 0x464D4520;  // " EMF"
// Byte offsets into the header of the header size, the frame, the signature and the total size.
constexpr size_t kOffSize = 4;
constexpr size_t kOffFrame = 24;
constexpr size_t kOffSignature = 40;
constexpr size_t kOffBytes = 48;

// Copies four bytes into an integer instead of casting the pointer, so unaligned offsets are read
// without undefined behaviour; the caller must already know that offset + 4 lies within bytes.
uint32_t U32At(std::string_view bytes, size_t offset) {
  uint32_t v = 0;
  std::memcpy(&v, bytes.data() + offset, sizeof v);
  return v;
}

int32_t I32At(std::string_view bytes, size_t offset) { return static_cast<int32_t>(U32At(bytes, offset)); }

[[noreturn]] void NotAMetafile() { throw EReadError("Invalid enhanced metafile in stream"); }

}  // namespace

uint32_t CheckEmfHeader(std::string_view header) {
  // The size test comes first so that every read below, the last ending at byte 52, stays inside
  // the 88 bytes.
  if (header.size() < static_cast<size_t>(TEmfBytes::kMinHeaderSize)) NotAMetafile();
  if (U32At(header, 0) != kEmrHeader || U32At(header, kOffSignature) != kEmfSignature) NotAMetafile();
  const uint32_t headerSize = U32At(header, kOffSize);
  const uint32_t total = U32At(header, kOffBytes);
  // The total must cover the header and fit int32_t, the count type that Read and Write pass to
  // the stream; for example, header size 88 with total 108 passes, and total 80 fails.
  if (headerSize < static_cast<uint32_t>(TEmfBytes::kMinHeaderSize) || headerSize > total ||
      total > static_cast<uint32_t>(INT32_MAX)) {
    NotAMetafile();
  }
  return total;
}

TEmfBytes::TEmfBytes(std::string bytes) : bytes_(std::make_shared<const std::string>(std::move(bytes))) {
  // The header's total must equal the buffer's length, so bytes cut short or followed by extra
  // data are refused.
  if (CheckEmfHeader(*bytes_) != bytes_->size()) NotAMetafile();
}

std::unique_ptr<TEmfBytes> TEmfBytes::Read(TObjectStream& stream) {
  std::string bytes(kMinHeaderSize, '\0');
  stream.Read(bytes.data(), kMinHeaderSize);
  const uint32_t total = CheckEmfHeader(bytes);
  // This is never negative, because the header check keeps total at or above 88; a total of 1000
  // leaves 912 bytes to read.
  const int64_t rest = static_cast<int64_t>(total) - kMinHeaderSize;
  // The stream checks the remaining count before the buffer grows to total.
  stream.CheckCount(rest, 1);
  bytes.resize(total);
  if (rest > 0) stream.Read(bytes.data() + kMinHeaderSize, static_cast<int32_t>(rest));
  // The constructor checks the header again, this time against the full length.
  return std::make_unique<TEmfBytes>(std::move(bytes));
}

void TEmfBytes::Write(TObjectStream& stream) const {
  stream.Write(bytes_->data(), static_cast<int32_t>(bytes_->size()));
}

// The frame is four int32 values at offsets 24 to 36, in the order left, top, right, bottom.
TRect TEmfBytes::Frame() const {
  const std::string_view bytes = *bytes_;
  return TRect{I32At(bytes, kOffFrame), I32At(bytes, kOffFrame + 4), I32At(bytes, kOffFrame + 8),
               I32At(bytes, kOffFrame + 12)};
}

TEmfBytes TEmfBytes::Empty() {
  // 108 bytes: the 88-byte header and then a 20-byte end record, with every byte not written left
  // at zero, so the frame is empty.
  std::string bytes(TEmfBytes::kMinHeaderSize + 20, '\0');
  // Writes v low byte first, whatever the host's byte order.
  auto put = [&bytes](size_t offset, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[offset + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put(0, 1);                                            // EMR_HEADER
  put(4, TEmfBytes::kMinHeaderSize);                    // header record size
  put(40, 0x464D4520);                                  // " EMF"
  put(44, 0x10000);                                     // version
  put(48, static_cast<uint32_t>(bytes.size()));         // total size
  put(52, 2);                                           // records
  put(56, 1);                                           // handles
  const size_t eof = TEmfBytes::kMinHeaderSize;
  put(eof, 14);  // EMR_EOF
  put(eof + 4, 20);
  put(eof + 12, 16);
  put(eof + 16, 20);
  // Header size 88 and total 108 match the buffer, so the constructor's check passes.
  return TEmfBytes(std::move(bytes));
}

