// The generator grid's rows as a table model: eleven text columns (8-bit
// texts in the code page of the job's marker texts, shown as Unicode), the failing rows'
// error colour, sorting by a column and back to the unsorted order, and
// cell edits that go through an undo stack.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "output/grid/GridCells.h"
#include "output/grid/GridScripts.h"

class QUndoStack;

// RGB(255, 195, 219).
inline constexpr uint32_t kGridErrorColour = 0x00DBC3FF;

class TGenGridModel : public QAbstractTableModel {
 public:
  explicit TGenGridModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // An edit by the user: an undoable change of the cell's text.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Empty rows (no strip width, not failing).
  bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
  bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

  // Replaces every row; the unsorted order is the order given.
  void SetRows(std::vector<TGridRow> rows);
  const std::vector<TGridRow>& Rows() const { return rows_; }
  const TGridRow& Row(int row) const { return rows_.at(static_cast<size_t>(row)); }
  // Row (0-based) of the row with this identity, -1 when it is gone.
  int RowOfId(uint64_t id) const;
  void SetTitles(const std::array<QString, kGridColumns>& titles);
  // The code page of the cells' 8-bit texts (that of the job's marker
  // texts, so the cells show what the plate shows); the language's until set.
  void SetCodePage(int codePage) { codePage_ = codePage; }
  int CodePage() const;
  // The scripts of the rows (the default code page is CodePage()).
  void SetScripts(TGridScripts scripts) { scripts_ = std::move(scripts); }
  TGridScripts Scripts() const;
  // Text typed, pasted or replaced for a cell, in the row's script (the row
  // moves to one of the markers' face that holds it when its own does
  // not); none after OnTextRefused when no script does.
  std::optional<std::string> StoredFor(int row, int column, const QString& text);
  std::function<void(const QString& refused)> OnTextRefused;

  // Text of a cell (column from 1), without undo; reports the change.
  void SetCellText(int row, int column, const std::string& text);
  const std::string& CellText(int row, int column) const { return Row(row).Cell(column); }
  // The same through the undo stack (when one is set); false when the
  // cell refuses the text (OnCellRefused).
  bool EditCell(int row, int column, const std::string& text);
  // Rewrites a whole row (defaults, copies from above) without undo.
  void ReplaceRow(int row, const TGridRow& cells);
  void SetFailing(int row, bool failing);

  // Stable sort by a column (from 1): copies and step as numbers, the
  // others as numbers when both read as numbers, else as text ignoring
  // case. Column 0 restores the unsorted order.
  void SortByColumn(int column, Qt::SortOrder order);
  int SortColumn() const { return sortColumn_; }

  QUndoStack* UndoStack = nullptr;
  // A copies cell the grid refuses (more copies than a run makes, or below
  // the 32-bit range): the cell keeps its text and this is called instead
  // (row 0-based, column from 1).
  std::function<void(int row, int column)> OnCellRefused;
  // A cell's text changed (row and column from 1... row 0-based).
  std::function<void(int row, int column)> OnCellChanged;

 private:
  TGridRow NewRow();

  std::vector<TGridRow> rows_;
  std::array<QString, kGridColumns> titles_;
  uint64_t nextId_ = 1;
  uint64_t nextOrder_ = 1;
  int sortColumn_ = 0;
  int codePage_ = 0;  // 0: the language's
  TGridScripts scripts_;
};
