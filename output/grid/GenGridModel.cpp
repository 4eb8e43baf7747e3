/*
 * Holds the generator grid's rows as a flat table model. Each TGridRow carries an Id that never
 * changes and an Order that records its place in the unsorted order. Cells are 8-bit texts shown
 * through Scripts().Shown. A user edit goes setData, then StoredFor (encoding, possibly changing
 * the row's script), then EditCell (the copies check), then an undo command or SetCellText, which
 * reports the change through OnCellChanged. Sorting is stable and moves persistent indexes by Id,
 * so views keep their selection. Each std::function callback is checked before it is called.
 */
#include "output/grid/GenGridModel.h"

#include <QColor>
#include <QUndoCommand>
#include <QUndoStack>
#include <algorithm>
#include <optional>

#include "app/widgets/UiText.h"
#include "core/settings/LangTable.h"
#include "output/csv/TextNumbers.h"
#include "platform/codepage/CodePage.h"

namespace {

// Reads a Windows-style colour with red in the low byte: kGridErrorColour 0x00DBC3FF gives red
// 0xFF, green 0xC3 and blue 0xDB.
QColor WindowsColour(uint32_t value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

// One cell's text changed by the user; the row is found again by its
// identity, so that sorting and row edits in between do not misplace it.
class TCellEdit : public QUndoCommand {
 public:
  TCellEdit(TGenGridModel& model, uint64_t id, int column, std::string before, std::string after)
      : model_(model), id_(id), column_(column), before_(std::move(before)), after_(std::move(after)) {}
  void undo() override { Apply(before_); }
  void redo() override { Apply(after_); }

 private:
  // A row removed or replaced since the edit gives -1, and the command then does nothing.
  void Apply(const std::string& text) {
    const int row = model_.RowOfId(id_);
    if (row >= 0) model_.SetCellText(row, column_, text);
  }

  TGenGridModel& model_;
  uint64_t id_;
  int column_;
  std::string before_;
  std::string after_;
};

// Trims the text first; unreadable text gives no value.
std::optional<double> Number(const std::string& text) { return ReadDecimal(TrimText(text)); }

// Copies and step compare as numbers (unreadable as 0); other columns as
// numbers when both read, else as text ignoring case.
bool Less(const std::string& a, const std::string& b, int column, int codePage) {
  const std::optional<double> x = Number(a);
  const std::optional<double> y = Number(b);
  // Unreadable copies or step count as 0, so "abc" ties with "0" and the stable sort keeps their
  // order.
  if (column == gcCopies || column == gcStep) return x.value_or(0.0) < y.value_or(0.0);
  if (x && y) return *x < *y;
  // The bytes are converted in the grid's code page before the case-insensitive text comparison.
  return ToQString(a, codePage).compare(ToQString(b, codePage), Qt::CaseInsensitive) < 0;
}

}  // namespace

TGenGridModel::TGenGridModel(QObject* parent) : QAbstractTableModel(parent) {}

// Any value not above 0 falls back to the current language's code page.
int TGenGridModel::CodePage() const { return codePage_ > 0 ? codePage_ : CodePageOfLanguage(CurrentLanguage); }


TGridScripts TGenGridModel::Scripts() const {
  TGridScripts scripts = scripts_;
  // Returns a copy with the default code page filled in, so scripts_ itself never holds it.
  scripts.DefaultCodePage = CodePage();
  return scripts;
}

std::optional<std::string> TGenGridModel::StoredFor(int row, int column, const QString& text) {
  if (row < 0 || row >= rowCount()) return std::nullopt;
  TGridRow& cells = rows_[static_cast<size_t>(row)];
  const int charset = cells.Charset;
  QString refused;
  std::optional<std::string> bytes = Scripts().Store(cells, column, text, refused);
  if (!bytes) {
    if (OnTextRefused) OnTextRefused(refused);
    return std::nullopt;
  }
  // Store may move the row to another script; every cell of the row then displays differently, so
  // the whole row is signalled.
  if (cells.Charset != charset) dataChanged(index(row, 0), index(row, kGridColumns - 1));
  return bytes;
}

int TGenGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TGenGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kGridColumns; }

QVariant TGenGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const TGridRow& row = Row(index.row());
  switch (role) {
    case Qt::DisplayRole:
    // Columns are 0-based in the view and 1-based in TGridRow, hence the + 1.
    case Qt::EditRole: return Scripts().Shown(row, row.Cell(index.column() + 1));
    case Qt::BackgroundRole: return row.Failing ? QVariant(WindowsColour(kGridErrorColour)) : QVariant();
    default: return {};
  }
}

bool TGenGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount()) return false;
  const std::optional<std::string> text = StoredFor(index.row(), index.column() + 1, value.toString());
  if (!text) return false;
  // Unchanged stored text succeeds without an undo entry.
  if (*text == CellText(index.row(), index.column() + 1)) return true;
  return EditCell(index.row(), index.column() + 1, *text);
}

Qt::ItemFlags TGenGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant TGenGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return QString();
  return section >= 0 && section < kGridColumns ? titles_[static_cast<size_t>(section)] : QString();
}

TGridRow TGenGridModel::NewRow() {
  TGridRow row;
  row.Id = nextId_++;
  row.Order = nextOrder_++;
  return row;
}

bool TGenGridModel::insertRows(int row, int count, const QModelIndex& parent) {
  if (parent.isValid() || row < 0 || row > rowCount() || count <= 0) return false;
  beginInsertRows(QModelIndex(), row, row + count - 1);
  for (int i = 0; i < count; ++i) rows_.insert(rows_.begin() + row + i, NewRow());
  // Unsorted, the new rows take their place in the unsorted order too.
  if (sortColumn_ == 0) {
    // Renumbers every row in its shown order, so the unsorted order matches the screen. When
    // sorted, new rows keep their fresh, largest Order and go to the end once the unsorted order
    // is restored.
    for (TGridRow& each : rows_) each.Order = nextOrder_++;
  }
  endInsertRows();
  return true;
}

bool TGenGridModel::removeRows(int row, int count, const QModelIndex& parent) {
  if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount()) return false;
  beginRemoveRows(QModelIndex(), row, row + count - 1);
  rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
  endRemoveRows();
  return true;
}

void TGenGridModel::SetRows(std::vector<TGridRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  // Loaded rows get fresh Ids, so undo commands naming earlier Ids find no row and do nothing.
  for (TGridRow& row : rows_) {
    row.Id = nextId_++;
    row.Order = nextOrder_++;
  }
  sortColumn_ = 0;
  endResetModel();
}

int TGenGridModel::RowOfId(uint64_t id) const {
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].Id == id) return static_cast<int>(i);
  }
  return -1;
}

void TGenGridModel::SetTitles(const std::array<QString, kGridColumns>& titles) {
  titles_ = titles;
  headerDataChanged(Qt::Horizontal, 0, kGridColumns - 1);
}

void TGenGridModel::SetCellText(int row, int column, const std::string& text) {
  if (row < 0 || row >= rowCount() || column < 1 || column > kGridColumns) return;
  rows_[static_cast<size_t>(row)].Cell(column) = text;
  const QModelIndex cell = index(row, column - 1);
  dataChanged(cell, cell);
  if (OnCellChanged) OnCellChanged(row, column);
}

bool TGenGridModel::EditCell(int row, int column, const std::string& text) {
  if (row < 0 || row >= rowCount()) return false;
  // A refused copies text leaves the cell unchanged and only the callback runs.
  if (column == gcCopies && !CopiesCellEditable(text)) {
    if (OnCellRefused) OnCellRefused(row, column);
    return false;
  }
  if (UndoStack == nullptr) {
    SetCellText(row, column, text);
  } else {
    // QUndoStack::push runs redo at once, so the text is applied here; the old text is captured
    // before that.
    UndoStack->push(new TCellEdit(*this, Row(row).Id, column, CellText(row, column), text));
  }
  return true;
}

void TGenGridModel::ReplaceRow(int row, const TGridRow& cells) {
  if (row < 0 || row >= rowCount()) return;
  // Only the cells and the charset are copied; the target keeps its Id, Order and Failing state.
  rows_[static_cast<size_t>(row)].Cells = cells.Cells;
  rows_[static_cast<size_t>(row)].Charset = cells.Charset;
  dataChanged(index(row, 0), index(row, kGridColumns - 1));
}

void TGenGridModel::SetFailing(int row, bool failing) {
  if (row < 0 || row >= rowCount() || Row(row).Failing == failing) return;
  rows_[static_cast<size_t>(row)].Failing = failing;
  // Only the background role is signalled, since the text is unchanged.
  dataChanged(index(row, 0), index(row, kGridColumns - 1), {Qt::BackgroundRole});
}

void TGenGridModel::SortByColumn(int column, Qt::SortOrder order) {
  layoutAboutToBeChanged();
  // Persistent indexes are recorded as Ids before the sort so they can be found again afterwards.
  const QModelIndexList before = persistentIndexList();
  std::vector<uint64_t> ids;
  for (const QModelIndex& index : before) ids.push_back(Row(index.row()).Id);
  if (column <= 0 || column > kGridColumns) {
    // A column out of range sorts by Order, restoring the unsorted order.
    std::stable_sort(rows_.begin(), rows_.end(), [](const TGridRow& a, const TGridRow& b) { return a.Order < b.Order; });
    sortColumn_ = 0;
  } else {
    const int codePage = CodePage();
    std::stable_sort(rows_.begin(), rows_.end(), [column, order, codePage](const TGridRow& a, const TGridRow& b) {
      // Descending swaps the arguments instead of negating the result, which keeps a strict
      // ordering; equal keys keep their previous order.
      return order == Qt::AscendingOrder ? Less(a.Cell(column), b.Cell(column), column, codePage)
                                         : Less(b.Cell(column), a.Cell(column), column, codePage);
    });
    sortColumn_ = column;
  }
  QModelIndexList after;
  // Each persistent index moves to its row's new position in the same column.
  for (int i = 0; i < before.size(); ++i) after.append(index(RowOfId(ids[static_cast<size_t>(i)]), before[i].column()));
  changePersistentIndexList(before, after);
  layoutChanged();
}
