// The generator grid's editing: cell rules on rows, the keys that add,
// insert and delete rows, the row check, the clipboard, sorting, find and
// replace, and the options.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTableView>
#include <QUndoStack>
#include <algorithm>
#include <set>
#include <utility>

#include "app/widgets/ErrorBox.h"
#include "app/widgets/MessageBoxFlags.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "output/grid/FormGridGen.h"
#include "output/grid/FormGridOptions.h"
#include "output/grid/GridFindDialogs.h"
#include "platform/codepage/TextScript.h"

void TFormGridGen::ApplyRowDefaults(int row) {
  // Rows outside the model are ignored. The row is copied, the defaults are applied to the copy,
  // and the copy replaces the row.
  if (row < 0 || row >= model_->rowCount()) return;
  TGridRow cells = model_->Row(row);
  ::ApplyRowDefaults(cells, options_);
  model_->ReplaceRow(row, cells);
}

void TFormGridGen::InitNewRow(int row) {
  if (row < 0 || row >= model_->rowCount()) return;
  TGridRow cells = model_->Row(row);
  ::ApplyRowDefaults(cells, options_);
  // Row 0 has no previous row, so it gets only the defaults. Other rows then take from the row
  // above whatever CopyFromPreviousRow copies under the current options.
  if (row > 0) CopyFromPreviousRow(cells, model_->Row(row - 1), options_);
  model_->ReplaceRow(row, cells);
  SetCurrent(row, 0);
}

// A row that is gone when its check arrives is left alone.
void TFormGridGen::CheckRow(int row) {
  if (row < 0 || row >= model_->rowCount()) return;
  // The failing mark is set when the row does not parse and cleared when it does.
  model_->SetFailing(row, !RowParses(model_->Row(row)));
}

int32_t TFormGridGen::CheckAllRows() {
  int32_t failing = 0;
  for (int row = 0; row < model_->rowCount(); ++row) {
    // Defaults are applied to each row before its check, so the count is of the rows as WriteBack
    // will then read them when closing.
    ApplyRowDefaults(row);
    CheckRow(row);
    if (model_->Row(row).Failing) ++failing;
  }
  return failing;
}

bool TFormGridGen::IsEmpty() const { return ::IsEmpty(model_->Rows()); }

int TFormGridGen::CurrentRow() const {
  const QModelIndex index = grid_->currentIndex();
  // With no current cell, row 0 is treated as current.
  return index.isValid() ? index.row() : 0;
}

void TFormGridGen::SetCurrent(int row, int column) {
  grid_->setCurrentIndex(model_->index(row, column));
}

int TFormGridGen::AppendRow() {
  const int row = model_->rowCount();
  model_->insertRows(row, 1);
  return row;
}

void TFormGridGen::CellChanged(int row, int column) {
  // Only edits to the start, end and step columns queue a check. Changes made while Loading is
  // held never do.
  if (Loading() || (column != gcStart && column != gcEnd && column != gcStep)) return;
  PostRowCheck(row);
}

// The check runs once the edit is over, on the row wherever it is then.
void TFormGridGen::PostRowCheck(int row) {
  // The row is found again by Id, not by index, because a sort, insert or delete before the queued
  // call runs can move it. Being queued, the check runs only after the current event finishes.
  const uint64_t id = model_->Row(row).Id;
  QMetaObject::invokeMethod(
      this, [this, id] { CheckRow(model_->RowOfId(id)); }, Qt::QueuedConnection);
}

// A paste may refuse many cells: one message, once the paste is over.
void TFormGridGen::PostCellRefused(const QString& message) {
  // While one message is pending, later refusals are dropped and the first message text is kept. A
  // paste that refuses five cells shows one box.
  if (refusalPending_) return;
  refusalPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this, message] {
        // The flag is cleared before the box opens, so a refusal made while the box is up queues a
        // new one.
        refusalPending_ = false;
        ShowSystemMessage(message, UiText(1001), MB_OK | MB_ICONSTOP);
      },
      Qt::QueuedConnection);
}

namespace {

constexpr int32_t kTextNoScriptHolds = 6882;

}  // namespace

// One message for all the cells refused by one edit or paste.
void TFormGridGen::PostTextRefused(const QString& characters) {
  for (const QString& c : TTextScript::Characters(characters)) {
    // Characters refused by any cell are gathered once each, in the order first seen, into the one
    // pending message.
    if (!refusedCharacters_.contains(c)) refusedCharacters_ += c;
  }
  if (textRefusalPending_) return;
  textRefusalPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        textRefusalPending_ = false;
        // The gathered characters are taken and emptied in one step, so the next edit starts a
        // fresh list.
        const QString shown = std::exchange(refusedCharacters_, QString());
        ShowSystemMessage(UiText(kTextNoScriptHolds) + QStringLiteral("\n") + shown, UiText(1001), MB_OK | MB_ICONSTOP);
      },
      Qt::QueuedConnection);
}

bool TFormGridGen::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses on the grid are checked. A true answer from GridKey consumes the key before
  // the view sees it.
  if (watched == grid_ && event->type() == QEvent::KeyPress) return GridKey(static_cast<QKeyEvent*>(event));
  return QMainWindow::eventFilter(watched, event);
}

bool TFormGridGen::GridKey(QKeyEvent* key) {
  const int row = CurrentRow();
  const int column = grid_->currentIndex().isValid() ? grid_->currentIndex().column() : 0;
  const bool last = row == model_->rowCount() - 1;
  // The keypad flag is stripped, so the keypad Enter and arrows behave as the main keys do.
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Ctrl+Enter is left to the grid.
      if ((modifiers & Qt::ControlModifier) != 0) return false;
      // Enter on the last row adds a row in the same column and fills it from the row above. On
      // any other row, Enter moves one row down.
      if (last) {
        const int added = AppendRow();
        SetCurrent(added, column);
        InitNewRow(added);
      } else {
        SetCurrent(row + 1, column);
      }
      return true;
    case Qt::Key_Insert:
      // The new row is inserted above the current one. A plain Insert below row 0 also copies from
      // the row above. With a modifier, or at row 0, the row gets only defaults and the cursor
      // stays in its column.
      model_->insertRows(row, 1);
      ApplyRowDefaults(row);
      if (modifiers == Qt::NoModifier && row > 0) {
        InitNewRow(row);
      } else {
        SetCurrent(row, column);
      }
      return true;
    case Qt::Key_Down:
      // Down only adds a row from the last row, with no modifier, and the new row gets defaults
      // only, not the row above.
      if (!last || modifiers != Qt::NoModifier) return false;
      ApplyRowDefaults(AppendRow());
      SetCurrent(row + 1, column);
      return true;
    case Qt::Key_Tab:
      // Tab only adds a row from the last column of the last row. The cursor then wraps to column
      // 0 of the new row.
      if (!last || column != kGridColumns - 1) return false;
      ApplyRowDefaults(AppendRow());
      SetCurrent(row + 1, 0);
      return true;
    default: return false;
  }
}

void TFormGridGen::DeleteSelectedRows() {
  EndEditing();
  std::set<int> rows;
  // Rows of all selected cells are collected once each. With no selection, the current row is
  // used.
  for (const QModelIndex& index : grid_->selectionModel()->selectedIndexes()) rows.insert(index.row());
  if (rows.empty() && grid_->currentIndex().isValid()) rows.insert(grid_->currentIndex().row());
  // Rows are removed from the bottom up, so the indices still to be removed stay valid.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) model_->removeRows(*it, 1);
  // The grid always keeps at least one row. The undo history is dropped after any deletion.
  if (model_->rowCount() == 0) model_->insertRows(0, 1);
  undo_->clear();
  // The cursor goes to the first removed index, clamped to the last row. Removing rows 2 and 5 out
  // of 6 leaves 4 rows and puts the cursor on row 2.
  SetCurrent(std::min(rows.empty() ? 0 : *rows.begin(), model_->rowCount() - 1), 0);
}

void TFormGridGen::RemoveSort() {
  const TLoadingScope loading(*this);
  // Model column 0 is never reached by a header click, since those sort section + 1. Sorting on it
  // ascending gives the order without a user sort.
  model_->SortByColumn(0, Qt::AscendingOrder);
  grid_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

namespace {

struct TBlock {
  int top = 0;
  int left = 0;
  int rows = 0;
  int columns = 0;
};

TBlock SelectedBlock(const QTableView& grid) {
  // Answers the bounding rectangle of the selection, including unselected cells inside it. Cells
  // (2,1) and (4,3) give top 2, left 1, 3 rows and 3 columns.
  const QModelIndexList indexes = grid.selectionModel()->selectedIndexes();
  if (indexes.isEmpty()) {
    const QModelIndex current = grid.currentIndex();
    // With no selection, the current cell is a 1x1 block. With no current cell either, the block
    // is empty, at 0,0.
    return current.isValid() ? TBlock{current.row(), current.column(), 1, 1} : TBlock{};
  }
  int top = indexes.front().row();
  int bottom = top;
  int left = indexes.front().column();
  int right = left;
  for (const QModelIndex& index : indexes) {
    top = std::min(top, index.row());
    bottom = std::max(bottom, index.row());
    left = std::min(left, index.column());
    right = std::max(right, index.column());
  }
  return {top, left, bottom - top + 1, right - left + 1};
}

}  // namespace

void TFormGridGen::CopyCells() {
  EndEditing();
  const TBlock block = SelectedBlock(*grid_);
  QStringList lines;
  for (int r = block.top; r < block.top + block.rows; ++r) {
    QStringList cells;
    for (int c = block.left; c < block.left + block.columns; ++c) cells << model_->index(r, c).data().toString();
    lines << cells.join('\t');
  }
  // Cells are joined by tabs and rows by CRLF, with a CRLF after the last row too. An empty block
  // copies just "\r\n".
  QApplication::clipboard()->setText(lines.join("\r\n") + "\r\n");
}

void TFormGridGen::CutCells() {
  CopyCells();
  const TBlock block = SelectedBlock(*grid_);
  // All the emptied cells form one macro, so one undo restores the whole cut. EditCell numbers
  // columns one past the view's.
  undo_->beginMacro("cut");
  for (int r = block.top; r < block.top + block.rows; ++r) {
    for (int c = block.left; c < block.left + block.columns; ++c) model_->EditCell(r, c + 1, std::string());
  }
  undo_->endMacro();
}

void TFormGridGen::PasteCells() {
  EndEditing();
  Paste(QApplication::clipboard()->text());
}

// Tab-separated rows from the current cell on; rows are added as needed. With
// the smart clipboard a block smaller than the selection repeats over it.
void TFormGridGen::Paste(const QString& text) {
  // Any line ending splits rows, and trailing empty lines are dropped, which removes the final
  // CRLF CopyCells adds.
  QStringList lines = text.split(QRegularExpression("\r\n|\r|\n"));
  while (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
  if (lines.isEmpty()) return;
  std::vector<QStringList> block;
  int width = 0;
  for (const QString& line : lines) {
    block.push_back(line.split('\t'));
    width = std::max(width, static_cast<int>(block.back().size()));
  }
  const int height = static_cast<int>(block.size());
  TBlock target = SelectedBlock(*grid_);
  int rows = height;
  int columns = width;
  // The block repeats only in whole copies, and only when the selection is at least as big in both
  // directions and bigger in one. A 2x3 block over a 5x7 selection fills 4 rows and 6 columns.
  if (options_.SmartClipboard && target.rows >= height && target.columns >= width &&
      (target.rows > height || target.columns > width)) {
    rows = target.rows / height * height;
    columns = target.columns / width * width;
  }
  undo_->beginMacro("paste");
  while (model_->rowCount() < target.top + rows) ApplyRowDefaults(AppendRow());
  for (int r = 0; r < rows; ++r) {
    const QStringList& cells = block[static_cast<size_t>(r % height)];
    // Cells past the last grid column are cut off. A cell that a short line lacks is skipped
    // rather than emptied.
    for (int c = 0; c < columns && target.left + c < kGridColumns; ++c) {
      const int cellIndex = c % width;
      if (cellIndex >= cells.size()) continue;
      const int column = target.left + c + 1;
      const std::optional<std::string> text = model_->StoredFor(target.top + r, column, cells[cellIndex]);
      // A text StoredFor refuses leaves the cell unchanged.
      if (!text) continue;
      model_->EditCell(target.top + r, column, NormalizePastedCell(column, *text, options_));
    }
  }
  undo_->endMacro();
}

void TFormGridGen::ShowOptions() {
  // Without the options dialog, nothing happens. The new options apply only when the dialog is
  // accepted, and they are not applied to rows already in the grid.
  if (FormGridOptions == nullptr) return;
  FormGridOptions->SetOptions(options_);
  if (FormGridOptions->exec() == QDialog::Accepted) options_ = FormGridOptions->Options();
}

void TFormGridGen::ShowFind() {
  // Editing is ended so the search sees the committed text. The dialog is shown without blocking
  // the grid, then raised.
  EndEditing();
  findDialog_->show();
  findDialog_->raise();
}

void TFormGridGen::ShowReplace() {
  EndEditing();
  replaceDialog_->show();
  replaceDialog_->raise();
}
