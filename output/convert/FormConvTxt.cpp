/*
 * Runs the dialog for the fixed-column text conversion and manages its named presets. Execute
 * loads the preset file and shows a fresh default preset before exec. ShowPreset and ReadPreset
 * move presets between the controls and a TConvInfo, column by column, using PresetColumn's order.
 * The buttons route their commands through Guarded, so any exception becomes an error box and the
 * dialog stays open. Position edits accept only digits, through eventFilter. OK converts and
 * closes with 1, Cancel closes with 2, and closing always releases the default preset.
 */
#include "output/convert/FormConvTxt.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/widgets/ErrorBox.h"
#include "app/widgets/FormMessageBox.h"
#include "app/widgets/FreeText.h"
#include "app/widgets/MessageBoxFlags.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "core/settings/Beep.h"
#include "output/convert/AsciiConversion.h"
#include "core/settings/DesignCaptions.h"

namespace {

constexpr int32_t kTextQuestion = 1000;
constexpr int32_t kTextError = 1001;
constexpr int32_t kTextCancel = 1500;
constexpr int32_t kTextOk = 1501;
constexpr int32_t kTextTitle = 6123;
constexpr int32_t kTextInputFile = 6124;
constexpr int32_t kTextOutputFile = 6125;
constexpr int32_t kTextHeaderLine = 6126;
constexpr int32_t kTextSort = 6127;
constexpr int32_t kTextDropEmpty = 6128;
constexpr int32_t kTextFirstColumn = 6129;  // 6129-6133, in column order
constexpr int32_t kTextIn = 6134;
constexpr int32_t kTextOut = 6135;
constexpr int32_t kTextPresets = 6136;
constexpr int32_t kTextPresetName = 6137;
constexpr int32_t kTextBrowse = 6138;
constexpr int32_t kTextLoad = 6139;
constexpr int32_t kTextDelete = 6140;
constexpr int32_t kTextSave = 6141;
constexpr int32_t kTextOutBelowIn = 6142;
constexpr int32_t kTextNoPresetName = 6143;
constexpr int32_t kTextDeletePreset = 6144;
constexpr int32_t kTextNoOutputFile = 6145;
// Matches the three characters the position edits accept; larger positions cannot be typed.
constexpr int kPositionLength = 3;

// Object-name stems, in the same column order as PresetColumn: marker text, head 1, head 2, group,
// repeat.
const char* const kColumnNames[] = {"Sigle", "Testa1", "Testa2", "Gruppo", "Rip"};

// column must lie in 0 to kColumns - 1; index 0 is the marker text column.
TConvColumn& PresetColumn(TConvInfo& preset, int column) {
  TConvColumn* columns[] = {&preset.Text, &preset.Head1, &preset.Head2, &preset.Group, &preset.Repeat};
  return *columns[column];
}

const TConvColumn& PresetColumn(const TConvInfo& preset, int column) {
  // Casting away const only reuses the lookup; the result is handed back as a const reference and
  // never written.
  return PresetColumn(const_cast<TConvInfo&>(preset), column);
}

// Empty text counts as all digits, which eventFilter relies on for keys without text.
bool AllDigits(const QString& text) {
  for (const QChar c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The position typed in edit; an empty or malformed text raises the
// conversion error.
int32_t Position(const QLineEdit* edit) {
  const QString text = edit->text().trimmed();
  bool ok = false;
  // toInt fails on empty text, so a column that is switched on with a blank position raises the
  // error that Guarded shows.
  const int32_t value = text.toInt(&ok);
  if (!ok) throw std::runtime_error("'" + text.toStdString() + "' is not a valid integer value");
  return value;
}

}  // namespace

TFormConvTxt::TFormConvTxt(QWidget* owner)
    : QDialog(owner),
      defaultPreset_(std::make_unique<TConvInfo>()),
      eFileIn_(new QLineEdit(this)),
      eFileOut_(new QLineEdit(this)),
      btnFileOut_(new QPushButton(this)),
      cRecIntest_(new QCheckBox(this)),
      cSort_(new QCheckBox(this)),
      cDeleteEmpty_(new QCheckBox(this)),
      cbPro_(new QComboBox(this)),
      eProName_(new QLineEdit(this)),
      btnLoad_(new QPushButton(this)),
      btnDelete_(new QPushButton(this)),
      btnSave_(new QPushButton(this)),
      btnOk_(new QPushButton(this)),
      btnCancel_(new QPushButton(this)) {
  // The child widgets all have the dialog as parent, so Qt deletes them along with it.
  setObjectName("FormConvTxt");
  setModal(true);
  BuildControls();
}

TFormConvTxt::~TFormConvTxt() = default;

QLineEdit* TFormConvTxt::MakePositionEdit(const char* name) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(name);
  edit->setMaxLength(kPositionLength);
  edit->setContextMenuPolicy(Qt::NoContextMenu);
  edit->installEventFilter(this);
  return edit;
}

void TFormConvTxt::BuildControls() {
  eFileIn_->setObjectName("EFileIn");
  eFileIn_->setReadOnly(true);
  eFileOut_->setObjectName("EFileOut");
  eFileOut_->setReadOnly(true);
  cRecIntest_->setObjectName("CRecIntest");
  cSort_->setObjectName("CSort");
  cDeleteEmpty_->setObjectName("CDeleteEmpty");
  cbPro_->setObjectName("CBPro");
  eProName_->setObjectName("EProName");

  auto* layout = new QVBoxLayout(this);
  auto* files = new QGridLayout;
  // Labels in the order of ApplyTexts: the two files, IN, OUT, the presets.
  for (int i = 0; i < 6; ++i) labels_.push_back(new QLabel(this));
  files->addWidget(labels_[0], 0, 0);
  files->addWidget(eFileIn_, 0, 1);
  files->addWidget(labels_[1], 1, 0);
  files->addWidget(eFileOut_, 1, 1);
  files->addWidget(btnFileOut_, 1, 2);
  layout->addLayout(files);
  for (QCheckBox* box : {cRecIntest_, cSort_, cDeleteEmpty_}) layout->addWidget(box);

  auto* grid = new QGridLayout;
  grid->addWidget(labels_[2], 0, 1);
  grid->addWidget(labels_[3], 0, 2);
  for (int column = 0; column < kColumns; ++column) {
    const std::string name = kColumnNames[column];
    ColumnEdits& edits = columns_[column];
    edits.box = new QCheckBox(this);
    edits.box->setObjectName(QString::fromStdString("CInp" + name));
    edits.in = MakePositionEdit(("EInp" + name + "In").c_str());
    edits.out = MakePositionEdit(("EInp" + name + "Out").c_str());
    grid->addWidget(edits.box, column + 1, 0);
    grid->addWidget(edits.in, column + 1, 1);
    grid->addWidget(edits.out, column + 1, 2);
    // Column 0 gets no handler because its box is disabled and always checked; the others show or
    // hide their position edits when toggled.
    if (column > 0) connect(edits.box, &QCheckBox::toggled, this, [this, column] { ShowColumnEdits(column); });
  }
  // The marker text column is always cut.
  columns_[0].box->setChecked(true);
  columns_[0].box->setEnabled(false);
  layout->addLayout(grid);

  auto* presets = new QGridLayout;
  presets->addWidget(labels_[4], 0, 0);
  presets->addWidget(cbPro_, 0, 1);
  presets->addWidget(btnLoad_, 0, 2);
  presets->addWidget(btnDelete_, 0, 3);
  presets->addWidget(labels_[5], 1, 0);
  presets->addWidget(eProName_, 1, 1);
  presets->addWidget(btnSave_, 1, 2);
  layout->addLayout(presets);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOk_);
  buttons->addWidget(btnCancel_);
  layout->addLayout(buttons);

  btnOk_->setObjectName("BtnOk");
  btnCancel_->setObjectName("BtnCancel");
  btnOk_->setDefault(true);
  // OK closes the dialog only after RunAsciiConversion succeeds; an exception leaves it open with
  // an error box.
  connect(btnOk_, &QPushButton::clicked, this, [this] { Guarded(&TFormConvTxt::RunAsciiConversion); });
  connect(btnCancel_, &QPushButton::clicked, this, [this] { done(2); });
  connect(btnSave_, &QPushButton::clicked, this, [this] { Guarded(&TFormConvTxt::BtnSaveClick); });
  connect(btnLoad_, &QPushButton::clicked, this, [this] { Guarded(&TFormConvTxt::BtnLoadClick); });
  connect(btnDelete_, &QPushButton::clicked, this, [this] { Guarded(&TFormConvTxt::BtnDeleteClick); });
  connect(btnFileOut_, &QPushButton::clicked, this, [this] {
    QFileDialog dialog(this, UiText(kTextOutputFile));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix("txt");
    dialog.setNameFilters({design_caption::kTextFilesFilter, design_caption::kAllFilesFilter});
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
      // Only the first chosen file is used.
      SetOutputFile(dialog.selectedFiles().first());
    }
  });
}

void TFormConvTxt::ApplyTexts() {
  setFont(LanguageFont());
  // Runs on every show, so language, font and texts follow the main window's current settings; the
  // title stays empty when title bars are set to empty.
  setWindowTitle(TitleBarsEmpty(MainWindowLanguage()) ? QString() : UiText(kTextTitle));
  const int32_t labelTexts[] = {kTextInputFile, kTextOutputFile, kTextIn, kTextOut, kTextPresets, kTextPresetName};
  for (size_t i = 0; i < labels_.size(); ++i) labels_[i]->setText(UiText(labelTexts[i]));
  cRecIntest_->setText(UiText(kTextHeaderLine));
  cSort_->setText(UiText(kTextSort));
  cDeleteEmpty_->setText(UiText(kTextDropEmpty));
  for (int column = 0; column < kColumns; ++column) columns_[column].box->setText(UiText(kTextFirstColumn + column));
  btnFileOut_->setText(UiText(kTextBrowse));
  btnLoad_->setText(UiText(kTextLoad));
  btnDelete_->setText(UiText(kTextDelete));
  btnSave_->setText(UiText(kTextSave));
  btnOk_->setText(UiText(kTextOk));
  btnCancel_->setText(UiText(kTextCancel));
  SetBackground(this, kWindowColour);
}

void TFormConvTxt::showEvent(QShowEvent* event) {
  ApplyTexts();
  QDialog::showEvent(event);
}

void TFormConvTxt::done(int result) {
  // Closing frees the window's default preset.
  defaultPreset_.reset();
  QDialog::done(result);
}

void TFormConvTxt::SetInputFile(const QString& fileName) {
  inputFile_ = fileName;
  eFileIn_->setText(fileName);
}

void TFormConvTxt::SetOutputFile(const QString& fileName) { eFileOut_->setText(fileName); }

int TFormConvTxt::Execute() {
  // Execute must be used to open the dialog, because the presets and the default preset that done
  // released are set up here, before exec.
  LoadPresets();
  return exec();
}

// A preset file that cannot be read costs only its presets: it is named,
// the window works with none, and the file stays as it is until a preset
// is saved.
void TFormConvTxt::LoadPresets() {
  try {
    // A failed load leaves an empty manager, so later code can assume presets_ is never null.
    presets_ = LoadConvPresets(ConvPresetFile());
  } catch (const std::exception& error) {
    ShowErrorBox(QString::fromStdString(error.what()));
    presets_ = std::make_unique<TConvMng>();
  }
  FillPresetList();
  defaultPreset_ = std::make_unique<TConvInfo>();
  ShowPreset(*defaultPreset_);
}

void TFormConvTxt::FillPresetList() {
  cbPro_->clear();
  for (int32_t i = 0; presets_ && i < presets_->Count(); ++i) {
    cbPro_->addItem(UiString(presets_->Preset(i)->Name));
  }
  // No preset is selected after filling, so Load and Delete do nothing until the user picks one.
  cbPro_->setCurrentIndex(-1);
}

void TFormConvTxt::ShowPreset(const TConvInfo& preset) {
  cRecIntest_->setChecked(preset.HeaderLine);
  cSort_->setChecked(preset.Sort);
  cDeleteEmpty_->setChecked(preset.DropEmpty);
  for (int column = 0; column < kColumns; ++column) {
    const TConvColumn& stored = PresetColumn(preset, column);
    // The marker text column is always on.
    if (column > 0) columns_[column].box->setChecked(stored.On);
    // The positions are shown even for columns that are off, so switching a column on reveals its
    // stored values.
    columns_[column].in->setText(QString::number(stored.From));
    columns_[column].out->setText(QString::number(stored.To));
    // Called explicitly because setChecked emits toggled only when the state changes, and column 0
    // has no handler at all.
    ShowColumnEdits(column);
  }
}

void TFormConvTxt::ShowColumnEdits(int column) {
  const bool on = columns_[column].box->isChecked();
  columns_[column].in->setVisible(on);
  columns_[column].out->setVisible(on);
}

bool TFormConvTxt::ReadColumn(int column, TConvColumn& target) {
  target.On = columns_[column].box->isChecked();
  // A column that is off keeps whatever From and To target already held, and its edits are not
  // checked.
  if (!target.On) return true;
  target.From = Position(columns_[column].in);
  target.To = Position(columns_[column].out);
  // To equal to From is accepted as a single character; for example From 10 and To 5 shows the
  // message and puts focus on the To edit.
  if (target.To >= target.From) return true;
  AskUser(UiText(kTextOutBelowIn), UiText(kTextError), MB_ICONSTOP, this);
  columns_[column].out->setFocus();
  return false;
}

bool TFormConvTxt::ReadPreset(TConvInfo& preset) {
  preset.HeaderLine = cRecIntest_->isChecked();
  preset.Sort = cSort_->isChecked();
  preset.DropEmpty = cDeleteEmpty_->isChecked();
  for (int column = 0; column < kColumns; ++column) {
    // Stops at the first column that is refused, so focus stays on that column's To edit and later
    // columns are not read.
    if (!ReadColumn(column, PresetColumn(preset, column))) return false;
  }
  return true;
}

// Writes the whole preset manager back to the preset file.
void TFormConvTxt::SavePresets() { SaveConvPresets(*presets_, ConvPresetFile()); }

void TFormConvTxt::BtnSaveClick() {
  const QString name = eProName_->text().trimmed();
  if (name.isEmpty()) {
    AskUser(UiText(kTextNoPresetName), UiText(kTextError), MB_ICONSTOP, this);
    eProName_->setFocus();
    return;
  }
  // The name is taken in its stored form through TFreeText::Take; when that yields nothing, focus
  // goes back to the name edit and nothing is saved.
  const std::optional<std::string> storedName = TFreeText::Take(name, this);
  if (!storedName) {
    eProName_->setFocus();
    return;
  }
  auto preset = std::make_unique<TConvInfo>();
  // The name is checked first, then the columns; a preset with a bad column is discarded and the
  // list stays as it was.
  if (!ReadPreset(*preset)) return;
  preset->Name = *storedName;
  presets_->Append(std::move(preset));
  SavePresets();
  FillPresetList();
  // The list is refilled to show the new preset, and the name edit is cleared for the next one.
  eProName_->clear();
}

void TFormConvTxt::BtnLoadClick() {
  const int index = cbPro_->currentIndex();
  // The bounds test also covers index -1, which means nothing is selected.
  if (index >= 0 && index < presets_->Count()) ShowPreset(*presets_->Preset(index));
}

void TFormConvTxt::BtnDeleteClick() {
  const int index = cbPro_->currentIndex();
  if (index < 0 || index >= presets_->Count()) return;
  TConvInfo* preset = presets_->Preset(index);
  // The question is built before the preset is freed, while its name can still be read.
  const QString question = UiText(kTextDeletePreset) + " " + UiString(preset->Name) + "?";
  if (AskUser(question, UiText(kTextQuestion), MB_YESNO | MB_ICONQUESTION, this) !=
      static_cast<int32_t>(BoxResult::Yes)) {
    return;
  }
  // preset is freed here and is not used again; the file and the list are then updated to match.
  presets_->RemoveAndFree(preset);
  SavePresets();
  FillPresetList();
}

void TFormConvTxt::RunAsciiConversion() {
  TConvInfo preset;
  // The controls are read into a local preset, so a conversion never changes the stored presets.
  if (!ReadPreset(preset)) return;
  const QString output = eFileOut_->text().trimmed();
  if (output.isEmpty()) {
    AskUser(UiText(kTextNoOutputFile), UiText(kTextError), MB_ICONINFORMATION, this);
    eFileOut_->setFocus();
    return;
  }
  // The input name comes from SetInputFile, not from the read-only edit. Reading or writing
  // failures throw, and Guarded reports them before done is reached.
  ConvertTextFile(inputFile_.toStdString(), output.toStdString(), preset);
  done(1);
}

void TFormConvTxt::Guarded(void (TFormConvTxt::*command)()) {
  try {
    (this->*command)();
  } catch (const std::exception& error) {
    ShowErrorBox(QString::fromStdString(error.what()));
  }
}

bool TFormConvTxt::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  QString typed = key->text();
  // For a paste the whole clipboard text is checked, so pasting "12a" is refused even though it
  // holds digits.
  if (key->matches(QKeySequence::Paste)) typed = QApplication::clipboard()->text();
  // Keys without text (moving, Tab) and backspace pass; so do digits.
  if (typed.isEmpty() || key->key() == Qt::Key_Backspace || AllDigits(typed)) {
    return QDialog::eventFilter(watched, event);
  }
  MessageBeep(kBeepDefault);
  // Consuming the event keeps the refused character out of the edit; the beep tells the user why.
  return true;
}
