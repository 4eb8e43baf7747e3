// The draw grid of the strip customisation dialog: a table view whose cell
// editor is always open on the current cell, is several lines high, and
// hands the keys that move between cells to the grid depending on where
// the caret stands. The grid's rows count as the dialog counts them: row 0
// is the title row (the view's header), row n is the view's row n - 1.
#pragma once

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

class QPlainTextEdit;
class TLuGridDelegate;

class TLuDrawGrid : public QTableView {
 public:
  explicit TLuDrawGrid(QWidget* parent);
  ~TLuDrawGrid() override;

  // The grid's key event (also raised by the cell editor); a handler that
  // sets key to 0 drops the key.
  std::function<void(int& key, Qt::KeyboardModifiers modifiers)> OnKeyDown;
  // A character typed into a cell: false drops it.
  std::function<bool(int col, QChar ch)> OnKeyPress;
  // The most characters a cell of the column takes (0: no limit).
  std::function<int(int col)> OnEditLimit;
  std::function<QString(int row, int col)> OnGetEditText;
  std::function<void(int row, int col, const QString& text)> OnSetEditText;
  std::function<void(int row, int col)> OnSelectCell;

  int Row() const;
  int Col() const;
  void SetCell(int row, int col);
  // Whether the cell editor opens on every change of the current cell.
  bool AlwaysShowEditor() const { return alwaysShowEditor_; }
  void SetAlwaysShowEditor(bool value);
  QPlainTextEdit* Editor() const { return editor_; }
  // The grid handles the key as its own: the key event, then the move.
  void GridKey(int key, Qt::KeyboardModifiers modifiers);
  // Opens the cell editor on the current cell (when it is always shown).
  void OpenEditor();

  // Called by the delegate for the editor it makes and for the editor's
  // events before its own handling; true consumes the event.
  void EditorCreated(QPlainTextEdit* editor, int row, int col);
  bool EditorEvent(QObject* watched, QEvent* event);

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool EditorKey(QKeyEvent* event);
  bool TypedKey(QKeyEvent* event);
  void Navigate(int key, Qt::KeyboardModifiers modifiers);

  TLuGridDelegate* delegate_ = nullptr;
  bool alwaysShowEditor_ = true;
  bool forwarding_ = false;
  QPointer<QPlainTextEdit> editor_;
  int editorRow_ = -1;
  int editorCol_ = -1;
};

// Makes the multi-line cell editors of the grid and fills them with the
// grid's edit text; what is typed goes to the grid as it is typed.
class TLuGridDelegate : public QStyledItemDelegate {
 public:
  explicit TLuGridDelegate(TLuDrawGrid* grid);
  // The grid going away: its editors' last events are the delegate's own.
  void Detach() { grid_ = nullptr; }
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

 protected:
  // The grid's key rules come before the delegate's own (which would end
  // the edit on Tab and Escape).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TLuDrawGrid* grid_;
};
