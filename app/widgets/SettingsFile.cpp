#include "app/widgets/SettingsFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <fstream>
#include <iterator>

#include "app/widgets/ProgramFiles.h"
#include "core/attr/AttrState.h"
#include "core/settings/GlobalSettings.h"
#include "core/stream/StreamErrors.h"
#include "platform/paths/AtomicFile.h"

namespace {

static_assert(std::endian::native == std::endian::little, "the record is the variables' little-endian image");
static_assert(sizeof(TOffsetPair) == 8 && sizeof(TSinglePair) == 8);
static_assert(sizeof(DeviceOffsets) == 160 && sizeof(DeviceCalibration) == 160);

struct SettingsItem {
  void* data;
  size_t size;
};

template <class T>
SettingsItem Item(T& variable) {
  return {&variable, sizeof(T)};
}

// Items 5 and 9 are the same variable: written twice, read twice.
std::array<SettingsItem, 27> Items() {
  return {Item(PrinterOffsetX),       Item(PrinterOffsetY),       Item(PlotterOffsetX),
          Item(PlotterOffsetY),       Item(FontPrecision),        Item(JobCounter),
          Item(OverflowPercentH),     Item(OverflowPercentV),     Item(FontPrecision),
          Item(PlotterType),          Item(WindowsVersion),       Item(MultiDeviceMode),
          Item(DeviceOffsets),        Item(DevicePlotterType),    Item(DeviceThermal),
          Item(ThermalPrinter),       Item(DeviceLandscape),      Item(ThermalCorrectionV),
          Item(ThermalCorrectionH),   Item(DeviceCalibration),    Item(DeviceCalibrationRef),
          Item(DeviceCalibArticleX),  Item(DeviceCalibArticleY),  Item(Calibration),
          Item(CalibrationRef),       Item(CalibArticleX),        Item(CalibArticleY)};
}

}  // namespace

std::filesystem::path SettingsFileName() { return ProgramFileWithExtension(".def"); }

std::string BuildSettingsRecord() {
  std::string bytes;
  bytes.reserve(kSettingsRecordSize);
  for (const SettingsItem& item : Items()) {
    bytes.append(static_cast<const char*>(item.data), item.size);
  }
  return bytes;
}

void ApplySettingsRecord(std::string_view bytes) {
  size_t pos = 0;
  for (const SettingsItem& item : Items()) {
    const size_t count = std::min(item.size, bytes.size() - pos);
    if (count == 0) break;
    std::memcpy(item.data, bytes.data() + pos, count);
    pos += count;
  }
}

void LoadSettingsFile() {
  const std::filesystem::path fileName = SettingsFileName();
  std::error_code ec;
  if (!std::filesystem::exists(fileName, ec)) return;
  struct CounterReset {
    ~CounterReset() { JobCounter = 1; }
  } resetCounter;
  std::ifstream file(fileName, std::ios::binary);
  if (!file) throw EFOpenError("Cannot open file " + fileName.string());
  std::string bytes(kSettingsRecordSize, '\0');
  file.read(bytes.data(), kSettingsRecordSize);
  if (file.bad()) throw EReadError("Read error on " + fileName.string());
  bytes.resize(static_cast<size_t>(file.gcount()));
  ApplySettingsRecord(bytes);
}

void SaveSettingsFile() { WriteFileAtomically(SettingsFileName(), BuildSettingsRecord()); }
