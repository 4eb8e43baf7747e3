/*
 * Sends one document to a CUPS queue over libcups's default connection. Open creates the job and
 * starts its document, Write streams bytes into that running request, and Close finishes it so the
 * job prints. A positive jobId_ marks an open job; Close resets it to 0, while lastJobId_ keeps
 * the id for JobId(). Every libcups failure copies its message into error_ through LastCupsError.
 */
#include "platform/print/RawPrinterJob.h"

#include <cups/cups.h>

namespace {

std::string LastCupsError() {
  const char* text = cupsLastErrorString();
  // A null or empty libcups message is replaced by a fixed text, so Error() is never empty after a
  // failure.
  return text != nullptr && *text != '\0' ? text : "the print server did not answer";
}

}  // namespace

TRawPrinterJob::~TRawPrinterJob() {
  if (!IsOpen()) return;
  // A job left open is cancelled, so that nothing half-sent is printed: on a
  // connection of its own, since the document's request is still running on
  // the default one, which is then ended.
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
  if (http != nullptr) {
    cupsCancelJob2(http, queue_.c_str(), jobId_, 0);
    httpClose(http);
  }
  cupsFinishDocument(CUPS_HTTP_DEFAULT, queue_.c_str());
}

bool TRawPrinterJob::Open(const std::string& queue, const std::string& title, const std::string& format,
                          int copies) {
  error_.clear();
  // Reopening first finishes the previous document, so that job prints instead of being left half
  // open.
  if (IsOpen()) Close();
  cups_option_t* options = nullptr;
  int count = 0;
  // Copies of 1 or less add no option, so count stays 0 and no copies option is sent.
  if (copies > 1) count = cupsAddOption("copies", std::to_string(copies).c_str(), count, &options);
  const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(), count, options);
  cupsFreeOptions(count, options);
  if (id <= 0) {
    error_ = LastCupsError();
    return false;
  }
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), id, title.c_str(), format.c_str(), 1) !=
      HTTP_STATUS_CONTINUE) {
    error_ = LastCupsError();
    // The job was created but its document never started, so it is cancelled rather than left
    // waiting on the queue.
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), id, 0);
    return false;
  }
  // State is set only after both steps succeed, so a failed Open leaves IsOpen() false.
  queue_ = queue;
  jobId_ = id;
  lastJobId_ = id;
  return true;
}

bool TRawPrinterJob::Write(const std::string& bytes) {
  if (!IsOpen()) return false;
  // An empty write succeeds without touching the request.
  if (bytes.empty()) return true;
  if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
    error_ = LastCupsError();
    return false;
  }
  return true;
}

bool TRawPrinterJob::Close() {
  if (!IsOpen()) return false;
  const ipp_status_t status = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue_.c_str());
  // The job counts as closed even when finishing fails, so neither a second Close nor the
  // destructor finishes it again.
  jobId_ = 0;
  // Statuses above IPP_STATUS_OK_EVENTS_COMPLETE fall outside the success codes and count as
  // failure.
  if (status > IPP_STATUS_OK_EVENTS_COMPLETE) {
    error_ = LastCupsError();
    return false;
  }
  return true;
}
