// The main window: start-up, shutdown, the language of the user interface,
// and the printer and plotter set-up commands. It owns the program's
// long-lived objects; the jobs, plate view and editing commands join it in
// files of their own.
#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/MainIni.h"
#include "app/widgets/MainWindowMessages.h"  // IWYU pragma: export
#include "app/catalogue/MultiArticleHost.h"
#include "app/mainwindow/ZoomTracker.h"

class QAction;
class QComboBox;
class QDockWidget;
class QLabel;
class QMouseEvent;
class QRubberBand;
class QTimer;
class QMenu;
class QScrollArea;
class TTabStrip;
class QToolButton;
class QWidget;
class TAnchorPoint;
class TArcMng;
class TArticolo;
class TCommessa;
class TFormChooseOne;
class TFormSpool;
struct TCommandInputs;
struct TReplaceOutcome;
class TBaseField;
class TFindFile;
class TIniFile;
class TJobComboBoxControl;
class TPlatePaintBox;
class TPlateTabBar;
class TPrinterObject;
class TSpoolMng;
class TTrPrj;
class TTrProjects;

// The program's version as the captions show it.
constexpr char kVersionText[] = " 10.1 ";

class TLogoAppForm : public QMainWindow, public TMultiArticleHost {
 public:
  explicit TLogoAppForm(const std::vector<std::string>& arguments);
  ~TLogoAppForm() override;

  int32_t Language() const { return language_; }
  bool SetLanguage(int32_t language);
  void ApplyMainTexts();
  // The texts and font of the loaded language on every window.
  void ShowLanguage(int32_t language);
  void RefreshStartTexts();

  TArcMng* ArcMng() const { return arcMng_; }
  TSpoolMng* SpoolMng() const { return spoolMng_; }
  // The spool window, made after the start-up bound it to the spool list,
  // is bound now.
  void SpoolWindowMade(TFormSpool& window);
  // The open jobs; the windows reach the current job through it.
  TTrProjects* Projects() const { return projects_.get(); }
  const std::string& CsvFileName() const { return csvFileName_; }
  const TDockState& DockState() const { return dock_; }
  // The generator window reports its showing and the side it docked on.
  void SetGenDockKnown() { dock_.GenDockKnown = true; }
  void SetGenTopDocked(bool top) { dock_.GenTopDocked = top; }
  bool FirstNewJobPrompt() const { return firstNewJobPrompt_; }
  // The private messages posted so far, in posting order (handled or not).
  const std::vector<int32_t>& PostedMessages() const { return posted_; }
  // Set when the start-up failed for a missing article archive and the
  // process is ending.
  bool Ending() const { return ending_; }

  // Output devices.
  void LoadOutputDevices();
  void ApplyDeviceMode();
  void SaveDeviceFile(TPrinterObject& printer, bool plotter);
  void LoadDeviceFile(TPrinterObject& printer, bool plotter);
  void SaveDeviceFileN(int32_t number, TPrinterObject& printer);
  void LoadDeviceFileN(int32_t number, TPrinterObject& printer);
  bool ReadDeviceInfoN(int32_t number, std::string& device, std::string& driver, std::string& port,
                       int32_t& technology);
  void DeleteDeviceFileN(int32_t number);
  void PrinterSetupExecute();
  void PlotterSetupExecute();
  // Shows the print set-up for a printer object; true when the user
  // confirmed, the object then holding the choice.
  static bool RunPrintSetup(TPrinterObject& printer, QWidget* owner);
  // Tool commands: printer and plotter centring, options.
  void MenuZeroPrinterClick();
  void MenuZeroPlotterClick();
  void MenuOptionsClick();

  // Printing: print preparation of the current job, the test prints on the
  // printer and the plotter, and the repaint of the plate views after a
  // print loop.
  void MakePrintFilesExecute();
  void TestPrintExecute(bool plotter);
  void RepaintPlateViews();
  // Side commands: text conversion, job export and import.
  void ConvertAsciiFile();
  void ExportJobs();
  void ImportJobs();
  // The job analysis window, reopened in the other mode by its mode buttons.
  void MenuAnalisiClick();
  // Custom articles: customise one in the article editor and save it as a
  // custom article file; delete one, with its family folder once empty.
  void BuildCustomArticleCommands();
  void MenuArtCustClick();
  void MenuDelCustArtClick();
  void SaveCustomArticle(std::unique_ptr<TArticolo> article, const QString& offeredName);
  void RemoveEmptyCustomFamily(const TInfoArticolo& entry);
  // The generator and properties buttons follow their docks' visibility.
  void WatchToolWindowDocks();

  // Shutdown.
  bool FormCloseQuery();
  bool SaveModifiedJobs();
  void FormClose();
  // Puts into iniAtStart_ the close keys as this copy took them from the
  // file at start (a key the file lacked with the value this copy used).
  void RememberCloseKeysAsRead();

  void ShowStatusHint(const QString& hint);

  // Jobs.
  void JobChanged(TTrPrj* job);
  // The properties window's bridges: brings a field into view, and moves
  // the current job's selection to the next field (Conferma).
  void ShowField(TBaseField* field);
  bool ScrollFieldIntoView(TBaseField* field, long double zoom);
  void SelectNextField();
  // The properties window was shown: its docking keys are written at close.
  void SetPropDockKnown() { dock_.PropDockKnown = true; }
  // Where the properties window's dock went: a side site sets the side;
  // floating or any other place leaves it.
  void PropDockLocationChanged(Qt::DockWidgetArea area);
  // The floating properties window's position into section "WinProps".
  void WritePropsPosition(TIniFile& ini) const;
  void UpdateCaption();
  void ShowZoom();
  void ResetJobView();
  void MenuNewSingleClick();
  // Shows the catalogue in the mode with the open-job button of the new-job
  // prompt; true when the user chose an entry with OK.
  bool ChooseFromCatalogue(TFormChooseOne& catalogue, int mode);
  void MenuNewDoubleClick();
  // A job from an article just customised; the article is freed when no
  // plate of its name exists.
  void NewJobWithArticle(std::unique_ptr<TArticolo> article);
  // A job built elsewhere (print preparation).
  void AddNewJob(std::unique_ptr<TTrPrj> job);
  void FileOpen1Execute();
  void OpenJobFile(const std::string& fileName);
  void OpenCsvJob(const std::string& fileName);
  // A file that an open job was read from or saved to is not read again:
  // that job becomes the current one, and true is answered.
  bool ShowJobOfFile(const std::string& fileName);
  // Save and save as answer whether the job was written.
  bool FileSave1Execute();
  bool FileSaveAs1Execute();
  void SaveJobFile(TTrPrj& job, const std::string& fileName);
  bool CsvRowsInScripts(TTrPrj& job);
  void SaveCsvJob(TTrPrj& job, const std::string& fileName);
  // The generator grid on the current job's generator rows, while this
  // window waits minimised and disabled; the grid's close refreshes.
  void AShowGenGridExecute();
  void RefreshGenerator();
  // The binary or the semicolon-separated writer, as the job's CSV flag says.
  void SaveJobTo(TTrPrj& job, const std::string& fileName);
  void AClosePrjExecute();
  // The save job dialog in save mode for job; false unless left with OK.
  bool ChooseJobFileName(TTrPrj& job, std::string& fileName);
  // The recent-files list of the File menu.
  void AddRecentJobFile(const std::string& fileName);
  void OpenRecentFile(const std::string& fileName);
  std::vector<std::string> RecentMenuFiles() const;
  // The catalogue while the new-job command shows it.
  TFormChooseOne* Catalogue() const { return catalogue_; }
  // The open job order, or none; freed with the window.
  std::unique_ptr<TCommessa> Commessa;
  // Job orders: open (the order's jobs open), save and save as (every open
  // job is recorded and saved), close (with every job).
  void MenuOpenCommessaClick();
  void OpenJobOrder(const std::string& fileName);
  void SaveJobOrder();
  void SaveJobOrderAs();
  void MenuCloseCommessaClick();
  // False, after telling the user, while an open job has no file name.
  bool CheckJobsSaved();
  void CollectOrderJobs();
  void SaveOrderJobs(TCommessa& order);

  // Command state: what the rules need, and their outputs put onto the
  // actions and buttons (on the next idle moment after a request).
  TCommandInputs CommandInputs() const;
  // Strip customisation of the selected field's strip (Ctrl+A).
  void ActFastArtExecute();
  void ApplyCommandState();
  void RequestCommandState();
  // The generator and properties windows where they live: their dock when
  // docked, else the window itself.
  void ShowToolWindows();
  void HideToolWindows();

  // Plate view: mouse modes, the rubber-band zoom, the zoom box and the
  // zoom and selection commands.
  uint8_t MouseMode() const { return mouseMode_; }
  const TZoomTracker& Tracker() const { return tracker_; }
  QTimer* TimerScroll() const { return timerScroll_; }
  QRubberBand* Band() const { return band_; }
  void AZoomTrackExecute();
  void EndZoomTrack();
  void TrackTo(const TPoint& client);
  void TimerScrollTick();
  void ZoomBoxEntered(const QString& text);
  void SetSelectionMode(uint8_t mode);
  // Editing: the find and replace window's bridges and the find command.
  // The texts are characters; each marker reads and takes them in its own
  // script.
  bool FindNextText(const QString& text);
  bool FindPreviousText(const QString& text);
  TReplaceOutcome ReplaceSelected(const QString& oldText, const QString& newText);
  TReplaceOutcome ReplaceAll(const QString& oldText, const QString& newText);
  void EditSearchExecute();

  // Named parts of the window.
  QAction* Action(const char* name) const;
  QMenu* Menu(const char* name) const;
  QLabel* StatusPanel() const { return statusPanel_; }
  QLabel* LLavori() const { return lLavori_; }
  QComboBox* CBProjects() const { return cbProjects_; }
  QComboBox* CBZoom() const { return cbZoom_; }
  TPlatePaintBox* PaintBox() const { return paintBox_; }
  TTabStrip* TabControl() const { return tabControl_; }
  QDockWidget* PropDock() const { return propDock_; }
  QDockWidget* GenDock() const { return genDock_; }
  const QString& JobFileFilter() const { return jobFileFilter_; }

  // Assembly of a job strip by strip from several articles, with the
  // article tree window docked beside the plate view; the plate view's
  // mouse places strips meanwhile (mouse mode 0).
  void MenuNewPluriClick();
  void SetMultiArticleMode(bool on);
  void AddArticleToMultiJob(const TInfoArticolo* entry, int32_t count) override;
  void RequestFinishMultiJob() override;
  void SetTreeDockKnown() override { dock_.TreeDockKnown = true; }
  void SetTreeLeftDocked(bool left) override { dock_.TreeLeftDocked = left; }
  void HighlightArticle(TArticolo* article, TAnchorPoint* anchor);
  void RemoveHighlightedArticle();
  // Ends the assembly: a job with plates is made ready for typing, one
  // without leaves the open jobs.
  void FinishMultiJob();
  bool MultiArticleMode() const { return multiArticleMode_; }
  TTrPrj* MultiArticleJob() const { return multiArticleJob_; }
  TArticolo* HighlightedArticle() const { return highlightedArticle_; }
  TAnchorPoint* DragAnchor() const { return dragAnchor_; }
  QDockWidget* TreeDock() const { return treeDock_; }

  // Developer commands of the menu "Debug", which is never shown. DevArticle
  // is the article they hold (none at start); a new one frees the old.
  std::unique_ptr<TArticolo> DevArticle;
  void MenuDebugEditDirectClick();
  void MenuDebugShowPropClick();
  void MenuDebugShowGenClick();
  void MenuDebugCreaArt1Click();
  void MenuDebugCreaArt2Click();
  void MenuDebugCreaArt3Click();
  void MenuDebugEditClick();
  void MenuDebugSaveClick();
  void MenuDebugLoadClick();
  void MenuDebugLoadAndPlaceClick();
  void MenuDebugLoadAndChargeClick();
  void MenuDebugAddFromMemClick();
  void MenuDebugHookFieldsClick();
  void MenuTogglePlotterFontClick();
  void MenuDebugHintFieldsClick();
  void MenuDebugHintArticoliClick();
  void MenuDebugHintZoomClick();
  void MenuDebugAddPiastraClick();
  void MenuDebugTestLang1Click();
  void MenuDebugTestLang2Click();

 private:
  void BuildDebugMenu();
  void CreateDevArticle(int index);
  QString ChooseDevArticleFile(bool save);
  std::unique_ptr<TArticolo> ReadDevArticleFile();
  void PlaceInCurrentJob(TTrPrj& job, std::unique_ptr<TArticolo> article);

 private:
  void DockTree();
  void FreeTreeWindow();
  bool AddOneArticle(const TInfoArticolo& entry);
  void MultiArticleKeyDown(QObject* watched, QEvent* event);
  void StripMouseDown(const TPoint& point);
  void StripMouseMove(const TPoint& point);
  void StripMouseUp();
  TTrPrj* multiArticleJob_ = nullptr;
  TArticolo* highlightedArticle_ = nullptr;
  TAnchorPoint* dragAnchor_ = nullptr;
  TPoint dragPoint_;
  QDockWidget* treeDock_ = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TransferJobs(bool exporting);
  void BuildWindow();
  void BuildMenus();
  QAction* AddAction(QMenu* menu, const char* name, const QString& designCaption);
  QMenu* AddMenu(QMenu* parent, const char* name, const QString& designCaption);
  void BuildDockSites();
  void CreateActions();
  void ConnectAction(const char* name, const std::function<void()>& handler);
  void RebuildRecentMenu();
  void ShowAddedJob();
  void FinishNewJob();
  void FinishOpenedJob();
  void CloseAllJobs();
  // Records the open jobs in the order, writes it and saves the jobs.
  void WriteJobOrder();
  void ToggleToolWindow(QWidget* form, QDockWidget* dock);
  // Plate view and editing commands (files of their own).
  void CreatePlateViewCommands();
  void CreateZoomCommands();
  void CreateSelectionCommands();
  void CreateEditCommands();
  void BuildPlateView();
  void BuildZoomToolBar();
  bool PlateViewEvent(QObject* watched, QEvent* event);
  void PaintBoxMouseDown(QMouseEvent* event);
  void PaintBoxMouseMove(QMouseEvent* event);
  void PaintBoxMouseUp();
  TTrackView TrackView() const;
  void ShowBand();
  void ZoomCommand(const std::function<void()>& zoom);
  void SelectByDualList(int32_t kind);
  void WireDockSites();
  void DockSiteEvent(QObject* watched, QEvent* event);
  void DockSiteLeft(QDockWidget* dock, bool floating);
  void LimitGenSite();
  // The strip field of the selection: the parent of the one selected field
  // (or the field itself), when it is an input field.
  TBaseField* FastArtField() const;
  bool IsMainShortcut(QObject* watched, QEvent* event) const;
  // Ctrl+X, Ctrl+C and Ctrl+V in the properties window's text boxes, when
  // they are the commands on the selected markers: true when the key was
  // taken for them.
  bool PropTextShortcut(QObject* watched, QEvent* event);
  void BuildPrintCommands(QMenu* file);
  void BuildSetupCommands();

  // Start-up.
  void FormCreate(const std::vector<std::string>& arguments);
  void StartUp(const std::vector<std::string>& arguments);
  void ReadLanguageOrAsk(const TIniFile& ini);
  void RestorePlacement(const TIniFile& ini);
  void CreateProjects();
  void AddProgramFonts();
  bool OpenArchive();
  void ListSpoolFolder();
  void InitSpoolManagerFromList(const std::vector<std::string>& files);
  void CreateBarCodesFolder();
  void ApplyColours();
  void LoadIcon();
  void Post(int32_t message);
  void Handle(int32_t message);
  void DockProps();
  void DockGen();
  void ArchiveMissing();
  void MenuPasteAttrClick();

  // Shutdown.
  void FormDestroy();
  void RemoveProgramFonts();

  int32_t language_ = -1;
  TDockState dock_;
  // The INI file as this copy read it at start, with the close keys as it
  // took them: the close writes only the keys whose value it changed since.
  TIniFile iniAtStart_{std::filesystem::path()};
  std::string csvFileName_;
  bool firstNewJobPrompt_ = true;
  bool ending_ = false;
  uint8_t mouseMode_ = 1;
  bool tracking_ = false;
  bool multiArticleMode_ = false;
  TArcMng* arcMng_ = nullptr;
  TSpoolMng* spoolMng_ = nullptr;
  std::vector<int32_t> posted_;
  QString jobFileFilter_;

  std::map<std::string, QAction*> actions_;
  std::map<std::string, QMenu*> menus_;
  QLabel* statusPanel_ = nullptr;
  QWidget* panelCBPrj_ = nullptr;
  QLabel* lLavori_ = nullptr;
  QComboBox* cbProjects_ = nullptr;
  QComboBox* cbZoom_ = nullptr;
  QScrollArea* scrollBox_ = nullptr;
  TPlatePaintBox* paintBox_ = nullptr;
  // Set once the first paint has asked for the pending file dialogs.
  bool fileDialogsMade_ = false;
  // Set once the first paint has asked for the windows not made yet.
  bool laterWindowsMade_ = false;
  // Set once the start-up has bound the spool window to the spool list.
  bool spoolWindowBound_ = false;
  // The start loaded the language's texts: its first refresh shows them
  // without reading the file again.
  bool startLanguageLoaded_ = false;
  TTabStrip* tabControl_ = nullptr;
  // The open jobs refer to these controls: declared before them, so that
  // they go after the jobs.
  std::unique_ptr<TPlateTabBar> plateTabs_;
  std::unique_ptr<TJobComboBoxControl> jobComboBox_;
  std::unique_ptr<TTrProjects> projects_;
  QToolButton* btnNewLavSingle_ = nullptr;
  TFormChooseOne* catalogue_ = nullptr;
  std::vector<QAction*> recentActions_;
  bool commandStatePending_ = false;
  QDockWidget* propDock_ = nullptr;
  QDockWidget* genDock_ = nullptr;
  TZoomTracker tracker_;
  QTimer* timerScroll_ = nullptr;
  QRubberBand* band_ = nullptr;
  // The screen top-left corner of each dock's site while it is docked.
  std::map<const QDockWidget*, QPoint> siteCorners_;
};

// The archive reader lives until the process ends; the main window only
// opens it.
TArcMng& ProgramArcMng();
// The spool manager lives until the process ends too; start-up creates it.
std::unique_ptr<TSpoolMng>& ProgramSpoolMng();
