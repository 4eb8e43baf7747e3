// The barcode format editor's window layout and its five parameter pages:
// building them, filling them from a barcode, reading them back into one,
// and the keys their edits take.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/barcodeeditor/FormInput.h"
#include "app/widgets/MessageBoxFlags.h"
#include "app/widgets/UiText.h"
#include "core/barcode/BarcodeFile.h"
#include "core/settings/Beep.h"
#include "core/stream/StreamErrors.h"

namespace {

// Maps each page edit to the number of its caption text for UiText; a value outside the listed
// cases falls back to the Narrow caption's number.
int32_t CaptionOf(TPageEdit edit) {
  switch (edit) {
    case TPageEdit::Narrow:
      return 6531;
    case TPageEdit::Ratio:
      return 6532;
    case TPageEdit::Height:
      return 6533;
    case TPageEdit::Gap:
      return 6534;
    case TPageEdit::Reduction:
      return 6535;
    case TPageEdit::Magnify:
      return 6539;
    case TPageEdit::Columns:
      return 6596;
    case TPageEdit::Level:
      return 6598;
  }
  return 6531;
}

// Every sheet gets a QGridLayout in NewSheet, so this cast holds only for sheets made there.
QGridLayout* GridOf(QWidget* sheet) { return static_cast<QGridLayout*>(sheet->layout()); }

}  // namespace

// Lays out the chooser row, the two stacked panels and the button row, then fills the panels;
// pageSpec_ must exist before BuildPages, because NewSheet parents each sheet to it and adds the
// sheet there.
void TFormInput::BuildWindow() {
  resize(760, 470);
  auto* main = new QVBoxLayout(this);
  BuildMenu();
  auto* top = new QHBoxLayout;
  ltitCod_ = new QLabel(UiText(6495), this);
  ltitCod_->setObjectName("LtitCod");
  chooseBar_ = new QComboBox(this);
  chooseBar_->setObjectName("ChooseBar");
  chooseBar_->setMinimumWidth(200);
  // Each change of the chosen barcode goes straight to ChooseBarChange with the new list position.
  connect(chooseBar_, &QComboBox::currentIndexChanged, this, [this](int position) { ChooseBarChange(position); });
  top->addWidget(ltitCod_);
  top->addWidget(chooseBar_);
  top->addStretch();
  main->addLayout(top);
  auto* middle = new QHBoxLayout;
  pageSpec_ = new QStackedWidget(this);
  pageSpec_->setObjectName("PageSpec");
  // The parameter panel keeps a fixed width, while the description panel beside it takes all the
  // stretch of the row.
  pageSpec_->setFixedWidth(400);
  pageDesc_ = new QStackedWidget(this);
  pageDesc_->setObjectName("PageDesc");
  middle->addWidget(pageSpec_);
  middle->addWidget(pageDesc_, 1);
  main->addLayout(middle, 1);
  BuildPages();
  BuildDescPanel();
  auto* buttons = new QHBoxLayout;
  // Makes one bottom-row button with auto-default turned off, names it, wires its click to run and
  // appends it to the row; the caller keeps the returned pointer.
  auto button = [this, buttons](const char* name, const QString& caption, const std::function<void()>& run) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [run] { run(); });
    buttons->addWidget(b);
    return b;
  };
  butLoad_ = button("ButLoad", UiText(6544), [this] { OpenFormat(); });
  butMemo_ = button("ButMemo", UiText(6543), [this] { SaveFormat(); });
  butTest_ = button("ButTest", "Test", [this] { ButTestClick(); });
  buttons->addStretch();
  butExit_ = button("ButExit", UiText(6545), [this] { close(); });
  main->addLayout(buttons);
  WireEnterHandlers();
}

// Adds an empty sheet to pageSpec_ and records it as the page's Sheet; AddEdit, AddCheckBox,
// AddFontRow and AddRotationList all read that record, so a page's NewSheet must come first.
// Column 0 takes the spare width and row 20 the spare height, which keeps the rows above it packed
// at the top.
QWidget* TFormInput::NewSheet(TBarcodePage page, const char* name) {
  auto* sheet = new QWidget(pageSpec_);
  sheet->setObjectName(name);
  auto* grid = new QGridLayout(sheet);
  grid->setColumnStretch(0, 1);
  grid->setRowStretch(20, 1);
  pageSpec_->addWidget(sheet);
  pages_[static_cast<size_t>(page)].Sheet = sheet;
  return sheet;
}

// Puts a caption, an edit and an optional unit label in one grid row and records the edit in the
// page's Edits slot. The caption is named "L" plus the edit's name, which BuildCode32Page relies
// on to find it. A maxLength of 0 or less leaves Qt's default length.
QLineEdit* TFormInput::AddEdit(TBarcodePage page, TPageEdit edit, const char* name, int maxLength, int row,
                               const char* unitLabel) {
  QWidget* sheet = pages_[static_cast<size_t>(page)].Sheet;
  auto* label = new QLabel(UiText(CaptionOf(edit)), sheet);
  label->setObjectName(QString("L") + name);
  auto* line = new QLineEdit(sheet);
  line->setObjectName(name);
  line->setFixedWidth(90);
  if (maxLength > 0) line->setMaxLength(maxLength);
  // Key presses reach KeyPressInEdit through this filter; the flag stored beside the edit, true
  // only for Reduction edits, is what that method hands to EditAcceptsChar.
  line->installEventFilter(this);
  keyFilters_[line] = edit == TPageEdit::Reduction;
  GridOf(sheet)->addWidget(label, row, 0);
  GridOf(sheet)->addWidget(line, row, 1);
  if (unitLabel != nullptr) {
    auto* unit = new QLabel(sheet);
    unit->setObjectName(unitLabel);
    unit->setMinimumWidth(32);
    // The unit label's slot comes from the digits after its two-letter prefix: "mm13" gives 13 - 1
    // = 12, "mm1" gives 0.
    unitLabels_[static_cast<size_t>(QString(unitLabel).mid(2).toInt() - 1)] = unit;
    GridOf(sheet)->addWidget(unit, row, 2);
  }
  pages_[static_cast<size_t>(page)].Edits[static_cast<size_t>(edit)] = line;
  return line;
}

// The check box spans all three grid columns; the caller stores it as the page's AddCheck or
// ShowText.
QCheckBox* TFormInput::AddCheckBox(TBarcodePage page, const char* name, int32_t caption, int row) {
  QWidget* sheet = pages_[static_cast<size_t>(page)].Sheet;
  auto* box = new QCheckBox(UiText(caption), sheet);
  box->setObjectName(name);
  GridOf(sheet)->addWidget(box, row, 0, 1, 3);
  return box;
}

// The label goes in column 0 and the button in column 1, and both are recorded on the page; every
// page's font button runs the same FontEANClick.
void TFormInput::AddFontRow(TBarcodePage page, const char* buttonName, const char* labelName, int row) {
  TPageControls& controls = pages_[static_cast<size_t>(page)];
  auto* button = new QPushButton("Font", controls.Sheet);
  button->setObjectName(buttonName);
  button->setAutoDefault(false);
  connect(button, &QPushButton::clicked, this, [this] { FontEANClick(); });
  auto* label = new QLabel(controls.Sheet);
  label->setObjectName(labelName);
  GridOf(controls.Sheet)->addWidget(label, row, 0);
  GridOf(controls.Sheet)->addWidget(button, row, 1);
  controls.Font = button;
  controls.FontName = label;
}

// The rotation lists are never shown: they carry a format's rotation from
// the barcode shown into the barcode built.
void TFormInput::AddRotationList(TBarcodePage page, const char* name, int row) {
  TPageControls& controls = pages_[static_cast<size_t>(page)];
  auto* list = new QComboBox(controls.Sheet);
  list->setObjectName(name);
  // The item positions 0 to 3 are the indexes FillPage selects and ReadPageValues reads back as
  // the rotation.
  list->addItems({"0", "90", "180", "270"});
  list->setVisible(false);
  list->setCurrentIndex(0);
  GridOf(controls.Sheet)->addWidget(list, row, 1);
  controls.Rotation = list;
}

// Sheets are appended to pageSpec_ in this order, so the EAN sheet is at index 0 and the PDF417
// sheet last.
void TFormInput::BuildPages() {
  BuildEanPage();
  BuildCode39Page();
  BuildCode32Page();
  BuildInt25Page();
  BuildPdfPage();
}

void TFormInput::BuildEanPage() {
  const TBarcodePage page = TBarcodePage::Ean;
  NewSheet(page, "TabSheetEAN");
  AddEdit(page, TPageEdit::Narrow, "E_wtb_EAN", 6, 0, "mm1");
  AddEdit(page, TPageEdit::Height, "E_hig_EAN", 6, 1, "mm2");
  AddEdit(page, TPageEdit::Magnify, "E_mag_EAN", 6, 2, nullptr);
  AddEdit(page, TPageEdit::Reduction, "E_red_EAN", 6, 3, "mm3");
  TPageControls& controls = pages_[static_cast<size_t>(page)];
  // The EAN check box uses a different caption number from the Code39 and Int25 ones, and FillPage
  // hides it for kKindUpcE.
  controls.AddCheck = AddCheckBox(page, "CautoCheck", 6540, 4);
  controls.ShowText = AddCheckBox(page, "Cptc_EAN", 6537, 5);
  AddFontRow(page, "FontEAN", "NameFontEan", 6);
  AddRotationList(page, "Ccor_EAN", 7);
}

void TFormInput::BuildCode39Page() {
  const TBarcodePage page = TBarcodePage::Code39;
  NewSheet(page, "TabSheetCODE39");
  AddEdit(page, TPageEdit::Narrow, "E_wtb_CODE39", 5, 0, "mm4");
  AddEdit(page, TPageEdit::Ratio, "E_rbr_CODE39", 5, 1, nullptr);
  AddEdit(page, TPageEdit::Height, "E_hig_CODE39", 5, 2, "mm5");
  AddEdit(page, TPageEdit::Gap, "E_icr_CODE39", 5, 3, "mm13");
  AddEdit(page, TPageEdit::Reduction, "E_red_CODE39", 5, 4, "mm6");
  TPageControls& controls = pages_[static_cast<size_t>(page)];
  controls.AddCheck = AddCheckBox(page, "Cack_CODE39", 6536, 5);
  controls.ShowText = AddCheckBox(page, "Cptc_CODE39", 6537, 6);
  AddFontRow(page, "FontCode39", "NameFontCode39", 7);
  AddRotationList(page, "Ccor_CODE39", 8);
}

void TFormInput::BuildCode32Page() {
  const TBarcodePage page = TBarcodePage::Code32;
  NewSheet(page, "TabSheetCODE32");
  // A length of 0 builds the Code32 edits with no limit of their own.
  AddEdit(page, TPageEdit::Narrow, "E_wtb_CODE32", 0, 0, "mm7");
  AddEdit(page, TPageEdit::Ratio, "E_rbr_CODE32", 0, 1, nullptr);
  // AddEdit named this caption "LE_rbr_CODE32"; it is kept as lrtlCode32_ and renamed, so FillPage
  // can hide it together with the Ratio edit. This page gets no AddCheck box, and FillPage and
  // ReadPageValues both test for a null one.
  lrtlCode32_ = pages_[static_cast<size_t>(page)].Sheet->findChild<QLabel*>("LE_rbr_CODE32");
  lrtlCode32_->setObjectName("Lrtl_CODE32");
  AddEdit(page, TPageEdit::Height, "E_hig_CODE32", 0, 2, "mm8");
  AddEdit(page, TPageEdit::Reduction, "E_red_CODE32", 0, 3, "mm9");
  TPageControls& controls = pages_[static_cast<size_t>(page)];
  controls.ShowText = AddCheckBox(page, "Cptc_CODE32", 6537, 4);
  AddFontRow(page, "FontCode32", "NameFontCode32", 5);
  AddRotationList(page, "Ccor_CODE32", 6);
}

void TFormInput::BuildInt25Page() {
  const TBarcodePage page = TBarcodePage::Int25;
  NewSheet(page, "TabSheetINT25");
  AddEdit(page, TPageEdit::Narrow, "E_wtb_INT25", 5, 0, "mm10");
  AddEdit(page, TPageEdit::Ratio, "E_rbr_INT25", 5, 1, nullptr);
  AddEdit(page, TPageEdit::Height, "E_hig_INT25", 5, 2, "mm11");
  AddEdit(page, TPageEdit::Reduction, "E_red_INT25", 5, 3, "mm12");
  TPageControls& controls = pages_[static_cast<size_t>(page)];
  controls.AddCheck = AddCheckBox(page, "Cack_INT25", 6536, 4);
  controls.ShowText = AddCheckBox(page, "Cptc_INT25", 6537, 5);
  AddFontRow(page, "FontInt25", "NameFontInt25", 6);
  AddRotationList(page, "Ccor_INT25", 7);
}

void TFormInput::BuildPdfPage() {
  const TBarcodePage page = TBarcodePage::Pdf417;
  QWidget* sheet = NewSheet(page, "TabSheetPDF417");
  AddEdit(page, TPageEdit::Narrow, "E_wtb_PDF", 6, 0, "mm14");
  AddEdit(page, TPageEdit::Columns, "E_PDFCol", 6, 1, nullptr);
  // The PDF417 reduction edit takes one character fewer than the page's other edits.
  AddEdit(page, TPageEdit::Reduction, "E_red_PDF", 5, 2, "mm15");
  QLineEdit* level = AddEdit(page, TPageEdit::Level, "EPDFErrLev", 6, 3, nullptr);
  // Each change of the level text refreshes the level labels at once.
  connect(level, &QLineEdit::textChanged, this, [this] { EPDFErrLevChange(); });
  // One hidden, word-wrapped label per slot of levelLabels_, in rows 4 onward across all columns;
  // EPDFErrLevChange shows and fills them.
  for (size_t i = 0; i < levelLabels_.size(); ++i) {
    auto* label = new QLabel(sheet);
    label->setObjectName(QString("LLev%1").arg(i + 1));
    label->setWordWrap(true);
    label->setVisible(false);
    GridOf(sheet)->addWidget(label, 4 + static_cast<int>(i), 0, 1, 3);
    levelLabels_[i] = label;
  }
}

// BuildBarcode treats a null result as no edit to focus.
QLineEdit* TFormInput::Edit(TBarcodePage page, TPageEdit edit) const {
  return pages_[static_cast<size_t>(page)].Edits[static_cast<size_t>(edit)];
}

// The barcode's kind picks the page, ::FillPage turns the barcode into texts in millimetres or not
// according to BarcodeEditorMillimetres, and only the edits CheckedEdits lists are written.
void TFormInput::FillPage(const TBaseCodBar& barcode) {
  const uint16_t kind = barcode.BarcodeKind();
  const TBarcodePage page = BarcodeTypeOf(kind).Page;
  const TPageValues values = ::FillPage(barcode, BarcodeEditorMillimetres != 0);
  const TPageControls& controls = Page(page);
  for (TPageEdit edit : CheckedEdits(page)) Edit(page, edit)->setText(QString::fromStdString(values.Text(edit)));
  if (controls.AddCheck != nullptr) controls.AddCheck->setChecked(values.AddCheck);
  if (controls.ShowText != nullptr) controls.ShowText->setChecked(values.ShowText);
  // Kept so that ReadPageValues can return the same rotation when the list cannot show it: a
  // rotation of 5 selects index -1 and reads back as 5.
  shownRotation_ = values.Rotation;
  if (controls.Rotation != nullptr) {
    const bool listed = values.Rotation >= 0 && values.Rotation < controls.Rotation->count();
    controls.Rotation->setCurrentIndex(listed ? values.Rotation : -1);
  }
  // The EAN page's check box and the Code32 page's Ratio edit and caption depend on the kind; on
  // the Code32 page both are shown only for kKindCode32 and hidden for the other kinds sharing the
  // page.
  if (page == TBarcodePage::Ean) controls.AddCheck->setVisible(kind != kKindUpcE);
  if (page == TBarcodePage::Code32) {
    const bool ratio = kind == kKindCode32;
    Edit(page, TPageEdit::Ratio)->setVisible(ratio);
    lrtlCode32_->setVisible(ratio);
  }
}

// Reads the same edits FillPage writes; a check box the page lacks reads as false, and the
// rotation falls back to shownRotation_ when no list item is chosen.
TPageValues TFormInput::ReadPageValues(TBarcodePage page) const {
  TPageValues values;
  const TPageControls& controls = Page(page);
  for (TPageEdit edit : CheckedEdits(page)) values.Text(edit) = Edit(page, edit)->text().toStdString();
  values.AddCheck = controls.AddCheck != nullptr && controls.AddCheck->isChecked();
  values.ShowText = controls.ShowText != nullptr && controls.ShowText->isChecked();
  values.Rotation = shownRotation_;
  if (controls.Rotation != nullptr && controls.Rotation->currentIndex() >= 0) {
    values.Rotation = static_cast<int16_t>(controls.Rotation->currentIndex());
  }
  return values;
}

// Reads the chosen kind's page and asks ReadPage to build a barcode from it and state_.Current().
// On a refused value it shows the fault's text, focuses the offending edit and returns null; a
// fault with no text number means no class is registered for the kind, and that throws
// EObjectStream instead.
std::unique_ptr<TBaseCodBar> TFormInput::BuildBarcode() {
  const uint16_t kind = state_.ChosenKind();
  const TBarcodePage page = BarcodeTypeOf(kind).Page;
  TPageFault fault;
  std::unique_ptr<TBaseCodBar> built =
      ReadPage(kind, ReadPageValues(page), BarcodeEditorMillimetres != 0, state_.Current(), fault);
  if (built) return built;
  if (fault.TextNumber == 0) {
    throw EObjectStream("The barcode class " + std::to_string(kind) + " is not registered.");
  }
  Message(fault.TextNumber, 1001, MB_OK | MB_ICONINFORMATION);
  if (QLineEdit* edit = Edit(page, fault.Edit)) edit->setFocus();
  return nullptr;
}

// Only the characters of a number may be typed; editing, navigation and
// clipboard keys pass (a pasted text is checked when the page is read).
bool TFormInput::KeyPressInEdit(QObject* watched, QEvent* event) {
  // The event must be a key press for an edit registered by AddEdit, since keyFilters_.at throws
  // for any other object.
  const auto* key = static_cast<QKeyEvent*>(event);
  const QString text = key->text();
  // Keys with no text, such as arrows, and Ctrl or Alt chords are left to the edit.
  if (text.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0) return false;
  const char32_t ch = text.toUcs4().value(0);
  // Control characters such as Backspace, Tab and Enter, and 0x7F, pass as well.
  if (ch < 0x20 || ch == 0x7F) return false;
  if (EditAcceptsChar(ch, keyFilters_.at(watched))) return false;
  // Returning true swallows the refused key after the beep.
  MessageBeep(kBeepDefault);
  return true;
}

void TFormInput::EPDFErrLevChange() {
  // ErrorLevelTexts gives text numbers for a valid level or nothing, and the labels are shown only
  // in the first case; indexing by label position needs the returned list to hold a number for
  // each label.
  const auto texts = ErrorLevelTexts(Edit(TBarcodePage::Pdf417, TPageEdit::Level)->text().toStdString());
  for (size_t i = 0; i < levelLabels_.size(); ++i) {
    levelLabels_[i]->setVisible(texts.has_value());
    levelLabels_[i]->setText(texts ? UiText((*texts)[i]) : QString());
  }
}
