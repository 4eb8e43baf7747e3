// The generator grid window: building, texts, colours, the INI section,
// binding to a generator, showing and closing with the write-back.
#include "output/grid/FormGridGen.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QUndoStack>
#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/widgets/ErrorBox.h"
#include "app/widgets/LazyFileDialog.h"
#include "app/widgets/MainWindowServices.h"
#include "app/widgets/MainIni.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/SettingsNotice.h"
#include "app/widgets/UiText.h"
#include "app/widgets/WorkAreaFrame.h"
#include "core/generator/CopiesLimit.h"
#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/generator/GenRowScript.h"
#include "core/model/MarkerScript.h"
#include "platform/codepage/CharsetCodePage.h"
#include "core/model/TrPrj.h"
#include "core/stream/ObjectStream.h"
#include "core/settings/LangTable.h"
#include "output/generator/FormGen.h"
#include "output/grid/FormGridOptions.h"
#include "output/grid/GridCellDelegate.h"
#include "output/grid/GridFindDialogs.h"
#include "output/grid/GridView.h"
#include "platform/ini/IniChanges.h"
#include "platform/ini/IniFile.h"
#include "core/settings/DesignCaptions.h"
#include "app/widgets/CaptionWidths.h"

namespace {

// The character set of a code page; Western for one no set has.
int CharsetOfCodePage(int codePage) {
  // CodePageCharset throws TCharsetError for a code page it knows no set for; catching it here
  // keeps one such row from stopping the whole load.
  try {
    return CodePageCharset(codePage);
  } catch (const TCharsetError&) {
    return 0;
  }
}

constexpr int32_t kTextCaptionShown = 6683;
constexpr int32_t kTextCopiesRefused = 6820;
// One design width per grid column, in view order. FactoryWidths only ever widens these, and
// ReadIni falls back to the result for each column the INI file lacks.
constexpr std::array<int32_t, kGridColumns> kFactoryWidths = {150, 150, 70, 60, 80, 100, 100, 80, 40, 40, 40};
// Width of the vertical header that holds the row numbers, fixed so it does not change as rows are
// added.
constexpr int kFixedColumnWidth = 50;
// The language texts of the titles of columns 1 to 8.
const std::vector<int32_t> kTitleTexts = {6378, 6379, 6380, 6381, 6382, 6383, 6384, 6240};

// The INI keys count columns from 1, so view column 0 is stored under "WCol1" and view column 10
// under "WCol11".
std::string WidthKey(int column) { return "WCol" + std::to_string(column); }

constexpr char kOpenFolderKey[] = "OpenDialogDir";
constexpr char kSaveFolderKey[] = "SaveDialogDir";

// A workbook dialog's folder key as the file holds it; none when it lacks it.
std::optional<std::string> ReadFolderKey(const TIniFile& ini, const char* key) {
  // ValueExists tells a missing key from one stored empty. The nullopt answer is what lets
  // WriteFolderKey leave a missing key missing.
  if (!ini.ValueExists(kGridSection, key)) return std::nullopt;
  return ini.ReadString(kGridSection, key, "");
}

// The folder a made dialog shows. A dialog not made puts its key back as
// read, a key the file lacked not at all: its folder is not looked at, so
// nothing waits for a share that no longer answers, and the file keeps the
// key as it was.
void WriteFolderKey(TIniFile& ini, const char* key, TLazyFileDialog& dialog, const std::optional<std::string>& asRead) {
  // Directory() is asked for only once the dialog exists, so a dialog the user never opened never
  // touches its folder.
  if (dialog.Made()) {
    ini.WriteString(kGridSection, key, dialog.Directory().toStdString());
  } else if (asRead.has_value()) {
    ini.WriteString(kGridSection, key, *asRead);
  }
}

}  // namespace

TFormGridGen::TFormGridGen() {
  // The order matters. BuildWindow sets factoryWidths_ and BuildDialogs makes the dialogs, and
  // ReadIni needs both. ReadIni's Left/Top move comes after Fit, so a stored position overrides
  // the fitted one. LoadTexts needs the actions, menus and find dialogs already built.
  setObjectName("FormGridGen");
  BuildWindow();
  BuildActions();
  BuildMenus();
  BuildDialogs();
  TWorkAreaFrame::Fit(this);
  ReadIni();
  // Starts with one empty row and an empty undo stack until SetGenMng loads a generator.
  ClearGrid(DefaultRows());
  LoadTexts();
  UpdateCaption();
}

TFormGridGen::~TFormGridGen() = default;

QTableView* TFormGridGen::Grid() const { return grid_; }

void TFormGridGen::BuildWindow() {
  model_ = new TGenGridModel(this);
  undo_ = new QUndoStack(this);
  // The model pushes its cell edits onto this stack, which is why undo, cut and paste can wrap
  // them in macros.
  model_->UndoStack = undo_;
  // CellChanged filters these calls: only start, end and step edits made outside loading queue a
  // row check.
  model_->OnCellChanged = [this](int row, int column) { CellChanged(row, column); };
  // The refusal names the most copies a run makes.
  model_->OnCellRefused = [this](int, int) { PostCellRefused(UiText(kTextCopiesRefused).arg(kMaxGeneratorCopies)); };
  model_->OnTextRefused = [this](const QString& characters) { PostTextRefused(characters); };
  grid_ = new TGridView(this);
  grid_->setObjectName("Grid");
  grid_->setModel(model_);
  // The delegate gets the whole form, not only the view.
  grid_->setItemDelegate(new TGridCellDelegate(*this, grid_));
  grid_->verticalHeader()->setFixedWidth(kFixedColumnWidth);
  grid_->horizontalHeader()->setSectionsClickable(true);
  grid_->horizontalHeader()->setSortIndicatorShown(true);
  grid_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  // Key presses on the grid go through eventFilter to GridKey, which can consume Enter, Insert,
  // Down and Tab before the view handles them.
  grid_->installEventFilter(this);
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    // Loading is held while sorting so the moved rows do not queue row checks.
    const TLoadingScope loading(*this);
    QHeaderView* header = grid_->horizontalHeader();
    // Model sort columns are one past the view's sections, because model column 0 is the one
    // RemoveSort restores. Clicking section 2 sorts model column 3 ascending. Clicking it again
    // while it is ascending gives descending, and a third click gives ascending again.
    const Qt::SortOrder order = model_->SortColumn() == section + 1 && header->sortIndicatorOrder() == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    model_->SortByColumn(section + 1, order);
    header->setSortIndicator(section, order);
  });
  setCentralWidget(grid_);
  // Computed only now, because FactoryWidths measures titles with the grid's header.
  factoryWidths_ = FactoryWidths();
  for (int column = 0; column < kGridColumns; ++column) grid_->setColumnWidth(column, factoryWidths_[static_cast<size_t>(column)]);
}

// The design's widths, widened where a column's title in one of the
// languages would be cut.
std::array<int, kGridColumns> TFormGridGen::FactoryWidths() const {
  std::array<int, kGridColumns> widths = kFactoryWidths;
  // One entry per text in kTitleTexts, each holding that text in every language. The column is
  // widened to what HeaderSectionWidth answers for that list whenever this is more than the design
  // width.
  const std::vector<std::vector<QString>> titles = UiTextsOfEveryLanguage(kTitleTexts);
  const QString designTitles[] = {design_caption::kNumberingTitle, design_caption::kInvertTitle,
                                  design_caption::kSwapTitle};
  const QHeaderView& header = *grid_->horizontalHeader();
  for (size_t column = 0; column < titles.size(); ++column) {
    widths[column] = std::max(widths[column], HeaderSectionWidth(header, titles[column]));
  }
  // The three design titles come right after the language titles. With eight language titles they
  // land in columns 8, 9 and 10, the same columns SetColumnHeaders gives them.
  for (size_t i = 0; i < std::size(designTitles); ++i) {
    const size_t column = titles.size() + i;
    widths[column] = std::max(widths[column], HeaderSectionWidth(header, {designTitles[i]}));
  }
  return widths;
}

QAction* TFormGridGen::AddAction(const char* name, const QString& caption, const std::function<void()>& handler) {
  // Each action is registered by name so Action() can find it. It is also added to the window, so
  // its shortcut works even when it appears in no menu or toolbar.
  auto* action = new QAction(caption, this);
  action->setObjectName(name);
  connect(action, &QAction::triggered, this, [handler] { handler(); });
  // A later action under the same name would replace this one in the lookup.
  actions_[name] = action;
  addAction(action);
  return action;
}

QAction* TFormGridGen::Action(const char* name) const {
  const auto it = actions_.find(name);
  // Answers nullptr for a name never added. LoadTexts calls setText on the answer unchecked, so
  // every name it lists must be added here first.
  return it != actions_.end() ? it->second : nullptr;
}

void TFormGridGen::BuildActions() {
  QStyle* s = style();
  // These captions show only until LoadTexts replaces them with the current language's texts.
  AddAction("ANuovo", "Nuovo", [this] { NewClick(); })->setIcon(s->standardIcon(QStyle::SP_FileIcon));
  AddAction("ACarica", "Carica file", [this] { LoadClick(); })->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
  AddAction("ASalva", "Salva file", [this] { SaveClick(); })->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
  AddAction("ASalvaCome", "Salva file con nome", [this] { SaveAsClick(); });
  AddAction("AEsci", "&Esci", [this] { close(); })->setIcon(s->standardIcon(QStyle::SP_DialogCloseButton));
  AddAction("AUndo", "Undo", [this] {
    // Cell editing is ended before the stack moves, so undo and redo never run while an editor is
    // open on a cell.
    EndEditing();
    undo_->undo();
  })->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Backspace));
  AddAction("ARedo", "Redo", [this] {
    EndEditing();
    undo_->redo();
  })->setShortcut(QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace));
  AddAction("ATaglia", "Taglia", [this] { CutCells(); })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
  AddAction("ACopia", "Copia", [this] { CopyCells(); })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  AddAction("AIncolla", "Incolla", [this] { PasteCells(); })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  AddAction("ATrova", "Trova", [this] { ShowFind(); })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  AddAction("ASostituisci", "Trova e sostituisci", [this] { ShowReplace(); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  AddAction("AEliminaOrdinamento", "Elimina ordinamento", [this] { RemoveSort(); });
  AddAction("AImpostazioni", "Impostazioni", [this] { ShowOptions(); });
  // ADeleteRows is in no menu and no toolbar, and LoadTexts never names it. It is reached only
  // through its Ctrl+Delete shortcut.
  AddAction("ADeleteRows", QString(), [this] { DeleteSelectedRows(); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  // Runs after all actions are added. Window context lets the shortcuts fire whatever widget in
  // this window has the focus, the grid included.
  for (const auto& [name, action] : actions_) action->setShortcutContext(Qt::WindowShortcut);
}

void TFormGridGen::BuildMenus() {
  fileMenu_ = menuBar()->addMenu("&File");
  fileMenu_->setObjectName("MenuFile");
  for (const char* name : {"ANuovo", "ACarica", "ASalva", "ASalvaCome"}) fileMenu_->addAction(Action(name));
  // The recent-workbook menu is the File menu itself. The two separators are kept as members:
  // recentSeparator_ after the file commands, exitSeparator_ just before Esci.
  recentMenu_ = fileMenu_;
  recentSeparator_ = fileMenu_->addSeparator();
  exitSeparator_ = fileMenu_->addSeparator();
  fileMenu_->addAction(Action("AEsci"));
  editMenu_ = menuBar()->addMenu("&Edit");
  editMenu_->setObjectName("MenuEdit");
  for (const char* name : {"AUndo", "ARedo", "", "ATaglia", "ACopia", "AIncolla", "", "ATrova", "ASostituisci",
                           "AEliminaOrdinamento", "", "AImpostazioni"}) {
    // An empty name in these lists stands for a separator.
    if (*name == '\0') {
      editMenu_->addSeparator();
    } else {
      editMenu_->addAction(Action(name));
    }
  }
  toolBar_ = addToolBar("Tools");
  toolBar_->setObjectName("ToolBar");
  toolBar_->setMovable(false);
  for (const char* name : {"ANuovo", "ACarica", "ASalva", "ASalvaCome", "", "ATaglia", "ACopia", "AIncolla", "",
                           "AUndo", "ARedo", "", "ATrova", "ASostituisci", "AEliminaOrdinamento", "",
                           "AImpostazioni", "AEsci"}) {
    if (*name == '\0') {
      toolBar_->addSeparator();
    } else {
      toolBar_->addAction(Action(name));
    }
  }
}

// The workbook dialogs are made when first opened: their folders may lie on
// a share that no longer answers, which the grid's start must not wait for.
void TFormGridGen::BuildDialogs() {
  const auto workbookDialog = [this](const char* name, QFileDialog::FileMode mode, QFileDialog::AcceptMode accept) {
    // The lambda only sets up each dialog when it is first made: workbook filter, "xls" added to
    // names typed without an extension, and open or save mode.
    return std::make_unique<TLazyFileDialog>(
        this, name,
        [mode, accept](QFileDialog& dialog) {
          dialog.setFileMode(mode);
          dialog.setAcceptMode(accept);
          dialog.setNameFilter(design_caption::kWorkbookFilter);
          dialog.setDefaultSuffix("xls");
        },
        TLazyFileDialog::TMade::AtFirstUse);
  };
  openDialog_ = workbookDialog("OpenDialog", QFileDialog::ExistingFile, QFileDialog::AcceptOpen);
  saveDialog_ = workbookDialog("SaveDialog", QFileDialog::AnyFile, QFileDialog::AcceptSave);
  // The find and replace dialogs are made at once, since LoadTexts calls them on every show.
  findDialog_ = new TGridFindDialog(*this);
  replaceDialog_ = new TGridReplaceDialog(*this);
}

void TFormGridGen::ReadIni() {
  try {
    const TIniFile ini(ProgramIniName());
    // Everything in this try reads the program's INI file. Any std::exception only resets the
    // options to the defaults; widths, position and folders already applied stay.
    options_ = ReadGridOptions(ini);
    for (int column = 1; column <= kGridColumns; ++column) {
      // A column missing from the file keeps the width FactoryWidths gave it.
      grid_->setColumnWidth(column - 1, ini.ReadInteger(kGridSection, WidthKey(column),
                                                        factoryWidths_[static_cast<size_t>(column - 1)]));
    }
    // The window moves only when at least one coordinate is stored. A missing coordinate keeps its
    // current value.
    if (ini.ValueExists(kGridSection, "Left") || ini.ValueExists(kGridSection, "Top")) {
      move(ini.ReadInteger(kGridSection, "Left", x()), ini.ReadInteger(kGridSection, "Top", y()));
    }
    openFolderKey_ = ReadFolderKey(ini, kOpenFolderKey);
    saveFolderKey_ = ReadFolderKey(ini, kSaveFolderKey);
    // An empty stored folder is not applied, but it is still kept as read, so WriteFolderKey can
    // put it back unchanged.
    if (!openFolderKey_.value_or("").empty()) openDialog_->SetDirectory(QString::fromStdString(*openFolderKey_));
    if (!saveFolderKey_.value_or("").empty()) saveDialog_->SetDirectory(QString::fromStdString(*saveFolderKey_));
    // DefXLSDir is applied after the dialogs' own keys, so when it is set it decides the folder of
    // both dialogs.
    xlsFolder_ = ini.ReadString(kGridSection, "DefXLSDir", "");
    if (!xlsFolder_.empty()) {
      openDialog_->SetDirectory(QString::fromStdString(xlsFolder_));
      saveDialog_->SetDirectory(QString::fromStdString(xlsFolder_));
    }
    recent_ = ReadRecentFiles(ini, kGridSection, kRecentKeyPrefix);
    // Records the keys as WriteIni would write them now. This is the baseline for "changed since
    // read" that StoreIni relies on.
    iniKeys_.RememberAsRead([this](TIniFile& keys) { WriteIni(keys); });
  } catch (const std::exception&) {
    options_ = DefaultOptions();
  }
  // Runs even after a failed read, with whatever recent_ then holds.
  RebuildRecentMenu();
}

// The keys this copy changed since it read or last wrote them, and the
// workbooks it used since on top of the file's list of recent workbooks:
// what another running copy wrote meanwhile stays.
void TFormGridGen::StoreIni() {
  const TPutIniKeys addUsed = [this](TIniFile& ini) {
    // Workbooks are merged oldest first, so the last one used is added last.
    for (const std::string& file : recentUsed_) AddRecentFile(ini, file, kGridSection, kRecentKeyPrefix);
  };
  // With no workbooks used since the last write, an empty TPutIniKeys is passed instead of
  // addUsed.
  iniKeys_.Write([this](TIniFile& keys) { WriteIni(keys); }, recentUsed_.empty() ? TPutIniKeys() : addUsed);
  // Cleared only after Write returns. A throwing Write leaves the list as it was.
  recentUsed_.clear();
}

// The grid's own keys; the list of recent workbooks is merged on its own.
void TFormGridGen::WriteIni(TIniFile& ini) const {
  for (int column = 1; column <= kGridColumns; ++column) {
    ini.WriteInteger(kGridSection, WidthKey(column), grid_->columnWidth(column - 1));
  }
  WriteGridOptions(ini, options_);
  // An empty folder is not written, so it never replaces a DefXLSDir the file already holds.
  if (!xlsFolder_.empty()) ini.WriteString(kGridSection, "DefXLSDir", xlsFolder_);
  ini.WriteInteger(kGridSection, "Left", x());
  ini.WriteInteger(kGridSection, "Top", y());
  WriteFolderKey(ini, kOpenFolderKey, *openDialog_, openFolderKey_);
  WriteFolderKey(ini, kSaveFolderKey, *saveDialog_, saveFolderKey_);
}

void TFormGridGen::ApplyColours() {
  // Called on each show, from showEvent.
  SetBackground(this, kWindowColour);
  SetBackground(menuBar(), kWindowColour);
  SetBackground(toolBar_, kWindowColour);
  SetBackground(fileMenu_, kWindowColour);
  SetBackground(editMenu_, kWindowColour);
}

void TFormGridGen::LoadTexts() {
  // Runs in the constructor and on every show, so the texts follow the language that is current
  // when the window appears.
  fileMenu_->setTitle(UiText(6000));
  editMenu_->setTitle(UiText(6001));
  const std::pair<const char*, std::pair<int32_t, int32_t>> texts[] = {
      {"ANuovo", {6684, 6690}},     {"ACarica", {6685, 6691}},     {"ASalva", {6686, 6692}},
      {"ASalvaCome", {6687, 6693}}, {"AEsci", {6688, 6694}},       {"AUndo", {6689, 6695}},
      {"ARedo", {6696, 6697}},      {"ATaglia", {6028, 6029}},     {"ACopia", {6030, 6031}},
      {"AIncolla", {6032, 6033}},   {"ATrova", {6698, 6699}},      {"ASostituisci", {6700, 6701}},
      {"AEliminaOrdinamento", {6702, 6702}}, {"AImpostazioni", {6703, 6704}}};
  for (const auto& [name, numbers] : texts) {
    Action(name)->setText(UiText(numbers.first));
    Action(name)->setToolTip(UiText(numbers.second));
  }
  findDialog_->LoadTexts();
  replaceDialog_->LoadTexts();
  SetColumnHeaders();
}

void TFormGridGen::SetColumnHeaders() {
  std::array<QString, kGridColumns> titles;
  // Columns 0 to 7 take the current language's texts. Columns 8 to 10 always show the design
  // titles, whatever the language.
  for (size_t i = 0; i < kTitleTexts.size(); ++i) titles[i] = UiText(kTitleTexts[i]);
  titles[8] = design_caption::kNumberingTitle;
  titles[9] = design_caption::kInvertTitle;
  titles[10] = design_caption::kSwapTitle;
  model_->SetTitles(titles);
}

void TFormGridGen::UpdateCaption() {
  QString caption = design_caption::kGridCaption;
  if (!workbook_.empty()) caption += ": " + QString::fromStdString(workbook_);
  setWindowTitle(caption);
}

void TFormGridGen::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  ApplyColours();
  LoadTexts();
  // This replaces the title UpdateCaption set: shown windows carry UiText 6683, or no title at all
  // when the language's title bars are empty.
  setWindowTitle(TitleBarsEmpty(CurrentLanguage) ? QString() : UiText(kTextCaptionShown));
  // Focus goes to the grid so keys reach GridKey at once.
  grid_->setFocus();
}

void TFormGridGen::SetGenMng(TGenMng* generator) {
  // The whole load holds Loading, so filling the model queues no row checks.
  const TLoadingScope loading(*this);
  generator_ = generator;
  // New rows are written in the script of the markers they fill; each row
  // of the generator keeps its own.
  TGridScripts scripts;
  // The markers asked for with no row decide which charsets new rows are offered. The model's code
  // page is 0 when there is no generator or the generator has no job.
  const TBaseField* marker = generator != nullptr ? RowMarker(*generator, nullptr) : nullptr;
  if (marker != nullptr) scripts.Offered = TMarkerScript::OfferedCharsets(*marker);
  model_->SetCodePage(generator != nullptr && generator->Job != nullptr ? RowTextCodePage(*generator, nullptr) : 0);
  model_->SetScripts(scripts);
  // The grid no longer belongs to any workbook once generator rows are loaded.
  workbook_.clear();
  std::vector<TGridRow> rows;
  if (generator != nullptr) {
    for (int32_t i = 0; i < generator->RowCount(); ++i) {
      rows.push_back(RowToGrid(*generator->Row(i)));
      const int codePage = RowTextCodePage(*generator, generator->Row(i));
      // Only rows whose code page differs from the model's get a Charset here. The rest keep the
      // default, which WriteBack passes on only when it is 0 or more.
      if (codePage != model_->CodePage()) rows.back().Charset = CharsetOfCodePage(codePage);
    }
  }
  // A generator with no rows, or none at all, gives one row filled with the options' defaults.
  if (rows.empty()) {
    rows = DefaultRows();
    ::ApplyRowDefaults(rows.front(), options_);
  }
  ClearGrid(std::move(rows));
  SetColumnHeaders();
  SetCurrent(0, 0);
}

std::vector<TGridRow> TFormGridGen::DefaultRows() { return std::vector<TGridRow>(1); }

// New cells, no sort, no undo.
void TFormGridGen::ClearGrid(std::vector<TGridRow> rows) {
  const TLoadingScope loading(*this);
  model_->SetRows(std::move(rows));
  // The sort indicator and undo history are cleared, so undo can never reach rows of an earlier
  // generator.
  grid_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  undo_->clear();
}

void TFormGridGen::EndEditing() { grid_->EndEditing(); }

bool TFormGridGen::ConfirmClose() {
  // CheckAllRows applies defaults and marks failing rows. With none failing the window closes
  // without asking.
  const int32_t failing = CheckAllRows();
  if (failing == 0) return true;
  const std::string text = std::to_string(failing) + LangText(6731) + "\r\n" + LangText(6732) + "\r\n" + LangText(6733);
  const int32_t answer =
      ShowSystemMessage(UiString(text), UiText(1000), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
  return answer == static_cast<int32_t>(BoxResult::Yes);
}

namespace {

// The generator as its file stores it.
std::string StoredGenerator(const TGenMng& generator) {
  const std::unique_ptr<TObjectStream> stream = TObjectStream::CreateMemory();
  // The generator is serialized to memory, and the bytes are compared as a string.
  stream->Put(generator);
  return std::string(stream->MemoryView());
}

}  // namespace

// Rows that differ from the generator's change the job, which is asked
// about when it closes.
void TFormGridGen::WriteBack() {
  if (generator_ == nullptr) return;
  // The snapshot taken before the rows are rebuilt is what decides whether the job changes.
  const std::string before = StoredGenerator(*generator_);
  // All rows are freed and rebuilt in the grid's current order, sorted if the grid is sorted. Grid
  // rows for which GridRowToGenRec answers nothing are dropped.
  generator_->Rows->FreeAll();
  for (const TGridRow& row : model_->Rows()) {
    if (std::unique_ptr<TGenRec> rec = GridRowToGenRec(row, options_)) {
      if (row.Charset >= 0) SetRowCharset(*rec, row.Charset);
      generator_->Rows->Insert(rec.release());
    }
  }
  // The job is marked modified only when the stored bytes differ. A new order counts as a change;
  // rows that rebuild to the same bytes do not.
  if (generator_->Job != nullptr && StoredGenerator(*generator_) != before) generator_->Job->Modified = true;
  // The rows the generator window drew were just freed, so its state is bound again to the new
  // ones, but only when it shows this same generator.
  if (FormGen != nullptr && FormGen->State().Generator() == generator_) FormGen->State().Rebind();
}

void TFormGridGen::closeEvent(QCloseEvent* event) {
  // The open editor's text is committed first, so the row check and the write-back see it.
  EndEditing();
  if (!ConfirmClose()) {
    event->ignore();
    // A refused close writes nothing back and leaves the INI file untouched.
    return;
  }
  WriteBack();
  // The workbook's folder becomes DefXLSDir, which at the next ReadIni sets both dialogs' folders.
  if (!workbook_.empty()) xlsFolder_ = std::filesystem::path(workbook_).parent_path().string();
  try {
    StoreIni();
  } catch (const std::exception& e) {
    // A failed settings write is reported, but the window still closes.
    TellSettingsWriteFailure(e);
  }
  event->accept();
  if (QWidget* main = main_window::Widget(); main != nullptr) {
    // The main window is enabled and restored, and then told to refresh the generator it shows
    // from the rows just written back.
    main->setEnabled(true);
    main->showNormal();
    main_window::RefreshGenerator();
  }
}
