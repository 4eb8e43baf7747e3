/*
 * Binds printer objects to the CUPS queues; every query asks the server again through ListQueues,
 * which keeps only the base entry of each queue. A printer object holds only names and a settings
 * block. QueueExists, Technology and CheckQueue look its device name up in the current list, while
 * ConfigurePrinter and TakeFrom carry the settings to and from a QPrinter. Printer answers the
 * object set by SetPrinter, or a static one, which lets TCurrentPrinterScope swap PlotterPrinter
 * in and restore the previous object.
 */
#include "platform/print/PrinterObject.h"

#include <cups/cups.h>

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <cmath>
#include <stdexcept>

#include "platform/print/PrintServer.h"

namespace {

constexpr char kRawQueueModel[] = "Local Raw Printer";

std::string OptionOf(const cups_dest_t& dest, const char* name) {
  const char* value = cupsGetOption(name, dest.num_options, dest.options);
  // A missing option gives an empty string.
  return value != nullptr ? value : "";
}

TQueueInfo InfoOf(const cups_dest_t& dest) {
  TQueueInfo info;
  info.Name = dest.name;
  info.MakeAndModel = OptionOf(dest, "printer-make-and-model");
  info.DeviceUri = OptionOf(dest, "device-uri");
  info.IsDefault = dest.is_default != 0;
  return info;
}

const TQueueInfo* FindQueue(const std::vector<TQueueInfo>& queues, const std::string& name) {
  for (const TQueueInfo& queue : queues) {
    if (queue.Name == name) return &queue;
  }
  return nullptr;
}

TPrinterObject* currentPrinter = nullptr;

constexpr int kServerProbeMs = 5000;

std::string ServerMessage(EPrintServerError::TKind kind, const std::string& server) {
  if (kind == EPrintServerError::TKind::Unreachable) return "The print server \"" + server + "\" cannot be reached.";
  return "The print server \"" + server + "\" ended the print job.";
}

}  // namespace

EPrintServerError::EPrintServerError(TKind kind, const std::string& server)
    : std::runtime_error(ServerMessage(kind, server)), kind_(kind), server_(server) {}

std::string PrintServerName() {
  const std::string server = cupsServer();
  // A name starting with '/' is a local socket and gets no port; an empty name is returned as it
  // is.
  if (server.empty() || server.front() == '/') return server;
  return server + ":" + std::to_string(ippPort());
}

bool PrintServerReachable() {
  // Connecting is the whole probe: the connection is closed at once, after waiting at most
  // kServerProbeMs.
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kServerProbeMs,
                              nullptr);
  if (http == nullptr) return false;
  httpClose(http);
  return true;
}

std::vector<TQueueInfo> ListQueues() {
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  std::vector<TQueueInfo> queues;
  for (int i = 0; i < count; ++i) {
    // Entries with an instance name are extra option sets of the same queue, so only the base
    // entry is listed.
    if (dests[i].instance == nullptr) queues.push_back(InfoOf(dests[i]));
  }
  cupsFreeDests(count, dests);
  return queues;
}

void TPrinterObject::SetDefault() {
  device_.clear();
  driver_.clear();
  port_.clear();
  mode_ = TDeviceMode();
  // If several entries are marked default, the last one wins; with none, the object is left
  // without a device.
  for (const TQueueInfo& queue : ListQueues()) {
    if (queue.IsDefault) {
      device_ = queue.Name;
      driver_ = queue.MakeAndModel;
      port_ = queue.DeviceUri;
    }
  }
}

void TPrinterObject::SetPrinter(const std::string& device, const std::string& driver, const std::string& port,
                                TDeviceMode mode) {
  device_ = device;
  driver_ = driver;
  port_ = port;
  mode_ = std::move(mode);
}

bool TPrinterObject::QueueExists() const {
  return !device_.empty() && FindQueue(ListQueues(), device_) != nullptr;
}

int32_t TPrinterObject::Technology() const {
  const std::vector<TQueueInfo> queues = ListQueues();
  const TQueueInfo* queue = FindQueue(queues, device_);
  // A queue with the raw model name counts as a plotter; any other queue, and a queue not found,
  // counts as a raster printer.
  if (queue != nullptr && queue->MakeAndModel == kRawQueueModel) return kTechnologyPlotter;
  return kTechnologyRasterPrinter;
}

// A server that cannot be reached is said as such before any queue is
// looked for.
void TPrinterObject::CheckQueue() const {
  if (!PrintServerReachable()) throw EPrintServerError(EPrintServerError::TKind::Unreachable, PrintServerName());
  if (device_.empty()) throw std::runtime_error("No printer is installed on this system.");
  if (!QueueExists()) {
    throw std::runtime_error("The printer \"" + device_ +
                             "\" is not installed on this system. Choose another printer in the printer set-up.");
  }
}

void TPrinterObject::ConfigurePrinter(QPrinter& printer) const {
  CheckQueue();
  printer.setPrinterName(QString::fromStdString(device_));
  const TDeviceSettings settings = mode_.Settings();
  printer.setPageOrientation(settings.Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  // Paper sizes are stored in tenths of a millimetre: 2100 x 2970 gives 210 x 297 mm. A zero or
  // negative size leaves the QPrinter's own size.
  if (settings.PaperWidth > 0 && settings.PaperHeight > 0) {
    printer.setPageSize(
        QPageSize(QSizeF(settings.PaperWidth / 10.0, settings.PaperHeight / 10.0), QPageSize::Millimeter));
  }
  if (settings.Resolution > 0) printer.setResolution(settings.Resolution);
  if (settings.Copies > 0) printer.setCopyCount(settings.Copies);
}

void TPrinterObject::TakeFrom(const QPrinter& printer) {
  TDeviceSettings settings = mode_.Settings();
  settings.Orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  const QSizeF size = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
  // Rounded back to tenths, so 210.0 mm is stored as 2100.
  settings.PaperWidth = static_cast<int32_t>(std::nearbyint(size.width() * 10.0));
  settings.PaperHeight = static_cast<int32_t>(std::nearbyint(size.height() * 10.0));
  settings.Resolution = printer.resolution();
  settings.Copies = printer.copyCount();
  const std::string name = printer.printerName().toStdString();
  std::string driver = driver_;
  std::string port = port_;
  // Driver and port are looked up again only when another queue was picked; a name missing on the
  // server gets empty ones.
  if (name != device_) {
    const std::vector<TQueueInfo> queues = ListQueues();
    const TQueueInfo* queue = FindQueue(queues, name);
    driver = queue != nullptr ? queue->MakeAndModel : "";
    port = queue != nullptr ? queue->DeviceUri : "";
  }
  SetPrinter(name, driver, port, TDeviceMode::FromSettings(settings));
}

TPrinterObject& Printer() {
  static TPrinterObject printer;
  // The static object serves until SetPrinter names another.
  return currentPrinter != nullptr ? *currentPrinter : printer;
}

TPrinterObject& PlotterPrinter() {
  static TPrinterObject plotter;
  return plotter;
}

TPrinterObject& SetPrinter(TPrinterObject& printer) {
  // Read before the change so the caller can put it back.
  TPrinterObject& previous = Printer();
  currentPrinter = &printer;
  return previous;
}
