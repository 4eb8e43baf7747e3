#include "output/generator/GenWindowState.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/widgets/MessageBoxFlags.h"
#include "core/generator/GenGrid.h"
#include "core/generator/GenGridColumns.h"
#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/model/BaseField.h"
#include "core/model/FieldInterface.h"
#include "core/model/TrPrj.h"
#include "output/generator/GenWindowPeers.h"

namespace {

constexpr int32_t kTextDeleteMarked = 5006;
constexpr int32_t kTextDeleteAll = 5007;
constexpr int32_t kCaptionQuestion = 1000;
// An empty list still shows the header and one empty line.
constexpr int32_t kEmptyGridLines = 2;

// What a run writes into its job: the texts of the fields with their
// generator links, the plates it appends or drops, and the filler rows it
// may add to the generator.
struct TRunOutput {
  int32_t Rows = 0;
  int32_t Plates = 0;
  std::vector<std::tuple<std::string, std::string, int32_t>> Fields;
  bool operator==(const TRunOutput&) const = default;
};

TRunOutput RunOutputOf(TTrPrj& job, const TGenMng& generator) {
  TRunOutput output;
  output.Rows = generator.RowCount();
  output.Plates = job.PlateCount();
  TFieldInterface& fields = job.FieldList();
  output.Fields.reserve(static_cast<size_t>(fields.Count()));
  for (int32_t i = 0; i < fields.Count(); ++i) {
    const TBaseField& field = *fields.Field(i);
    output.Fields.emplace_back(field.Text, field.GenGroup, field.GenRow);
  }
  return output;
}

}  // namespace

TGenWindowState::TGenWindowState(TGenWindowPeers& peers, TGenGrid& grid) : peers_(peers), grid_(grid) {
  BindJob(nullptr);
}

void TGenWindowState::BindJob(TTrPrj* job) {
  // The previous job's generator is only touched while that job is open;
  // a closed job has been freed already.
  if (job_ != nullptr && job_ != job && peers_.IsJobOpen(job_) && generator_ != nullptr &&
      generator_->Grid() == &grid_) {
    generator_->BindGrid(nullptr);
  }
  job_ = job;
  generator_ = job != nullptr ? job->Generator.get() : nullptr;
  Rebind();
}

int32_t TGenWindowState::RowCount() const { return generator_ != nullptr ? generator_->RowCount() : 0; }

void TGenWindowState::Rebind() {
  if (generator_ != nullptr) {
    generator_->BindGrid(&grid_);
    return;
  }
  grid_.SetOnDrawCell({});
  grid_.SetRowCount(kEmptyGridLines);
}

int32_t TGenWindowState::CurrentRowIndex() const {
  const int32_t index = grid_.CurrentLine() - 1;
  return index >= 0 && index < RowCount() ? index : -1;
}

TGenRec* TGenWindowState::ClickRow(int32_t index, bool ctrl, bool shift) {
  if (generator_ == nullptr || Filling || index < 0 || index >= RowCount()) return nullptr;
  InsertPosition = index;
  TGenRec* row = generator_->Row(index);
  if (ctrl) {
    row->Marked = !row->Marked;
    MarkAnchor = index;
  } else if (shift) {
    MarkAnchor = std::min(MarkAnchor, RowCount() - 1);
    MarkRange(MarkAnchor, index);
    MarkAnchor = std::max(MarkAnchor, index);
  } else {
    generator_->ClearMarks();
    row->Marked = true;
    MarkAnchor = index;
  }
  grid_.Repaint();
  return row;
}

void TGenWindowState::MarkRange(int32_t from, int32_t to) {
  for (int32_t i = std::min(from, to); i <= std::max(from, to); ++i) generator_->Row(i)->Marked = true;
}

bool TGenWindowState::ToggleCurrentRow() {
  const int32_t index = CurrentRowIndex();
  if (generator_ == nullptr || index < 0) return false;
  TGenRec* row = generator_->Row(index);
  row->Marked = !row->Marked;
  InsertPosition = index;
  grid_.Repaint();
  return true;
}

void TGenWindowState::MoveFirst() {
  if (RowCount() > 0) grid_.SetCurrentLine(1);
}

void TGenWindowState::MovePrevious() {
  if (RowCount() > 0 && grid_.CurrentLine() > 1) grid_.SetCurrentLine(grid_.CurrentLine() - 1);
}

void TGenWindowState::MoveNext() {
  if (RowCount() > 0 && grid_.CurrentLine() < RowCount()) grid_.SetCurrentLine(grid_.CurrentLine() + 1);
}

void TGenWindowState::MoveLast() {
  if (RowCount() > 0) grid_.SetCurrentLine(RowCount());
}

void TGenWindowState::SortByGridColumn(int32_t column) {
  const uint8_t sortColumn = SortColumnOfGridColumn(column);
  if (generator_ == nullptr || sortColumn == TGenMng::scNone) return;
  const uint8_t before = generator_->SortColumn;
  generator_->SortByColumn(sortColumn);
  if (generator_->SortColumn != before) SetModified(true);
  grid_.Repaint();
}

void TGenWindowState::DeleteMarkedRows() {
  if (RowCount() == 0) return;
  if (peers_.Ask(kTextDeleteMarked, kCaptionQuestion, MB_YESNO | MB_ICONQUESTION) !=
      static_cast<int32_t>(BoxResult::Yes)) {
    return;
  }
  SetModified(true);
  // Slots are emptied first and the list packed afterwards, so that the
  // indexes do not shift during the pass.
  TCollection& rows = *generator_->Rows;
  for (int32_t i = 0; i < rows.Count(); ++i) {
    TGenRec* row = generator_->Row(i);
    if (row == nullptr || !row->Marked) continue;
    rows.SetItem(i, nullptr);
    delete row;
  }
  rows.Pack();
  Rebind();
  grid_.Repaint();
}

void TGenWindowState::ClearAllRows() {
  if (RowCount() == 0) return;
  if (peers_.Ask(kTextDeleteAll, kCaptionQuestion, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
      static_cast<int32_t>(BoxResult::Yes)) {
    return;
  }
  generator_->Rows->FreeAll();
  InsertPosition = 0;
  Rebind();
  peers_.LeaveEditModes();
  RunGenerator();
  peers_.ClearEditorFields();
  grid_.Repaint();
  if (job_ != nullptr) job_->SelectFirstInputField();
}

int32_t TGenWindowState::ClampedInsertPosition() {
  InsertPosition = std::clamp(InsertPosition, 0, RowCount());
  return InsertPosition;
}

// A change of the rows is a change of the job, which is asked about when it
// closes; the end of the pending state is not.
void TGenWindowState::SetModified(bool value) {
  if (generator_ == nullptr) return;
  generator_->RowsChanged = value;
  generator_->RunPending = value;
  if (value && job_ != nullptr) job_->Modified = true;
  peers_.SetPropertiesLocked(value);
}

// A run that writes other texts than the fields held (rows changed
// elsewhere, rows cleared, a job saved with pending rows) changes the job.
void TGenWindowState::RunGenerator() {
  if (generator_ == nullptr) return;
  const std::optional<TRunOutput> before =
      job_ != nullptr ? std::optional(RunOutputOf(*job_, *generator_)) : std::nullopt;
  generator_->Run();
  if (before && !(*before == RunOutputOf(*job_, *generator_))) job_->Modified = true;
  peers_.RepaintPlateView();
  grid_.Repaint();
  SetModified(false);
  peers_.SetConfirmDefault(true);
}
