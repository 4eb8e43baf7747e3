// The copy utility's only window: the guide text, the source queue list,
// the copy and cancel buttons and the progress of a copy.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

#include "PrinterDiscovery.h"

class CMyEdit;
class CopyMessages;
class IniTable;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QueueServer;

class CPrinterCopyDlg : public QDialog {
 public:
  // Makes the worker's own connection to the server, on the worker's thread.
  using ServerFactory = std::function<std::unique_ptr<QueueServer>()>;

  CPrinterCopyDlg(const IniTable& ini, CopyMessages& messages, const std::vector<PrinterEntry>& sources,
                  QueueServer& server, ServerFactory workerServer, QWidget* parent = nullptr);

  // The copy command of the OK button: checks the chosen queue again, runs
  // the worker, shows the outcome and closes the dialog with OK.
  void OnCopy();
  // Progress of the worker: the bar and the label.
  void OnCopyProgress(int done);

  // Changes the version code the worker sees (older systems' name rule).
  void SetOsVersionCode(int code) { osVersionCode_ = code; }
  int CopyCount() const { return count_; }
  const QString& SourceName() const { return sourceName_; }

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void PlaceControls();
  void SetTexts();
  void FillPrinterCombo();
  void UpdateProgressLabel(int done);
  void SetBusy(bool busy);
  int RunWorker();
  int CopyPrinterThread();
  QString Text(const char* key) const;

  const IniTable& ini_;
  CopyMessages& messages_;
  const std::vector<PrinterEntry>& sources_;
  QueueServer& server_;
  ServerFactory workerServer_;
  int count_ = 0;
  int osVersionCode_;
  QString sourceName_;
  bool busy_ = false;
  int status_ = 0;

  CMyEdit* guide_ = nullptr;
  QComboBox* combo_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* label_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};
