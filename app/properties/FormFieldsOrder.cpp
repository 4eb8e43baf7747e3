/*
 * Lists the children of a field collection, one line each with its number and kind, and lets them
 * be reordered. Each line holds a pointer to its child, so a line maps to its child after moves.
 * Choosing a line makes host_, when set, select that child. Up and down move the child in the
 * collection and the line in the list, then restack the host's boxes. The updating_ flag keeps
 * ListFieldsClick from answering the list's own changes made by these methods.
 */
#include "app/properties/FormFieldsOrder.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVariant>

#include "app/widgets/DialogLook.h"
#include "app/widgets/UiText.h"
#include "core/attr/AttrField.h"
#include "core/model/BaseField.h"
#include "core/model/MarkerCodePage.h"

TFormFieldsOrder::TFormFieldsOrder(QWidget* owner) : TProgramForm(owner, "FormFieldsOrder") {
  setModal(true);
  setWindowTitle("Ordina i campi");
  listFields_ = new QListWidget(this);
  listFields_->setObjectName("ListFields");
  listFields_->setMinimumSize(240, 200);
  btnUp_ = new QToolButton(this);
  btnUp_->setObjectName("BtnUp");
  btnUp_->setArrowType(Qt::UpArrow);
  btnDown_ = new QToolButton(this);
  btnDown_->setObjectName("BtnDown");
  btnDown_->setArrowType(Qt::DownArrow);
  btnOk_ = new QPushButton("&Ok", this);
  btnOk_->setObjectName("BtnOk");
  btnOk_->setDefault(true);
  auto* layout = new QGridLayout(this);
  layout->addWidget(listFields_, 0, 0, 3, 1);
  layout->addWidget(btnUp_, 0, 1);
  layout->addWidget(btnDown_, 1, 1);
  layout->addWidget(btnOk_, 3, 0, 1, 2, Qt::AlignRight);
  layout->setRowStretch(2, 1);
  connect(listFields_, &QListWidget::itemClicked, this, [this] { ListFieldsClick(); });
  connect(listFields_, &QListWidget::currentRowChanged, this, [this] { ListFieldsClick(); });
  connect(btnUp_, &QToolButton::clicked, this, [this] { BtnUpClick(); });
  connect(btnDown_, &QToolButton::clicked, this, [this] { BtnDownClick(); });
  connect(btnOk_, &QPushButton::clicked, this, [this] { accept(); });
}

void TFormFieldsOrder::SetFields(TCollection* children) {
  children_ = children;
  FillList();
  if (listFields_->count() > 0) {
    {
      // The first line is selected quietly, then ListFieldsClick runs once by hand, so the host
      // selects that child only once.
      const bool was = updating_;
      updating_ = true;
      listFields_->setCurrentRow(0);
      updating_ = was;
    }
    ListFieldsClick();
  }
}

QString TFormFieldsOrder::ItemText(int number, const TBaseField& child) {
  const TAttrField* set = child.AttrSet();
  // A child with no attribute set is listed as text.
  const int kind = set != nullptr ? static_cast<int>(set->Kind()) : static_cast<int>(akText);
  // For example "3  Text (abc)" or "4  Picture".
  QString text = QString::number(number) + QStringLiteral("  ");
  if (kind == akBarcode) return text + QStringLiteral("BarCode");
  if (kind == akPicture) return text + QStringLiteral("Picture");
  text += QStringLiteral("Text");
  if (!child.Text.empty()) text += QStringLiteral(" (") + FieldTextCharacters(child) + QStringLiteral(")");
  return text;
}

void TFormFieldsOrder::FillList() {
  const bool was = updating_;
  updating_ = true;
  listFields_->clear();
  const int count = children_ != nullptr ? children_->Count() : 0;
  for (int i = 0; i < count; ++i) {
    auto* child = children_->ItemAs<TBaseField>(i);
    // Children that cannot be read as fields are skipped, so a line's row can differ from its
    // child's index.
    if (child == nullptr) continue;
    auto* item = new QListWidgetItem(ItemText(i + 1, *child), listFields_);
    // The child's address is stored in the line, and ChildOfRow reads it back.
    item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(child)));
  }
  updating_ = was;
}

TBaseField* TFormFieldsOrder::ChildOfRow(int row) const {
  const QListWidgetItem* item = listFields_->item(row);
  return item != nullptr ? reinterpret_cast<TBaseField*>(item->data(Qt::UserRole).value<quintptr>()) : nullptr;
}

// The chosen child becomes the editor's selection.
void TFormFieldsOrder::ListFieldsClick() {
  if (updating_ || host_ == nullptr) return;
  TBaseField* child = ChildOfRow(listFields_->currentRow());
  if (child == nullptr) return;
  // The old selection is released before the new child is attached.
  host_->ReleaseSelection();
  host_->AttachToHandle(child);
}

// The line keeps its text (number included) and trades places with its
// neighbour; the collection follows, and the editor's boxes are restacked.
void TFormFieldsOrder::MoveSelected(int step) {
  const int row = listFields_->currentRow();
  const int target = row + step;
  // Row checks within the list come first; the collection is then checked by the child's own
  // index, since rows and indexes can differ.
  if (children_ == nullptr || row < 0 || target < 0 || target >= listFields_->count()) return;
  TBaseField* child = ChildOfRow(row);
  const int index = children_->IndexOf(child);
  if (child == nullptr || index < 0 || index + step < 0 || index + step >= children_->Count()) return;
  // Removal shifts the later items, so index + step is the place after removal: with step 1 and
  // index 2, the child lands after the item that was at 3.
  children_->Remove(child);
  children_->InsertAt(index + step, child);
  // setCurrentRow would otherwise run ListFieldsClick; the host is attached directly after the
  // restack.
  updating_ = true;
  QListWidgetItem* item = listFields_->takeItem(row);
  listFields_->insertItem(target, item);
  listFields_->setCurrentRow(target);
  RestackPaintBoxes();
  if (host_ != nullptr) host_->AttachToHandle(child);
  updating_ = false;
}

void TFormFieldsOrder::RestackPaintBoxes() {
  if (host_ == nullptr) return;
  // The selection is released before the host restacks its boxes.
  host_->ReleaseSelection();
  host_->RestackPaintBoxes();
}

void TFormFieldsOrder::showEvent(QShowEvent* event) {
  // The texts and look are applied each time the dialog is shown.
  btnOk_->setText(UiText(1501));
  ApplyDialogLook(this, UiText(6229));
  TProgramForm::showEvent(event);
}
