// The properties window's controls: their layout, object names, ranges and
// wiring, the window colours, and the language texts.
#include <QAbstractEventDispatcher>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/widgets/ColorComboBox.h"
#include "app/properties/FontComboBox.h"
#include "app/properties/FormProp.h"
#include "app/widgets/SpinEdit.h"
#include "app/widgets/UiText.h"
#include "core/settings/LangTable.h"

namespace {

// Background of the two info bars; ApplyColours skips both bars, so this colour and their white
// text stay when the window is recoloured.
constexpr uint32_t kInfoColour = 10123008;  // red 0, green 119, blue 154
// The window's width at 96 dots per inch; FormCreate scales it by the screen's logical DPI, e.g.
// 144 dpi gives 144 * 232 / 96 = 348 pixels.
constexpr int kDesignWidth = 232;

// The small texts beside the boxes and on the speed buttons (not language
// texts).
QLabel* IconLabel(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  // These labels sit in grid columns 0 and 2, which get no stretch, so this floor keeps the glyphs
  // readable when the window narrows.
  label->setMinimumWidth(22);
  return label;
}

// One bold white-on-colour caption bar; ApplyLanguage later gives both bars the language font and
// makes it bold again.
QLabel* InfoBar(QWidget* parent, const char* name) {
  auto* bar = new QLabel(parent);
  bar->setObjectName(name);
  SetBackground(bar, kInfoColour);
  QPalette palette = bar->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  bar->setPalette(palette);
  QFont font = bar->font();
  font.setBold(true);
  bar->setFont(font);
  bar->setContentsMargins(4, 1, 4, 1);
  return bar;
}

}  // namespace

// Builds one numeric box with its object name, precision, range, step and the value handed to
// SetFallback. Its OnChange calls the given member handler on this window, e.g.
// &TFormProp::EFSizeChange for the size box.
TSpinEdit* TFormProp::AddSpin(const char* name, double min, double max, double step, int decimals, double fallback,
                              void (TFormProp::*handler)()) {
  auto* box = new TSpinEdit(this);
  box->setObjectName(name);
  box->setDecimals(decimals);
  box->setRange(min, max);
  box->setSingleStep(step);
  box->SetFallback(fallback);
  // The member pointer is captured by value and called through this window, so each box reaches
  // its own handler.
  box->OnChange = [this, handler] { (this->*handler)(); };
  return box;
}

// Checkable buttons hold an on/off state that the handlers read (auto font, vertical text,
// alignment, keyboard lock); the others are plain click buttons.
QToolButton* TFormProp::AddToolButton(const char* name, const QString& text, bool checkable) {
  auto* button = new QToolButton(this);
  button->setObjectName(name);
  button->setText(text);
  button->setCheckable(checkable);
  button->setAutoRaise(false);
  return button;
}

// Two stacked bars with no margins and one pixel between them; UpdateInfo fills them from the
// job's SelectionCaption.
QWidget* TFormProp::BuildInfoPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("PanelInfo");
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  lInfoLisca_ = InfoBar(panel, "LInfoLisca");
  lInfoTessera_ = InfoBar(panel, "LInfoTessera");
  layout->addWidget(lInfoLisca_);
  layout->addWidget(lInfoTessera_);
  return panel;
}

// Four columns: 0 and 2 hold the glyph labels, 1 and 3 the boxes (the only stretched columns); the
// text box, the font box and the charset box span all four.
QWidget* TFormProp::BuildTextPage() {
  sheetText_ = new QWidget(this);
  sheetText_->setObjectName("SheetText");
  auto* grid = new QGridLayout(sheetText_);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(3);
  lText_ = new QLabel("Testo:", sheetText_);
  lText_->setObjectName("LText");
  eText_ = new TPropTextBox(sheetText_);
  eText_->setObjectName("EText");
  grid->addWidget(lText_, 0, 0, 1, 4);
  grid->addWidget(eText_, 1, 0, 1, 4);

  eFont_ = new TLuFontComboBox(sheetText_);
  eFont_->setObjectName("EFont");
  eFont_->SetTrueTypeOnly(true);
  cbCharSet_ = new TLuOwnerDrawComboBox(sheetText_);
  cbCharSet_->setObjectName("CBCharSet");
  eFont_->SetScriptComboBox(cbCharSet_);
  grid->addWidget(eFont_, 2, 0, 1, 4);
  grid->addWidget(cbCharSet_, 3, 0, 1, 4);

  // Size takes whole numbers from 0 to 1000; width takes steps of 0.1 with one decimal. Both are
  // applied through their Change handlers.
  eFSize_ = AddSpin("EFSize", 0, 1000, 1, 0, 2, &TFormProp::EFSizeChange);
  eFontWidth_ = AddSpin("EFontWidth", 0, 1000, 0.1, 1, 0, &TFormProp::EFontWidthChange);
  grid->addWidget(IconLabel(sheetText_, QStringLiteral("A\u2195")), 4, 0);
  grid->addWidget(eFSize_, 4, 1);
  grid->addWidget(IconLabel(sheetText_, QStringLiteral("A\u2194")), 4, 2);
  grid->addWidget(eFontWidth_, 4, 3);

  cbStyle_ = new QComboBox(sheetText_);
  cbStyle_->setObjectName("CBStyle");
  // Item order is the style index that LoadControls selects with StyleIndex; ApplyLanguage
  // replaces these four captions in the same order.
  cbStyle_->addItems({"normale", "grassetto", "corsivo", "grassetto/corsivo"});
  eFontCol_ = new TColorComboBox(sheetText_);
  eFontCol_->setObjectName("EFontCol");
  grid->addWidget(cbStyle_, 5, 0, 1, 2);
  grid->addWidget(eFontCol_, 5, 2, 1, 2);

  // The angle is whole degrees from -360 to 360.
  eAngle_ = AddSpin("EAngle", -360, 360, 1, 0, 0, &TFormProp::EAngleChange);
  grid->addWidget(IconLabel(sheetText_, QStringLiteral("\u2220")), 6, 0);
  grid->addWidget(eAngle_, 6, 1);
  btnTxVert_ = AddToolButton("BtnTxVert", QStringLiteral("A\u2193"), true);
  grid->addWidget(btnTxVert_, 6, 2);

  // Both spacings allow two decimals and steps of 0.1, up to 10000.
  eSpHorz_ = AddSpin("ESpHorz", 0, 10000, 0.1, 2, 0, &TFormProp::ESpHorzChange);
  eSpVert_ = AddSpin("ESpVert", 0, 10000, 0.1, 2, 0, &TFormProp::ESpVertChange);
  grid->addWidget(IconLabel(sheetText_, QStringLiteral("\u21A6")), 7, 0);
  grid->addWidget(eSpHorz_, 7, 1);
  grid->addWidget(IconLabel(sheetText_, QStringLiteral("\u21A7")), 7, 2);
  grid->addWidget(eSpVert_, 7, 3);

  auto* alignRow = new QHBoxLayout;
  alignRow->setSpacing(1);
  // The order is binding. Indexes 0 to 2 are horizontal and 3 to 5 vertical, and the value is i %
  // 3, so BtnVBottom (i = 5) sends vertical value 2. LoadControls checks alignButtons_[HorzAlign]
  // and [3 + VertAlign], and ApplyLanguage's hints follow the same order.
  static const char* const kAlignNames[6] = {"BtnHLeft", "BtnHCent", "BtnHRight", "BtnVTop", "BtnVCent", "BtnVBottom"};
  static const char16_t* const kAlignGlyphs[6] = {u"\u21E4", u"\u2194", u"\u21E5", u"\u2912", u"\u2195", u"\u2913"};
  // Two groups, so the horizontal and the vertical choice each keep one checked button
  // independently of the other.
  auto* horizontal = new QButtonGroup(this);
  auto* vertical = new QButtonGroup(this);
  for (int i = 0; i < 6; ++i) {
    alignButtons_[i] = AddToolButton(kAlignNames[i], QString::fromUtf16(kAlignGlyphs[i]), true);
    (i < 3 ? horizontal : vertical)->addButton(alignButtons_[i]);
    alignRow->addWidget(alignButtons_[i]);
    // The gap after the third button separates the horizontal group from the vertical one.
    if (i == 2) alignRow->addSpacing(6);
    const bool isHorizontal = i < 3;
    const auto value = static_cast<uint8_t>(i % 3);
    // clicked, not toggled: LoadControls's setChecked calls emit no click, so loading a selection
    // writes nothing back to the fields.
    connect(alignButtons_[i], &QToolButton::clicked, this, [this, isHorizontal, value] { AlignClick(isHorizontal, value); });
  }
  alignRow->addStretch(1);
  btnBorders_ = AddToolButton("BtnBorders", "Bordi", false);
  alignRow->addWidget(btnBorders_);
  grid->addLayout(alignRow, 8, 0, 1, 4);

  // LoadControls sets this button from AutoReduce and passes the same value to ShowMinSize.
  btnAutoFont_ = AddToolButton("BtnAutoFont", QStringLiteral("A\u2198"), true);
  imMinSize_ = IconLabel(sheetText_, QStringLiteral("\u2193A"));
  imMinSize_->setObjectName("ImMinSize");
  eFMinSize_ = AddSpin("EFMinSize", 0, 1000, 1, 0, 0, &TFormProp::EFMinSizeChange);
  grid->addWidget(btnAutoFont_, 9, 0);
  grid->addWidget(imMinSize_, 9, 2);
  grid->addWidget(eFMinSize_, 9, 3);
  // Row 10 takes the spare height, so the controls stay packed at the top of the page.
  grid->setRowStretch(10, 1);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  return sheetText_;
}

QWidget* TFormProp::BuildPicturePage() {
  sheetPicture_ = new QWidget(this);
  sheetPicture_->setObjectName("SheetPicture");
  auto* grid = new QGridLayout(sheetPicture_);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(3);
  lFile_ = new QLabel("File:", sheetPicture_);
  lFile_->setObjectName("LFile");
  btnLoadPict_ = new QPushButton("Sfoglia", sheetPicture_);
  btnLoadPict_->setObjectName("BtnLoadPict");
  btnLoadPict_->setAutoDefault(false);
  lPictFile_ = new QLabel(sheetPicture_);
  lPictFile_->setObjectName("LPictFile");
  lPictFile_->setWordWrap(true);
  lPictFile_->setMinimumWidth(1);
  grid->addWidget(lFile_, 0, 0);
  grid->addWidget(btnLoadPict_, 0, 1);
  grid->addWidget(lPictFile_, 1, 0, 1, 2);
  static const char* const kBoxNames[4] = {"EPictLeft", "EPictTop", "EPictWidth", "EPictHeight"};
  // Parallel to kBoxNames and to LoadPictureBoxes: index 0 to 3 is left, top, width, height.
  static const TAttrProp kProps[4] = {apPictureLeft, apPictureTop, apPictureWidth, apPictureHeight};
  for (int i = 0; i < 4; ++i) {
    pictLabels_[i] = new QLabel(sheetPicture_);
    pictBoxes_[i] = new TSpinEdit(sheetPicture_);
    TSpinEdit* box = pictBoxes_[i];
    box->setObjectName(kBoxNames[i]);
    box->setDecimals(2);
    // A wide range with two decimals, and no fallback set, unlike the text page's boxes.
    box->setRange(-1e7, 1e7);
    box->setSingleStep(0.1);
    const TAttrProp prop = kProps[i];
    // The box is captured with its property, so EPictChange knows which box changed and which
    // attribute to write.
    box->OnChange = [this, prop, box] { EPictChange(prop, box); };
    grid->addWidget(pictLabels_[i], 2 + i, 0);
    grid->addWidget(box, 2 + i, 1);
  }
  ckDimField_ = new QCheckBox(sheetPicture_);
  ckDimField_->setObjectName("CKDimField");
  ckFlipHorz_ = new QCheckBox(sheetPicture_);
  ckFlipHorz_->setObjectName("CKFlipHorz");
  ckFlipVert_ = new QCheckBox(sheetPicture_);
  ckFlipVert_->setObjectName("CKFlipVert");
  grid->addWidget(ckDimField_, 6, 0, 1, 2);
  grid->addWidget(ckFlipHorz_, 7, 0, 1, 2);
  grid->addWidget(ckFlipVert_, 8, 0, 1, 2);
  grid->setRowStretch(9, 1);
  grid->setColumnStretch(1, 1);
  return sheetPicture_;
}

QWidget* TFormProp::BuildButtonPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("PanelBtn");
  auto* layout = new QGridLayout(panel);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->setSpacing(3);
  btnText_ = AddToolButton("BtnText", QStringLiteral("T"), false);
  btnPicture_ = AddToolButton("BtnPicture", QStringLiteral("\u25A3"), false);
  btnBarCode_ = AddToolButton("BtnBarCode", QStringLiteral("\u2016\u2502\u2016"), false);
  btnLocKbd_ = AddToolButton("BtnLocKbd", QStringLiteral("\u2328"), true);
  btnLocKbd_->setToolTip("Blocca/Sblocca layout tastiera");
  btnConferma_ = new QPushButton("Conferma", panel);
  btnConferma_->setObjectName("BtnConferma");
  // Conferma is the window's default button but never auto-default. Return, which the text boxes
  // ignore, reaches it, and SetConfirmDefault can switch this off. The other push buttons also
  // have autoDefault off, so a focused one does not take the default role.
  btnConferma_->setAutoDefault(false);
  btnConferma_->setDefault(true);
  lDefault_ = new QLabel("Default", panel);
  lDefault_->setObjectName("LDefault");
  // Actions rather than bare buttons: ASetAsDefUpdate enables the two actions, and the buttons
  // bound with setDefaultAction follow them.
  aSetAsDef_ = new QAction(QStringLiteral("\u2713"), this);
  aSetAsDef_->setObjectName("ASetAsDef");
  aSetAsDef_->setToolTip("Usa le impostazioni come default");
  aRestoreDefaults_ = new QAction(QStringLiteral("\u21BA"), this);
  aRestoreDefaults_->setObjectName("ARestoreDefaults");
  aRestoreDefaults_->setToolTip("Ripristina il default originale");
  btnSetAsDef_ = AddToolButton("BtnSetAsDef", QString(), false);
  btnSetAsDef_->setDefaultAction(aSetAsDef_);
  btnRestoreDef_ = AddToolButton("BtnRestoreDef", QString(), false);
  btnRestoreDef_->setDefaultAction(aRestoreDefaults_);
  auto* kinds = new QHBoxLayout;
  kinds->setSpacing(2);
  for (QWidget* w : {static_cast<QWidget*>(btnText_), static_cast<QWidget*>(btnPicture_),
                     static_cast<QWidget*>(btnBarCode_)}) {
    kinds->addWidget(w);
  }
  kinds->addStretch(1);
  kinds->addWidget(btnLocKbd_);
  // The kind buttons and the keyboard lock share the top row; the stretch pushes the lock to the
  // right.
  layout->addLayout(kinds, 0, 0, 1, 4);
  layout->addWidget(btnConferma_, 1, 0);
  layout->addWidget(lDefault_, 1, 1, Qt::AlignRight);
  layout->addWidget(btnSetAsDef_, 1, 2);
  layout->addWidget(btnRestoreDef_, 1, 3);
  layout->setColumnStretch(0, 1);
  return panel;
}

// The paint box draws through the window's preview.
class TPreviewBox : public QWidget {
 public:
  TPreviewBox(QWidget* parent, std::function<void()> paint) : QWidget(parent), paint_(std::move(paint)) {}

 protected:
  // Painting is handed to the window's PaintBoxPaint during this box's own paint event. A redraw
  // is asked for with update(), as OnRedrawPreview and LoadFromSelection do.
  void paintEvent(QPaintEvent*) override { paint_(); }

 private:
  std::function<void()> paint_;
};

QWidget* TFormProp::BuildPreviewPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("PanelPreview");
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(2, 2, 2, 2);
  // The lambda captures the window, so the preview box needs no knowledge of TFormProp.
  paintBox_ = new TPreviewBox(panel, [this] { PaintBoxPaint(); });
  paintBox_->setObjectName("PaintBox");
  paintBox_->setMinimumHeight(40);
  layout->addWidget(paintBox_);
  return panel;
}

// Top to bottom: info bars, the stacked pages (text, picture, barcode, in the order ShowPageOfKind
// picks from), the button panel, then the preview, which takes the spare height.
void TFormProp::FormCreate() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(BuildInfoPanel());
  pageControl_ = new QStackedWidget(this);
  pageControl_->setObjectName("PageControl1");
  pageControl_->addWidget(BuildTextPage());
  pageControl_->addWidget(BuildPicturePage());
  pageControl_->addWidget(BuildBarCodePage());
  layout->addWidget(pageControl_);
  layout->addWidget(BuildButtonPanel());
  layout->addWidget(BuildPreviewPanel(), 1);
  // This must come after every Build call, since it connects each control pointer; before them
  // they are still null.
  WireHandlers();

  const QScreen* screen = this->screen();
  // Without a screen, 96 dpi is assumed, which leaves kDesignWidth unscaled.
  const int dpi = screen != nullptr ? static_cast<int>(screen->logicalDotsPerInch()) : 96;
  const int width = dpi == 96 ? kDesignWidth : static_cast<int>(std::lround(dpi * kDesignWidth / 96.0));
  // At least as high as it is wide, and never below what its controls
  // need (a smaller height would crush the pages).
  const int minimum = std::max(width, layout->minimumSize().height());
  // Keeps any larger height already set. E.g. a width of 232 with controls needing 400 gives a
  // height of at least 400.
  resize(width, std::max(height(), minimum));
  setMinimumHeight(minimum);
  // The starting sizes that showEvent uses when the window comes up with a zero width or height;
  // resizeEvent keeps them current after that.
  SavedWidth = this->width();
  SavedHeight = this->height();
}

void TFormProp::WireHandlers() {
  for (TPropTextBox* box : {eText_, eText1_}) {
    // Both text boxes share these handlers; the box is passed on, so ETextChange knows which of
    // the two was typed in.
    connect(box, &QPlainTextEdit::textChanged, this, [this, box] { ETextChange(box); });
    box->OnEnter = [this] { ETextEnter(); };
    box->OnExit = [this] { ETextExit(); };
  }
  eFont_->OnChange = [this](QObject*) { EFontChange(); };
  cbCharSet_->OnChange = [this](QObject*) { CBCharSetChange(); };
  eFontCol_->OnChange = [this] { EFontColChange(); };
  // activated fires only on the user's choice, so the setCurrentIndex calls made while loading do
  // not edit the fields. The barcode lists rely on the same rule.
  connect(cbStyle_, qOverload<int>(&QComboBox::activated), this, [this] { CBStyleChange(); });
  connect(btnAutoFont_, &QToolButton::clicked, this, [this] { BtnAutoFontClick(); });
  connect(btnTxVert_, &QToolButton::clicked, this, [this] { BtnTxVertClick(); });
  connect(btnText_, &QToolButton::clicked, this, [this] { KindClick(akText); });
  connect(btnPicture_, &QToolButton::clicked, this, [this] { KindClick(akPicture); });
  connect(btnBarCode_, &QToolButton::clicked, this, [this] { KindClick(akBarcode); });
  connect(btnLocKbd_, &QToolButton::clicked, this, [this] { BtnLocKbdClick(); });
  connect(btnLoadPict_, &QPushButton::clicked, this, [this] { BtnLoadPictClick(); });
  connect(btnBorders_, &QToolButton::clicked, this, [this] { BtnBordersClick(); });
  connect(brcList_, qOverload<int>(&QComboBox::activated), this, [this] { BRCListChange(); });
  connect(brcRotList_, qOverload<int>(&QComboBox::activated), this, [this] { BRCRotListChange(); });
  connect(btnNewBarCode_, &QPushButton::clicked, this, [this] { BtnNewBarCodeClick(); });
  connect(btnModBarCode_, &QPushButton::clicked, this, [this] { BtnModBarCodeClick(); });
  connect(ckDimField_, &QCheckBox::clicked, this, [this] { CKDimFieldClick(); });
  connect(ckFlipHorz_, &QCheckBox::clicked, this, [this] {
    const bool checked = ckFlipHorz_->isChecked();
    // The check state is stored as 1 or 0, and it goes through editor_.Edit like every other
    // attribute change.
    editor_.Edit(apMirrorH, [checked](TAttrField& s) { s.MirrorH = checked ? 1 : 0; });
  });
  connect(ckFlipVert_, &QCheckBox::clicked, this, [this] {
    const bool checked = ckFlipVert_->isChecked();
    editor_.Edit(apMirrorV, [checked](TAttrField& s) { s.MirrorV = checked ? 1 : 0; });
  });
  connect(btnConferma_, &QPushButton::clicked, this, [this] { BtnConfermaClick(); });
  connect(aSetAsDef_, &QAction::triggered, this, [this] { editor_.SaveAsDefault(); });
  connect(aRestoreDefaults_, &QAction::triggered, this, [this] { editor_.RestoreDefaults(); });
  // The editor asks for a preview redraw through this callback; update() only schedules a paint of
  // the box.
  editor_.OnRedrawPreview = [this] { paintBox_->update(); };
}

// The window, its pages, panels, labels, check boxes and preview in the
// window colour; the boxes in the input colour.
void TFormProp::ApplyColours() {
  SetBackground(this, kWindowColour);
  // Every descendant is visited, including those on hidden pages, so a page shown later already
  // has its colours.
  for (QWidget* w : findChildren<QWidget*>()) {
    if (w == lInfoLisca_ || w == lInfoTessera_) continue;
    if (qobject_cast<QAbstractSpinBox*>(w) != nullptr || qobject_cast<QComboBox*>(w) != nullptr) {
      // Numeric and list boxes get the input colour in their base role with their own background
      // fill off, so only the editing area shows it.
      SetBackground(w, kInputColour, QPalette::Base);
      w->setAutoFillBackground(false);
    } else if (qobject_cast<QStackedWidget*>(w) != nullptr || qobject_cast<QLabel*>(w) != nullptr ||
               qobject_cast<QCheckBox*>(w) != nullptr || w == paintBox_ || w->objectName().startsWith("Panel") ||
               w->objectName().startsWith("Sheet")) {
      SetBackground(w, kWindowColour);
    }
  }
}

void TFormProp::ApplyLanguage() {
  // showEvent compares this with CurrentLanguage and calls ApplyLanguage again only when they
  // differ.
  textsLanguage_ = CurrentLanguage;
  const QFont font = LanguageFont();
  setFont(font);
  // The window font set above is bold-less, so both bars get a bold copy of it.
  for (QLabel* bar : {lInfoLisca_, lInfoTessera_}) {
    QFont barFont = font;
    barFont.setBold(true);
    bar->setFont(barFont);
  }
  // Hint texts in the alignButtons_ order: three horizontal, then three vertical.
  static const int kAlignTexts[6] = {6168, 6169, 6170, 6171, 6172, 6173};
  for (int i = 0; i < 6; ++i) alignButtons_[i]->setToolTip(UiText(kAlignTexts[i]));
  btnTxVert_->setToolTip(UiText(6174));
  btnAutoFont_->setToolTip(UiText(6175));
  eFont_->setToolTip(UiText(6176));
  eFMinSize_->setToolTip(UiText(6177));
  eFSize_->setToolTip(UiText(6178));
  eFontWidth_->setToolTip(UiText(6179));
  eFontCol_->setToolTip(UiText(6180));
  eSpVert_->setToolTip(UiText(6181));
  eSpHorz_->setToolTip(UiText(6182));
  eAngle_->setToolTip(UiText(6183));
  cbStyle_->setToolTip(UiText(6184));
  lText_->setText(UiText(6186));
  // The text and barcode pages' text labels take the same caption.
  lText1_->setText(UiText(6186));
  btnPicture_->setToolTip(UiText(6187));
  btnBarCode_->setToolTip(UiText(6488));
  btnText_->setToolTip(UiText(6217));
  btnBorders_->setText(UiText(6192));
  ApplyPictureTexts();
  ApplyBarCodeTexts();
  btnConferma_->setText(UiText(6221));
  lDefault_->setText(UiText(6222));
  aSetAsDef_->setToolTip(UiText(6223));
  aRestoreDefaults_->setToolTip(UiText(6224));
  // The four style captions are consecutive, 6225 to 6228, in item order.
  for (int i = 0; i < 4; ++i) cbStyle_->setItemText(i, UiText(6225 + i));
  // The bars are refilled from the job's selection after the fonts change.
  UpdateInfo();
}

// The Picture page: "File:", the browse button's caption and hint, the
// captions then the hints of the four boxes, then caption and hint of the
// three check boxes.
void TFormProp::ApplyPictureTexts() {
  lFile_->setText(UiText(6193));
  btnLoadPict_->setText(UiText(6194));
  btnLoadPict_->setToolTip(UiText(6195));
  // Captions run 6201 to 6204 and hints 6205 to 6208 by box index, so the width box (index 2) gets
  // caption 6203 and hint 6207.
  for (int i = 0; i < 4; ++i) {
    pictLabels_[i]->setText(UiText(6201 + i));
    pictBoxes_[i]->setToolTip(UiText(6205 + i));
  }
  ckDimField_->setText(UiText(6209));
  ckDimField_->setToolTip(UiText(6210));
  ckFlipHorz_->setText(UiText(6211));
  ckFlipHorz_->setToolTip(UiText(6212));
  ckFlipVert_->setText(UiText(6213));
  ckFlipVert_->setToolTip(UiText(6214));
}
