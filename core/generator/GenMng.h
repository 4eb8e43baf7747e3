// A job's generator: the ordered generator rows from which the texts of the
// job's input fields are produced, stored beside the job file (".TGN"), with
// the list operations of the generator window (grid cells, sorting, search,
// marks, group and head lists) and the copying of rows through the clipboard.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/generator/GenGrid.h"
#include "core/stream/Collection.h"

class TGenRec;
class TTrPrj;

// A list of texts handed to the caller (the job's group and head lists).
using TTextList = std::vector<std::string>;

class TGenMng : public TStreamableObject {
 public:
  static constexpr uint16_t kStreamCode = 1270;
  static constexpr int32_t kSortKeyWidth = 30;

  // Sort columns (SortColumn).
  enum : uint8_t { scNone = 0, scStartText = 1, scEndText = 2, scGroup = 3, scHead1 = 4, scHead2 = 5 };

  explicit TGenMng(TTrPrj* job = nullptr);
  ~TGenMng() override;
  TGenMng(const TGenMng&) = delete;
  TGenMng& operator=(const TGenMng&) = delete;

  uint16_t StreamCode() const override { return kStreamCode; }
  void Load(TObjectStream& stream) override;
  void Store(TObjectStream& stream) const override;

  int32_t RowCount() const { return Rows->Count(); }
  TGenRec* Row(int32_t index) const;
  int32_t IndexOfRow(const TGenRec* row) const;

  // Grid.
  void BindGrid(TGenGrid* grid);
  TGenGrid* Grid() const { return grid_; }
  // The cell-drawing event installed on the bound grid.
  void DrawCell(int32_t column, int32_t line, const TRect& rect, uint32_t state);
  // What the cell at column and line shows.
  TGenCell CellContent(int32_t column, int32_t line) const;
  // Appends row, makes it the grid's current row and answers its index.
  int32_t AddRow(std::unique_ptr<TGenRec> row);
  // The row of the grid's current line; none without a grid.
  TGenRec* CurrentRow() const;
  void SelectRow(const TGenRec* row);
  // Next row whose start text holds text (ASCII case ignored), from the row
  // after the grid's current one, wrapping once to the first row.
  bool FindNext(const std::string& text);
  void SortByColumn(uint8_t column);

  // Marks and lists.
  void ClearMarks();
  std::optional<TTextList> GroupList() const;
  std::optional<TTextList> Head1List() const;
  std::optional<TTextList> Head2List() const;

  // Clipboard (format ClipboardFormatGen, data in ClipboardFileName).
  void CopyMarkedRows();
  void PasteRows();

  // Stored.
  int32_t Reserved = 0;
  std::unique_ptr<TCollection> Rows;  // of TGenRec, owned
  bool AutoGroupRows = false;
  bool RowsChanged = false;

  // Run time.
  TTrPrj* Job = nullptr;
  uint8_t SortColumn = scNone;
  bool RunPending = false;

 private:
  std::optional<TTextList> DistinctTexts(std::string TGenRec::*member) const;
  void RepaintGrid() const;

  TGenGrid* grid_ = nullptr;
};
