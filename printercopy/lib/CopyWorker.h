// The copy itself: creates the INI file's queue names as copies of the
// source queue, one after the other, reporting progress after each name
// and showing its own messages. Runs on the worker thread of a copy.
#pragma once

#include <QString>
#include <functional>

class CopyMessages;
class IniTable;
class QueueServer;
class QElapsedTimer;
class QWidget;

// The longest queue name the print server takes, in UTF-8 bytes.
constexpr int kMaxQueueNameBytes = 127;

// The name as a queue gets it: blanks (character 32) trimmed at both ends
// and cut to 127 bytes at a character boundary.
QString TrimQueueName(const QString& name);
// Why the server would refuse the name, or an empty text when it is fine.
QString QueueNameProblem(const QString& name);

class CopyWorker {
 public:
  using Progress = std::function<void(int done)>;

  struct Settings {
    QString sourceName;
    int count = 0;          // names to create, at most 40
    int osVersionCode = 0;  // GetOsVersionCode
    QWidget* owner = nullptr;  // owner of the messages
  };

  CopyWorker(const IniTable& ini, CopyMessages& messages, QueueServer& server, Settings settings,
             Progress progress);

  // The worker's final status: 0 after a copy without messages, 16 when
  // it has shown its messages.
  int CopyPrinterThread();

 private:
  int CopyName(int k);
  int ReportEnd(int result, bool nameExisted, const QElapsedTimer& started);

  const IniTable& ini_;
  CopyMessages& messages_;
  QueueServer& server_;
  Settings settings_;
  Progress progress_;
};
