/*
 * Creates the copies in order: the source queue is read once, then each configured name from 1 to
 * the count is checked and added, stopping at the first failure. Every failing step leaves its
 * text in the stored error of `CopyMessages` before it returns its code; ReportEnd then shows the
 * messages. A name that already names a queue does not stop the run: it is remembered, its stored
 * error is cleared and the next name follows. The worker returns 0 only when every name was added
 * and nothing was shown; in every other case it returns kAlreadyShown after its messages.
 */
#include "CopyWorker.h"

#include <QElapsedTimer>
#include <QThread>

#include "CopyErrorCode.h"
#include "CopyMessages.h"
#include "IniFile.h"
#include "PrinterDiscovery.h"
#include "QueueServer.h"

namespace {

// Pause after each failing name, including one that already exists, before progress is reported.
constexpr int kFailurePauseMs = 500;
// A successful run takes at least this long, so its progress stays visible.
constexpr qint64 kMinimumCopyMs = 3000;
constexpr int kWaitStepMs = 100;

// Length in UTF-8 bytes, the unit of kMaxQueueNameBytes.
int Utf8Length(QStringView text) { return static_cast<int>(text.toUtf8().size()); }

}  // namespace

// Only the blank (32) is trimmed; tabs and other control characters stay and are later refused by
// QueueNameProblem.
QString TrimQueueName(const QString& name) {
  qsizetype start = 0;
  qsizetype end = name.size();
  while (start < end && name[start] == u' ') ++start;
  while (end > start && name[end - 1] == u' ') --end;
  QString trimmed = name.mid(start, end - start);
  if (Utf8Length(trimmed) <= kMaxQueueNameBytes) return trimmed;
  // Adds one character at a time while the total fits. Example: 126 ASCII letters followed by "é"
  // give 128 bytes; the loop keeps the 126 letters (126 bytes) and drops the "é", which needs 2
  // more.
  qsizetype keep = 0;
  int bytes = 0;
  while (keep < trimmed.size()) {
    // A surrogate pair is measured and kept as one character (4 bytes), so the cut never splits
    // it; a high surrogate in the last place is taken alone.
    const qsizetype next = keep + (trimmed[keep].isHighSurrogate() && keep + 1 < trimmed.size() ? 2 : 1);
    const int length = Utf8Length(QStringView(trimmed).mid(keep, next - keep));
    if (bytes + length > kMaxQueueNameBytes) break;
    bytes += length;
    keep = next;
  }
  return trimmed.left(keep);
}

QString QueueNameProblem(const QString& name) {
  if (name.isEmpty()) return QStringLiteral("The printer name is empty.");
  for (QChar c : name) {
    const char16_t u = c.unicode();
    // Code units up to 32 cover the blank and the control characters, 127 is DEL; characters
    // beyond ASCII pass.
    if (u <= 32 || u == 127 || u == u'/' || u == u'\\' || u == u'?' || u == u'\'' || u == u'"' || u == u'#') {
      return QStringLiteral("The printer name \"%1\" is not valid: it may not contain blanks, control characters, "
                            "/, \\, ?, ', \" or #.")
          .arg(name);
    }
  }
  return QString();
}

CopyWorker::CopyWorker(const IniTable& ini, CopyMessages& messages, QueueServer& server, Settings settings,
                       Progress progress)
    : ini_(ini), messages_(messages), server_(server), settings_(std::move(settings)), progress_(std::move(progress)) {}

int CopyWorker::CopyPrinterThread() {
  QElapsedTimer started;
  started.start();
  int result = CopyErrorCode::kSuccess;
  // When the source cannot be read, result is no longer success and the name loop below does not
  // run.
  switch (server_.ReadSource(settings_.sourceName)) {
    case ServerAnswer::kNotFound:
      result = CopyErrorCode::kNoPrinter;
      break;
    case ServerAnswer::kFailed:
      messages_.SetStoredError(server_.LastError());
      result = CopyErrorCode::kCopyFailed;
      break;
    case ServerAnswer::kOk:
      break;
  }
  bool nameExisted = false;
  // The loop ends at the first result other than success, except that kPrinterExists is turned
  // back into success below.
  for (int k = 1; k <= settings_.count && result == CopyErrorCode::kSuccess; ++k) {
    result = CopyName(k);
    if (result != CopyErrorCode::kSuccess) QThread::msleep(kFailurePauseMs);
    // Progress is reported for every attempted name, the failing one included.
    if (progress_) progress_(k);
    if (result == CopyErrorCode::kPrinterExists) {
      nameExisted = true;
      messages_.ClearStoredError();
      result = CopyErrorCode::kSuccess;
    }
  }
  return ReportEnd(result, nameExisted, started);
}

int CopyWorker::CopyName(int k) {
  // MODEL_NAME comes from the loaded table, not from the file.
  const QString model = *ini_.FindIniValue(QStringLiteral("AppInfo"), QStringLiteral("MODEL_NAME"));
  // A code other than success from this check is returned as it is, before the name is read.
  const int code = CheckDriverQueueCount(server_, model);
  if (code != CopyErrorCode::kSuccess) return code;
  const QString* value = ini_.FindIniValue(QStringLiteral("CopyInfo"), QStringLiteral("Name%1").arg(k));
  const QString raw = value ? *value : QString();
  // A missing name gives an empty text here; QueueNameProblem then refuses it as empty.
  if (settings_.osVersionCode <= 4 && raw.contains(u'!')) {
    messages_.SetStoredError(StoredError{0, QStringLiteral("invalid printer name")});
    return CopyErrorCode::kInvalidName;
  }
  const QString name = TrimQueueName(raw);
  const QString problem = QueueNameProblem(name);
  if (!problem.isEmpty()) {
    messages_.SetStoredError(StoredError{0, problem});
    return CopyErrorCode::kInvalidName;
  }
  // Adding a queue of an existing name would rewrite that queue.
  switch (server_.FindQueue(name)) {
    case ServerAnswer::kOk:
      return CopyErrorCode::kPrinterExists;
    case ServerAnswer::kFailed:
      messages_.SetStoredError(server_.LastError());
      return CopyErrorCode::kCopyFailed;
    case ServerAnswer::kNotFound:
      break;
  }
  if (server_.AddCopy(name)) return CopyErrorCode::kSuccess;
  messages_.SetStoredError(server_.LastError());
  return CopyErrorCode::kCopyFailed;
}

// Only the success path waits: a run ending after 1200 ms sleeps in 100 ms steps until 3000 ms
// have passed, about 18 steps.
int CopyWorker::ReportEnd(int result, bool nameExisted, const QElapsedTimer& started) {
  if (result == CopyErrorCode::kSuccess) {
    while (started.elapsed() < kMinimumCopyMs) QThread::msleep(kWaitStepMs);
    if (!nameExisted) return CopyErrorCode::kSuccess;
    messages_.ClearStoredError();
    messages_.ShowErrorMessage(CopyErrorCode::kPrinterExists, settings_.owner);
    return CopyErrorCode::kAlreadyShown;
  }
  // After a failure the failure's message comes first, then the message for an existing name when
  // one was met.
  messages_.ShowErrorMessage(result, settings_.owner);
  if (nameExisted) {
    messages_.ClearStoredError();
    messages_.ShowErrorMessage(CopyErrorCode::kPrinterExists, settings_.owner);
  }
  messages_.ClearStoredError();
  return CopyErrorCode::kAlreadyShown;
}
