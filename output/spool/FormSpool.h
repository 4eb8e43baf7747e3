// The print queue window: every spool file of the spool manager as a job
// with its plates; a whole job or one plate goes to the printer, the plotter
// or, in multi-device mode, one of the numbered output devices; spool files
// are deleted here, and the preview opens from here.
#pragma once

#include <QString>
#include <array>
#include <string>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/widgets/ProgramForm.h"
#include "core/settings/GlobalSettings.h"
#include "core/attr/DrawFlags.h"
#include "output/spool/SpoolCommandState.h"

class QAction;
class QCheckBox;
class QLabel;
class QPrinter;
class QPushButton;
class QStackedWidget;
class QThread;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TSpoolMng;
class TFilePiastraIdx;
class TFileSpool;
class TPiastra;
class TPrintDocument;
class TPrintPages;
struct TQueueStatusPoll;

// Private message of the spool window: expand and select the nodes of the
// newest spool file.
constexpr int32_t UM_SPOOL_SHOW_NEW = 4144;

// What the print dialog of the preview chose: every plate, or a range of
// plate numbers from 1.
struct TPreviewRange {
  bool All = true;
  int32_t From = 1;
  int32_t To = 1;
};

// The number from 1 of entry in spool's index; 0 when it is not there.
int32_t EntryNumber(const TFileSpool& spool, const TFilePiastraIdx& entry);

class TFormSpool : public TProgramForm {
 public:
  explicit TFormSpool(QWidget* owner);
  ~TFormSpool() override;

  // Closing ("Chiudi") stops the queue status poll.
  void done(int result) override;

  void SetSpoolMng(TSpoolMng* spoolMng);
  TSpoolMng* SpoolMng() const { return spoolMng_; }
  // The manager appended spool file index: its nodes join the tree and are
  // remembered for expanding and selecting when the window shows.
  void SpoolAdded(TSpoolMng& mng, int32_t index);

  void UpdateInfo();
  void UpdateCommands();
  TSpoolCommandInputs CommandInputs() const;

  // Commands.
  void APrintExecute();
  void APlotExecute();
  void BtnPr1Click(int32_t number);
  void ADeleteFileSpoolExecute();
  void ADeleteAllExecute();
  void APreviewExecute();
  void APreviewPrintExecute();

  // Output of the selection with the mode, thermal flag and calibration the
  // commands set.
  void PrintSelected();
  // Draws one plate into the open document; false when the plate could not
  // be loaded. A thermal strip printer gets one page per strip.
  bool PrintSpoolPlate(TFileSpool& spool, TFilePiastraIdx& entry, TPrintPages& document);

  // Printing from the preview: the print dialog, then the plates scaled to
  // the chosen printer's page.
  void PrintFromPreview(QWidget* form, TFileSpool* spool, TFilePiastraIdx* entry);
  void PrintPreviewPages(QWidget* form, TFileSpool& spool, TFilePiastraIdx* entry, const TPreviewRange& range);
  void PrintPreviewPage(TFileSpool& spool, TFilePiastraIdx& entry, TPrintDocument& document);
  void LoadPreviewPrinter();
  void SavePreviewPrinter();

  bool PlotMode = false;
  bool ThermalMode = false;
  TSinglePair CalMeasured;
  TSinglePair CalNominal;

  // The selection: its spool file, and the entry when a plate is selected.
  TFileSpool* SelectedSpool() const;
  TFilePiastraIdx* SelectedEntry() const;
  QTreeWidgetItem* JobNode(const TFileSpool* spool) const;

  QTreeWidget* TreeJob() const { return treeJob_; }
  QLabel* LJob() const { return lJob_; }
  QLabel* LArticles() const { return lArticles_; }
  QLabel* LPlate() const { return lPlate_; }
  QLabel* LRange() const { return lRange_; }
  QStackedWidget* Pages() const { return pages_; }
  QWidget* SinglePage() const { return singlePage_; }
  QWidget* DevicePage() const { return devicePage_; }
  QAction* Action(const char* name) const;
  QPushButton* BtnPrint() const { return btnPrint_; }
  QPushButton* BtnPlot() const { return btnPlot_; }
  QPushButton* BtnDelete() const { return btnDelete_; }
  QPushButton* BtnDeleteAll() const { return btnDeleteAll_; }
  QToolButton* BtnPreview() const { return btnPreview_; }
  QToolButton* BtnPreviewPrint() const { return btnPreviewPrint_; }
  QToolButton* BtnPr(int32_t number) const { return btnPr_[number - 1]; }
  QLabel* LPr(int32_t number) const { return lPr_[number - 1]; }
  QLabel* LInf(int32_t number) const { return lInf_[number - 1]; }
  QCheckBox* CKInvert() const { return ckInvert_; }
  // The line of the device page while no output device is set up.
  QLabel* LNoDevices() const { return lNoDevices_; }
  QTimer* StatusTimer() const { return statusTimer_; }
  bool DevicePlotter(int32_t number) const { return devicePlotter_[number - 1]; }

 protected:
  void showEvent(QShowEvent* event) override;
  void HandlePrivateMessage(int32_t number) override;

 private:
  void BuildControls();
  QWidget* BuildSinglePage();
  QWidget* BuildDevicePage();
  QAction* AddAction(const char* name, void (TFormSpool::*handler)());
  void RunCommand(const std::function<void()>& command);
  void ApplyTexts();
  void ShowDevices();
  void PollQueues();
  void ShowQueueStatus(const TQueueStatusPoll& poll);
  void RebuildTree();
  QTreeWidgetItem* AddSpoolNodes(TFileSpool* spool);
  void SetJobIcon(QTreeWidgetItem* node, const TFileSpool& spool);
  void ShowNew();
  void DeleteSpool(TFileSpool* spool);
  void PrintEntries(TFileSpool& spool, const std::vector<TFilePiastraIdx*>& entries, const std::string& title);
  void MarkPrinted(TFileSpool& spool, const std::vector<TFilePiastraIdx*>& entries);
  void DrawPenPasses(TPiastra& plate, TFileSpool& spool, TPrintPages& document, TDrawFlags flags);
  void DrawPrinterPass(TPiastra& plate, TPrintPages& document, TDrawFlags flags);

  TSpoolMng* spoolMng_ = nullptr;
  // The plotter model of the chosen output device.
  int32_t plotterModel_ = 0;
  TSpoolCommandState commandState_;
  QTreeWidgetItem* expandNode_ = nullptr;
  QTreeWidgetItem* selectNode_ = nullptr;
  std::array<bool, kSpoolDeviceCount> devicePlotter_{};

  QTreeWidget* treeJob_ = nullptr;
  QLabel* lJob_ = nullptr;
  QLabel* lArticles_ = nullptr;
  QLabel* lPlate_ = nullptr;
  QLabel* lRange_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QWidget* singlePage_ = nullptr;
  QWidget* devicePage_ = nullptr;
  QPushButton* btnPrint_ = nullptr;
  QPushButton* btnPrinterSetup_ = nullptr;
  QPushButton* btnPlot_ = nullptr;
  QPushButton* btnPlotterSetup_ = nullptr;
  QPushButton* btnDelete_ = nullptr;
  QPushButton* btnDeleteAll_ = nullptr;
  QToolButton* btnPreview_ = nullptr;
  QToolButton* btnPreviewPrint_ = nullptr;
  QCheckBox* ckInvert_ = nullptr;
  QPushButton* btnClose_ = nullptr;
  std::array<QToolButton*, kSpoolDeviceCount> btnPr_{};
  std::array<QLabel*, kSpoolDeviceCount> lPr_{};
  std::array<QLabel*, kSpoolDeviceCount> lInf_{};
  QLabel* lNoDevices_ = nullptr;
  std::vector<QAction*> actions_;
  QTimer* statusTimer_ = nullptr;
  // The queue status request running off the interface thread, if any.
  QThread* pollThread_ = nullptr;
};
