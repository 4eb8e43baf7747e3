// Writes the records of an enhanced metafile and assembles the finished
// metafile with its header. Object handles take the lowest free index from 1.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/metafile/EnhMetafile.h"
#include "platform/metafile/LeBytes.h"

class TEmfWriter {
 public:
  // frame: the picture's rectangle in 0.01 mm; device: the reference
  // device's size in pixels and in millimetres.
  TEmfWriter(const TEmfRect& frame, int32_t devicePixelsX, int32_t devicePixelsY,
             int32_t deviceMmX, int32_t deviceMmY);

  // Appends one record: its type and the data after the size field, padded
  // with zeros to a multiple of 4 bytes.
  void Record(uint32_t type, const std::vector<uint8_t>& data);
  void Record(uint32_t type, le::TLeWriter& data) { Record(type, data.Data()); }

  // A free object index (the create record is written by the caller).
  uint32_t NewHandle();
  // Writes the delete record of a handle and frees it.
  void DeleteObject(uint32_t handle);

  // Widens the header's bounds (device units, inclusive).
  void AddBounds(const TEmfRect& r);

  TEnhMetafile Finish() const;
  size_t RecordCount() const { return recordCount_; }

 private:
  TEmfRect frame_;
  int32_t devPx_[2];
  int32_t devMm_[2];
  TEmfRect bounds_{0, 0, -1, -1};
  bool haveBounds_ = false;
  std::vector<uint8_t> records_;
  std::vector<bool> handles_{true};  // index 0 is the metafile itself
  size_t recordCount_ = 0;
};
