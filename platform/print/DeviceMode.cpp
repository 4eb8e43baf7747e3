/*
 * Packs TDeviceSettings into the little-endian byte record that TDeviceMode keeps, and reads it
 * back. FromSettings writes the two u16 sizes and the five i32 fields, then each option as
 * "name=value" followed by a zero byte. Settings checks the stated sizes against the record's
 * length before it reads the fields at offsets 4 to 20 and parses options from the stated fixed
 * size onward.
 */
#include "platform/print/DeviceMode.h"

#include <cstring>

namespace {

// Low byte first: 24 is written as 18 00 in hex.
void PutU16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

void PutI32(std::string& out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  // The value is cast to unsigned first so the shifts are defined for negatives; -1 writes four FF
  // bytes.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((u >> shift) & 0xFF));
}

// Reads size bytes from pos, lowest first; callers have already checked the range against the
// record's length.
uint32_t GetLe(std::string_view bytes, size_t pos, size_t size) {
  uint32_t v = 0;
  for (size_t i = 0; i < size; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[pos + i])) << (8 * i);
  return v;
}

int32_t GetI32(std::string_view bytes, size_t pos) { return static_cast<int32_t>(GetLe(bytes, pos, 4)); }

std::vector<std::pair<std::string, std::string>> ParseOptions(std::string_view part) {
  std::vector<std::pair<std::string, std::string>> options;
  size_t start = 0;
  while (start < part.size()) {
    size_t end = part.find('\0', start);
    if (end == std::string_view::npos) end = part.size();
    const std::string_view entry = part.substr(start, end - start);
    const size_t eq = entry.find('=');
    // An entry without "=" or with an empty name is dropped. "a=b=c" splits at the first "=" into
    // ("a", "b=c"), and a last entry with no zero byte after it is still read.
    if (eq != std::string_view::npos && eq > 0) {
      options.emplace_back(std::string(entry.substr(0, eq)), std::string(entry.substr(eq + 1)));
    }
    start = end + 1;
  }
  return options;
}

}  // namespace

TDeviceMode TDeviceMode::FromSettings(const TDeviceSettings& settings) {
  std::string driverPart;
  for (const auto& [name, value] : settings.Options) {
    driverPart += name + "=" + value;
    driverPart.push_back('\0');
  }
  std::string bytes;
  PutU16(bytes, kFixedSize);
  PutU16(bytes, static_cast<uint16_t>(driverPart.size()));
  PutI32(bytes, settings.Orientation);
  PutI32(bytes, settings.PaperWidth);
  PutI32(bytes, settings.PaperHeight);
  PutI32(bytes, settings.Resolution);
  PutI32(bytes, settings.Copies);
  return TDeviceMode(bytes + driverPart);
}

TDeviceSettings TDeviceMode::Settings() const {
  TDeviceSettings settings;
  if (bytes_.size() < static_cast<size_t>(kFixedSize)) return settings;
  const uint32_t size = GetLe(bytes_, 0, 2);
  const uint32_t extra = GetLe(bytes_, 2, 2);
  // A stated fixed size above 24 is accepted and its extra bytes are skipped, since options start
  // at size. The whole record must be exactly size plus extra: with 8 option bytes, 24 + 8 = 32.
  if (size < static_cast<uint32_t>(kFixedSize) || size + extra != bytes_.size()) return settings;
  settings.Orientation = GetI32(bytes_, 4);
  settings.PaperWidth = GetI32(bytes_, 8);
  settings.PaperHeight = GetI32(bytes_, 12);
  settings.Resolution = GetI32(bytes_, 16);
  settings.Copies = GetI32(bytes_, 20);
  settings.Options = ParseOptions(std::string_view(bytes_).substr(size));
  return settings;
}
