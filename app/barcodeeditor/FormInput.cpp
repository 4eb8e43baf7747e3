/*
 * Runs the modal barcode format editor: a type list, a stack of parameter pages and a stack of
 * description pages, with menus for new, open, save, save as, exit and the unit. Each command that
 * needs the format first calls BuildBarcode, so a failed page check stops it before any dialog or
 * write. The current and stored barcodes and the file name live in state_, and the window only
 * shows them. SetCodeBarInMask refills the page whenever the type, the unit or the loaded file
 * changes. Closing asks the close question once, then hands the stored file name to the opener.
 */
#include "app/barcodeeditor/FormInput.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <cstring>
#include <exception>

#include "app/barcodeeditor/BarcodeFontRecord.h"
#include "app/barcodeeditor/BarcodeTypes.h"
#include "app/widgets/ErrorBox.h"
#include "app/widgets/FormMessageBox.h"
#include "app/barcodeeditor/FormTest.h"
#include "app/widgets/MessageBoxFlags.h"
#include "app/widgets/UiText.h"
#include "core/barcode/BarcodeFile.h"
#include "core/settings/LangTable.h"
#include "core/stream/AtomicSave.h"
#include "core/stream/StreamErrors.h"
#include "platform/paths/StoredPath.h"

// Cleared by the destructor only while it still points at that editor.
TFormInput* FormInput = nullptr;

namespace {

constexpr char kFormatFilter[] = "Bar Code files (*.brc)";
constexpr int32_t kYes = 6;

}  // namespace

TFormInput::TFormInput(QWidget* owner) : QDialog(owner) {
  setObjectName("FormInput");
  // The window frees itself after closing, so the opener keeps no owning pointer.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(true);
  // The controls must exist before FormCreate fills the list, the memos and the unit labels.
  BuildWindow();
  FormCreate();
}

TFormInput::~TFormInput() {
  if (FormInput == this) FormInput = nullptr;
}

void TFormInput::FormCreate() {
  {
    // Blocked so that adding the entries raises no index-change signal before the state holds a
    // format.
    const QSignalBlocker blocker(chooseBar_);
    for (const TBarcodeType& type : kBarcodeTypes) chooseBar_->addItem(UiText(type.EntryText));
  }
  for (const TPageControls& page : pages_) {
    if (page.Rotation != nullptr) page.Rotation->setCurrentIndex(0);
  }
  SetTypeMemos([](const TBarcodeType& type) { return UiText(type.DescText); });
  // The state gets a new format first, so SelectType(0) has a barcode to show.
  state_.StartNewFormat();
  SelectType(0);
  loadTitle_ = UiText(6541);
  saveTitle_ = UiText(6542);
  ShowFileName();
  // The unit comes from the shared BarcodeEditorMillimetres setting, not from the menu.
  if (BarcodeEditorMillimetres != 0) {
    SetMM();
  } else {
    SetInch();
  }
  const std::filesystem::path folder = FreeStoredPath(ProgramFolder(), "BarCodes");
  formatsFolder_ = QString::fromStdString(folder.string());
}

void TFormInput::BuildMenu() {
  auto* bar = new QMenuBar(this);
  bar->setObjectName("MainMenu1");
  // Each action is filed in actions_ under its object name, which is how MenuAction finds it
  // later.
  auto add = [this](QMenu* menu, const char* name, int32_t text, const std::function<void()>& run) {
    QAction* action = menu->addAction(UiText(text));
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [run] { run(); });
    actions_[name] = action;
    return action;
  };
  QMenu* file = bar->addMenu(UiText(6000));
  file->setObjectName("File1");
  add(file, "MenuNewCode", 6508, [this] { MenuNewCodeClick(); });
  add(file, "MenuModCode", 6509, [this] { OpenFormat(); });
  add(file, "MenuSave", 6510, [this] { SaveFormat(); });
  add(file, "MenuSaveAs", 6511, [this] { SaveFormatAs(); });
  file->addSeparator();
  add(file, "MenuExit", 6512, [this] { close(); });
  QMenu* options = bar->addMenu(UiText(6513));
  options->setObjectName("MenuOptions");
  QMenu* unit = options->addMenu(UiText(6514));
  unit->setObjectName("MenuUnita");
  auto* units = new QActionGroup(this);
  // Exclusive, so checking one unit clears the other.
  units->setExclusive(true);
  for (QAction* action : {add(unit, "MenuMM", 6515, [this] { MenuMMClick(); }),
                          add(unit, "MenuInch", 6516, [this] { MenuInchClick(); })}) {
    action->setCheckable(true);
    units->addAction(action);
  }
  layout()->setMenuBar(bar);
}

QAction* TFormInput::MenuAction(const char* name) const {
  const auto found = actions_.find(name);
  // Gives nullptr for an unknown name. SetMM and SetInch use the result directly, so the unit
  // actions must already exist.
  return found == actions_.end() ? nullptr : found->second;
}

void TFormInput::showEvent(QShowEvent* event) {
  setFont(LanguageFont());
  SetBackground(this, kWindowColour);
  SetBackground(pageSpec_, kWindowColour);
  SetBackground(pageDesc_, kWindowColour);
  ShowFileName();
  if (const QScreen* screen = QApplication::primaryScreen()) {
    // The window is re-centred on the primary screen each time it is shown.
    move(screen->availableGeometry().center() - rect().center());
  }
  QDialog::showEvent(event);
}

void TFormInput::ShowFileName() {
  if (TitleBarsEmpty(CurrentLanguage)) {
    setWindowTitle(QString());
    return;
  }
  // A new format, or one with no file name, shows the untitled text instead.
  const bool named = !state_.NewFormat() && !state_.FileName().empty();
  setWindowTitle(named ? QString::fromStdString(state_.FileName()) : UiText(6571));
}

void TFormInput::Message(int32_t text, int32_t caption, int32_t flags) {
  AskUser(UiText(text), UiText(caption), flags, this);
}

// ---- Types and units

void TFormInput::ChooseBarChange(int position) { SetCodeBarInMask(position); }

void TFormInput::SetCodeBarInMask(int position) {
  const TBaseCodBar* shown = state_.ChooseType(position);
  if (shown == nullptr) return;
  ShowBarcode(*shown);
  UpdateFontNameInMask();
}

void TFormInput::ShowBarcode(const TBaseCodBar& barcode) {
  SetTypeMemos([](const TBarcodeType& type) { return UiText(type.DescText); });
  const TBarcodeType& type = BarcodeTypeOf(barcode.BarcodeKind());
  pageSpec_->setCurrentWidget(Page(type.Page).Sheet);
  // mid(12) drops the 12-character "TabSheetDesc" prefix: "TabSheetDescEAN8" becomes "EAN8", the
  // key the description pages are filed under.
  pageDesc_->setCurrentWidget(descPages_.at(QString(type.DescPage).mid(12)));
  FillPage(barcode);
}

void TFormInput::UpdateFontNameInMask() {
  const TBarcodeType& type = BarcodeTypeOf(state_.ChosenKind());
  const TBaseCodBar* current = state_.Current();
  if (type.FontLabel == nullptr || current == nullptr) return;
  auto* label = findChild<QLabel*>(type.FontLabel);
  const TLogFont16& record = current->Block.Font;
  // At most 32 bytes are read, so a face name with no terminator still ends at the field's end.
  const QString face = QString::fromLatin1(record.FaceName, static_cast<int>(strnlen(record.FaceName, 32)));
  if (label != nullptr) label->setText("Font: " + face);
}

void TFormInput::SetMM() {
  // The label at index 12 stays blank in both units.
  for (size_t i = 0; i < unitLabels_.size(); ++i) unitLabels_[i]->setText(i == 12 ? QString() : "mm");
  MenuAction("MenuMM")->setChecked(true);
}

void TFormInput::SetInch() {
  for (size_t i = 0; i < unitLabels_.size(); ++i) unitLabels_[i]->setText(i == 12 ? QString() : "inch");
  MenuAction("MenuInch")->setChecked(true);
}

void TFormInput::MenuMMClick() {
  // Already in millimetres: there is nothing to convert, so only the menu check is set again.
  if (BarcodeEditorMillimetres != 0) {
    SetMM();
    return;
  }
  SwitchUnit(true);
}

void TFormInput::MenuInchClick() {
  if (BarcodeEditorMillimetres == 0) {
    SetInch();
    return;
  }
  SwitchUnit(false);
}

void TFormInput::SwitchUnit(bool millimetres) {
  // The page is read in the unit still in force. If a check fails, the unit stays as it was.
  std::unique_ptr<TBaseCodBar> built = BuildBarcode();
  if (!built) {
    // The check stays on the unit in force.
    if (BarcodeEditorMillimetres != 0) SetMM(); else SetInch();
    return;
  }
  state_.TakeBuilt(std::move(built));
  // The setting must change before SetCodeBarInMask refills the page, so the built barcode's
  // lengths are written out in the new unit; for example, 25.4 mm reappears as one inch.
  BarcodeEditorMillimetres = millimetres ? 1 : 0;
  if (millimetres) SetMM(); else SetInch();
  state_.RequestRefresh();
  SetCodeBarInMask(chooseBar_->currentIndex());
}

void TFormInput::FontEANClick() {
  TBaseCodBar* current = state_.Current();
  if (current == nullptr) return;
  // The same dots-per-inch value is used to show the record's font and to take the chosen font
  // back, so the size converts both ways alike.
  const int dpi = ScreenDotsPerInch();
  QFontDialog dialog(FontOfRecord(current->Block.Font, dpi), this);
  dialog.setObjectName("FontDialog");
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted) return;
  const QFont chosen = dialog.selectedFont();
  TakeFontIntoRecord(chosen, dpi, current->FontRecord());
  const int16_t size = TenthsOfPoint(chosen);
  current->SetTextSize(size);
  // The picked size is kept in the state so that WriteFormatFile applies it again to the freshly
  // built barcode.
  state_.SetPickedSize(size);
  UpdateFontNameInMask();
}

// ---- Commands

void TFormInput::MenuNewCodeClick() {
  state_.StartNewFormat();
  SelectType(0);
  ShowFileName();
}

void TFormInput::SelectType(int position) {
  {
    // The signal is blocked and the refresh is forced, so the type is shown afresh even when the
    // position is unchanged.
    const QSignalBlocker blocker(chooseBar_);
    chooseBar_->setCurrentIndex(position);
  }
  state_.RequestRefresh();
  SetCodeBarInMask(position);
}

QString TFormInput::RunFormatDialog(bool save) {
  QFileDialog dialog(this, save ? saveTitle_ : loadTitle_, formatsFolder_, kFormatFilter);
  dialog.setObjectName(save ? "SaveBarCode" : "LoadBarCode");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix("brc");
  // A cancelled dialog, or one with no file chosen, gives an empty name, which callers treat as
  // stop.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

void TFormInput::OpenFormat() {
  const QString fileName = RunFormatDialog(false);
  if (fileName.isEmpty()) return;
  try {
    // Any load error, including an unknown kind, ends in the error box rather than leaving this
    // method.
    LoadFormat(fileName.toStdString());
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
  }
}

void TFormInput::LoadFormat(const std::string& fileName) {
  // The stored format is dropped first, so a load that throws leaves the editor in the new-format
  // state.
  state_.DropStored();
  const std::filesystem::path path = FreeStoredPath(ProgramFolder(), fileName);
  std::unique_ptr<TBaseCodBar> loaded = LoadBarcodeFile(path);
  const int position = BarcodeTypePosition(loaded->BarcodeKind());
  if (position < 0) {
    throw EObjectStream(path.string() + " does not hold a barcode format this editor knows.");
  }
  state_.TakeStored(std::move(loaded), path.string());
  SelectType(position);
  ShowFileName();
}

TFormInput::TSaveResult TFormInput::SaveFormat() {
  // Building before any dialog means a page that fails its checks shows its message and nothing
  // else.
  if (!BuildBarcode()) return TSaveResult::NotSaved;
  // A new or nameless format has nowhere to go yet, so the save-as dialog runs.
  if (state_.NewFormat() || state_.FileName().empty()) return SaveFormatAs();
  return WriteShowingError(state_.FileName());
}

TFormInput::TSaveResult TFormInput::SaveFormatAs() {
  if (!BuildBarcode()) return TSaveResult::NotSaved;
  const QString fileName = RunFormatDialog(true);
  if (fileName.isEmpty()) return TSaveResult::NotSaved;
  return WriteShowingError(fileName.toStdString());
}

TFormInput::TSaveResult TFormInput::WriteShowingError(const std::string& fileName) {
  try {
    // A failed build gives NotSaved. A thrown write error is shown and gives Failed, which
    // FormCloseQuery uses to keep the window open.
    return WriteFormatFile(fileName) ? TSaveResult::Saved : TSaveResult::NotSaved;
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
    return TSaveResult::Failed;
  }
}

bool TFormInput::WriteFormatFile(const std::string& fileName) {
  std::unique_ptr<TBaseCodBar> built = BuildBarcode();
  if (!built) return false;
  // Zero means no font size was picked, so the size from the build stays.
  if (state_.PickedSize() > 0) built->SetTextSize(state_.PickedSize());
  SaveStreamAtomically(fileName, [&built](TObjectStream& stream) { stream.Put(*built); });
  // The stored format and name change only after the write returns, so a throw leaves both as they
  // were.
  state_.TakeStored(std::move(built), fileName);
  ShowFileName();
  return true;
}

void TFormInput::ButTestClick() {
  std::unique_ptr<TBaseCodBar> built = BuildBarcode();
  if (!built) return;
  // The state keeps ownership, and the test window is given only a pointer into it for the length
  // of exec.
  TBaseCodBar* barcode = state_.TakeBuilt(std::move(built));
  auto* test = new TFormTest(this);
  test->SetBarcode(barcode);
  test->exec();
}

// ---- Closing

void TFormInput::reject() { close(); }

void TFormInput::closeEvent(QCloseEvent* event) {
  // The question and the hand-back run only on the first accepted close. Later close events are
  // simply accepted.
  if (!closing_) {
    if (!FormCloseQuery()) {
      event->ignore();
      return;
    }
    closing_ = true;
    FormClose();
  }
  event->accept();
  // Ends the modal loop with Rejected, however the close began.
  QDialog::done(QDialog::Rejected);
}

bool TFormInput::FormCloseQuery() {
  std::unique_ptr<TBaseCodBar> built = BuildBarcode();
  // A page that fails its checks does not hold the window open; BuildBarcode has already shown its
  // message.
  if (!built) return true;
  // An unchanged format closes without asking.
  if (!state_.DiffersFromBaseline(*built)) return true;
  if (AskUser(UiText(6581), UiText(1000), MB_YESNO | MB_ICONQUESTION, this) != kYes) return true;
  // A save the operator asked for that fails keeps the window open, so the
  // format is not lost; a cancelled save dialog closes all the same.
  return SaveFormat() != TSaveResult::Failed;
}

void TFormInput::FormClose() {
  // The opener hears back only about a stored format with a file name, and only if it set a
  // hand-back.
  if (state_.NewFormat() || state_.Stored() == nullptr || state_.FileName().empty() || !handBack_) return;
  handBack_(state_.FileName());
}
