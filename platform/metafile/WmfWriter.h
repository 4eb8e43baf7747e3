// Writes the records of a Windows metafile and assembles the finished
// metafile with its header. Graphic objects take the lowest free slot of the
// object table, as a player numbers them when it replays the records.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/metafile/WmfMetafile.h"

class TWmfWriter {
 public:
  // Appends one record: function number and parameter words.
  void Record(uint16_t function, const std::vector<uint16_t>& params);
  void Record(uint16_t function, std::initializer_list<uint16_t> params) {
    Record(function, std::vector<uint16_t>(params));
  }

  // Appends an object-creating record and answers its slot number.
  uint16_t CreateObject(uint16_t function, const std::vector<uint16_t>& params);
  // Writes the select record of a slot.
  void SelectObject(uint16_t slot) { Record(wmf::kSelectObject, {slot}); }
  // Writes the delete record of a slot and frees it.
  void DeleteObject(uint16_t slot);

  // The finished metafile: header (type 1 memory, 2 disk), records, end record.
  TWmfMetafile Finish(uint16_t type = 1) const;
  size_t RecordCount() const { return recordCount_; }

  // Helpers for parameter lists.
  static void Append(std::vector<uint16_t>& params, int32_t value) {
    params.push_back(static_cast<uint16_t>(value));
  }
  static void AppendU32(std::vector<uint16_t>& params, uint32_t value) {
    params.push_back(static_cast<uint16_t>(value));
    params.push_back(static_cast<uint16_t>(value >> 16));
  }
  // Bytes packed two to a word, low byte first, padded with a zero byte.
  static void AppendBytes(std::vector<uint16_t>& params, std::string_view bytes);

 private:
  std::vector<uint8_t> records_;
  std::vector<bool> slots_;
  uint32_t maxRecordWords_ = 3;
  size_t recordCount_ = 0;
};
