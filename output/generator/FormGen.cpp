// The generator window: building, colours, texts, showing, docking and the
// services the window's logic reaches through it.
#include "output/generator/FormGen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

#include "app/properties/FormProp.h"
#include "app/widgets/FileDialogFilter.h"
#include "app/widgets/FormMessageBox.h"
#include "app/widgets/MainWindowMessages.h"
#include "app/widgets/JobViewControls.h"
#include "app/widgets/LazyFileDialog.h"
#include "app/widgets/MainWindowServices.h"
#include "app/widgets/MainIni.h"
#include "app/widgets/PrivateMessage.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "core/generator/GenMng.h"
#include "core/model/TrProjects.h"
#include "core/settings/GlobalSettings.h"
#include "core/generator/GenRowScript.h"
#include "core/settings/LangTable.h"
#include "platform/codepage/CodePage.h"
#include "output/generator/GenDrawGrid.h"
#include "platform/paths/StoredPath.h"

namespace {

// The INI section that holds the window's position.
constexpr char kPlacementSection[] = "WinGen";
constexpr int32_t kTextCaption = 6230;
constexpr int32_t kTextGenFilter = 6262;
constexpr int32_t kTextOldGenFilter = 6263;
constexpr int32_t kTextDecimal = 6264;
constexpr int32_t kTextOctal = 6265;
// Filters are description and pattern pairs separated by "|", turned into Qt filters by
// QtFileFilters.
constexpr char kTextImportFilter[] = "Text files (*.txt)|*.txt|All files (*.*)|*.*";
constexpr char kCsvChoiceFirst[] = "All (*.txt;*.csv)|*.txt;*.csv|";
constexpr char kCsvChoiceLast[] = "|File CSV (*.csv)|*.csv";
constexpr char kCsvReaderFile[] = "Daze.dll";

// Sets the caption by widget kind; QAbstractButton covers push buttons, tool buttons and check
// boxes, and any other kind is left unchanged.
void SetTexts(QWidget* caption, int32_t number) {
  if (auto* button = qobject_cast<QAbstractButton*>(caption)) {
    button->setText(UiText(number));
  } else if (auto* label = qobject_cast<QLabel*>(caption)) {
    label->setText(UiText(number));
  } else if (auto* group = qobject_cast<QGroupBox*>(caption)) {
    group->setTitle(UiText(number));
  }
}

}  // namespace

// The order matters: BuildWindow creates grid_, which the state takes; the editor logic takes the
// state; the connections need both; and the import dialogs must exist before LoadTexts sets the
// generator filters.
TFormGen::TFormGen(QWidget* owner) : TProgramForm(owner, "FormGen") {
  BuildWindow();
  state_ = std::make_unique<TGenWindowState>(static_cast<TGenWindowPeers&>(*this), *grid_);
  editor_ = std::make_unique<TGenRowEditorLogic>(*state_);
  ConnectEditor();
  ConnectCommands();
  BuildImportDialogs();
  rememberedWidth_ = width();
  // The start height is the button panel's alone, because BuildWindow leaves the editor panel
  // hidden.
  rememberedHeight_ = buttonPanel_->sizeHint().height();
  setMinimumHeight(rememberedHeight_);
  resize(width(), rememberedHeight_);
  RestorePlacement();
}

// Jobs may be gone already when the window goes (the main window frees them
// first): the window touches none.
TFormGen::~TFormGen() = default;

void TFormGen::BuildWindow() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  editorPanel_ = BuildEditorPanel();
  layout->addWidget(editorPanel_);
  auto* lower = new QHBoxLayout;
  lower->setSpacing(0);
  buttonPanel_ = BuildButtonPanel();
  lower->addWidget(buttonPanel_);
  grid_ = new TGenDrawGrid(this);
  grid_->setObjectName("GridGen");
  lower->addWidget(grid_, 1);
  layout->addLayout(lower, 1);
  // The editor panel keeps a fixed natural height, so that ShowEditor and HideEditor grow and
  // shrink the window by exactly EditorHeight.
  editorPanel_->setFixedHeight(editorPanel_->sizeHint().height());
  editorPanel_->hide();
}

void TFormGen::BuildImportDialogs() {
  std::string filter = kTextImportFilter;
  std::error_code error;
  // The error_code overload makes a failing check count as no file instead of throwing.
  if (std::filesystem::exists(ProgramFolder() / kCsvReaderFile, error)) {
    // With the file present, the filter becomes "All (*.txt;*.csv)|*.txt;*.csv|Text files
    // (*.txt)|*.txt|All files (*.*)|*.*|File CSV (*.csv)|*.csv".
    filter = std::string(kCsvChoiceFirst) + filter + kCsvChoiceLast;
  }
  const auto existingFile = [](QFileDialog& dialog) { dialog.setFileMode(QFileDialog::ExistingFile); };
  textImportDialog_ = std::make_unique<TLazyFileDialog>(this, "OpenTxtDialog", existingFile);
  textImportDialog_->SetNameFilters(QtFileFilters(QString::fromLatin1(filter)));
  genImportDialog_ = std::make_unique<TLazyFileDialog>(this, "OpenGenDialog", existingFile);
  // Only the generator import dialog starts in the jobs folder; the text import dialog's folder is
  // not set here.
  genImportDialog_->SetDirectory(QString::fromStdString(ProjectsDir()));
}

void TFormGen::RestorePlacement() {
  try {
    const TIniFile ini(ProgramIniName());
    const TWindowPlacement placement = ReadWindowPlacement(ini, kPlacementSection);
    // A stored position of 0,0 counts as none, so a window saved exactly there is not moved.
    if (placement.Left != 0 || placement.Top != 0) move(placement.Left, placement.Top);
  } catch (const std::exception&) {
    // An unreadable INI file leaves the window where it is.
  }
}

void TFormGen::SavePlacement(TIniFile& ini) const {
  // With any dock widget as parent, the dock's position is stored, floating or not; otherwise the
  // form's own position is stored.
  const QWidget* floating = parentWidget() != nullptr && qobject_cast<QDockWidget*>(parentWidget()) != nullptr
                                ? parentWidget()
                                : this;
  TWindowPlacement placement;
  placement.Left = floating->x();
  placement.Top = floating->y();
  WriteWindowPosition(ini, placement, kPlacementSection);
}

void TFormGen::ApplyColours() {
  for (QWidget* widget : std::initializer_list<QWidget*>{this, editorPanel_, buttonPanel_, editorGroup_,
                                                         headingsGroup_}) {
    SetBackground(widget, kWindowColour);
  }
  SetBackground(grid_->viewport(), kWindowColour);
  for (QWidget* widget : std::initializer_list<QWidget*>{ePartenza_, eArrivo_, eRipetiz_, eStep_, eGruppo_, cbDec_,
                                                         eTest1_, eTest2_, eRif_, cbSymbols_}) {
    // The Base role colours the editing area of the input fields rather than their frame.
    SetBackground(widget, kInputColour, QPalette::Base);
  }
}

void TFormGen::showEvent(QShowEvent* event) {
  main_window::SetGenDockKnown();
  // A zero width or height is replaced by the last nonzero size that resizeEvent recorded.
  if (width() == 0 || height() == 0) {
    resize(width() == 0 ? rememberedWidth_ : width(), height() == 0 ? rememberedHeight_ : height());
  }
  auto* dock = qobject_cast<QDockWidget*>(parentWidget());
  // The pending position moves only a floating dock, but it is zeroed either way, so it is used at
  // most once.
  if (PendingLeft != 0 || PendingTop != 0) {
    if (dock != nullptr && dock->isFloating()) dock->move(PendingLeft, PendingTop);
    PendingLeft = 0;
    PendingTop = 0;
  }
  ApplyColours();
  // The texts of the language loaded since the window was last shown are
  // set before it paints, not when the language's refresh arrives.
  if (textsLanguage_ != CurrentLanguage && LanguageTexts != nullptr) LoadTexts();
  if (TitleBarsEmpty(MainWindowLanguage())) {
    setWindowTitle(QString());
    if (dock != nullptr) dock->setWindowTitle(QString());
  }
  TProgramForm::showEvent(event);
}

void TFormGen::resizeEvent(QResizeEvent* event) {
  TProgramForm::resizeEvent(event);
  // Zero sizes are not remembered, so showEvent always has a usable size to restore.
  if (width() > 0) rememberedWidth_ = width();
  if (height() > 0) rememberedHeight_ = height();
}

// The window is part of the main window while docked: Escape does not hide it.
void TFormGen::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Ignoring the event passes Escape on to the parent instead of to TProgramForm's handling.
    event->ignore();
    return;
  }
  TProgramForm::keyPressEvent(event);
}

bool TFormGen::event(QEvent* event) {
  const bool refresh = event->type() == TPrivateMessageEvent::EventType() &&
                       static_cast<TPrivateMessageEvent*>(event)->Number() == UM_REFRESH_TEXTS;
  // The base class handles the event first, including the refresh message; the texts are then
  // reloaded and the grid repainted, and the base's answer is returned.
  const bool handled = TProgramForm::event(event);
  if (refresh) {
    LoadTexts();
    grid_->Repaint();
  }
  return handled;
}

void TFormGen::LoadTexts() {
  // The loaded language is recorded, so that showEvent reloads only after a language change.
  textsLanguage_ = CurrentLanguage;
  setFont(LanguageFont());
  setWindowTitle(UiText(kTextCaption));
  if (auto* dock = qobject_cast<QDockWidget*>(parentWidget())) dock->setWindowTitle(UiText(kTextCaption));
  // Each widget takes one text number through SetTexts; the error panel is a label.
  const std::pair<QWidget*, int32_t> captions[] = {
      {editorGroup_, 6231}, {lPartenza_, 6232}, {lArrivo_, 6233},   {lRipetiz_, 6234},    {lStep_, 6235},
      {lGruppo_, 6236},     {headingsGroup_, 6237}, {lTest1_, 6238}, {lTest2_, 6239},     {lRif_, 6240},
      {panelError_, 6241},  {btnConferma_, 6242},   {btnChiudi_, 6243}};
  for (const auto& [widget, number] : captions) SetTexts(widget, number);
  cbSymbols_->setToolTip(UiText(6185));
  btnAutoGroup_->setToolTip(UiText(6244));
  btnFind_->setToolTip(UiText(6245));
  QPushButton* const buttons[] = {btnImpTxt_, btnImpGen_, btnNew_, btnInsert_, btnDelete_, btnClear_, btnModify_, btnRun_};
  // Each button takes two numbers in turn, caption then tooltip: btnImpTxt_ takes 6246 and 6247,
  // and btnRun_, the eighth, takes 6260 and 6261.
  int32_t number = 6246;
  for (QPushButton* button : buttons) {
    button->setText(UiText(number++));
    button->setToolTip(UiText(number++));
  }
  // The filter texts come from the language and the patterns stay fixed; without this call the
  // generator import dialog has no filters.
  genImportDialog_->SetNameFilters(QtFileFilters(UiText(kTextGenFilter) + " (*.tgn)|*.tgn|" +
                                                 UiText(kTextOldGenFilter) + " (*.gen)|*.gen"));
  // Item texts change without changing the selected item.
  cbDec_->setItemText(0, UiText(kTextDecimal));
  cbDec_->setItemText(1, UiText(kTextOctal));
  // "Hex" is the same in every language and is not looked up.
  cbDec_->setItemText(2, QStringLiteral("Hex"));
}

void TFormGen::FormEndDock(Qt::DockWidgetArea area) {
  auto* dock = qobject_cast<QDockWidget*>(parentWidget());
  // Only a docked window under an existing main window records a side; any area other than top or
  // bottom leaves the recorded side as it was.
  if (dock == nullptr || dock->isFloating() || main_window::Widget() == nullptr) return;
  if (area == Qt::TopDockWidgetArea) main_window::SetGenTopDocked(true);
  if (area == Qt::BottomDockWidgetArea) main_window::SetGenTopDocked(false);
}

void TFormGen::SetJob(TTrPrj* job) {
  // The job bound before may be gone: the editor is emptied with the new
  // job's code page.
  state_->BindJob(job);
  ClearEditor();
  // setChecked emits toggled when the state changes, and the handler in ConnectCommands writes the
  // same value back to the generator.
  if (TGenMng* generator = state_->Generator()) btnAutoGroup_->setChecked(generator->AutoGroupRows);
  grid_->Repaint();
}

// The code page the editor shows its texts in: the shown row's, else the
// one a new row's texts are written in.
int TFormGen::TextCodePage() const {
  if (shownCodePage_ > 0) return shownCodePage_;
  // Without a shown row, the code page comes from RowTextCodePage with no row; without a
  // generator, it is the current language's.
  return state_->Generator() != nullptr ? RowTextCodePage(*state_->Generator(), nullptr)
                                        : CodePageOfLanguage(CurrentLanguage);
}

bool TFormGen::FindText(const QString& text) {
  // FindNext would match every row with an empty text.
  if (state_->Generator() == nullptr || text.isEmpty()) return false;
  return state_->Generator()->FindNext(text);
}

void TFormGen::SetPropertiesLocked(bool locked) {
  // Without a properties window, locking does nothing.
  if (FormProp != nullptr) FormProp->SetLocked(locked);
}

void TFormGen::SetConfirmDefault(bool isDefault) {
  if (FormProp != nullptr) FormProp->SetConfirmDefault(isDefault);
}

void TFormGen::RepaintPlateView() {
  main_window::UpdatePlateView();
}

int32_t TFormGen::Ask(int32_t text, int32_t caption, int32_t flags) {
  // The text numbers are looked up through UiText; the user's answer is returned as AskUser gives
  // it.
  return AskUser(UiText(text), UiText(caption), flags);
}

bool TFormGen::IsJobOpen(const TTrPrj* job) const {
  return main_window::IsJobOpen(job);
}
