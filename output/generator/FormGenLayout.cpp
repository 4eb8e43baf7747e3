// The generator window's controls: the row editor panel and the button
// panel beside the row list.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include "output/generator/FormGen.h"
#include "app/widgets/SymbolPictures.h"

namespace {

// The copies box ranges from 1 to this value.
constexpr int kCopiesMax = 100000;
// The step ranges from -100000 to 100000, with four decimals.
constexpr double kStepLimit = 100000.0;
constexpr int kStepDecimals = 4;
// Both glyph pixmaps are 16 by 16 pixels.
constexpr int kGlyphSize = 16;

// A one-line text box that keeps the line breaks typed with Ctrl+Enter.
QPlainTextEdit* OneLineBox(QWidget* parent, const char* name) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(name);
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab moves the focus rather than typing a tab, like a line edit.
  box->setTabChangesFocus(true);
  // The height fits one line of the font plus the frame and document margin on both sides.
  // Example: a frame of 1 and a margin of 4 add 2 + 8 = 10 pixels.
  const int frame = 2 * box->frameWidth() + static_cast<int>(2 * box->document()->documentMargin());
  box->setFixedHeight(box->fontMetrics().height() + frame);
  return box;
}

QLabel* Label(QWidget* parent, const QString& designCaption) { return new QLabel(designCaption, parent); }

QLineEdit* LineEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  return edit;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& designCaption) {
  auto* button = new QPushButton(designCaption, parent);
  button->setObjectName(name);
  // With autoDefault off, a focused button does not become the default that Enter would press.
  // Enter in the fields stays with EditorKey.
  button->setAutoDefault(false);
  return button;
}

QToolButton* ToolButton(QWidget* parent, const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  // Auto-raise keeps the button flat until the mouse is over it.
  button->setAutoRaise(true);
  return button;
}

// The find button's glyph: a magnifying glass.
QIcon FindGlyph() {
  QPixmap picture(kGlyphSize, kGlyphSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 2));
  // A ring in the upper left with a handle running diagonally to the lower right corner.
  painter.drawEllipse(QRectF(2, 2, 8, 8));
  painter.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
  return QIcon(picture);
}

// The headings button's glyph: a strip with its header on top.
QIcon HeadingsGlyph() {
  QPixmap picture(kGlyphSize, kGlyphSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::white);
  // A page outline with a dark band across its top.
  painter.drawRect(3, 1, 9, 13);
  painter.fillRect(4, 2, 8, 3, Qt::darkBlue);
  // Three text lines, at y = 7, 10 and 13.
  for (int y = 7; y < 14; y += 3) painter.drawLine(5, y, 10, y);
  return QIcon(picture);
}

}  // namespace

QWidget* TFormGen::BuildEditorPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("PanelEditor");
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(4, 4, 4, 4);
  editorGroup_ = new QGroupBox(QStringLiteral("Record"), panel);
  auto* groupLayout = new QHBoxLayout(editorGroup_);
  // Stretch 1 gives the fields all spare width, and the side column keeps its own width.
  groupLayout->addWidget(BuildEditorFields(), 1);
  auto* side = new QVBoxLayout;
  // The error label stays hidden until ShowRow or EditorChanged shows it.
  panelError_ = new QLabel(QStringLiteral("Dati non validi"), panel);
  panelError_->setObjectName("PanelError");
  panelError_->setAlignment(Qt::AlignCenter);
  panelError_->setStyleSheet(QStringLiteral("QLabel { background: red; color: white; padding: 2px; }"));
  panelError_->hide();
  btnConferma_ = Button(panel, "BtnConferma", QStringLiteral("Conferma"));
  btnChiudi_ = Button(panel, "BtnHideMod", QStringLiteral("Chiudi"));
  side->addWidget(panelError_);
  side->addStretch(1);
  side->addWidget(btnConferma_);
  side->addWidget(btnChiudi_);
  groupLayout->addLayout(side);
  layout->addWidget(editorGroup_);
  return panel;
}

QWidget* TFormGen::BuildEditorFields() {
  auto* fields = new QWidget(this);
  auto* grid = new QGridLayout(fields);
  grid->setContentsMargins(0, 0, 0, 0);
  lPartenza_ = Label(fields, QStringLiteral("Partenza"));
  lArrivo_ = Label(fields, QStringLiteral("Arrivo"));
  ePartenza_ = OneLineBox(fields, "EPartenza");
  eArrivo_ = OneLineBox(fields, "EArrivo");
  cbSymbols_ = new QComboBox(fields);
  cbSymbols_->setObjectName("CBSymbols");
  // One icon-only item per symbol, so an item's index is the index into kGeneratorSymbols that
  // InsertSymbol reads.
  for (int i = 0; i < static_cast<int>(kGeneratorSymbols.size()); ++i) cbSymbols_->addItem(SymbolIcon(i), QString());
  grid->addWidget(lPartenza_, 0, 0);
  // The start box spans columns 1 to 5 with the picker in column 6; the end box below spans
  // columns 1 to 6.
  grid->addWidget(ePartenza_, 0, 1, 1, 5);
  grid->addWidget(cbSymbols_, 0, 6);
  grid->addWidget(lArrivo_, 1, 0);
  grid->addWidget(eArrivo_, 1, 1, 1, 6);

  lRipetiz_ = Label(fields, QStringLiteral("Ripetizioni:"));
  eRipetiz_ = new QSpinBox(fields);
  eRipetiz_->setObjectName("ERipetiz");
  eRipetiz_->setRange(1, kCopiesMax);
  eRipetiz_->setValue(1);
  lStep_ = Label(fields, QStringLiteral("Step:"));
  eStep_ = new QDoubleSpinBox(fields);
  eStep_->setObjectName("EStep");
  // The C locale makes the step always use a decimal point, whatever the system locale.
  eStep_->setLocale(QLocale::c());
  eStep_->setDecimals(kStepDecimals);
  eStep_->setRange(-kStepLimit, kStepLimit);
  eStep_->setValue(1.0);
  lGruppo_ = Label(fields, QStringLiteral("Gruppo:"));
  eGruppo_ = LineEdit(fields, "EGruppo");
  cbDec_ = new QComboBox(fields);
  cbDec_->setObjectName("CBDec");
  // The item order gives indexes 0, 1 and 2, the NumberingItem values that ReadEditor and
  // WriteEditor use.
  cbDec_->addItems({QStringLiteral("Decimale"), QStringLiteral("Ottale"), QStringLiteral("Hex")});
  ckInvertSxDx_ = new QCheckBox(QStringLiteral("==>"), fields);
  ckInvertSxDx_->setObjectName("CkInvertSxDx");
  ckCable_ = new QCheckBox(QStringLiteral("Swap"), fields);
  ckCable_->setObjectName("CkCable");
  auto* numbers = new QHBoxLayout;
  for (QWidget* widget : std::initializer_list<QWidget*>{lRipetiz_, eRipetiz_, lStep_, eStep_, lGruppo_, eGruppo_,
                                                         cbDec_, ckInvertSxDx_, ckCable_}) {
    numbers->addWidget(widget);
  }
  numbers->addStretch(1);
  // The numbers row and the headings group span all seven grid columns. Column 1 takes the
  // stretch.
  grid->addLayout(numbers, 2, 0, 1, 7);
  grid->addWidget(BuildHeadingsGroup(), 3, 0, 1, 7);
  grid->setColumnStretch(1, 1);
  return fields;
}

QWidget* TFormGen::BuildHeadingsGroup() {
  headingsGroup_ = new QGroupBox(QStringLiteral("Testate"), this);
  auto* layout = new QHBoxLayout(headingsGroup_);
  layout->setContentsMargins(4, 2, 4, 2);
  lTest1_ = Label(headingsGroup_, QStringLiteral("Testata  n. 1 "));
  lTest2_ = Label(headingsGroup_, QStringLiteral("Testata n. 2"));
  lRif_ = Label(headingsGroup_, QStringLiteral("Riferimento"));
  eTest1_ = LineEdit(headingsGroup_, "ETest1");
  eTest2_ = LineEdit(headingsGroup_, "ETest2");
  eRif_ = LineEdit(headingsGroup_, "ERif");
  for (QWidget* widget : std::initializer_list<QWidget*>{lTest1_, eTest1_, lTest2_, eTest2_, lRif_, eRif_}) {
    layout->addWidget(widget);
  }
  return headingsGroup_;
}

QWidget* TFormGen::BuildButtonPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("PanelButtons");
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(3);
  btnNew_ = Button(panel, "BtnNew", QStringLiteral("Nuovo"));
  btnInsert_ = Button(panel, "BtnInsert", QStringLiteral("Inserisci"));
  btnModify_ = Button(panel, "BtnModify", QStringLiteral("Modifica"));
  btnDelete_ = Button(panel, "BtnDelete", QStringLiteral("Cancella"));
  btnClear_ = Button(panel, "BtnClear", QStringLiteral("Azzera"));
  btnRun_ = Button(panel, "BtnRun", QStringLiteral("Elabora"));
  btnImpTxt_ = Button(panel, "BtnImpTxt", QStringLiteral("Imp. Txt"));
  btnImpGen_ = Button(panel, "BtnImpGen", QStringLiteral("Imp. Gen."));
  QPushButton* const buttons[] = {btnNew_, btnInsert_, btnModify_, btnDelete_,
                                  btnClear_, btnRun_, btnImpTxt_, btnImpGen_};
  // Two buttons per grid row: row i / 2, column i % 2. Example: i = 5 (btnRun_) lands in row 2,
  // column 1.
  for (int i = 0; i < 8; ++i) grid->addWidget(buttons[i], i / 2, i % 2);
  grid->addWidget(BuildSmallButtons(), 4, 0, 1, 2);
  // The small buttons sit in row 4, and the stretch in row 5 pushes everything to the top.
  grid->setRowStretch(5, 1);
  return panel;
}

QWidget* TFormGen::BuildSmallButtons() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  btnFirst_ = ToolButton(row, "BtnFirst");
  // First and last show double-arrow characters; previous and next use Qt's built-in arrows.
  btnFirst_->setText(QStringLiteral("\u21C8"));
  btnPrevious_ = ToolButton(row, "BtnPrevious");
  btnPrevious_->setArrowType(Qt::UpArrow);
  btnNext_ = ToolButton(row, "BtnNext");
  btnNext_->setArrowType(Qt::DownArrow);
  btnLast_ = ToolButton(row, "BtnLast");
  btnLast_->setText(QStringLiteral("\u21CA"));
  btnFind_ = ToolButton(row, "BtnFind");
  btnFind_->setIcon(FindGlyph());
  btnAutoGroup_ = ToolButton(row, "BtnAutoGroup");
  btnAutoGroup_->setIcon(HeadingsGlyph());
  // Checkable, so the button stays pressed until it is clicked again.
  btnAutoGroup_->setCheckable(true);
  for (QWidget* widget : std::initializer_list<QWidget*>{btnFirst_, btnPrevious_, btnNext_, btnLast_, btnFind_,
                                                         btnAutoGroup_}) {
    layout->addWidget(widget);
  }
  layout->addStretch(1);
  return row;
}
