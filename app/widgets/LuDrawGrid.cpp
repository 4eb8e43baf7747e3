/*
 * Implements a table view whose persistent multi-line cell editor follows the current cell, with
 * grid rows counted from 1 (view row + 1) and columns from 0. The delegate makes each editor and
 * reports it through EditorCreated, and its event filter passes the editor's events to
 * EditorEvent. EditorKey sends a key either to GridKey (OnKeyDown, then Navigate) or to TypedKey
 * and the editor. Each change of the editor's text goes to OnSetEditText with CR LF line ends, and
 * the text shown comes from OnGetEditText.
 */
#include "app/widgets/LuDrawGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

namespace {

// The editor's text with its lines joined by CR LF.
QString EditorText(const QPlainTextEdit* editor) {
  // QPlainTextEdit separates lines with LF; this reverses the replacement done in setEditorData.
  QString text = editor->toPlainText();
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text;
}

}  // namespace

TLuDrawGrid::TLuDrawGrid(QWidget* parent) : QTableView(parent) {
  delegate_ = new TLuGridDelegate(this);
  setItemDelegate(delegate_);
  // With no edit triggers, editors open only as persistent editors through OpenEditor.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // Tab stays out of the view's own handling; Navigate handles it and wraps to the next row.
  setTabKeyNavigation(false);
  verticalHeader()->hide();
  setWordWrap(false);
}

TLuDrawGrid::~TLuDrawGrid() {
  // The delegate and the editors are children and are destroyed after this body runs. Detach and
  // the disconnect keep their late events and signals from calling into the grid.
  delegate_->Detach();
  if (editor_ != nullptr) editor_->disconnect(this);
}

// 1-based: view row 0 is grid row 1; 0 when no cell is current.
int TLuDrawGrid::Row() const { return currentIndex().isValid() ? currentIndex().row() + 1 : 0; }

int TLuDrawGrid::Col() const { return currentIndex().isValid() ? currentIndex().column() : 0; }

void TLuDrawGrid::SetCell(int row, int col) {
  if (model() == nullptr) return;
  // row - 1 turns a grid row back into a view row; row 0 or a row past the end gives an invalid
  // index, and the current cell stays.
  const QModelIndex index = model()->index(row - 1, col);
  if (index.isValid()) setCurrentIndex(index);
}

void TLuDrawGrid::SetAlwaysShowEditor(bool value) {
  alwaysShowEditor_ = value;
  if (!value && editor_ != nullptr) {
    // Closed by the stored cell, because the current index may already have moved.
    closePersistentEditor(model()->index(editorRow_ - 1, editorCol_));
    editor_ = nullptr;
  }
}

void TLuDrawGrid::OpenEditor() {
  if (!alwaysShowEditor_ || !currentIndex().isValid()) return;
  if (editor_ != nullptr && editorRow_ == Row() && editorCol_ == Col()) return;
  if (editor_ != nullptr) closePersistentEditor(model()->index(editorRow_ - 1, editorCol_));
  // openPersistentEditor calls createEditor, which sets editor_ through EditorCreated before the
  // focus check below.
  openPersistentEditor(currentIndex());
  const QWidget* focus = window() != nullptr ? window()->focusWidget() : nullptr;
  // Focus goes into the editor only if the grid or its window's focus was on the grid, so opening
  // never takes focus from another widget.
  if (editor_ != nullptr && (hasFocus() || focus == this)) editor_->setFocus();
}

void TLuDrawGrid::EditorCreated(QPlainTextEdit* editor, int row, int col) {
  editor_ = editor;
  editorRow_ = row;
  editorCol_ = col;
  // The editor == editor_ check silences an editor that has since been replaced. Row and col are
  // those of the editor's own cell.
  connect(editor, &QPlainTextEdit::textChanged, this, [this, editor, row, col] {
    if (OnSetEditText && editor == editor_) OnSetEditText(row, col, EditorText(editor));
  });
}

void TLuDrawGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (!current.isValid()) return;
  if (OnSelectCell) OnSelectCell(current.row() + 1, current.column());
  // Taken before OpenEditor replaces the editor, so the editor on the new cell gets the focus
  // back.
  const bool focused = editor_ != nullptr && editor_->hasFocus();
  OpenEditor();
  if (focused && editor_ != nullptr) editor_->setFocus();
}

// A key that reaches the grid while its cell editor is open is the
// editor's, with the editor's rules.
void TLuDrawGrid::keyPressEvent(QKeyEvent* event) {
  if (forwarding_) {
    // The editor did not take it: the key goes no further.
    event->ignore();
    return;
  }
  if (editor_ != nullptr) {
    // The key goes to the editor, where the delegate's filter applies EditorKey. If the key comes
    // back to the grid while forwarding_ is set, the branch above drops it.
    editor_->setFocus();
    forwarding_ = true;
    QCoreApplication::sendEvent(editor_, event);
    forwarding_ = false;
    return;
  }
  GridKey(event->key(), event->modifiers());
}

void TLuDrawGrid::GridKey(int key, Qt::KeyboardModifiers modifiers) {
  if (OnKeyDown) OnKeyDown(key, modifiers);
  // A handler that sets key to 0 cancels the move.
  if (key != 0) Navigate(key, modifiers);
}

// The grid's own moves between cells; no move wraps around a row's end
// except Tab.
void TLuDrawGrid::Navigate(int key, Qt::KeyboardModifiers modifiers) {
  if (model() == nullptr || model()->rowCount() == 0) return;
  const int rows = model()->rowCount();
  const int lastCol = model()->columnCount() - 1;
  const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
  int row = Row();
  int col = Col();
  // Rows per page are the viewport height divided by the default row height, at least 1. For
  // example, a 200-pixel viewport with 30-pixel rows gives 6.
  const int page = std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
  switch (key) {
    case Qt::Key_Left: col = std::max(0, col - 1); break;
    case Qt::Key_Right: col = std::min(lastCol, col + 1); break;
    // Row 1 is the first view row; the title row 0 is never reached.
    case Qt::Key_Up: row = std::max(1, row - 1); break;
    case Qt::Key_Down: row = std::min(rows, row + 1); break;
    case Qt::Key_Home:
      col = 0;
      if (ctrl) row = 1;
      break;
    case Qt::Key_End:
      col = lastCol;
      if (ctrl) row = rows;
      break;
    case Qt::Key_PageUp: row = std::max(1, row - page); break;
    case Qt::Key_PageDown: row = std::min(rows, row + page); break;
    // On the last column Tab goes to column 0 of the next row; on the last cell it stays put.
    case Qt::Key_Tab:
      if (col < lastCol) {
        ++col;
      } else if (row < rows) {
        col = 0;
        ++row;
      }
      break;
    case Qt::Key_Backtab:
      if (col > 0) {
        --col;
      } else if (row > 1) {
        col = lastCol;
        --row;
      }
      break;
    case Qt::Key_Escape:
      // Escape is posted to the window as a new key press, so the window handles it after this
      // event ends.
      if (QWidget* dialog = window()) QApplication::postEvent(dialog, new QKeyEvent(QEvent::KeyPress, key, modifiers));
      return;
    default: return;
  }
  SetCell(row, col);
}

bool TLuDrawGrid::EditorEvent(QObject* watched, QEvent* event) {
  if (watched == editor_ && event->type() == QEvent::KeyPress) return EditorKey(static_cast<QKeyEvent*>(event));
  if (watched == editor_ && event->type() == QEvent::ShortcutOverride &&
      !static_cast<QKeyEvent*>(event)->modifiers().testFlag(Qt::AltModifier)) {
    // The editor's keys are the grid's and the editor's, not shortcuts
    // (the dialog's mnemonics with Alt stay shortcuts).
    event->accept();
    return true;
  }
  return false;
}

// The cell editor's keys: those that move between cells go to the grid
// where the caret allows it; every other key reaches the grid's key event
// and then the editor.
bool TLuDrawGrid::EditorKey(QKeyEvent* event) {
  QPlainTextEdit* editor = editor_;
  const QTextCursor cursor = editor->textCursor();
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
  const bool shift = modifiers.testFlag(Qt::ShiftModifier);
  // characterCount includes the closing paragraph separator, so end is the last caret position.
  // For example, "ab" gives 3 - 1 = 2.
  const int end = editor->document()->characterCount() - 1;
  const bool atStart = cursor.position() == 0;
  const bool atEnd = cursor.position() == end;
  const bool selection = cursor.hasSelection();
  int key = event->key();
  // Backspace at the very start with nothing selected acts as Left and moves to the previous cell.
  if (key == Qt::Key_Backspace && atStart && !selection) key = Qt::Key_Left;
  bool toGrid = false;
  switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: toGrid = !modifiers.testFlag(Qt::AltModifier); break;
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: toGrid = true; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!ctrl) {
        // Plain Enter moves one cell right, like Right. Ctrl+Enter stays in the editor, and
        // TypedKey starts a new line for it.
        key = Qt::Key_Right;
        toGrid = true;
      }
      break;
    case Qt::Key_End: toGrid = ctrl || atEnd; break;
    case Qt::Key_Home: toGrid = ctrl || atStart; break;
    case Qt::Key_Left:
      // At the start of column 0, Left goes to the last column of the row above, or of row 1 on
      // the first row. This move skips OnKeyDown. In any other column Left is the grid's own Left.
      if (!shift && atStart && !selection && Row() >= 1) {
        if (Col() == 0) {
          SetCell(Row() > 1 ? Row() - 1 : Row(), model()->columnCount() - 1);
          return true;
        }
        toGrid = true;
      }
      break;
    case Qt::Key_Right: toGrid = !shift && atEnd && !selection; break;
    // Up and Down leave the editor only from its first or last line, or with Ctrl.
    case Qt::Key_Up: toGrid = ctrl || cursor.blockNumber() == 0; break;
    case Qt::Key_Down: toGrid = ctrl || cursor.blockNumber() == editor->document()->blockCount() - 1; break;
    case Qt::Key_Insert: toGrid = !shift; break;
    case Qt::Key_F2: {
      // F2 reaches OnKeyDown only. Unless the handler changed the key, the selection is dropped
      // and the caret kept. The editor never sees F2.
      if (OnKeyDown) OnKeyDown(key, modifiers);
      if (key == Qt::Key_F2) {
        QTextCursor plain = editor->textCursor();
        plain.clearSelection();
        editor->setTextCursor(plain);
      }
      return true;
    }
    default: break;
  }
  if (toGrid) {
    GridKey(key, modifiers);
    return true;
  }
  if (OnKeyDown) OnKeyDown(key, modifiers);
  // OnKeyDown set the key to 0, so it is consumed here.
  if (key == 0) return true;
  // false lets the editor process the key as usual.
  return TypedKey(event);
}

// A typed character: the column may refuse it or be full; Ctrl+Enter
// starts a new line.
bool TLuDrawGrid::TypedKey(QKeyEvent* event) {
  QPlainTextEdit* editor = editor_;
  const QString text = event->text();
  const int col = Col();
  if (!text.isEmpty() && event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter &&
      event->key() != Qt::Key_Delete) {
    const QChar ch = text.at(0);
    if (OnKeyPress && !OnKeyPress(col, ch)) return true;
    // The limit counts the text minus the selection that typing replaces. With limit 5, text
    // "abcde" and "cd" selected, length is 3 and the character is accepted.
    const int limit = OnEditLimit ? OnEditLimit(col) : 0;
    const int length = editor->toPlainText().size() - editor->textCursor().selectedText().size();
    if (limit > 0 && ch != QLatin1Char('\b') && length >= limit) return true;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Only Ctrl+Enter gets this far, because plain Enter went to the grid; it inserts a new line.
    editor->textCursor().insertBlock();
    return true;
  }
  return false;
}

// Delegate -------------------------------------------------------------------------

TLuGridDelegate::TLuGridDelegate(TLuDrawGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* TLuGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
  auto* editor = new QPlainTextEdit(parent);
  editor->setObjectName("CellEditor");
  editor->setFrameShape(QFrame::NoFrame);
  editor->setLineWrapMode(QPlainTextEdit::NoWrap);
  editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  editor->document()->setDocumentMargin(1);
  editor->setFont(grid_->font());
  // The row is passed 1-based, matching Row().
  grid_->EditorCreated(editor, index.row() + 1, index.column());
  return editor;
}

void TLuGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* edit = static_cast<QPlainTextEdit*>(editor);
  QString text = grid_->OnGetEditText ? grid_->OnGetEditText(index.row() + 1, index.column()) : QString();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Text that has not changed is not set again, so the caret and selection stay put while the user
  // types.
  if (edit->toPlainText() == text) return;
  // Blocking signals keeps setPlainText from raising textChanged and writing the same text back
  // through OnSetEditText.
  const QSignalBlocker block(edit);
  edit->setPlainText(text);
  edit->selectAll();
}

// What is typed is stored as it is typed.
void TLuGridDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}

bool TLuGridDelegate::eventFilter(QObject* watched, QEvent* event) {
  // grid_ is null after Detach, so only the base filter runs while the grid is destroyed.
  if (grid_ != nullptr && grid_->EditorEvent(watched, event)) return true;
  return QStyledItemDelegate::eventFilter(watched, event);
}

void TLuGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                           const QModelIndex&) const {
  editor->setGeometry(option.rect);
}
