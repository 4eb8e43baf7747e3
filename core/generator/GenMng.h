// A job's generator: the ordered generator rows from which the texts of the
// job's input fields are produced, stored beside the job file (".TGN"), with
// the list operations of the generator window (grid cells, sorting, search,
// marks, group and head lists) and the copying of rows through the clipboard.
#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/generator/GenBridge.h"
#include "core/generator/GenGrid.h"
#include "core/stream/Collection.h"

class TBaseField;
class TFieldInterface;
class TGenRec;
class TTrPrj;

// A run that cannot go on: the fields ran out and the copies of the first
// plate that would be appended hold no field the run can write into.
class EGeneratorRunError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A list of texts handed to the caller (the job's group and head lists).
using TTextList = std::vector<std::string>;

class TGenMng : public TStreamableObject, public TGenTextSink {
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
  // Next row whose start text holds text, from the row after the grid's
  // current one, wrapping once to the first row. Characters are compared:
  // each row's text is read in its own code page, and case is ignored in
  // every script.
  bool FindNext(const QString& text);
  void SortByColumn(uint8_t column);

  // Marks and lists.
  void ClearMarks();
  std::optional<TTextList> GroupList() const;
  std::optional<TTextList> Head1List() const;
  std::optional<TTextList> Head2List() const;

  // Clipboard (format ClipboardFormatGen, data in ClipboardFileName).
  void CopyMarkedRows();
  void PasteRows();

  // Running (built-in engine or library, chosen by UseNewGen).
  // Fills the seven parts of row from its start and end texts; sets its
  // ParseError and the sign of its Step.
  static void ParseRow(TGenRec& row);
  // Writes the texts of all rows into the job's fields, appending copies of
  // the first plate as needed; clears the fields left over, deletes the
  // plates after the last one used and selects the field after the last
  // one written. A row asking for more than kMaxGeneratorCopies copies
  // raises ECopiesOverLimit before anything changes.
  void Run();
  // Writes text into the next writable input field, filling the reference
  // and header fields met on the way. Raises EGeneratorRunError when the
  // fields run out and the first plate offers no writable field.
  void FeedText(std::string_view text) override;
  // True for an editable input field whose attribute set is no picture: a
  // field the run writes texts into.
  static bool IsWritableInput(const TBaseField& field);

  // Keeping the rows in step with manual edits of input fields.
  void AddRowForField(TBaseField* field);
  void InsertRowForField(TBaseField* field);
  void UpdateRowForField(TBaseField* field);
  void SplitRowIntoFixedRows(TGenRec* row);
  void DeleteRow(int32_t index);
  TBaseField* PrevInputField(int32_t index);
  TBaseField* NextGeneratedInputField(int32_t index);
  static std::unique_ptr<TGenRec> CloneRow(const TGenRec& row);
  void ShiftRowIndexes(int32_t from, int32_t delta);

  // Stored.
  int32_t Reserved = 0;
  std::unique_ptr<TCollection> Rows;  // of TGenRec, owned
  bool AutoGroupRows = false;
  bool RowsChanged = false;

  // Run time.
  TTrPrj* Job = nullptr;
  uint8_t SortColumn = scNone;
  bool RunPending = false;

  // Run state, valid while Run runs.
  int32_t RunFieldIndex = 0;
  TGenRec* RunRow = nullptr;
  int32_t RunRowIndex = 0;
  int32_t HeadCount = 0;
  bool FirstFieldPending = true;
  int32_t RunWalked = 0;

 private:
  void ResetRunState();
  void CheckCopies() const;
  std::filesystem::path SourceFile() const;
  bool FirstPlateWritable();
  TFieldInterface& Fields() const;
  void GenerateRow(TGenRec& row);
  void FillTrailingReference();
  bool InsertFillerRow(int32_t index);
  int32_t WritableInputsUpToHeader() const;
  void ClearRemainingFields();
  void DeleteSurplusPlates();
  void SelectField(int32_t index);
  int32_t FieldIndex(const TBaseField* field);
  int32_t GeneratedRow(int32_t fieldIndex);
  void AddGapRow(int32_t fieldIndex);
  TGenRec* InsertRowAt(int32_t index, std::unique_ptr<TGenRec> row);
  void NameFirstField(TGenRec& row, int32_t fieldIndex);
  void RowsChangedOnGrid();
  // A field the run wrote a text of the row into: it takes the row's script
  // when its own is another and the text needs it.
  void NoteFieldScript(TBaseField& field, std::string_view text);
  void TakeRunScripts();

  std::optional<TTextList> DistinctTexts(std::string TGenRec::*member) const;
  void RepaintGrid() const;

  TGenGrid* grid_ = nullptr;
  int8_t firstPlateWritable_ = -1;  // -1: not yet asked in this run
  // The character set the current row's texts are written in (-1: unknown),
  // and the fields that are to take a row's script at the end of the run.
  int runCharset_ = -1;
  std::vector<std::pair<TBaseField*, int>> runScripts_;
};
