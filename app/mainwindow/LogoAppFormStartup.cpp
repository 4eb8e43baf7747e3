// Start-up of the main window: the steps of its creation in their order and
// the private messages they post.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <filesystem>

#include "app/widgets/ErrorBox.h"
#include "app/mainwindow/FormFlags.h"
#include "app/widgets/FormMessageBox.h"
#include "app/mainwindow/FormSplashBitmap.h"
#include "app/widgets/JobViewControls.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/MainCommandState.h"
#include "app/widgets/MessageBoxFlags.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/ScreenCursors.h"
#include "app/widgets/SettingsFile.h"
#include "app/widgets/UiText.h"
#include "app/widgets/WorkAreaFrame.h"
#include "core/archive/ArcMng.h"
#include "core/archive/FindFile.h"
#include "core/model/Articolo.h"
#include "core/model/Commessa.h"
#include "core/model/JobFile.h"
#include "core/model/TrProjects.h"
#include "platform/clipboard/ClipboardAccess.h"
#include "core/settings/DamagedFile.h"
#include "core/settings/GlobalSettings.h"
#include "core/spool/SpoolMng.h"
#include "core/settings/LangTable.h"
#include "core/stream/StreamErrors.h"
#include "platform/canvas/FontFiles.h"
#include "platform/clipboard/ClipboardFormats.h"
#include "platform/clipboard/SystemClipboard.h"
#include "platform/paths/AtomicFile.h"
#include "platform/paths/StoredPath.h"

namespace {

// Added in this order at start; removed in the other order at the end.
constexpr const char* kFontFilesAdded[] = {"trvldn.ttf", "SymbolsElec.TTF", "trvldn0.ttf", "trvldnr.ttf"};
constexpr const char* kFontFilesRemoved[] = {"SymbolsElec.TTF", "trvldn.ttf", "trvldn0.ttf", "trvldnr.ttf"};

constexpr char kIconFile[] = "imgs\\sys\\varnhel_ico.ico";
constexpr char kArchiveFile[] = "ARTDB.DBO";
constexpr char kBarCodesFolder[] = "BarCodes";
constexpr int32_t kItalian = 1;
constexpr int32_t kEnglish = 2;
constexpr int32_t kTextEnglishInstead = 6852;
constexpr int32_t kTextItalianInstead = 6853;

std::filesystem::path InProgramFolder(const std::string& stored) {
  return ConfinedStoredPath(ProgramFolder(), stored).value_or(ProgramFolder() / stored);
}

bool FileExists(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec);
}

// Set when the start's language file and its replacement were both damaged
// and said so: the first refresh of the texts does not read them again.
bool& StartLanguageDamaged() {
  static bool damaged = false;
  return damaged;
}

// Loads the start's language. A damaged file gives way to English (to
// Italian when English is the damaged one), which language then holds; the
// damaged file is named in one message, worded in the texts now loaded.
bool LoadStartLanguage(int32_t& language) {
  StartLanguageDamaged() = false;
  try {
    return LoadLanguage(language);
  } catch (const EDamagedFile& damaged) {
    const int32_t replacement = language == kEnglish ? kItalian : kEnglish;
    bool loaded = false;
    try {
      loaded = LoadLanguage(replacement);
    } catch (const EDamagedFile&) {
      loaded = false;
    }
    const QString message = QString::fromStdString(DamagedFileMessage(damaged.File, damaged.Kind));
    if (!loaded) {
      StartLanguageDamaged() = true;
      ShowErrorBox(message);
      return false;
    }
    language = replacement;
    const int32_t instead = replacement == kEnglish ? kTextEnglishInstead : kTextItalianInstead;
    ShowErrorBox(message + "\n" + UiText(instead));
    return true;
  }
}

// The hidden files that saves of the program folder's own files (the
// settings, device and preset files) left when the program was ended in
// the middle: a job or generator file kept there is left to its pair's own
// rule when it is opened, and a save another running copy holds stays.
void RemoveProgramFolderLeftovers() {
  RemoveStaleReplacementsIn(ProgramFolder(), [](const std::string& name) { return !IsJobPairFile(name); });
}

}  // namespace

TArcMng& ProgramArcMng() {
  static TArcMng* archive = new TArcMng;  // lives until the process ends
  return *archive;
}

std::unique_ptr<TSpoolMng>& ProgramSpoolMng() {
  static std::unique_ptr<TSpoolMng> spoolMng;
  return spoolMng;
}

TLogoAppForm::TLogoAppForm(const std::vector<std::string>& arguments) {
  setObjectName("LogoAppForm");
  LogoAppForm = this;
  BuildWindow();
  FormCreate(arguments);
}

TLogoAppForm::~TLogoAppForm() {
  FormDestroy();
  if (LogoAppForm == this) LogoAppForm = nullptr;
}

// An error ends the sequence where it happens; the box tells the user and
// the program goes on.
void TLogoAppForm::FormCreate(const std::vector<std::string>& arguments) {
  RemoveProgramFolderLeftovers();
  iniAtStart_ = TIniFile(ProgramIniName(), TIniWrites::Held);
  try {
    StartUp(arguments);
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
  }
  RememberCloseKeysAsRead();
}

void TLogoAppForm::StartUp(const std::vector<std::string>& arguments) {
  setWindowTitle(QString::fromLatin1(kApplicationTitle) + " " + kVersionText);
  const TIniFile ini(ProgramIniName());
  RestorePlacement(ini);
  RebuildRecentMenu();
  ReadLanguageOrAsk(ini);
  startLanguageLoaded_ = LoadStartLanguage(language_);
  dock_ = ReadDockingKeys(ini);
  ReadProgramSwitches(ini);
  ClipboardFormatJob = RegisterClipboardFormat("TRL_2000_LAV");
  ClipboardFormatGen = RegisterClipboardFormat("TRL_2000_GEN");
  ClipboardFileName = (ProgramFolder() / "Clp.tmp").string();
  static TSystemClipboard systemClipboard;
  SetProgramClipboard(&systemClipboard);
  LoadSettingsFile();
  ApplyDeviceMode();
  QLocale::setDefault(QLocale::c());
  CreateProjects();
  csvFileName_ = CsvFileFromArguments(arguments);
  auto* splash = new TFormSplashBitmap(this);
  splash->show();
  splash->repaint();
  AddProgramFonts();
  mouseMode_ = 1;
  tracking_ = false;
  multiArticleMode_ = false;
  LoadProgramCursors();
  LoadOutputDevices();
  if (!OpenArchive()) {
    ending_ = true;
    Post(UM_ARCHIVE_MISSING);
    return;
  }
  ListSpoolFolder();
  PasteOptions = 7;
  Action("MenuPasteAttr")->trigger();
  if (dock_.PropDocked) Post(UM_DOCK_PROPS);
  if (dock_.GenDocked) Post(UM_DOCK_GEN);
  CreateBarCodesFolder();
  ApplyColours();
  LoadIcon();
  Post(UM_REFRESH_TEXTS);
  if (!csvFileName_.empty()) Post(UM_OPEN_CSV_JOB);
  ApplyCommandState();
}

void TLogoAppForm::RestorePlacement(const TIniFile& ini) {
  const TWindowPlacement placement = ReadWindowPlacement(ini);
  if (!placement.Known) return;
  setGeometry(placement.Left, placement.Top, placement.Width, placement.Height);
  if (placement.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

// A stored number that names no language (none stored: first start) brings
// up the language choice; the window then covers the desktop's work area.
void TLogoAppForm::ReadLanguageOrAsk(const TIniFile& ini) {
  language_ = ReadLanguageKey(ini);
  if (IsLanguageNumber(language_)) return;
  {
    TFormFlags flags(this);
    flags.exec();
    language_ = flags.ChosenLanguage();
  }
  TWorkAreaFrame::Fit(this);
}

void TLogoAppForm::AddProgramFonts() {
  for (const char* name : kFontFilesAdded) {
    const std::filesystem::path file = InProgramFolder(name);
    if (FileExists(file)) AddFontFile(file);
  }
}

void TLogoAppForm::RemoveProgramFonts() {
  for (const char* name : kFontFilesRemoved) {
    const std::filesystem::path file = InProgramFolder(name);
    if (FileExists(file)) RemoveFontFile(file);
  }
}

bool TLogoAppForm::OpenArchive() {
  arcMng_ = &ProgramArcMng();
  return arcMng_->Open(ProgramFolder() / kArchiveFile);
}

void TLogoAppForm::ListSpoolFolder() {
  TFindFile finder;
  finder.Directory = InProgramFolder(SpoolFolderSetting).string();
  finder.Filter = "*.spl";
  finder.Attributes = TAttrOptions{ffReadOnly, ffArchive};
  finder.Execute();
  InitSpoolManagerFromList(finder.Files());
}

// The spool manager reads the header and index of each listed file. A file
// it cannot read is left out and named in one error box; the others are
// listed and start-up goes on.
void TLogoAppForm::InitSpoolManagerFromList(const std::vector<std::string>& files) {
  ProgramSpoolMng() = std::make_unique<TSpoolMng>();
  spoolMng_ = ProgramSpoolMng().get();
  const std::vector<TSpoolListFailure> failures = spoolMng_->InitFromList(files);
  if (failures.empty()) return;
  std::string message = "Spool files left out of the spool list:";
  for (const TSpoolListFailure& failure : failures) {
    // A damaged file's message names the file already.
    const bool named = failure.Message.rfind(failure.FileName, 0) == 0;
    message += "\n" + (named ? failure.Message : failure.FileName + ": " + failure.Message);
  }
  ShowErrorBox(QString::fromLocal8Bit(message));
}

void TLogoAppForm::CreateBarCodesFolder() {
  const std::filesystem::path folder = InProgramFolder(kBarCodesFolder);
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return;
  if (!std::filesystem::create_directory(folder, ec) && ec) {
    throw EFCreateError("Cannot create folder " + folder.string() + ": " + ec.message());
  }
}

void TLogoAppForm::ApplyColours() {
  for (QWidget* widget : std::initializer_list<QWidget*>{this, propDock_, genDock_, statusBar(), menuBar()}) {
    SetBackground(widget, kWindowColour);
  }
  SetBackground(panelCBPrj_, kInputColour);
  SetBackground(cbProjects_, kInputColour, QPalette::Base);
  SetBackground(cbZoom_, kInputColour, QPalette::Base);
}

void TLogoAppForm::LoadIcon() {
  const std::filesystem::path file = InProgramFolder(kIconFile);
  QImageReader reader(QString::fromStdString(file.string()), "ico");
  QIcon icon;
  for (int i = 0; i < std::max(1, reader.imageCount()); ++i) {
    if (i > 0 && !reader.jumpToNextImage()) break;
    const QImage image = reader.read();
    if (image.isNull()) {
      if (i > 0) break;
      throw EFOpenError("Cannot open file " + file.string() + ": " + reader.errorString().toStdString());
    }
    icon.addPixmap(QPixmap::fromImage(image));
  }
  setWindowIcon(icon);
}

void TLogoAppForm::Post(int32_t message) {
  posted_.push_back(message);
  QMetaObject::invokeMethod(this, [this, message] { Handle(message); }, Qt::QueuedConnection);
}

void TLogoAppForm::Handle(int32_t message) {
  switch (message) {
    case UM_DOCK_PROPS: DockProps(); break;
    case UM_DOCK_GEN: DockGen(); break;
    case UM_REFRESH_TEXTS:
      // A spool window not made yet is bound to the spool list when made.
      spoolWindowBound_ = true;
      if (FormSpool.IfMade() != nullptr) FormSpool->SetSpoolMng(spoolMng_);
      RefreshStartTexts();
      break;
    case UM_DOCK_TREE: DockTree(); break;
    case UM_OPEN_CSV_JOB: OpenCsvJob(csvFileName_); break;
    case UM_ARCHIVE_MISSING: ArchiveMissing(); break;
    case UM_AUTO_GEN_GRID:
      if (UseNewGen != 0 && AutoOpenNewTabGen != 0) AShowGenGridExecute();
      break;
    case UM_FINISH_MULTI_JOB: FinishMultiJob(); break;
    default: break;
  }
}

// The texts loaded at the start are still the ones in use unless a language
// was chosen since: they are shown as they are. A start whose load failed
// tries again, with its messages.
void TLogoAppForm::RefreshStartTexts() {
  if (StartLanguageDamaged()) return;
  const bool loaded = startLanguageLoaded_ && LanguageTexts != nullptr && CurrentLanguage == language_;
  startLanguageLoaded_ = false;
  if (loaded) {
    ShowLanguage(language_);
  } else {
    SetLanguage(language_);
  }
}

void TLogoAppForm::SpoolWindowMade(TFormSpool& window) {
  if (spoolWindowBound_) window.SetSpoolMng(spoolMng_);
}

void TLogoAppForm::DockProps() {
  if (FormProp == nullptr) return;
  propDock_->setWidget(FormProp);
  addDockWidget(dock_.PropLeftDocked ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea, propDock_);
  propDock_->show();
}

void TLogoAppForm::DockGen() {
  if (FormGen == nullptr) return;
  genDock_->setWidget(FormGen);
  addDockWidget(dock_.GenTopDocked ? Qt::TopDockWidgetArea : Qt::BottomDockWidgetArea, genDock_);
  genDock_->show();
  FormGen->FormEndDock(dockWidgetArea(genDock_));
}

// The program cannot work without its archive: the box, then the end,
// without the close query and without writing the INI or settings file.
void TLogoAppForm::ArchiveMissing() {
  ending_ = true;
  AskUser(UiText(3100), UiText(1001), MB_OK | MB_ICONSTOP, this);
  QCoreApplication::exit(1);
}
