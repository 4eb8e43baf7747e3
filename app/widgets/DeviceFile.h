// The device files that remember which queue a printer object drives, with
// its settings: "PRNDef.cfg" (printer), "PLTDef.cfg" (plotter), "PLTPRV.cfg"
// (printing from the preview) and "PRNDef" + two digits + ".cfg" for the
// numbered output devices. Strings are a u16 length and the bytes; integers
// little-endian.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/print/PrinterObject.h"

constexpr char kPrinterDeviceFile[] = "PRNDef.cfg";
constexpr char kPlotterDeviceFile[] = "PLTDef.cfg";
constexpr char kPreviewDeviceFile[] = "PLTPRV.cfg";

// A device file of the program folder by its name (matched ignoring case).
std::filesystem::path ProgramDeviceFilePath(const std::string& name);

// "PRNDef07.cfg" for device 7; at least two digits.
std::string DeviceFileNName(int32_t number);

// Device, driver, port, settings size and settings bytes; an existing file
// is replaced in one step.
void SaveDeviceFile(const std::filesystem::path& fileName, const TPrinterObject& printer);

// A missing file selects the default queue. A damaged file raises the
// stream error and leaves the printer object as it was.
void LoadDeviceFile(const std::filesystem::path& fileName, TPrinterObject& printer);

// As above with the device technology after the port (0 marks a plotter).
void SaveDeviceFileN(const std::filesystem::path& fileName, const TPrinterObject& printer);
void LoadDeviceFileN(const std::filesystem::path& fileName, TPrinterObject& printer);

// Only the names and the technology; false, with the outputs untouched,
// when the file does not exist.
bool ReadDeviceInfoN(const std::filesystem::path& fileName, std::string& device, std::string& driver,
                     std::string& port, int32_t& technology);

// A missing file is no error.
void DeleteDeviceFileN(const std::filesystem::path& fileName);
