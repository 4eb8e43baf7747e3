/*
 * Implements the queue server over IPP through libcups on one connection, opened in the
 * constructor. Send is the single path every request takes: it frees the request and keeps the
 * server's status and text in lastError_ when the request fails. ReadSource must run before
 * AddCopy: it keeps every attribute of the source queue and its PPD in a temporary file, and
 * AddCopy refuses to work without them. AddCopy then sends two requests, one creating the queue
 * with the source's device, driver file and settings, and one setting only those defaults of the
 * source that the new queue does not already report.
 */
#include "CupsQueueServer.h"

#include <sys/socket.h>

#include <QUrl>
#include <cstring>

namespace {

// Time allowed for opening the connection to the server.
constexpr int kConnectTimeoutMs = 30000;

// Requests never prompt for a password: libcups would ask on a terminal.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// Settings of the source that every copy gets as they are.
const char* const kCopiedSettings[] = {"job-sheets-default", "printer-error-policy", "printer-op-policy",
                                       "requesting-user-name-allowed", "requesting-user-name-denied"};

// Only the first value is read; a value that is not a string gives an empty text.
QString StringOf(ipp_attribute_t* attribute) {
  const char* text = ippGetString(attribute, 0, nullptr);
  return text ? QString::fromUtf8(text) : QString();
}

// Attributes other than these four are ignored; "printer-type" is a bit set, and only its remote
// bit is read.
void ReadQueueAttribute(ipp_attribute_t* attribute, QueueInfo* queue) {
  const char* name = ippGetName(attribute);
  if (!strcmp(name, "printer-name")) {
    queue->name = StringOf(attribute);
  } else if (!strcmp(name, "printer-make-and-model")) {
    queue->driver = StringOf(attribute);
  } else if (!strcmp(name, "device-uri")) {
    queue->port = StringOf(attribute);
  } else if (!strcmp(name, "printer-type")) {
    queue->remote = (ippGetInteger(attribute, 0) & CUPS_PRINTER_REMOTE) != 0;
  }
}

// A single value of a kind the server keeps as a queue option: collections,
// resolutions and ranges stay with the driver file.
bool IsCopiedDefault(ipp_attribute_t* attribute) {
  const char* name = ippGetName(attribute);
  const size_t length = name ? strlen(name) : 0;
  // The length test keeps the suffix comparison inside the name. Example: "media-default" holding
  // one keyword is a candidate; a default with two values is not.
  if (length < 8 || strcmp(name + length - 8, "-default") != 0 || ippGetCount(attribute) != 1) return false;
  for (const char* setting : kCopiedSettings) {
    // These are sent whole by AddQueue, so they are left out of the defaults request.
    if (!strcmp(name, setting)) return false;
  }
  switch (ippGetValueTag(attribute)) {
    case IPP_TAG_KEYWORD:
    case IPP_TAG_NAME:
    case IPP_TAG_NAMELANG:
    case IPP_TAG_TEXT:
    case IPP_TAG_TEXTLANG:
    case IPP_TAG_INTEGER:
    case IPP_TAG_BOOLEAN:
    case IPP_TAG_ENUM:
      return true;
    default:
      return false;
  }
}

bool SameValue(ipp_attribute_t* a, ipp_attribute_t* b) {
  // A null `b` (the copy lacks the attribute) or a different value tag counts as a change, so the
  // source's value is sent.
  if (!b || ippGetCount(b) != 1 || ippGetValueTag(a) != ippGetValueTag(b)) return false;
  switch (ippGetValueTag(a)) {
    case IPP_TAG_INTEGER:
    case IPP_TAG_ENUM:
      return ippGetInteger(a, 0) == ippGetInteger(b, 0);
    case IPP_TAG_BOOLEAN:
      return ippGetBoolean(a, 0) == ippGetBoolean(b, 0);
    default:
      // IsCopiedDefault lets only string tags reach this branch, compared by their first value.
      return StringOf(a) == StringOf(b);
  }
}

}  // namespace

CupsQueueServer::CupsQueueServer() {
  // Set before any request of this object, for the thread that makes it.
  cupsSetPasswordCB2(NoPassword, nullptr);
  // When the connection fails, http_ stays null and every later Send reports the server as
  // unreachable.
  http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs,
                       nullptr);
}

CupsQueueServer::~CupsQueueServer() {
  ippDelete(source_);
  if (http_) httpClose(http_);
}

ipp_t* CupsQueueServer::Send(ipp_t* request, const char* resource, const char* file) {
  if (!http_) {
    ippDelete(request);
    lastError_ = StoredError{IPP_STATUS_ERROR_SERVICE_UNAVAILABLE,
                             QStringLiteral("The print server %1 cannot be reached.").arg(QString::fromUtf8(cupsServer()))};
    return nullptr;
  }
  ipp_t* response = cupsDoFileRequest(http_, request, resource, file);
  // Statuses up to IPP_STATUS_OK_CONFLICTING are the successful IPP statuses; anything above is an
  // error even when a response came back.
  if (response && cupsLastError() <= IPP_STATUS_OK_CONFLICTING) return response;
  ippDelete(response);
  // The status and text are taken from libcups' own last error, which also covers a request that
  // got no response at all.
  lastError_ = StoredError{cupsLastError(), QString::fromUtf8(cupsLastErrorString())};
  return nullptr;
}

ipp_t* CupsQueueServer::NewPrinterRequest(ipp_op_t operation, const QString& name) const {
  ipp_t* request = ippNewRequest(operation);
  char uri[HTTP_MAX_URI];
  // The printer URI names localhost and the queue name, which is encoded for the URI.
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", 0, "/printers/%s",
                   name.toUtf8().constData());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  return request;
}

ipp_t* CupsQueueServer::GetPrinterAttributes(const QString& name, const char* attribute) {
  ipp_t* request = NewPrinterRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, name);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, attribute);
  return Send(request, "/");
}

bool CupsQueueServer::ListQueues(std::vector<QueueInfo>* queues) {
  queues->clear();
  static const char* const kWanted[] = {"printer-name", "printer-make-and-model", "device-uri", "printer-type"};
  ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
  // The count 4 is the number of names in kWanted.
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, kWanted);
  ipp_t* response = Send(request, "/");
  // A server without queues answers "not found".
  if (!response) return lastError_.status == IPP_STATUS_ERROR_NOT_FOUND;
  QueueInfo queue;
  // Each queue's attributes come as one printer group; a separator or an attribute of another
  // group ends the queue collected so far.
  for (ipp_attribute_t* attribute = ippFirstAttribute(response); attribute;
       attribute = ippNextAttribute(response)) {
    if (ippGetGroupTag(attribute) == IPP_TAG_PRINTER && ippGetName(attribute)) {
      ReadQueueAttribute(attribute, &queue);
    } else if (!queue.name.isEmpty()) {
      queues->push_back(queue);
      queue = QueueInfo();
    }
  }
  // The last queue has no separator after it, so it is added here.
  if (!queue.name.isEmpty()) queues->push_back(queue);
  ippDelete(response);
  return true;
}

ServerAnswer CupsQueueServer::ReadSource(const QString& name) {
  // The earlier source is freed and the name replaced even when this read fails, so AddCopy then
  // refuses.
  ippDelete(source_);
  source_ = GetPrinterAttributes(name, "all");
  sourceName_ = name;
  if (!source_) {
    return lastError_.status == IPP_STATUS_ERROR_NOT_FOUND ? ServerAnswer::kNotFound : ServerAnswer::kFailed;
  }
  ServerAnswer answer = ServerAnswer::kOk;
  // A missing PPD leaves the answer kOk with no driver file; any other failure of the fetch turns
  // it into kFailed.
  FetchDriverFile(name, &answer);
  return answer;
}

// The source's PPD into a temporary file; a queue without one is raw.
bool CupsQueueServer::FetchDriverFile(const QString& name, ServerAnswer* answer) {
  // Each read starts a new temporary file and drops the one from an earlier read.
  ppd_ = std::make_unique<QTemporaryFile>();
  if (!ppd_->open()) {
    lastError_ = StoredError{IPP_STATUS_ERROR_INTERNAL, ppd_->errorString()};
    *answer = ServerAnswer::kFailed;
    return false;
  }
  const QByteArray resource = "/printers/" + QUrl::toPercentEncoding(name) + ".ppd";
  // The PPD's bytes go straight into the temporary file's descriptor.
  const http_status_t status = cupsGetFd(http_, resource.constData(), ppd_->handle());
  if (status == HTTP_STATUS_OK) return true;
  // Without a file, AddQueue sends the request with no body and the copy becomes a raw queue.
  ppd_.reset();
  if (status == HTTP_STATUS_NOT_FOUND) return false;
  lastError_ = StoredError{cupsLastError(), QString::fromUtf8(cupsLastErrorString())};
  *answer = ServerAnswer::kFailed;
  return false;
}

ServerAnswer CupsQueueServer::FindQueue(const QString& name) {
  // Asking only for the name keeps the answer small; any error other than "not found" is kFailed.
  ipp_t* response = GetPrinterAttributes(name, "printer-name");
  if (response) {
    ippDelete(response);
    return ServerAnswer::kOk;
  }
  return lastError_.status == IPP_STATUS_ERROR_NOT_FOUND ? ServerAnswer::kNotFound : ServerAnswer::kFailed;
}

bool CupsQueueServer::AddCopy(const QString& name) {
  if (!source_) {
    lastError_ = StoredError{IPP_STATUS_ERROR_NOT_FOUND, QStringLiteral("The source printer was not read.")};
    return false;
  }
  // The defaults request is sent only after the queue was added.
  return AddQueue(name) && CopyChangedDefaults(name);
}

// A new queue with the source's device, driver file and settings; never
// shared, accepting jobs and idle (a new queue is stopped and rejecting).
bool CupsQueueServer::AddQueue(const QString& name) {
  ipp_t* request = NewPrinterRequest(IPP_OP_CUPS_ADD_MODIFY_PRINTER, name);
  // A source without a device URI gives a request without one.
  if (ipp_attribute_t* uri = ippFindAttribute(source_, "device-uri", IPP_TAG_URI)) {
    ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, ippGetString(uri, 0, nullptr));
  }
  // The server reports the queue's name when no description was set.
  ipp_attribute_t* info = ippFindAttribute(source_, "printer-info", IPP_TAG_ZERO);
  // A description equal to the source's name is taken as the server's own filler and is not
  // copied, so the copy shows its own name.
  if (info && StringOf(info) != sourceName_) ippCopyAttribute(request, info, 0);
  if (ipp_attribute_t* location = ippFindAttribute(source_, "printer-location", IPP_TAG_ZERO)) {
    ippCopyAttribute(request, location, 0);
  }
  ippAddBoolean(request, IPP_TAG_PRINTER, "printer-is-shared", 0);
  ippAddBoolean(request, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
  ippAddInteger(request, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
  for (const char* setting : kCopiedSettings) {
    if (ipp_attribute_t* attribute = ippFindAttribute(source_, setting, IPP_TAG_ZERO)) {
      ippCopyAttribute(request, attribute, 0);
    }
  }
  // The encoded path is held in ppdPath until Send has finished with it.
  const QByteArray ppdPath = ppd_ ? QFile::encodeName(ppd_->fileName()) : QByteArray();
  ipp_t* response = Send(request, "/admin/", ppd_ ? ppdPath.constData() : nullptr);
  ippDelete(response);
  return response != nullptr;
}

// The options set on the source (its single-valued defaults that differ
// from what the new queue reports) go to the copy. Sending every default
// would pin the driver file's current defaults as queue options.
bool CupsQueueServer::CopyChangedDefaults(const QString& name) {
  // The new queue is read back after creation, so its defaults are those its driver file gave it.
  ipp_t* copy = GetPrinterAttributes(name, "all");
  if (!copy) return false;
  ipp_t* request = NewPrinterRequest(IPP_OP_CUPS_ADD_MODIFY_PRINTER, name);
  bool changed = false;
  for (ipp_attribute_t* attribute = ippFirstAttribute(source_); attribute;
       attribute = ippNextAttribute(source_)) {
    if (ippGetGroupTag(attribute) != IPP_TAG_PRINTER || !IsCopiedDefault(attribute)) continue;
    if (SameValue(attribute, ippFindAttribute(copy, ippGetName(attribute), IPP_TAG_ZERO))) continue;
    ippCopyAttribute(request, attribute, 0);
    changed = true;
  }
  ippDelete(copy);
  // When nothing differs, no second request is sent and the copy counts as done.
  if (!changed) {
    ippDelete(request);
    return true;
  }
  ipp_t* response = Send(request, "/admin/");
  ippDelete(response);
  return response != nullptr;
}
