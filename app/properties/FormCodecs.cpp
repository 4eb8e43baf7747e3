/*
 * Edits CodeTable, the shared list of character-count and colour pairs, through a list widget
 * whose rows are matched to table items by index. Clicking a row loads its pair into the count box
 * and the colour combo. Editing either control writes back into the selected item and its row
 * text. Add appends a pair built from the controls, while Delete and the arrows remove or move the
 * selected item in both the table and the list. updating_ stops values set by the code from being
 * written back.
 */
#include "app/properties/FormCodecs.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

#include "app/widgets/ColorComboBox.h"
#include "app/widgets/DialogLook.h"
#include "app/widgets/FixedFont.h"
#include "app/widgets/SpinEdit.h"
#include "app/widgets/UiText.h"

namespace {

// Indexed with the same i as TColorComboBox::StandardColour, so that i names the colour
// StandardColour(i) returns.
const char* const kStandardNames[] = {"Black", "Maroon", "Green",  "Olive",   "Navy", "Purple", "Teal",  "Gray",
                                      "Silver", "Red",   "Lime",   "Yellow", "Blue", "Fuchsia", "Aqua", "White"};

}  // namespace

TFormCodecs::TFormCodecs(QWidget* owner) : TProgramForm(owner, "FormCodecs") {
  setModal(true);
  setWindowTitle("Codici colore");
  lNumChar_ = new QLabel("Caratteri:", this);
  eNumChar_ = new TSpinEdit(this);
  eNumChar_->setObjectName("ENumChar");
  eNumChar_->setDecimals(0);
  eNumChar_->setRange(0, 1000);
  eNumChar_->setSingleStep(1);
  colorBox_ = new TColorComboBox(this);
  colorBox_->setObjectName("ColorBox");
  // Swatches only: the box shows no colour names.
  for (int i = 0; i < TColorComboBox::StandardCount(); ++i) colorBox_->setItemText(i, QString());
  lList_ = new QLabel("Elenco codici", this);
  listCod_ = new QListWidget(this);
  listCod_->setObjectName("ListCod");
  // A fixed-pitch font keeps the padded counts and the colour texts lined up.
  listCod_->setFont(ProgramFixedFont());
  btnAdd_ = new QPushButton("&Aggiungi", this);
  btnAdd_->setObjectName("BtnAdd");
  btnDel_ = new QPushButton("&Elimina", this);
  btnDel_->setObjectName("BtnDel");
  btnUp_ = new QToolButton(this);
  btnUp_->setObjectName("BtnUp");
  btnUp_->setArrowType(Qt::UpArrow);
  btnDown_ = new QToolButton(this);
  btnDown_->setObjectName("BtnDown");
  btnDown_->setArrowType(Qt::DownArrow);
  btnOk_ = new QPushButton("&Ok", this);
  btnOk_->setObjectName("BtnOk");
  for (QPushButton* b : {btnAdd_, btnDel_}) b->setAutoDefault(false);
  btnOk_->setDefault(true);

  auto* layout = new QGridLayout(this);
  layout->addWidget(lNumChar_, 0, 0);
  layout->addWidget(eNumChar_, 0, 1);
  layout->addWidget(colorBox_, 0, 2);
  layout->addWidget(btnAdd_, 0, 3);
  layout->addWidget(lList_, 1, 0, 1, 3);
  layout->addWidget(listCod_, 2, 0, 3, 3);
  layout->addWidget(btnDel_, 2, 3);
  layout->addWidget(btnUp_, 3, 3);
  layout->addWidget(btnDown_, 4, 3, Qt::AlignTop);
  layout->addWidget(btnOk_, 5, 3);

  connect(listCod_, &QListWidget::itemClicked, this, [this] { ListCodClick(); });
  connect(btnAdd_, &QPushButton::clicked, this, [this] { BtnAddClick(); });
  connect(btnDel_, &QPushButton::clicked, this, [this] { BtnDelClick(); });
  connect(btnUp_, &QToolButton::clicked, this, [this] { BtnUpClick(); });
  connect(btnDown_, &QToolButton::clicked, this, [this] { BtnDownClick(); });
  connect(btnOk_, &QPushButton::clicked, this, [this] { accept(); });
  eNumChar_->OnChange = [this] { SelectedChange(); };
  colorBox_->OnChange = [this] { SelectedChange(); };
}

QString TFormCodecs::ColourText(uint32_t colour) {
  // Only the low 24 bits are compared and printed.
  colour &= 0x00FFFFFF;
  for (int i = 0; i < TColorComboBox::StandardCount(); ++i) {
    if (TColorComboBox::StandardColour(i) == colour) return QString::fromLatin1(kStandardNames[i]);
  }
  // Example: 0x123456, which matches no standard colour, prints as "$00123456".
  return QStringLiteral("$%1").arg(colour, 8, 16, QLatin1Char('0')).toUpper();
}

QString TFormCodecs::ItemText(const TCodeColorItem& item) {
  // The count is right-aligned in 3 places. Example: 5 with the Navy entry's colour gives "  5
  // Navy".
  return QStringLiteral("%1").arg(item.CharCount, 3) + QStringLiteral("  ") +
         ColourText(static_cast<uint32_t>(item.Color));
}

void TFormCodecs::FillList() {
  listCod_->clear();
  for (int32_t i = 0; i < CodeTable.Items->Count(); ++i) {
    // An index for which Item gives null gets no row.
    if (const TCodeColorItem* item = CodeTable.Item(i)) listCod_->addItem(ItemText(*item));
  }
}

int32_t TFormCodecs::TypedCount() const {
  // An empty box counts as 0; otherwise the value is rounded to the nearest whole number.
  return eNumChar_->IsEmpty() ? 0 : static_cast<int32_t>(std::nearbyint(eNumChar_->Value()));
}

void TFormCodecs::ListCodClick() {
  if (updating_) return;
  const TCodeColorItem* item = CodeTable.Item(listCod_->currentRow());
  if (listCod_->currentRow() < 0 || item == nullptr) return;
  // Raised while the row's values are loaded, so SelectedChange does not write them back.
  updating_ = true;
  eNumChar_->SetValueQuietly(item->CharCount);
  colorBox_->SetColorValue(static_cast<uint32_t>(item->Color));
  updating_ = false;
}

void TFormCodecs::BtnAddClick() {
  // The item is built from the controls and its text is taken before the table takes ownership.
  auto item = std::make_unique<TCodeColorItem>(TypedCount(), static_cast<int32_t>(colorBox_->ColorValue()));
  const QString text = ItemText(*item);
  CodeTable.Items->Insert(std::move(item));
  updating_ = true;
  listCod_->addItem(text);
  // The new row becomes current, so later edits in the boxes go to this item.
  listCod_->setCurrentRow(listCod_->count() - 1);
  updating_ = false;
}

void TFormCodecs::SelectedChange() {
  const int row = listCod_->currentRow();
  // With no current row, or while a row is being loaded, edits change nothing.
  if (updating_ || row < 0 || row >= CodeTable.Items->Count()) return;
  TCodeColorItem* item = CodeTable.Item(row);
  if (item == nullptr) return;
  item->CharCount = TypedCount();
  item->Color = static_cast<int32_t>(colorBox_->ColorValue());
  listCod_->item(row)->setText(ItemText(*item));
}

// Without a selected line there is nothing to delete or move.
void TFormCodecs::BtnDelClick() {
  const int row = listCod_->currentRow();
  if (row < 0 || row >= CodeTable.Items->Count()) return;
  CodeTable.Items->FreeAt(row);
  // The full rebuild leaves no row current, so edits in the boxes apply to nothing until a row is
  // clicked.
  FillList();
}

void TFormCodecs::MoveSelected(int step) {
  const int row = listCod_->currentRow();
  const int target = row + step;
  // Example: row 2 with step -1 moves to row 1. A move past the first or last row is ignored.
  if (row < 0 || row >= CodeTable.Items->Count() || target < 0 || target >= CodeTable.Items->Count()) return;
  TStreamableObject* item = CodeTable.Items->Items(row);
  CodeTable.Items->DeleteAt(row);
  CodeTable.Items->InsertAt(target, item);
  updating_ = true;
  // The row is moved without rebuilding, so it stays selected at its new place.
  listCod_->insertItem(target, listCod_->takeItem(row));
  listCod_->setCurrentRow(target);
  updating_ = false;
}

void TFormCodecs::showEvent(QShowEvent* event) {
  // Only the Ok caption comes from the language's texts; the title stays fixed.
  btnOk_->setText(UiText(1501));
  ApplyDialogLook(this, QStringLiteral("Codici colore"));
  TProgramForm::showEvent(event);
}
