/*
 * Builds a WMF record by record into a byte buffer. It tracks object-table slots and the largest
 * record so that Finish can write a header whose object count and maximum record size match what
 * was written. Finish then re-reads the result through TWmfMetafile::FromBytes, which applies the
 * reader's size checks to it.
 */
#include "platform/metafile/WmfWriter.h"

#include <algorithm>

#include "platform/metafile/LeBytes.h"

void TWmfWriter::Record(uint16_t function, const std::vector<uint16_t>& params) {
  // Three header words (32-bit size and function) plus one word per parameter.
  uint32_t words = static_cast<uint32_t>(3 + params.size());
  le::TLeWriter w;
  w.U32(words);
  w.U16(function);
  for (uint16_t v : params) w.U16(v);
  records_.insert(records_.end(), w.Data().begin(), w.Data().end());
  maxRecordWords_ = std::max(maxRecordWords_, words);
  ++recordCount_;
}

uint16_t TWmfWriter::CreateObject(uint16_t function, const std::vector<uint16_t>& params) {
  // The lowest free slot is reused. With slots 0 and 1 taken and 0 deleted, the next object gets
  // slot 0.
  auto free = std::find(slots_.begin(), slots_.end(), false);
  size_t slot = static_cast<size_t>(free - slots_.begin());
  if (free == slots_.end()) {
    slots_.push_back(true);
  } else {
    *free = true;
  }
  Record(function, params);
  return static_cast<uint16_t>(slot);
}

void TWmfWriter::DeleteObject(uint16_t slot) {
  Record(wmf::kDeleteObject, {slot});
  if (slot < slots_.size()) slots_[slot] = false;
}

TWmfMetafile TWmfWriter::Finish(uint16_t type) const {
  le::TLeWriter w;
  // Nine header words, plus the record words, plus the 3-word end record.
  uint32_t totalWords = static_cast<uint32_t>((wmf::kHeaderSize + records_.size()) / 2 + 3);
  w.U16(type);
  w.U16(wmf::kHeaderSize / 2);
  w.U16(0x0300);
  w.U32(totalWords);
  w.U16(static_cast<uint16_t>(slots_.size()));
  w.U32(maxRecordWords_);
  w.U16(0);
  w.Bytes(records_.data(), records_.size());
  w.U32(3);
  w.U16(wmf::kEof);
  return TWmfMetafile::FromBytes(w.Data());
}

void TWmfWriter::AppendBytes(std::vector<uint16_t>& params, std::string_view bytes) {
  for (size_t i = 0; i < bytes.size(); i += 2) {
    uint16_t lo = static_cast<uint8_t>(bytes[i]);
    // For an odd length, the last word gets a zero high byte. For example, "abc" becomes two
    // words.
    uint16_t hi = i + 1 < bytes.size() ? static_cast<uint8_t>(bytes[i + 1]) : 0;
    params.push_back(static_cast<uint16_t>(lo | (hi << 8)));
  }
}
