// The program's global settings and program-wide working state. Every
// variable holds its default from program start; the main window then
// overwrites most of them from the INI and settings files, the set-up windows
// change them, and the document core reads them while drawing, printing,
// generating and pasting.
//
// Lengths are model units (hundredths of a millimetre). Per-device tables
// hold output device n of the multi-device mode at index n - 1.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

struct TSinglePair {
  float X = 0.0f;
  float Y = 0.0f;
};

struct TOffsetPair {
  int32_t X = 0;
  int32_t Y = 0;
};

constexpr int kDeviceTableSize = 20;
constexpr char kDefaultJobsFolder[] = "Projects\\";

// Folders and clipboard.
extern std::string JobsFolderSetting;   // INI "PathPrj"; "Projects\" = the folder beside the program
extern std::string SpoolFolderSetting;  // always relative to the program folder
extern uint32_t ClipboardFormatJob;     // registered "TRL_2000_LAV"
extern uint32_t ClipboardFormatGen;     // registered "TRL_2000_GEN"
extern std::string ClipboardFileName;   // program folder + "Clp.tmp"

// Switches.
extern uint8_t UseNewGen;
extern uint8_t AutoOpenNewTabGen;
extern uint8_t AllowUndock;
extern uint8_t MultiDeviceMode;
extern uint8_t ThermalPrinter;
extern uint16_t PasteOptions;  // 1 attribute sets too; 2 and 4 further paste rules

// Printer and plotter geometry of the single-device mode.
extern int32_t PrinterOffsetX;
extern int32_t PrinterOffsetY;
extern int32_t PlotterOffsetX;
extern int32_t PlotterOffsetY;
extern int32_t PlotterType;     // 0 MP5100, 1 MP5300 (GP-GL); 2 Mutoh, 3 Roland, 4 Sekonic (HP-GL)
extern int32_t WindowsVersion;  // index chosen in the plotter centring window
extern TSinglePair Calibration;
extern TSinglePair CalibrationRef;  // -1.0 = no calibration article
extern int32_t CalibArticleX;
extern int32_t CalibArticleY;
extern int32_t ThermalCorrectionV;
extern int32_t ThermalCorrectionH;

// Per-device tables of the multi-device mode.
extern std::array<TOffsetPair, kDeviceTableSize> DeviceOffsets;
extern std::array<int32_t, kDeviceTableSize> DevicePlotterType;
extern std::array<uint8_t, kDeviceTableSize> DeviceThermal;
extern std::array<uint8_t, kDeviceTableSize> DeviceLandscape;
extern std::array<TSinglePair, kDeviceTableSize> DeviceCalibration;
extern std::array<TSinglePair, kDeviceTableSize> DeviceCalibrationRef;
extern std::array<int32_t, kDeviceTableSize> DeviceCalibArticleX;
extern std::array<int32_t, kDeviceTableSize> DeviceCalibArticleY;

// Printing state.
extern uint8_t PrintAborted;
// Installed by the printing window; receives the running strip number as text.
extern std::function<void(const std::string&)> PrintProgress;
extern double StripLengthFactor;
extern uint8_t StripLengthVertical;

// Other values.
extern int32_t AutoReduceMinPercent;
extern int32_t DefaultStripPitch;
extern int32_t JobCounter;

// Puts every variable above back to its program-start default.
void ResetGlobalSettings();

// The jobs folder as a full path: the "Projects" folder beside the program
// when JobsFolderSetting is exactly "Projects\" (case-sensitive), otherwise
// JobsFolderSetting unchanged.
void ProjectsDir(std::string& dir);
std::string ProjectsDir();
