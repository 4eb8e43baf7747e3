/*
 * Builds each cell's editor from its column. The model index's 0-based column plus 1 gives the
 * TGridColumn number. Numbering, direction and swap get a drop-down of fixed texts. Every other
 * column gets a frameless line edit, with a regex validator on copies and step. setEditorData
 * fills the editor from the cell's edit-role text, and setModelData writes the editor's text back
 * through the model's setData.
 */
#include "output/grid/GridCellDelegate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "output/csv/TextNumbers.h"
#include "output/grid/FormGridGen.h"

namespace {

// An empty list means the column has no fixed choices, and createEditor takes that as the sign to
// build a line edit.
QStringList ListItems(int column) {
  if (column == gcNumbering) return {"Dec", "Ott", "Hex"};
  if (column == gcInverted || column == gcSwap) return {"No", "Yes"};
  return {};
}

}  // namespace

TGridCellDelegate::TGridCellDelegate(TFormGridGen& form, QObject* parent) : QStyledItemDelegate(parent), form_(form) {}

QWidget* TGridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                         const QModelIndex& index) const {
  // Qt columns count from 0 while TGridColumn counts from 1, so view column 8 is gcNumbering (9).
  const int column = index.column() + 1;
  const QStringList items = ListItems(column);
  if (!items.isEmpty()) {
    auto* list = new QComboBox(parent);
    list->addItems(items);
    return list;
  }
  auto* edit = new QLineEdit(parent);
  edit->setFrame(false);
  // Up to six digits, as few as one: a digit typed and Tab or a click
  // elsewhere keeps it.
  if (column == gcCopies) edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,6}"), edit));
  if (column == gcStep) {
    // Accepts an optional sign, digits and at most one dot, such as "-1.5", "+." or empty. Partial
    // forms like "." pass too, so the cell can hold text that ReadDecimal does not read.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[-+]?[0-9]*\\.?[0-9]*"), edit));
  }
  return edit;
}

void TGridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const QString text = index.data(Qt::EditRole).toString();
  if (auto* list = qobject_cast<QComboBox*>(editor)) {
    // A cell text that is not in the list leaves the combo box on the item addItems made current,
    // and that item is what gets written back if the edit is committed.
    const int item = list->findText(text);
    if (item >= 0) list->setCurrentIndex(item);
    return;
  }
  auto* edit = qobject_cast<QLineEdit*>(editor);
  if (edit == nullptr) return;
  // An empty end cell starts from the start text when the option says so.
  if (index.column() + 1 == gcEnd && form_.Options().CopyInArrivo && TrimText(text.toStdString()).empty()) {
    edit->setText(index.siblingAtColumn(gcStart - 1).data(Qt::EditRole).toString());
    return;
  }
  edit->setText(text);
}

void TGridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (auto* list = qobject_cast<QComboBox*>(editor)) {
    model->setData(index, list->currentText(), Qt::EditRole);
    return;
  }
  if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    QString text = edit->text();
    // Only copies are trimmed before storing; every other column keeps its leading and trailing
    // spaces as typed.
    if (index.column() + 1 == gcCopies) text = text.trimmed();
    model->setData(index, text, Qt::EditRole);
  }
}
