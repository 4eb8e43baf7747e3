// The editors of the generator grid's cells: a masked box for the copies, a
// decimal box for the step, drop-down lists for numbering, direction and
// swap, and the start text offered in an empty end cell.
#pragma once

#include <QStyledItemDelegate>

class TFormGridGen;

class TGridCellDelegate : public QStyledItemDelegate {
 public:
  TGridCellDelegate(TFormGridGen& form, QObject* parent);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 private:
  TFormGridGen& form_;
};
