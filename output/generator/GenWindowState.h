// The generator window's state without its widgets: the bound job and
// generator, the edit mode, the insert position, the mark anchor, and the
// commands on the rows (marking, deleting, clearing, sorting), the pending
// state and the run.
#pragma once

#include <cstdint>

class TGenGrid;
class TGenMng;
class TGenRec;
class TGenWindowPeers;
class TTrPrj;

class TGenWindowState {
 public:
  // Edit modes.
  enum : uint8_t { emBrowse = 0, emNew = 1, emModify = 2, emInsert = 3 };

  TGenWindowState(TGenWindowPeers& peers, TGenGrid& grid);

  // Binds job's generator to the grid; with no job the grid draws nothing
  // and shows two empty lines. A previous job that is still open keeps no
  // pointer to the grid.
  void BindJob(TTrPrj* job);
  TTrPrj* Job() const { return job_; }
  TGenMng* Generator() const { return generator_; }
  TGenGrid& Grid() const { return grid_; }
  TGenWindowPeers& Peers() const { return peers_; }
  // Rows of the bound generator, 0 without one.
  int32_t RowCount() const;
  // Hands the generator's rows to the grid again (count and draw handler).
  void Rebind();
  // The list row of the grid's current line, -1 for none.
  int32_t CurrentRowIndex() const;

  // A click on the row with this index. Answers the row to show in the
  // editor, or none when the click is ignored.
  TGenRec* ClickRow(int32_t index, bool ctrl, bool shift);
  // Ctrl+Space: toggles the current row's mark. True when it acted.
  bool ToggleCurrentRow();
  // Navigation buttons: the grid's current line only.
  void MoveFirst();
  void MovePrevious();
  void MoveNext();
  void MoveLast();
  // A click on the header of a grid column: sorts by columns 0, 1, 4, 5, 6.
  void SortByGridColumn(int32_t column);

  // "Cancella": asks, then frees the marked rows.
  void DeleteMarkedRows();
  // "Azzera": asks, then frees all rows and runs the generator on none.
  void ClearAllRows();
  // The insert position within 0..RowCount().
  int32_t ClampedInsertPosition();

  // The pending state of the bound generator and the properties lock.
  void SetModified(bool value);
  // Runs the bound generator and ends the pending state.
  void RunGenerator();

  uint8_t EditMode = emBrowse;
  int32_t InsertPosition = 0;
  int32_t MarkAnchor = 0;
  bool Filling = false;
  // True when the start box had the focus last, false for the end box.
  bool LastMemoStart = true;
  bool SelectAllOnEnter = true;

 private:
  void MarkRange(int32_t from, int32_t to);

  TGenWindowPeers& peers_;
  TGenGrid& grid_;
  TTrPrj* job_ = nullptr;
  TGenMng* generator_ = nullptr;
};
