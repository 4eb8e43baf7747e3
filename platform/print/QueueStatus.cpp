/*
 * Turns one CUPS-Get-Printers answer into a status line per queue. PollQueueStatus connects within
 * the given timeout and asks for the name, state, state reasons and queued job count of every
 * queue. ReadPrinters groups the printer attributes into one TQueueStatus per name.
 * QueueStatusText then walks kReasonTexts in order, adding each text whose reasons are present,
 * followed by paused, printing, toner low and the job count.
 */
#include "platform/print/QueueStatus.h"

#include <cups/cups.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>

namespace {

struct TStateText {
  const char* Text;
  std::array<const char*, 3> Reasons;  // unused places are null
};

// The texts in the order they are shown, each with the reasons that set it;
// the texts the server has no reason for are left out.
const std::array<TStateText, 11> kReasonTexts = {{
    {"door open", {"door-open", "cover-open", "interlock-open"}},
    {"error", {nullptr, nullptr, nullptr}},  // any reason of error severity
    {"initializing", {"connecting-to-device"}},
    {"out of toner", {"toner-empty", "marker-supply-empty"}},
    {"not available", {"shutdown", "timed-out"}},
    {"offline", {"offline", "offline-report"}},
    {"out of memory", {"spool-area-full"}},
    {"output bin full", {"output-area-full"}},
    {"paper jam", {"media-jam"}},
    {"out of paper", {"media-empty", "media-needed"}},
    {"paper problem", {"input-tray-missing"}},
}};

// An end longer than the text never matches.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A reason names a keyword with or without the severity the server may add.
bool ReasonIs(const std::string& reason, const char* keyword) {
  const std::string key = keyword;
  if (reason == key) return true;
  // So "media-jam" and "media-jam-error" both match "media-jam", but "media-jam-x" does not.
  for (const char* suffix : {"-report", "-warning", "-error"}) {
    if (reason == key + suffix) return true;
  }
  return false;
}

template <typename TKeywords>
bool AnyReason(const TQueueStatus& status, const TKeywords& keywords) {
  // True when any reported reason matches any keyword; null places in the fixed arrays are
  // skipped.
  return std::any_of(status.Reasons.begin(), status.Reasons.end(), [&](const std::string& reason) {
    return std::any_of(std::begin(keywords), std::end(keywords),
                       [&](const char* k) { return k != nullptr && ReasonIs(reason, k); });
  });
}

// Lets a braced keyword list be passed directly, since the template cannot deduce its type from
// one.
bool AnyReason(const TQueueStatus& status, std::initializer_list<const char*> keywords) {
  return AnyReason<std::initializer_list<const char*>>(status, keywords);
}

// Severity is read only from the suffix, so any reason ending in "-error" counts.
bool AnyErrorReason(const TQueueStatus& status) {
  return std::any_of(status.Reasons.begin(), status.Reasons.end(),
                     [](const std::string& reason) { return EndsWith(reason, "-error"); });
}

void Append(std::string& line, const char* text) {
  if (!line.empty()) line += ", ";
  line += text;
}

// Single-valued attributes read only their first value; the reason "none" means no reason and is
// dropped.
void ReadPrinterAttribute(ipp_attribute_t* attribute, TQueueStatus& status, std::string& name) {
  const char* attrName = ippGetName(attribute);
  const std::string key = attrName != nullptr ? attrName : "";
  if (key == "printer-name") {
    const char* value = ippGetString(attribute, 0, nullptr);
    name = value != nullptr ? value : "";
  } else if (key == "printer-state") {
    status.State = ippGetInteger(attribute, 0);
  } else if (key == "queued-job-count") {
    status.QueuedJobs = ippGetInteger(attribute, 0);
  } else if (key == "printer-state-reasons") {
    for (int i = 0; i < ippGetCount(attribute); ++i) {
      const char* value = ippGetString(attribute, i, nullptr);
      if (value != nullptr && std::string(value) != "none") status.Reasons.emplace_back(value);
    }
  }
}

void ReadPrinters(ipp_t* response, TQueueStatusPoll& poll) {
  TQueueStatus status;
  std::string name;
  // Stores the queue gathered so far under its name and starts a fresh one; a group without a
  // printer-name is discarded.
  auto flush = [&] {
    if (!name.empty()) poll.Queues[name] = status;
    status = TQueueStatus();
    name.clear();
  };
  for (ipp_attribute_t* a = ippFirstAttribute(response); a != nullptr; a = ippNextAttribute(response)) {
    // CUPS separates the queues with a nameless separator attribute, so a nameless or non-printer
    // attribute ends the current queue.
    if (ippGetGroupTag(a) != IPP_TAG_PRINTER || ippGetName(a) == nullptr) {
      flush();
      continue;
    }
    ReadPrinterAttribute(a, status, name);
  }
  // The last queue has no separator after it.
  flush();
}

// A read that waits longer than the connection's timeout gives up.
int GiveUp(http_t*, void*) { return 0; }

}  // namespace

TQueueStatusPoll PollQueueStatus(int timeoutMs) {
  TQueueStatusPoll poll;
  int cancel = 0;
  http_t* http =
      httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, timeoutMs, &cancel);
  if (http == nullptr) return poll;
  // Reads time out after timeoutMs but never under 0.1 s, so 500 gives 0.5 s; the callback's 0
  // ends the wait instead of retrying.
  httpSetTimeout(http, std::max(timeoutMs, 100) / 1000.0, GiveUp, nullptr);
  ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
  static const char* const kAttributes[] = {"printer-name", "printer-state", "printer-state-reasons",
                                            "queued-job-count"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, kAttributes);
  // cupsDoRequest frees the request.
  ipp_t* response = cupsDoRequest(http, request, "/");
  // A server without any queue answers "not found": every name is missing.
  if (response != nullptr && (ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING ||
                              ippGetStatusCode(response) == IPP_STATUS_ERROR_NOT_FOUND)) {
    poll.Answered = true;
    ReadPrinters(response, poll);
  }
  ippDelete(response);
  httpClose(http);
  return poll;
}

std::string QueueStatusText(const TQueueStatusPoll& poll, const std::string& name) {
  // Tells a server that did not answer apart from a queue it does not list.
  if (!poll.Answered) return "Error getting status information";
  const auto found = poll.Queues.find(name);
  if (found == poll.Queues.end()) return "Error opening the printer";
  return QueueStatusText(found->second);
}

std::string QueueStatusText(const TQueueStatus& status) {
  std::string line;
  for (const TStateText& entry : kReasonTexts) {
    // The entry with null reasons is the "error" text, set by any error-severity reason.
    const bool set = entry.Reasons[0] == nullptr ? AnyErrorReason(status) : AnyReason(status, entry.Reasons);
    if (set) Append(line, entry.Text);
  }
  // State 5 is stopped, as TQueueStatus notes; a paused reason alone also counts.
  if (status.State == 5 || AnyReason(status, {"paused"})) Append(line, "paused");
  if (status.State == 4) Append(line, "printing");
  if (AnyReason(status, {"toner-low", "marker-supply-low"})) Append(line, "toner low");
  // For example, 3 gives "3 jobs queued", and 0 adds nothing.
  if (status.QueuedJobs == 1) Append(line, "1 job queued");
  else if (status.QueuedJobs > 1) Append(line, (std::to_string(status.QueuedJobs) + " jobs queued").c_str());
  return line;
}
