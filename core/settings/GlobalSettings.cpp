/*
 * Defines the program-wide settings and gives them their start values. ResetGlobalSettings writes
 * every default. A namespace-scope initializer placed after the variables calls it once during
 * this file's dynamic initialization. ProjectsDir turns the stored jobs folder into a usable path,
 * so callers need not compare against the default themselves.
 */
#include "core/settings/GlobalSettings.h"

#include "platform/paths/StoredPath.h"

std::string JobsFolderSetting;
std::string SpoolFolderSetting;
uint32_t ClipboardFormatJob;
uint32_t ClipboardFormatGen;
std::string ClipboardFileName;

uint8_t UseNewGen;
uint8_t AutoOpenNewTabGen;
uint8_t AllowUndock;
uint8_t MultiDeviceMode;
uint8_t ThermalPrinter;
uint16_t PasteOptions;

int32_t PrinterOffsetX;
int32_t PrinterOffsetY;
int32_t PlotterOffsetX;
int32_t PlotterOffsetY;
int32_t PlotterType;
int32_t WindowsVersion;
TSinglePair Calibration;
TSinglePair CalibrationRef;
int32_t CalibArticleX;
int32_t CalibArticleY;
int32_t ThermalCorrectionV;
int32_t ThermalCorrectionH;

std::array<TOffsetPair, kDeviceTableSize> DeviceOffsets;
std::array<int32_t, kDeviceTableSize> DevicePlotterType;
std::array<uint8_t, kDeviceTableSize> DeviceThermal;
std::array<uint8_t, kDeviceTableSize> DeviceLandscape;
std::array<TSinglePair, kDeviceTableSize> DeviceCalibration;
std::array<TSinglePair, kDeviceTableSize> DeviceCalibrationRef;
std::array<int32_t, kDeviceTableSize> DeviceCalibArticleX;
std::array<int32_t, kDeviceTableSize> DeviceCalibArticleY;

uint8_t PrintAborted;
std::function<void(const std::string&)> PrintProgress;
// 1.0 unless a "TV" or "TH" plate sets its own for its strips.
double StripLengthFactor;
uint8_t StripLengthVertical;

int32_t AutoReduceMinPercent;
int32_t DefaultStripPitch;
int32_t JobCounter;

void ResetGlobalSettings() {
  JobsFolderSetting = kDefaultJobsFolder;
  SpoolFolderSetting = "Spool\\";
  ClipboardFormatJob = 0;
  ClipboardFormatGen = 0;
  ClipboardFileName.clear();

  UseNewGen = 1;
  AutoOpenNewTabGen = 1;
  AllowUndock = 1;
  MultiDeviceMode = 1;
  ThermalPrinter = 0;
  PasteOptions = 7;

  PrinterOffsetX = PrinterOffsetY = 0;
  PlotterOffsetX = PlotterOffsetY = 0;
  PlotterType = 0;
  WindowsVersion = 1;
  Calibration = {};
  CalibrationRef = {};
  CalibArticleX = CalibArticleY = 0;
  ThermalCorrectionV = ThermalCorrectionH = 0;

  // fill({}) resets all kDeviceTableSize entries, so every device row starts with zero offsets and
  // zero calibration.
  DeviceOffsets.fill({});
  DevicePlotterType.fill(0);
  DeviceThermal.fill(0);
  DeviceLandscape.fill(0);
  DeviceCalibration.fill({});
  DeviceCalibrationRef.fill({});
  DeviceCalibArticleX.fill(0);
  DeviceCalibArticleY.fill(0);

  PrintAborted = 0;
  // An empty std::function throws std::bad_function_call when invoked, so code that reports
  // progress must test PrintProgress before calling it.
  PrintProgress = nullptr;
  StripLengthFactor = 1.0;
  StripLengthVertical = 0;

  AutoReduceMinPercent = 70;
  // 1750 model units, that is 17.5 mm, since lengths are hundredths of a millimetre.
  DefaultStripPitch = 1750;
  JobCounter = 1;
}

namespace {

// Defined after the variables above, so it runs after they are constructed.
[[maybe_unused]] const bool kDefaultsSet = (ResetGlobalSettings(), true);

}  // namespace

// Only an exact, case-sensitive match with "Projects\" builds the path from ProgramFolder, with
// "/" appended. Any other setting is copied unchanged, and no separator is added.
void ProjectsDir(std::string& dir) {
  if (JobsFolderSetting == kDefaultJobsFolder) {
    dir = (ProgramFolder() / "Projects").string() + "/";
  } else {
    dir = JobsFolderSetting;
  }
}

std::string ProjectsDir() {
  std::string dir;
  ProjectsDir(dir);
  return dir;
}
