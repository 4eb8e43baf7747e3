/*
 * Matches the print server's queue listing against a printer model by comparing driver strings
 * after ASCII-only upper-casing, then sorts the matches by port. CountQueuesOfDriver and
 * CheckDriverQueueCount limit how many queues share a driver, FindSourcePrinters collects the
 * local USB queues, and CheckSourceQueue checks one chosen name again. Each call asks the server
 * for a fresh listing, and nothing is kept between calls.
 */
#include "PrinterDiscovery.h"

#include "CopyErrorCode.h"
#include "IniFile.h"
#include "QueueServer.h"

namespace {

bool IsUsbPort(const QString& port) { return AsciiUpper(port).startsWith(QStringLiteral("USB")); }

}  // namespace

QString PrinterEntry::Text() const { return QStringLiteral("%1 (%2)").arg(Name, Port); }

QString AsciiUpper(const QString& text) {
  QString upper = text;
  for (QChar& c : upper) {
    // Only a to z move down by 32 to A to Z. Accented and other non-ASCII letters stay as they
    // are, so the comparisons do not depend on the locale.
    if (c >= u'a' && c <= u'z') c = QChar(static_cast<char16_t>(c.unicode() - 32));
  }
  return upper;
}

int CountQueuesOfDriver(QueueServer& server, const QString& driver, int* listed, int* ofDriver) {
  *listed = 0;
  *ofDriver = 0;
  std::vector<QueueInfo> queues;
  // Both counts are already zero here, so CheckDriverQueueCount sees no queues and reports
  // success.
  if (!server.ListQueues(&queues)) return CopyErrorCode::kSuccess;
  const QString wanted = AsciiUpper(driver);
  *listed = static_cast<int>(queues.size());
  for (const QueueInfo& queue : queues) {
    if (AsciiUpper(queue.driver) == wanted) ++*ofDriver;
  }
  return CopyErrorCode::kSuccess;
}

int CheckDriverQueueCount(QueueServer& server, const QString& model) {
  int listed = 0;
  int ofDriver = 0;
  const int code = CountQueuesOfDriver(server, model, &listed, &ofDriver);
  if (code != CopyErrorCode::kSuccess) return code;
  // The limit is strict: exactly kMaxCopies queues of the driver still pass, and one more gives
  // kTooManyQueues.
  return ofDriver > IniTable::kMaxCopies ? CopyErrorCode::kTooManyQueues : CopyErrorCode::kSuccess;
}

int FindSourcePrinters(QueueServer& server, const QString& model, std::vector<PrinterEntry>* sources) {
  sources->clear();
  std::vector<QueueInfo> queues;
  bool seen = false;
  if (server.ListQueues(&queues)) {
    const QString wanted = AsciiUpper(model);
    for (const QueueInfo& queue : queues) {
      // Remote queues set neither seen nor sources, so a model that is found only on remote queues
      // gives kNoPrinter.
      if (queue.remote || AsciiUpper(queue.driver) != wanted) continue;
      seen = true;
      if (IsUsbPort(queue.port)) sources->push_back(PrinterEntry{queue.name, queue.port});
    }
  }
  // Any USB match wins. Otherwise seen tells "model present but not on USB" apart from "model
  // absent".
  if (!sources->empty()) return CopyErrorCode::kSuccess;
  return seen ? CopyErrorCode::kNoUsbPort : CopyErrorCode::kNoPrinter;
}

int CheckSourceQueue(QueueServer& server, const QString& sourceName) {
  std::vector<QueueInfo> queues;
  if (sourceName.isEmpty() || !server.ListQueues(&queues)) return CopyErrorCode::kNoPrinter;
  const QString wanted = AsciiUpper(sourceName);
  for (const QueueInfo& queue : queues) {
    // The first local queue whose name matches, ignoring ASCII case, decides the answer; a remote
    // queue of the same name is passed over.
    if (queue.remote || AsciiUpper(queue.name) != wanted) continue;
    return IsUsbPort(queue.port) ? CopyErrorCode::kSuccess : CopyErrorCode::kNoUsbPort;
  }
  return CopyErrorCode::kNoPrinter;
}
