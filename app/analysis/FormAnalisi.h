// The job analysis window: a browser of the computer's volumes, the network
// places and their folders, in which the user selects folders and job files
// and has the markers of those jobs counted into the report "AnRes.txt",
// which then opens in the desktop's text viewer.
#pragma once

#include <QDialog>
#include <QString>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/analysis/JobAnalysis.h"
#include "platform/shell/ItemIdList.h"

class QAbstractItemView;
class QButtonGroup;
class QComboBox;
class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolBar;
class QToolButton;
class QTreeView;
class TShellItemModel;
struct TShellItem;

// Where the window starts: false the computer, true the network. Not
// stored; the main window's loop switches it.
extern bool AnalysisNetworkMode;

// How the finished report is shown; a null viewer puts back the desktop's
// text viewer. A viewer answers whether it could show the report.
using TReportViewer = std::function<bool(const std::filesystem::path& report)>;
void SetReportViewer(TReportViewer viewer);
// Shows the report with the viewer set, else the desktop's text viewer;
// false when none could show it (the window then says where it is).
bool ShowAnalysisReport(const std::filesystem::path& report);

constexpr char kPathListFile[] = "cbfiles.def";

class TFormAnalisi : public QDialog {
 public:
  // Modal results of the window's buttons.
  static constexpr int kResultClose = 2;
  static constexpr int kResultLocal = 6;
  static constexpr int kResultNet = 7;

  explicit TFormAnalisi(QWidget* owner);
  ~TFormAnalisi() override;

  // Browsing; failures of the name space raise EShellError.
  void SetPath(const TItemIdList& folder);
  void SetPathText(const QString& text);
  const TItemIdList& BrowsedFolder() const;
  const QString& PathText() const { return pathText_; }
  const TShellItemModel& Items() const { return *model_; }

  void BtnAnalizeClick();
  void btnBackClick();
  void btnLargeIconsClick(int tag);
  void ListViewDblClick();
  const TJobAnalysis& Analysis() const { return analysis_; }

  // The view of the current style.
  QAbstractItemView* ListView() const;
  QTreeView* ReportView() const { return reportView_; }
  QListView* IconView() const { return iconView_; }
  QComboBox* CbPath() const { return cbPath_; }
  QToolButton* BtnBack() const { return btnBack_; }
  QToolButton* ViewButton(int tag) const;
  QToolButton* BtnLocal() const { return btnLocal_; }
  QToolButton* BtnNet() const { return btnNet_; }
  QToolButton* BtnBrowse() const { return btnBrowse_; }
  QPushButton* BtnAnalize() const { return btnAnalize_; }
  QPushButton* BtnClose() const { return btnClose_; }
  QPushButton* BtnCancel() const { return btnCancel_; }
  QProgressBar* PBar() const { return pBar_; }
  QProgressBar* PPrj() const { return pPrj_; }

  void done(int result) override;
  void reject() override { done(kResultClose); }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  QWidget* BuildTop();
  QWidget* BuildToolBar();
  QToolButton* AddToolButton(const char* name, const QIcon& icon);
  void ShowToolButton(QToolButton* button, bool visible);
  void BuildViews();
  QWidget* BuildBottom();
  void ApplyTexts();
  void FormShow();
  void FormClose();
  void LoadPathList();
  std::vector<TShellItem> FillList(const TItemIdList& folder) const;
  void SelectFirstRow();
  void SelectRow(int row);
  int FindRow(const QString& text, int start) const;
  void cbPathClick();
  bool cbPathKeyDown(int key);
  // Runs a command; an error of the name space or of reading goes to the
  // default error box and the window stays as it was.
  void Guarded(const std::function<void()>& command);
  void AnalyseJob(const std::string& fileName);
  void AnalyseSelection(const std::vector<int>& rows, int& attempts);
  void StepBar(QProgressBar* bar);

  TJobAnalysis analysis_;
  QString pathText_;
  TShellItemModel* model_ = nullptr;

  QWidget* panelTop_ = nullptr;
  QLabel* lTop_ = nullptr;
  QWidget* coolBar1_ = nullptr;
  QToolBar* toolBar2_ = nullptr;
  QToolButton* btnBack_ = nullptr;
  QButtonGroup* viewButtons_ = nullptr;
  QToolButton* btnLocal_ = nullptr;
  QToolButton* btnNet_ = nullptr;
  QToolButton* btnBrowse_ = nullptr;
  QComboBox* cbPath_ = nullptr;
  // "cbfiles.def" was read as UTF-8 and is written so again.
  bool pathListUtf8_ = false;
  int pathListError_ = 0;  // why the path list could not be read, or 0
  QStackedWidget* views_ = nullptr;
  QTreeView* reportView_ = nullptr;
  QListView* iconView_ = nullptr;
  QWidget* panelBottom_ = nullptr;
  QProgressBar* pBar_ = nullptr;
  QProgressBar* pPrj_ = nullptr;
  QPushButton* btnAnalize_ = nullptr;
  QPushButton* btnClose_ = nullptr;
  QPushButton* btnCancel_ = nullptr;
};
