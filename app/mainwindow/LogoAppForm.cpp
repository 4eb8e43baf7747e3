/*
 * Builds the main window's menus, language toolbar, job row, plate view and dock sites, and
 * handles its events, status hints and language switching. Every action and menu is registered in
 * actions_ and menus_ under its object name, and actions start disabled until a handler is
 * connected. BuildWindow runs BuildMenus first because the new-job button and the tool buttons
 * fetch their actions by name. A language change goes through SetLanguage, which loads the texts
 * and, on success, calls ShowLanguage; ShowLanguage applies them through ApplyMainTexts and posts
 * a refresh to the tool windows.
 */
#include "app/mainwindow/LogoAppForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/catalogue/FormTreeArt.h"
#include "app/mainwindow/AboutBox.h"
#include "app/widgets/ErrorBox.h"
#include "app/widgets/FlagPictures.h"
#include "app/widgets/JobViewControls.h"
#include "app/widgets/LazyFileDialog.h"
#include "app/mainwindow/MainTexts.h"
#include "app/widgets/PrivateMessage.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "app/mainwindow/StandardIcon.h"
#include "app/widgets/TabStrip.h"
#include "app/widgets/UiText.h"
#include "core/settings/DamagedFile.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LangTable.h"
#include "core/settings/DesignCaptions.h"

namespace {

// A language menu item: its object name and its fixed caption.
struct LanguageItem {
  const char* name;
  const char* caption;
};

// The language menu's items keep their captions in every language.
constexpr LanguageItem kLanguageItems[] = {
    {"Italiano1", design_caption::kItalian}, {"Inglese1", design_caption::kEnglish},
    {"Francese1", design_caption::kFrench},  {"Spagnolo1", design_caption::kSpanish},
    {"Tedesco1", design_caption::kGerman},   {"Russo1", design_caption::kRussian},
    {"Polacco1", design_caption::kPolish},   {"Czech1", design_caption::kCzech},
};

// Object names of the language toolbar's seven actions. Index plus one is the language number, so
// the eighth menu language has a menu item but no toolbar button.
constexpr const char* kLanguageActions[] = {"AItaliano", "AInglese", "AFrancese", "ASpagnolo",
                                            "ATedesco",  "ARusso",   "APolacco"};

}  // namespace

// Looks up an action by object name and answers nullptr for a name never added; callers that use
// the result unchecked need the name to be registered.
QAction* TLogoAppForm::Action(const char* name) const {
  auto it = actions_.find(name);
  return it != actions_.end() ? it->second : nullptr;
}

// The same lookup for menus, nullptr when the name is unknown.
QMenu* TLogoAppForm::Menu(const char* name) const {
  auto it = menus_.find(name);
  return it != menus_.end() ? it->second : nullptr;
}

// The window owns the action as its parent. Adding a name again replaces the map entry, while the
// older action stays a child of the window. A null menu makes a toolbar-only action.
QAction* TLogoAppForm::AddAction(QMenu* menu, const char* name, const QString& designCaption) {
  auto* action = new QAction(designCaption, this);
  action->setObjectName(name);
  // Commands join the window with their own parts of the program; until
  // then their items stay disabled.
  action->setEnabled(false);
  if (menu != nullptr) menu->addAction(action);
  actions_[name] = action;
  return action;
}

QMenu* TLogoAppForm::AddMenu(QMenu* parent, const char* name, const QString& designCaption) {
  // A null parent puts the menu on the menu bar; otherwise it becomes a submenu of parent.
  QMenu* menu = parent != nullptr ? parent->addMenu(designCaption) : menuBar()->addMenu(designCaption);
  menu->setObjectName(name);
  menus_[name] = menu;
  return menu;
}

void TLogoAppForm::BuildMenus() {
  QMenu* file = AddMenu(nullptr, "MenuFile", "&File");
  for (const char* name :
       {"FileNewItem", "MenuNewDouble", "MenuNewPluri", "FileOpen1", "FileSave1", "FileSaveAs1", "AClosePrj"}) {
    // Empty captions here are filled by ApplyMainTexts for the names its text tables list.
    AddAction(file, name, QString());
  }
  file->addSeparator();
  for (const char* name : {"MenuOpenCommessa", "MenuSaveCommessa", "MenuSaveCommessaAs", "MenuCloseCommessa"}) {
    AddAction(file, name, QString());
  }
  file->addSeparator();
  for (const char* name : {"AMakePrintFiles", "AShowSpooler", "PrinterSetup", "PlotterSetup"}) {
    AddAction(file, name, QString());
  }
  file->addSeparator();
  AddAction(file, "MenuImpLav", QString());
  AddAction(file, "MenuExpLav", QString());
  file->addSeparator();
  AddAction(file, "FileExit1", QString());

  QMenu* edit = AddMenu(nullptr, "MenuEdit", "&Edit");
  for (const char* name : {"EditCutLav", "EditCopyLav", "EditPasteLav", "MenuPasteAttr", "ACopyRecGen",
                           "APasteRecGen", "EditSearch"}) {
    AddAction(edit, name, QString());
  }
  QMenu* special = AddMenu(edit, "MenuSelSpecial", QString());
  for (const char* name : {"ASelModeAll", "ASelModeType", "ASelTessEven", "ASelTessOdd", "ASelLischeEven",
                           "ASelLischeOdd", "ASelToFirst", "ASelToLast", "ASelTessRight", "ASelTessRefRight",
                           "ASelTessLeft", "ASelTessRefLeft", "ASelAll", "ASelGroup", "ASelTesta1", "ASelTesta2"}) {
    AddAction(special, name, QString());
  }
  AddAction(edit, "AInvertiOrdine", QString());
  AddAction(edit, "ActFastArt", QString());

  QMenu* tools = AddMenu(nullptr, "MenuStrumenti", "Tools");
  for (const char* name : {"AShowGen", "AShowProps", "AZoomIn", "AZoomOut", "AZoomTrack", "AUnZoom",
                           "MenuZoomWidth", "MenuZoomEntire", "MenuZoomCopy", "MenuZoomStd", "MenuZoomZero"}) {
    AddAction(tools, name, QString());
  }
  tools->addSeparator();
  for (const char* name : {"MenuZeroPrinter", "MenuZeroPlotter", "MenuConvASCII", "MenuAnalisi", "MenuArtCust",
                           "MenuDelCustArt", "MenuOptions"}) {
    AddAction(tools, name, QString());
  }
  tools->addSeparator();
  QMenu* languages = AddMenu(tools, "MenuLingua", QString());
  // All eight entries of kLanguageItems: item i gets flag i + 1 and calls SetLanguage(i + 1), so
  // item 0 is language 1.
  for (int i = 0; i < 8; ++i) {
    QAction* item = AddAction(languages, kLanguageItems[i].name, QString::fromLatin1(kLanguageItems[i].caption));
    item->setIcon(FlagPicture(i + 1, 24, 16));
    // Enabled at once, unlike the other actions, which wait for a handler.
    item->setEnabled(true);
    // SetLanguage's result is discarded; each failure path shows its own message.
    connect(item, &QAction::triggered, this, [this, i] { SetLanguage(i + 1); });
  }

  QMenu* help = AddMenu(nullptr, "MenuHelp", "&?");
  AddAction(help, "HelpAbout1", QString());
  BuildDebugMenu();

  QToolBar* languageBar = addToolBar("ToolBarLingua");
  languageBar->setObjectName("ToolBarLingua");
  for (int i = 0; i < 7; ++i) {
    // A null menu keeps this action off every menu; it lives only on the toolbar.
    QAction* action = AddAction(nullptr, kLanguageActions[i], QString());
    action->setIcon(FlagPicture(i + 1, 24, 16));
    action->setEnabled(true);
    languageBar->addAction(action);
    connect(action, &QAction::triggered, this, [this, i] { SetLanguage(i + 1); });
  }

  // Enables a registered action and connects its handler. The name must be registered, since the
  // looked-up action is used without a check.
  auto enable = [this](const char* name, auto handler) {
    QAction* action = Action(name);
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, handler);
  };
  enable("FileExit1", [this] { close(); });
  enable("PrinterSetup", [this] { PrinterSetupExecute(); });
  enable("PlotterSetup", [this] { PlotterSetupExecute(); });
  BuildSetupCommands();
  BuildCustomArticleCommands();
  BuildPrintCommands(file);
  enable("HelpAbout1", [] {
    if (AboutBox != nullptr) AboutBox->exec();
  });
  CreateActions();
  CreatePlateViewCommands();
  // Made checkable before its handler is connected. Qt toggles the check before emitting
  // triggered, so MenuPasteAttrClick reads the new state.
  QAction* pasteAttr = Action("MenuPasteAttr");
  pasteAttr->setCheckable(true);
  pasteAttr->setChecked(true);
  enable("MenuPasteAttr", [this] { MenuPasteAttrClick(); });
  enable("MenuConvASCII", [this] { ConvertAsciiFile(); });
  enable("MenuImpLav", [this] { ImportJobs(); });
  enable("MenuExpLav", [this] { ExportJobs(); });
  enable("MenuAnalisi", [this] { MenuAnalisiClick(); });
}

void TLogoAppForm::BuildWindow() {
  // Menus first: the new-job button's menu and the tool buttons below look up their actions by
  // name.
  BuildMenus();

  auto* central = new QWidget(this);
  central->setObjectName("PanelCentral");
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);

  panelCBPrj_ = new QWidget(central);
  panelCBPrj_->setObjectName("PanelCBPrj");
  auto* jobRow = new QHBoxLayout(panelCBPrj_);
  btnNewLavSingle_ = new QToolButton(panelCBPrj_);
  btnNewLavSingle_->setObjectName("BtnNewLavSingle");
  btnNewLavSingle_->setIcon(StandardIcon(*this, QStyle::SP_FileIcon));
  connect(btnNewLavSingle_, &QToolButton::clicked, this, [this] { MenuNewSingleClick(); });
  // Its arrow offers the File menu's three new-job commands.
  auto* newJobMenu = new QMenu(btnNewLavSingle_);
  newJobMenu->setObjectName("MenuNewJob");
  // The three names are all added to the File menu by BuildMenus, so each lookup finds its action.
  for (const char* name : {"FileNewItem", "MenuNewDouble", "MenuNewPluri"}) newJobMenu->addAction(Action(name));
  btnNewLavSingle_->setMenu(newJobMenu);
  btnNewLavSingle_->setPopupMode(QToolButton::MenuButtonPopup);
  lLavori_ = new QLabel(panelCBPrj_);
  lLavori_->setObjectName("LLavori");
  cbProjects_ = new QComboBox(panelCBPrj_);
  cbProjects_->setObjectName("CBProjects");
  cbProjects_->setMinimumWidth(240);
  cbZoom_ = new QComboBox(panelCBPrj_);
  cbZoom_->setObjectName("CBZoom");
  // Editable, so a zoom percent missing from the list can be typed.
  cbZoom_->setEditable(true);
  cbZoom_->addItems({"25", "33", "50", "75", "100", "150", "200"});
  jobRow->addWidget(btnNewLavSingle_);
  jobRow->addWidget(lLavori_);
  jobRow->addWidget(cbProjects_);
  jobRow->addWidget(cbZoom_);
  // The tool windows' buttons show their actions, pressed while the window
  // is visible.
  const std::pair<const char*, const char*> toolButtons[] = {
      {"BtnShowGen", "AShowGen"}, {"BtnShowProps", "AShowProps"}, {"BtnShowGenGrid", "AShowGenGrid"}};
  for (const auto& [name, actionName] : toolButtons) {
    auto* button = new QToolButton(panelCBPrj_);
    button->setObjectName(name);
    // The button shows and triggers its action. Each named action must already be registered when
    // this loop runs.
    button->setDefaultAction(Action(actionName));
    jobRow->addWidget(button);
  }
  jobRow->addStretch(1);
  layout->addWidget(panelCBPrj_);

  tabControl_ = new TTabStrip(central);
  tabControl_->setObjectName("TabControl");
  tabControl_->hide();
  layout->addWidget(tabControl_);

  scrollBox_ = new QScrollArea(central);
  scrollBox_->setObjectName("ScrollBox");
  // The paint box fills the scroll box, at least at the size of the current
  // plate; the scroll box scrolls it.
  paintBox_ = new TPlatePaintBox(scrollBox_);
  paintBox_->setObjectName("PaintBox");
  // The window filters the paint box's events; eventFilter uses its first paint to start the
  // deferred start-up work.
  paintBox_->installEventFilter(this);
  scrollBox_->setWidget(paintBox_);
  scrollBox_->setWidgetResizable(true);
  layout->addWidget(scrollBox_, 1);
  setCentralWidget(central);

  statusPanel_ = new QLabel(this);
  statusPanel_->setObjectName("StatusPanel");
  // Stretch 1 gives the hint panel the whole width of the status bar.
  statusBar()->addWidget(statusPanel_, 1);

  BuildDockSites();
  // Runs after BuildDockSites, once both docks exist.
  WatchToolWindowDocks();
  BuildPlateView();
}

void TLogoAppForm::BuildDockSites() {
  // Properties dock on the left or right, generator dock on top or bottom; both start hidden.
  propDock_ = new QDockWidget(this);
  propDock_->setObjectName("PropDock");
  propDock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  propDock_->hide();
  genDock_ = new QDockWidget(this);
  genDock_->setObjectName("GenDock");
  genDock_->setAllowedAreas(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
  genDock_->hide();
  // What the windows' end-dock handling keeps: the side they were docked to.
  connect(propDock_, &QDockWidget::dockLocationChanged, this,
          [this](Qt::DockWidgetArea area) { PropDockLocationChanged(area); });
  connect(genDock_, &QDockWidget::dockLocationChanged, this,
          [](Qt::DockWidgetArea area) {
            if (FormGen != nullptr) FormGen->FormEndDock(area);
          });
  WireDockSites();
}

void TLogoAppForm::ShowStatusHint(const QString& hint) {
  // A hint of the form "short|long" shows only the part after the bar, so "Zoom|Zooms the plate"
  // becomes "  Zooms the plate"; a hint without a bar is shown whole.
  const qsizetype bar = hint.indexOf('|');
  statusPanel_->setText("  " + (bar >= 0 ? hint.mid(bar + 1) : hint));
}

bool TLogoAppForm::event(QEvent* event) {
  // Status tips go to the panel instead of QMainWindow's own status message, and the event counts
  // as handled.
  if (event->type() == QEvent::StatusTip) {
    ShowStatusHint(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}

// The first paint of the plate view after start-up opens the new-job
// prompt; the command clears the flag, so it happens once. Input anywhere
// in the program asks for the command state on the next idle moment.
bool TLogoAppForm::eventFilter(QObject* watched, QEvent* event) {
  // The plate view's handling comes first and may consume the event, which then skips everything
  // below, including the first-paint steps.
  if (PlateViewEvent(watched, event)) return true;
  if (watched == paintBox_ && event->type() == QEvent::Paint && !laterWindowsMade_) {
    // The windows not shown at the start are made once the window is up,
    // before the new-job prompt.
    laterWindowsMade_ = true;
    // Queued, so the windows are made after the paint returns rather than inside it.
    QMetaObject::invokeMethod(this, [] { MakePendingProgramWindows(); }, Qt::QueuedConnection);
  }
  // Several paints may queue calls before the first one runs; the flag check inside the lambda
  // drops the later ones. No prompt is queued while ending_ is set.
  if (watched == paintBox_ && event->type() == QEvent::Paint && firstNewJobPrompt_ && !ending_) {
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (firstNewJobPrompt_) MenuNewSingleClick();
        },
        Qt::QueuedConnection);
  }
  if (watched == paintBox_ && event->type() == QEvent::Paint && !fileDialogsMade_) {
    // The tool windows' file dialogs are made once the window is up.
    fileDialogsMade_ = true;
    // Queued after the prompt call, so on the first paint the three run in order: windows, prompt,
    // file dialogs.
    QMetaObject::invokeMethod(this, [] { MakePendingFileDialogs(); }, Qt::QueuedConnection);
  }
  // Cut, copy and paste in the properties text boxes are tried before the main shortcuts, so they
  // take precedence there.
  if (PropTextShortcut(watched, event)) return true;
  if (IsMainShortcut(watched, event)) {
    // Outside the text boxes the main window's command takes the key: the
    // shortcut runs it, or the key itself when a widget took it as its own.
    event->ignore();
    // Only a KeyPress triggers ActFastArt; the other matching events are just swallowed.
    if (event->type() == QEvent::KeyPress) Action("ActFastArt")->trigger();
    return true;
  }
  // Its result is not used; the event always goes on to the command-state request and the base
  // filter.
  MultiArticleKeyDown(watched, event);
  switch (event->type()) {
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
      // Key and mouse releases anywhere ask for a command-state update rather than applying it
      // here.
      RequestCommandState();
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

// The item is checkable: each trigger toggles it, and bit 0 of the paste
// options follows it.
void TLogoAppForm::MenuPasteAttrClick() {
  if (Action("MenuPasteAttr")->isChecked()) {
    PasteOptions |= 1;
  } else {
    // ~1u narrowed to 16 bits is 0xFFFE, a mask with only bit 0 clear.
    PasteOptions &= static_cast<uint16_t>(~1u);
  }
}

namespace {

// The texts that were in use before a damaged file was tried; when their
// own file has been damaged since, the message already shown stands for it.
void ReloadLanguage(int32_t language) {
  try {
    LoadLanguage(language);
  } catch (const EDamagedFile&) {
  }
}

}  // namespace

// A damaged language file is named and the texts in use are loaded again.
bool TLogoAppForm::SetLanguage(int32_t language) {
  bool loaded = false;
  try {
    // A damaged file throws EDamagedFile; a missing one makes LoadLanguage answer false, which is
    // reported below as not found.
    loaded = LoadLanguage(language);
  } catch (const EDamagedFile& damaged) {
    ShowErrorBox(QString::fromUtf8(damaged.what()));
    // The old texts are reloaded only when another language was in use and language_ holds a
    // language number.
    if (language_ != language && IsLanguageNumber(language_)) ReloadLanguage(language_);
    // language_ keeps its old value, since ShowLanguage is not reached.
    return false;
  }
  if (loaded) {
    ShowLanguage(language);
    return true;
  }
  // For an invalid number the file name is empty, and the message reads "File  not found!".
  const std::string fileName = IsLanguageNumber(language) ? LanguageFileName(language, ".lng") : std::string();
  ShowSystemMessage(QString::fromStdString("File " + fileName + " not found!\r\nLanguage not available!"), "Error");
  return false;
}

void TLogoAppForm::ShowLanguage(int32_t language) {
  ApplyMainTexts();
  // The tool windows reload their texts. The article tree window is
  // created only while a multi-article job is assembled.
  PostPrivateMessage(FormGen, UM_REFRESH_TEXTS);
  PostPrivateMessage(FormProp, UM_REFRESH_TEXTS);
  PostPrivateMessage(FormTreeArt, UM_REFRESH_TEXTS);
  // Set only after the texts are shown. A later damaged file then makes SetLanguage reload this
  // language.
  language_ = language;
}

void TLogoAppForm::ApplyMainTexts() {
  const QFont font = LanguageFont();
  // The font also goes to tooltip labels across the application, since tooltips are separate
  // windows that do not take the main window's font.
  QApplication::setFont(font, "QTipLabel");
  setFont(font);
  menuBar()->setFont(font);
  cbProjects_->setFont(font);
  for (int i = 0; i < kMainMenuTextCount; ++i) {
    const TMainText& text = kMainMenuTexts[i];
    // A name is tried as a menu first, then as an action; a name that is neither is skipped, so
    // this table may list names this window never added.
    if (QMenu* menu = Menu(text.Name)) {
      menu->setTitle(UiText(text.Caption));
    } else if (QAction* action = Action(text.Name)) {
      action->setText(UiText(text.Caption));
    }
  }
  for (int i = 0; i < kMainActionTextCount; ++i) {
    const TMainText& text = kMainActionTexts[i];
    // Unlike the menu table, every name here must be registered, since the action is used without
    // a check.
    QAction* action = Action(text.Name);
    action->setText(UiText(text.Caption));
    // Hint 0 means no hint: the tooltip and status tip keep whatever they held.
    if (text.Hint != 0) {
      const QString hint = UiText(text.Hint);
      const qsizetype bar = hint.indexOf('|');
      // The tooltip takes the part before the bar and the status tip the whole hint, which
      // ShowStatusHint cuts to the part after it. "Open|Opens a job" gives the tooltip "Open" and
      // the status text "  Opens a job".
      action->setToolTip(bar >= 0 ? hint.left(bar) : hint);
      action->setStatusTip(hint);
    }
  }
  lLavori_->setText(UiText(kTextLLavori));
  btnNewLavSingle_->setToolTip(UiText(6010));
  // A translated text "Jobs" gives "Jobs (*.tlv)|*.tlv".
  jobFileFilter_ = UiText(kTextJobFilter) + " (*.tlv)|*.tlv";
}
