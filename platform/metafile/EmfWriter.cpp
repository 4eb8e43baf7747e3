/*
 * Builds an enhanced metafile in memory. Record appends each record to one byte buffer and counts
 * it. NewHandle and DeleteObject keep a table of the object indices in use. AddBounds grows the
 * rectangle that is later written to the header. Finish puts a 108-byte header in front of the
 * buffered records and an EOF record after them, then parses the result with
 * TEnhMetafile::FromBytes. Finish changes nothing, so it can be called again after more records
 * are added.
 */
#include "platform/metafile/EmfWriter.h"

#include <algorithm>

using namespace emf;

TEmfWriter::TEmfWriter(const TEmfRect& frame, int32_t devicePixelsX, int32_t devicePixelsY,
                       int32_t deviceMmX, int32_t deviceMmY)
    : frame_(frame), devPx_{devicePixelsX, devicePixelsY}, devMm_{deviceMmX, deviceMmY} {}

void TEmfWriter::Record(uint32_t type, const std::vector<uint8_t>& data) {
  // Example: 5 data bytes are padded to 8, so the stored record size is 16.
  size_t padded = (data.size() + 3) & ~size_t{3};
  le::TLeWriter w;
  w.U32(type);
  w.U32(static_cast<uint32_t>(8 + padded));
  w.Bytes(data.data(), data.size());
  w.Zeros(padded - data.size());
  records_.insert(records_.end(), w.Data().begin(), w.Data().end());
  ++recordCount_;
}

uint32_t TEmfWriter::NewHandle() {
  // The search starts at index 1, because index 0 is the metafile itself. The lowest freed index
  // is reused first; with {used, used, free, used} the result is 2, and when none is free the
  // table grows by one.
  auto free = std::find(handles_.begin() + 1, handles_.end(), false);
  size_t index = static_cast<size_t>(free - handles_.begin());
  if (free == handles_.end()) {
    handles_.push_back(true);
  } else {
    *free = true;
  }
  return static_cast<uint32_t>(index);
}

void TEmfWriter::DeleteObject(uint32_t handle) {
  le::TLeWriter d;
  d.U32(handle);
  Record(kDeleteObject, d);
  // The delete record is always written. Index 0 and indices outside the table, such as stock
  // objects, leave the table unchanged.
  if (handle > 0 && handle < handles_.size()) handles_[handle] = false;
}

void TEmfWriter::AddBounds(const TEmfRect& r) {
  // Corners given in reverse order are put back in order first, so a rectangle from right to left
  // widens the bounds like its mirror.
  TEmfRect n{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
             std::max(r.top, r.bottom)};
  if (!haveBounds_) {
    // The first rectangle replaces the initial empty bounds, {0, 0, -1, -1}, rather than being
    // merged with them.
    bounds_ = n;
    haveBounds_ = true;
    return;
  }
  bounds_.left = std::min(bounds_.left, n.left);
  bounds_.top = std::min(bounds_.top, n.top);
  bounds_.right = std::max(bounds_.right, n.right);
  bounds_.bottom = std::max(bounds_.bottom, n.bottom);
}

TEnhMetafile TEmfWriter::Finish() const {
  // Type and size take 8 bytes; bounds and frame take 32; signature, version, total size and
  // record count take 16; handles and a reserved word take 4; description, palette, device pixels
  // and millimetres take 28; pixel format and OpenGL fields take 12; the micrometre size takes 8.
  // That is 108 in all.
  constexpr uint32_t kHeaderBytes = 108;
  constexpr uint32_t kEofBytes = 20;
  uint32_t total = static_cast<uint32_t>(kHeaderBytes + records_.size() + kEofBytes);
  le::TLeWriter w;
  w.U32(kHeader);
  w.U32(kHeaderBytes);
  for (int32_t v : {bounds_.left, bounds_.top, bounds_.right, bounds_.bottom}) w.I32(v);
  for (int32_t v : {frame_.left, frame_.top, frame_.right, frame_.bottom}) w.I32(v);
  w.U32(kSignature);
  w.U32(kVersion);
  w.U32(total);
  // Adds the header and EOF records, which Record never counted.
  w.U32(static_cast<uint32_t>(recordCount_ + 2));
  // The table never shrinks, so this is the highest index ever handed out plus one, index 0
  // included.
  w.U16(static_cast<uint16_t>(handles_.size()));
  w.U16(0);
  w.U32(0);  // no description
  w.U32(0);
  w.U32(0);  // no palette
  w.I32(devPx_[0]);
  w.I32(devPx_[1]);
  w.I32(devMm_[0]);
  w.I32(devMm_[1]);
  w.U32(0);  // no pixel format
  w.U32(0);
  w.U32(0);  // no OpenGL records
  // The reference device's size in micrometres.
  w.I32(devMm_[0] * 1000);
  w.I32(devMm_[1] * 1000);
  w.Bytes(records_.data(), records_.size());
  w.U32(kEof);
  w.U32(kEofBytes);
  w.U32(0);  // palette entries
  w.U32(16);  // palette offset
  // The EOF record ends by repeating its own size.
  w.U32(kEofBytes);
  return TEnhMetafile::FromBytes(w.Take());
}
