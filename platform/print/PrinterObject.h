// The program's printer objects over the CUPS queues: the current printer
// object (Printer) used for printers, and PlotterPrinter, made current for
// the duration of a plotter operation.
//
// A printer object names its queue by device name. A stored queue that no
// longer exists stays selected by that name; printing to it fails with a
// clear message instead of going to another printer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/print/DeviceMode.h"

class QPrinter;

// Device technology values as the device files store them.
constexpr int32_t kTechnologyPlotter = 0;
constexpr int32_t kTechnologyRasterPrinter = 2;

struct TQueueInfo {
  std::string Name;
  std::string MakeAndModel;
  std::string DeviceUri;
  bool IsDefault = false;
};

// The queues of the print server (CUPS_SERVER and the user's settings
// apply); the default queue, when there is one, is marked.
std::vector<TQueueInfo> ListQueues();

class TPrinterObject {
 public:
  // Selects the system's default queue (printer index -1); no queue at all
  // leaves the object without a device.
  void SetDefault();

  // Selects a queue by its names and takes the settings block; the queue
  // need not exist.
  void SetPrinter(const std::string& device, const std::string& driver, const std::string& port, TDeviceMode mode);

  const std::string& Device() const { return device_; }
  const std::string& Driver() const { return driver_; }
  const std::string& Port() const { return port_; }
  const TDeviceMode& DeviceMode() const { return mode_; }

  // The queue exists on the print server now.
  bool QueueExists() const;

  // 0 for a queue without driver (a raw queue, as plotters are set up),
  // else 2 (raster printer).
  int32_t Technology() const;

  // Raises std::runtime_error naming the queue when it is missing.
  void CheckQueue() const;

  // Points a QPrinter at the queue with the stored settings; CheckQueue first.
  void ConfigurePrinter(QPrinter& printer) const;

  // Takes queue and settings from a QPrinter the user has set up.
  void TakeFrom(const QPrinter& printer);

 private:
  std::string device_;
  std::string driver_;
  std::string port_;
  TDeviceMode mode_;
};

TPrinterObject& Printer();
TPrinterObject& PlotterPrinter();

// Makes another printer object current; answers the previous one.
TPrinterObject& SetPrinter(TPrinterObject& printer);

// Makes a printer object current for a scope and puts the previous one
// back when the scope ends, also after an error.
class TCurrentPrinterScope {
 public:
  explicit TCurrentPrinterScope(TPrinterObject& printer) : previous_(SetPrinter(printer)) {}
  ~TCurrentPrinterScope() { SetPrinter(previous_); }
  TCurrentPrinterScope(const TCurrentPrinterScope&) = delete;
  TCurrentPrinterScope& operator=(const TCurrentPrinterScope&) = delete;

 private:
  TPrinterObject& previous_;
};
