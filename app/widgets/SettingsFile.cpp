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
#include "platform/paths/FileContent.h"
#include "platform/paths/FolderLock.h"

namespace {

static_assert(std::endian::native == std::endian::little, "the record is the variables' little-endian image");
static_assert(sizeof(TOffsetPair) == 8 && sizeof(TSinglePair) == 8);
static_assert(sizeof(DeviceOffsets) == 160 && sizeof(DeviceCalibration) == 160);

struct SettingsItem {
  void* data;
  size_t size;
  size_t valueSize;  // the size of one value of the item (a table's entry, a pair's member)
};

template <class T>
struct ValueSize {
  static constexpr size_t value = sizeof(T);
};
template <class T, size_t N>
struct ValueSize<std::array<T, N>> : ValueSize<T> {};
template <>
struct ValueSize<TOffsetPair> : ValueSize<int32_t> {};
template <>
struct ValueSize<TSinglePair> : ValueSize<float> {};

template <class T>
SettingsItem Item(T& variable) {
  return {&variable, sizeof(T), ValueSize<T>::value};
}

// Item 6, the job counter, is written from the variable at every save.
constexpr size_t kCounterItem = 5;
// Items 5 and 9 hold one variable; the value at item 9 is the one that
// stays when the record is read.
constexpr size_t kFirstPrecisionItem = 4;
constexpr size_t kSecondPrecisionItem = 8;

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

// The record as this copy of the program last read or wrote it, with the
// file it belongs to: a value that still equals it was not changed here.
struct SettingsBaseline {
  std::filesystem::path File;
  std::string Record;
};

SettingsBaseline& Baseline() {
  static SettingsBaseline baseline;
  return baseline;
}

size_t ItemOffset(size_t item) {
  size_t offset = 0;
  for (size_t i = 0; i < item; ++i) offset += Items()[i].size;
  return offset;
}

void RememberBaseline(const std::filesystem::path& fileName) { Baseline() = {fileName, BuildSettingsRecord()}; }

// Up to a record's bytes of what the file holds now; one that is there but cannot be read stops the
// save, which would otherwise write over values it never saw.
std::string FileBytes(const std::filesystem::path& fileName) { return ReadFileToMerge(fileName, kSettingsRecordSize); }

}  // namespace

std::string MergeSettingsRecord(std::string_view mine, std::string_view base, std::string_view onDisk) {
  std::string merged(mine);
  const size_t known = std::min({mine.size(), base.size(), onDisk.size()});
  size_t at = 0;
  const std::array<SettingsItem, 27> items = Items();
  for (size_t i = 0; i < items.size(); ++i) {
    const size_t size = items[i].valueSize;
    for (size_t value = at; i != kCounterItem && value < at + items[i].size && value + size <= known; value += size) {
      if (mine.substr(value, size) == base.substr(value, size)) merged.replace(value, size, onDisk.substr(value, size));
    }
    at += items[i].size;
  }
  // Both items of the precision take the value that stays, as a save from
  // the variable writes it twice.
  merged.replace(ItemOffset(kFirstPrecisionItem), items[kFirstPrecisionItem].size,
                 merged.substr(ItemOffset(kSecondPrecisionItem), items[kSecondPrecisionItem].size));
  return merged;
}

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
  if (!std::filesystem::exists(fileName, ec)) {
    RememberBaseline(fileName);
    return;
  }
  struct CounterReset {
    const std::filesystem::path& file;
    ~CounterReset() {
      JobCounter = 1;
      RememberBaseline(file);
    }
  } resetCounter{fileName};
  std::ifstream file(fileName, std::ios::binary);
  if (!file) throw EFOpenError("Cannot open file " + fileName.string());
  std::string bytes(kSettingsRecordSize, '\0');
  file.read(bytes.data(), kSettingsRecordSize);
  if (file.bad()) throw EReadError("Read error on " + fileName.string());
  bytes.resize(static_cast<size_t>(file.gcount()));
  ApplySettingsRecord(bytes);
}

// Another running copy may have written the file since this one read it:
// under the folder's lock the file is read again and only the values this
// copy changed go over it.
void SaveSettingsFile() {
  const std::filesystem::path fileName = SettingsFileName();
  const std::string mine = BuildSettingsRecord();
  {
    const TFolderLock lock(ReplacedFile(fileName).parent_path());
    const bool known = Baseline().File == fileName;
    WriteFileAtomically(fileName, known ? MergeSettingsRecord(mine, Baseline().Record, FileBytes(fileName)) : mine);
  }
  Baseline() = {fileName, mine};
}
