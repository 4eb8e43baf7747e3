// The copy utility's start-up: one instance at a time, the INI file, the
// checks, then the dialog. The program ends when it returns.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "CopyMessages.h"
#include "IniFile.h"
#include "PrinterDiscovery.h"

class QueueServer;

class CPrinterCopyApp {
 public:
  // `startUi` makes the application object, before the program takes its
  // first lock. Empty when the application object exists already.
  explicit CPrinterCopyApp(QString programDir, std::function<void()> startUi = {});

  // Runs the whole program; the exit code.
  int InitInstance();

  // The checks before the dialog opens: administrator, number of queues of
  // the model, source queues (filled here). 0 or the failure's code.
  int CheckStart(QueueServer& server);

  IniTable& Ini() { return ini_; }
  CopyMessages& Messages() { return messages_; }
  const std::vector<PrinterEntry>& Sources() const { return sources_; }

 private:
  int ReadSettings();
  void RunWithModelLock();

  void StartUi();

  QString programDir_;
  std::function<void()> startUi_;
  IniTable ini_;
  CopyMessages messages_{ini_};
  std::vector<PrinterEntry> sources_;
};
