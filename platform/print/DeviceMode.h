// Our record of a printer's settings, kept in the device files in place of
// the Windows device mode: a fixed part, then the driver's part (CUPS
// options as "name=value" texts, each ended by a zero byte). The record is
// kept as bytes so that a file read and written again keeps every byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct TDeviceSettings {
  int32_t Orientation = 1;  // 1 portrait, 2 landscape
  int32_t PaperWidth = 0;   // tenths of a millimetre; 0 = the queue's default
  int32_t PaperHeight = 0;
  int32_t Resolution = 0;   // dots per inch; 0 = the queue's default
  int32_t Copies = 1;
  std::vector<std::pair<std::string, std::string>> Options;
};

class TDeviceMode {
 public:
  // Size of the fixed part: u16 size, u16 driver-part size, five i32.
  static constexpr int32_t kFixedSize = 24;

  TDeviceMode() = default;
  explicit TDeviceMode(std::string bytes) : bytes_(std::move(bytes)) {}
  static TDeviceMode FromSettings(const TDeviceSettings& settings);

  const std::string& Bytes() const { return bytes_; }
  bool Empty() const { return bytes_.empty(); }

  // The settings the bytes hold; the defaults when the block is empty, its
  // fixed part is cut short, or its stated sizes do not match its length.
  TDeviceSettings Settings() const;

 private:
  std::string bytes_;
};
