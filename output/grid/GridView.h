// The generator grid's table view: ends a running cell edit on request, as
// commands and the close do before they read the cells.
#pragma once

#include <QTableView>

class TGridView : public QTableView {
 public:
  using QTableView::QTableView;

  // Commits and closes the editor of the cell being edited, if any.
  void EndEditing() {
    if (state() != QAbstractItemView::EditingState) return;
    QWidget* editor = indexWidget(currentIndex());
    if (editor == nullptr) return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
};
