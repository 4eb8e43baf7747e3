// The article editor's attribute pages: their controls, object names,
// ranges and wiring, and the kind buttons under them.
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>

#include "app/widgets/ColorComboBox.h"
#include "app/properties/FontComboBox.h"
#include "app/articleeditor/FormEditField.h"
#include "app/properties/FormProp.h"
#include "app/articleeditor/AttrPageValues.h"
#include "app/widgets/SpinEdit.h"
#include "app/widgets/SymbolPictures.h"

namespace {

// Makes a named spin edit with its range and decimal places. Boxes with decimals step by 0.1 and
// whole-number boxes step by 1, so Spin(page, "EFSize", 0, 1000, 0, 2) gives whole steps from 0 to
// 1000. The fallback value is handed to SetFallback as given.
TSpinEdit* Spin(QWidget* parent, const char* name, double min, double max, int decimals, double fallback) {
  auto* box = new TSpinEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setRange(min, max);
  box->setDecimals(decimals);
  box->setSingleStep(decimals > 0 ? 0.1 : 1.0);
  box->SetFallback(fallback);
  return box;
}

// The check box gets only its object name; ApplyLanguage sets its caption later from the language
// table.
QCheckBox* Check(QWidget* parent, const char* name) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

// Labels made without text either get theirs in ApplyLanguage or keep the symbol text given here.
QLabel* Label(QWidget* parent, const char* name, const QString& text = QString()) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

// Auto-default is switched off so that focusing the button does not make it the one that Enter
// presses in the dialog.
QPushButton* Push(QWidget* parent, const char* name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

// The page has no parent here. It is reparented when BuildPages adds it to PageControl1.
QWidget* Page(const char* name) {
  auto* page = new QWidget;
  page->setObjectName(QString::fromLatin1(name));
  return page;
}

// Each page uses the same grid, with 4-pixel margins and 3-pixel spacing; the grid is installed on
// the page as its layout.
QGridLayout* PageGrid(QWidget* page) {
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(3);
  return grid;
}

}  // namespace

// The pages are appended to PageControl1 in the order text, picture, bar code, and that order
// fixes their places in the stack. The static_cast assumes PanelRight already has a box layout.
// FitRightPanel runs last because the panel's size hint is complete only once the pages and the
// kind panel are in place.
void TFormEditField::BuildPages() {
  PageControl1->addWidget(BuildTextPage());
  PageControl1->addWidget(BuildPicturePage());
  PageControl1->addWidget(BuildBarCodePage());
  static_cast<QBoxLayout*>(PanelRight->layout())->addWidget(BuildKindPanel());
  // These five check boxes exist only after the page builders above have assigned them, so this
  // loop has to follow those builders.
  for (QWidget* w : std::initializer_list<QWidget*>{CKLock1, CKLock2, CKEditable, CKEditable2, CKEditable3}) {
    ChildControls.push_back(w);
  }
  FitRightPanel();
}

// The right panel's scroll box is as wide as the pages with their texts.
void TFormEditField::FitRightPanel() {
  // If no scroll area named ScrollRight is found, the width is left alone. Adding the vertical
  // scroll bar's width keeps a visible scroll bar from covering the pages.
  if (auto* scroll = findChild<QScrollArea*>(QStringLiteral("ScrollRight"))) {
    scroll->setMinimumWidth(PanelRight->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
  }
}

// The text page is a four-column grid filled in rows 0 to 12. Row 13 takes the spare height, and
// columns 1 and 3 take the spare width, so the boxes grow while the labels stay narrow.
QWidget* TFormEditField::BuildTextPage() {
  SheetText = Page("SheetText");
  QGridLayout* grid = PageGrid(SheetText);
  LText = Label(SheetText, "LText");
  CBSymbols = new QComboBox(SheetText);
  CBSymbols->setObjectName(QStringLiteral("CBSymbols"));
  // There is one picture-only item per symbol, with an empty text. The index starts at -1 so that
  // no symbol shows as chosen; CBSymbolsChange resets it to -1 after each pick.
  for (int i = 0; i < TAttrPageValues::kSymbolCount; ++i) CBSymbols->addItem(SymbolPicture(i), QString());
  CBSymbols->setCurrentIndex(-1);
  BtnLocKbd = NewToolButton(SheetText, "BtnLocKbd", QStringLiteral("\u2328"), true);
  grid->addWidget(LText, 0, 0, 1, 2);
  grid->addWidget(CBSymbols, 0, 2);
  grid->addWidget(BtnLocKbd, 0, 3);
  EText = new TPropTextBox(SheetText);
  EText->setObjectName(QStringLiteral("EText"));
  grid->addWidget(EText, 1, 0, 1, 4);

  // EFont is limited to TrueType faces and is linked to CBCharSet through SetScriptComboBox.
  // EditFace and EditCharset both read EFont's current name.
  EFont = new TLuFontComboBox(SheetText);
  EFont->setObjectName(QStringLiteral("EFont"));
  EFont->SetTrueTypeOnly(true);
  CBCharSet = new TLuOwnerDrawComboBox(SheetText);
  CBCharSet->setObjectName(QStringLiteral("CBCharSet"));
  EFont->SetScriptComboBox(CBCharSet);
  grid->addWidget(EFont, 2, 0, 1, 4);
  grid->addWidget(CBCharSet, 3, 0, 1, 4);

  // The font size is a whole number from 0 to 1000. The character width has two decimals, so it
  // steps by 0.1.
  EFSize = Spin(SheetText, "EFSize", 0, 1000, 0, 2);
  EFontWidth = Spin(SheetText, "EFontWidth", 0, 1000, 2, 0);
  grid->addWidget(Label(SheetText, "LFSize", QStringLiteral("A\u2195")), 4, 0);
  grid->addWidget(EFSize, 4, 1);
  grid->addWidget(Label(SheetText, "LFontWidth", QStringLiteral("A\u2194")), 4, 2);
  grid->addWidget(EFontWidth, 4, 3);

  CBStyle = new QComboBox(SheetText);
  CBStyle->setObjectName(QStringLiteral("CBStyle"));
  // The four empty items get their texts in ApplyLanguage, from consecutive text numbers. The item
  // index is what the activated handler passes to StyleOfIndex.
  CBStyle->addItems({QString(), QString(), QString(), QString()});
  EFontCol = new TColorComboBox(SheetText);
  EFontCol->setObjectName(QStringLiteral("EFontCol"));
  grid->addWidget(CBStyle, 5, 0, 1, 2);
  grid->addWidget(EFontCol, 5, 2, 1, 2);

  // The angle allows one decimal across -360 to 360. AngleOfBox turns it into the stored value.
  EAngle = Spin(SheetText, "EAngle", -360, 360, 1, 0);
  BtnTxVert = NewToolButton(SheetText, "BtnTxVert", QStringLiteral("A\u2193"), true);
  grid->addWidget(Label(SheetText, "LAngle", QStringLiteral("\u2220")), 6, 0);
  grid->addWidget(EAngle, 6, 1);
  grid->addWidget(BtnTxVert, 6, 2);

  // Spacing ranges over 0 to 10000 with two decimals. HundredthsOfBox converts it before it is
  // stored.
  ESpHorz = Spin(SheetText, "ESpHorz", 0, 10000, 2, 0);
  ESpVert = Spin(SheetText, "ESpVert", 0, 10000, 2, 0);
  grid->addWidget(Label(SheetText, "LSpHorz", QStringLiteral("\u21A6")), 7, 0);
  grid->addWidget(ESpHorz, 7, 1);
  grid->addWidget(Label(SheetText, "LSpVert", QStringLiteral("\u21A7")), 7, 2);
  grid->addWidget(ESpVert, 7, 3);

  // A QButtonGroup is exclusive by default, so among checkable buttons only one per group can be
  // down. Two separate groups keep the horizontal and vertical choices apart, and a 6-pixel gap
  // separates them in the row.
  auto* alignRow = new QHBoxLayout;
  alignRow->setSpacing(1);
  BtnHLeft = NewToolButton(SheetText, "BtnHLeft", QStringLiteral("\u21E4"), true);
  BtnHCent = NewToolButton(SheetText, "BtnHCent", QStringLiteral("\u2194"), true);
  BtnHRight = NewToolButton(SheetText, "BtnHRight", QStringLiteral("\u21E5"), true);
  BtnVTop = NewToolButton(SheetText, "BtnVTop", QStringLiteral("\u2912"), true);
  BtnVCent = NewToolButton(SheetText, "BtnVCent", QStringLiteral("\u2195"), true);
  BtnVBottom = NewToolButton(SheetText, "BtnVBottom", QStringLiteral("\u2913"), true);
  auto* horizontal = new QButtonGroup(SheetText);
  auto* vertical = new QButtonGroup(SheetText);
  for (QToolButton* b : {BtnHLeft, BtnHCent, BtnHRight}) {
    horizontal->addButton(b);
    alignRow->addWidget(b);
  }
  alignRow->addSpacing(6);
  for (QToolButton* b : {BtnVTop, BtnVCent, BtnVBottom}) {
    vertical->addButton(b);
    alignRow->addWidget(b);
  }
  alignRow->addStretch(1);
  grid->addLayout(alignRow, 8, 0, 1, 4);

  // The minimum-size label and box share row 9 with the auto-reduce button. ShowMinSize shows or
  // hides them both.
  BtnAutoFont = NewToolButton(SheetText, "BtnAutoFont", QStringLiteral("A\u2198"), true);
  ImMinSize = Label(SheetText, "ImMinSize", QStringLiteral("\u2193A"));
  EFMinSize = Spin(SheetText, "EFMinSize", 0, 1000, 0, 0);
  grid->addWidget(BtnAutoFont, 9, 0);
  grid->addWidget(ImMinSize, 9, 2);
  grid->addWidget(EFMinSize, 9, 3);

  // CKLock1 and CKEditable share their handlers with the same check boxes on the other pages.
  // ConnectPageHandlers passes each box to the shared handler.
  CKLock1 = Check(SheetText, "CKLock1");
  CKEditable = Check(SheetText, "CKEditable");
  grid->addWidget(CKLock1, 10, 0, 1, 2);
  grid->addWidget(CKEditable, 10, 2, 1, 2);
  CKCodCol = Check(SheetText, "CKCodCol");
  LNCar = Label(SheetText, "LNCar");
  ECodColChars = Spin(SheetText, "ECodColChars", 0, 1000, 0, 0);
  grid->addWidget(CKCodCol, 11, 0, 1, 2);
  grid->addWidget(LNCar, 11, 2);
  grid->addWidget(ECodColChars, 11, 3);
  BtnBorders = Push(SheetText, "BtnBorders");
  grid->addWidget(BtnBorders, 12, 0, 1, 4);
  grid->setRowStretch(13, 1);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  return SheetText;
}

// The picture page is a two-column grid: the file row, the file name, four position and size rows,
// then five check boxes. One row after the last item takes the spare height.
QWidget* TFormEditField::BuildPicturePage() {
  SheetPicture = Page("SheetPicture");
  QGridLayout* grid = PageGrid(SheetPicture);
  LFile = Label(SheetPicture, "LFile");
  BtnLoadPict = Push(SheetPicture, "BtnLoadPict");
  LPictFile = Label(SheetPicture, "LPictFile");
  // Word wrap together with a 1-pixel minimum width lets a long file name wrap instead of forcing
  // the page, and so FitRightPanel's width, to grow.
  LPictFile->setWordWrap(true);
  LPictFile->setMinimumWidth(1);
  grid->addWidget(LFile, 0, 0);
  grid->addWidget(BtnLoadPict, 0, 1);
  grid->addWidget(LPictFile, 1, 0, 1, 2);
  // Position and size allow -100000 to 100000 with two decimals. Each value goes through
  // HundredthsOfBox in its change handler.
  EPictLeft = Spin(SheetPicture, "EPictLeft", -100000, 100000, 2, 0);
  EPictTop = Spin(SheetPicture, "EPictTop", -100000, 100000, 2, 0);
  EPictWidth = Spin(SheetPicture, "EPictWidth", -100000, 100000, 2, 0);
  EPictHeight = Spin(SheetPicture, "EPictHeight", -100000, 100000, 2, 0);
  // These names follow the box order below, so row 2 gets LPictLeft and row 5 gets LPictHeight.
  // ApplyLanguage finds the labels by exactly these names to set their texts, so renaming one
  // loses its caption.
  const char* const labels[4] = {"LPictLeft", "LPictTop", "LPictWidth", "LPictHeight"};
  int row = 2;
  for (TSpinEdit* box : {EPictLeft, EPictTop, EPictWidth, EPictHeight}) {
    grid->addWidget(Label(SheetPicture, labels[row - 2]), row, 0);
    grid->addWidget(box, row++, 1);
  }
  CKDimField = Check(SheetPicture, "CKDimField");
  CKFlipHorz = Check(SheetPicture, "CKFlipHorz");
  CKFlipVert = Check(SheetPicture, "CKFlipVert");
  CKLock2 = Check(SheetPicture, "CKLock2");
  CKEditable2 = Check(SheetPicture, "CKEditable2");
  // The check boxes fill rows 6 to 10, which leaves row at 11 for the stretch.
  for (QCheckBox* box : {CKDimField, CKFlipHorz, CKFlipVert, CKLock2, CKEditable2}) grid->addWidget(box, row++, 0, 1, 2);
  grid->setRowStretch(row, 1);
  grid->setColumnStretch(1, 1);
  return SheetPicture;
}

// The bar code page is a two-column grid in rows 0 to 5, with row 6 taking the spare height.
QWidget* TFormEditField::BuildBarCodePage() {
  SheetBarCode = Page("SheetBarCode");
  QGridLayout* grid = PageGrid(SheetBarCode);
  LText1 = Label(SheetBarCode, "LText1");
  EText1 = new TPropTextBox(SheetBarCode);
  EText1->setObjectName(QStringLiteral("EText1"));
  BRCList = new QComboBox(SheetBarCode);
  BRCList->setObjectName(QStringLiteral("BRCList"));
  LRotation = Label(SheetBarCode, "LRotation");
  BRCRotList = new QComboBox(SheetBarCode);
  BRCRotList->setObjectName(QStringLiteral("BRCRotList"));
  // The rotation items are fixed numeric texts. ApplyLanguage gives the list only a hint.
  BRCRotList->addItems({QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270")});
  BtnNewBarCode = Push(SheetBarCode, "BtnNewBarCode");
  BtnModBarCode = Push(SheetBarCode, "BtnModBarCode");
  CKEditable3 = Check(SheetBarCode, "CKEditable3");
  grid->addWidget(LText1, 0, 0, 1, 2);
  grid->addWidget(EText1, 1, 0, 1, 2);
  grid->addWidget(BRCList, 2, 0, 1, 2);
  grid->addWidget(LRotation, 3, 0);
  grid->addWidget(BRCRotList, 3, 1);
  grid->addWidget(BtnNewBarCode, 4, 0);
  grid->addWidget(BtnModBarCode, 4, 1);
  grid->addWidget(CKEditable3, 5, 0, 1, 2);
  grid->setRowStretch(6, 1);
  grid->setColumnStretch(1, 1);
  return SheetBarCode;
}

// The kind buttons sit in a row without margins, followed by a stretch that keeps them packed to
// the left. BuildPages adds the returned panel to PanelRight's layout.
QWidget* TFormEditField::BuildKindPanel() {
  PanelKind = new QWidget(PanelRight);
  PanelKind->setObjectName(QStringLiteral("PanelKind"));
  auto* row = new QHBoxLayout(PanelKind);
  row->setContentsMargins(0, 0, 0, 0);
  BtnText = NewToolButton(PanelKind, "BtnText", QStringLiteral("T"));
  BtnPicture = NewToolButton(PanelKind, "BtnPicture", QStringLiteral("\u25A3"));
  BtnBarCode = NewToolButton(PanelKind, "BtnBarCode", QStringLiteral("|||"));
  for (QToolButton* b : {BtnText, BtnPicture, BtnBarCode}) row->addWidget(b);
  row->addStretch(1);
  return PanelKind;
}

// Every control used here is created by BuildPages, so this must run after it. Most attribute
// handlers read a box, convert the value and pass EditAttribute a property id together with a
// function that writes that value into a TAttrField.
void TFormEditField::ConnectPageHandlers() {
  // The keyboard layout is applied when the text box is entered and saved when it is left, so the
  // layout in use while typing can be restored on the next entry.
  EText->OnEnter = [this] { ApplyKeyboardLayout(); };
  EText->OnExit = [this] { SaveKeyboardLayout(); };
  // Both text boxes feed ETextChange. ETextChange copies the text into the other box while
  // updating_ is set, which stops that copy from feeding back into the handler.
  connect(EText, &QPlainTextEdit::textChanged, this, [this] { ETextChange(EText); });
  connect(EText1, &QPlainTextEdit::textChanged, this, [this] { ETextChange(EText1); });
  // QComboBox::activated fires only on a user's choice. Resetting the index to -1 in
  // CBSymbolsChange therefore does not call the handler again.
  connect(CBSymbols, &QComboBox::activated, this, [this](int i) { CBSymbolsChange(i); });
  connect(BtnLocKbd, &QToolButton::clicked, this, [this] { BtnLocKbdClick(); });
  EFont->OnChange = [this](QObject*) { EditFace(); };
  CBCharSet->OnChange = [this](QObject*) { EditCharset(); };
  // SizeOfBox is told whether the box is empty as well as its value. The tooltip is then rebuilt
  // from the new number.
  EFSize->OnChange = [this] {
    const int32_t size = TAttrPageValues::SizeOfBox(EFSize->IsEmpty(), EFSize->Value());
    EditAttribute(apSize, [size](TAttrField& s) { s.Font.Size = size; });
    UpdateSizeHint();
  };
  EFMinSize->OnChange = [this] {
    const int32_t size = TAttrPageValues::WholeNumber(EFMinSize->Value());
    EditAttribute(apMinSize, [size](TAttrField& s) { s.MinSize = size; });
  };
  // The minimum-size controls are shown or hidden only when EditAttribute returns true.
  connect(BtnAutoFont, &QToolButton::clicked, this, [this](bool down) {
    if (EditAttribute(apAutoReduce, [down](TAttrField& s) { s.AutoReduce = down ? 1 : 0; })) ShowMinSize(down);
  });
  EFontCol->OnChange = [this] {
    const auto colour = static_cast<int32_t>(EFontCol->ColorValue());
    EditAttribute(apColor, [colour](TAttrField& s) { s.Font.Color = colour; });
  };
  // Only the bold and italic bits are replaced; any other bits of Style are kept. For example, a
  // bold style with an italic choice ends up with bold cleared and italic set.
  connect(CBStyle, &QComboBox::activated, this, [this](int index) {
    EditAttribute(apStyle, [index](TAttrField& s) {
      s.Font.Style = static_cast<uint8_t>((s.Font.Style & ~(fsBold | fsItalic)) | TPropEditor::StyleOfIndex(index));
    });
  });
  // The character width is stored as a long double without rounding, unlike the sizes and
  // spacings.
  EFontWidth->OnChange = [this] {
    const long double width = EFontWidth->Value();
    EditAttribute(apCharWidth, [width](TAttrField& s) { s.CharWidth = width; });
  };
  EAngle->OnChange = [this] {
    const int32_t angle = TAttrPageValues::AngleOfBox(EAngle->Value());
    EditAttribute(apAngle, [angle](TAttrField& s) { s.SetAngle(angle); });
  };
  ESpHorz->OnChange = [this] {
    const int32_t spacing = TAttrPageValues::HundredthsOfBox(ESpHorz->Value());
    EditAttribute(apHorzSpacing, [spacing](TAttrField& s) { s.SetHorzSpacing(spacing); });
  };
  ESpVert->OnChange = [this] {
    const int32_t spacing = TAttrPageValues::HundredthsOfBox(ESpVert->Value());
    EditAttribute(apVertSpacing, [spacing](TAttrField& s) { s.SetVertSpacing(spacing); });
  };
  connect(BtnTxVert, &QToolButton::clicked, this, [this](bool down) {
    EditAttribute(apVertical, [down](TAttrField& s) { s.Vertical = down ? 1 : 0; });
  });
  // A button's place in these arrays is the value stored: 0 for left or top, 1 for centre, 2 for
  // right or bottom. It must match the button order in BuildTextPage.
  const QToolButton* const horizontal[3] = {BtnHLeft, BtnHCent, BtnHRight};
  const QToolButton* const vertical[3] = {BtnVTop, BtnVCent, BtnVBottom};
  for (uint8_t value = 0; value < 3; ++value) {
    connect(horizontal[value], &QToolButton::clicked, this,
            [this, value] { EditAttribute(apHorzAlign, [value](TAttrField& s) { s.SetHorzAlign(value); }); });
    connect(vertical[value], &QToolButton::clicked, this,
            [this, value] { EditAttribute(apVertAlign, [value](TAttrField& s) { s.SetVertAlign(value); }); });
  }
  // Each picture box is paired with its property, so one loop can wire all four.
  const std::pair<TSpinEdit*, TAttrProp> pictureBoxes[4] = {
      {EPictLeft, apPictureLeft}, {EPictTop, apPictureTop}, {EPictWidth, apPictureWidth}, {EPictHeight, apPictureHeight}};
  for (const auto& [box, prop] : pictureBoxes) {
    // In C++17 a lambda cannot capture structured bindings directly, so box and prop are copied
    // through init-captures. Each handler keeps its own pair.
    box->OnChange = [this, box = box, prop = prop] {
      const int32_t value = TAttrPageValues::HundredthsOfBox(box->Value());
      EditAttribute(prop, [prop, value](TAttrField& s) {
        switch (prop) {
          case apPictureLeft: s.PictureLeft = value; break;
          case apPictureTop: s.PictureTop = value; break;
          case apPictureWidth: s.PictureWidth = value; break;
          // The default case writes the height. Only apPictureHeight reaches it, because only
          // these four properties are paired.
          default: s.PictureHeight = value; break;
        }
      });
    };
  }
  connect(CKFlipHorz, &QCheckBox::clicked, this, [this](bool on) {
    EditAttribute(apMirrorH, [on](TAttrField& s) { s.MirrorH = on ? 1 : 0; });
  });
  connect(CKFlipVert, &QCheckBox::clicked, this, [this](bool on) {
    EditAttribute(apMirrorV, [on](TAttrField& s) { s.MirrorV = on ? 1 : 0; });
  });
  // FitPictureToField is called from inside the edit, and only when the box is switched on.
  connect(CKDimField, &QCheckBox::clicked, this, [this](bool on) {
    EditAttribute(apPictureBound, [this, on](TAttrField& s) {
      s.PictureBound = on ? 1 : 0;
      if (on) FitPictureToField();
    });
  });
  connect(BtnLoadPict, &QPushButton::clicked, this, [this] { BtnLoadPictClick(); });
  connect(BtnBorders, &QPushButton::clicked, this, [this] { BtnBordersClick(); });
  // Each lock and editable box passes itself to the shared handler, so one handler serves the
  // boxes on every page.
  for (QCheckBox* box : {CKLock1, CKLock2}) {
    connect(box, &QCheckBox::clicked, this, [this, box] { CKLockClick(box); });
  }
  for (QCheckBox* box : {CKEditable, CKEditable2, CKEditable3}) {
    connect(box, &QCheckBox::clicked, this, [this, box] { CKEditableClick(box); });
  }
  connect(CKCodCol, &QCheckBox::clicked, this, [this] { CKCodColClick(); });
  ECodColChars->OnChange = [this] { ECodColCharsChange(); };
  connect(BRCList, &QComboBox::activated, this, [this] { BRCListChange(); });
  connect(BRCRotList, &QComboBox::activated, this, [this] { BRCRotListChange(); });
  connect(BtnNewBarCode, &QPushButton::clicked, this, [this] { BtnNewBarCodeClick(); });
  connect(BtnModBarCode, &QPushButton::clicked, this, [this] { BtnModBarCodeClick(); });
  // The three kind buttons differ only in the kind they pass to KindClick.
  connect(BtnText, &QToolButton::clicked, this, [this] { KindClick(akText); });
  connect(BtnPicture, &QToolButton::clicked, this, [this] { KindClick(akPicture); });
  connect(BtnBarCode, &QToolButton::clicked, this, [this] { KindClick(akBarcode); });
}
