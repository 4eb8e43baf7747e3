/*
 * Creates, loads and stores a generator. The stream holds Reserved, the row collection,
 * AutoGroupRows and RowsChanged, in that order. Load reads the rows and flags into locals before
 * it assigns them, so a failing read after Reserved leaves the old rows and flags in place.
 * Loading also detaches the job and the grid, which are not stored, and clears the sort column and
 * the run state.
 */
#include "core/generator/GenMng.h"

#include <algorithm>
#include <utility>

#include "core/generator/GenRec.h"
#include "core/stream/ObjectStream.h"

namespace {

constexpr int32_t kInitialRowRoom = 100;

}  // namespace

TGenMng::TGenMng(TTrPrj* job) : Rows(std::make_unique<TCollection>(kInitialRowRoom)), Job(job) {}

TGenMng::~TGenMng() = default;

void TGenMng::Load(TObjectStream& stream) {
  Reserved = stream.ReadI32();
  std::unique_ptr<TCollection> rows = stream.GetAs<TCollection>();
  rows->CheckItemsAre<TGenRec>();
  const bool autoGroupRows = stream.ReadBool();
  const bool rowsChanged = stream.ReadBool();
  Rows = std::move(rows);
  AutoGroupRows = autoGroupRows;
  RowsChanged = rowsChanged;
  Job = nullptr;
  grid_ = nullptr;
  SortColumn = scNone;
  RunPending = false;
  ResetRunState();
}

void TGenMng::Store(TObjectStream& stream) const {
  stream.WriteI32(Reserved);
  stream.Put(*Rows);
  stream.WriteBool(AutoGroupRows);
  stream.WriteBool(RowsChanged);
}

TGenRec* TGenMng::Row(int32_t index) const { return Rows->ItemAs<TGenRec>(index); }

void TGenMng::ClearMarks() {
  for (int32_t i = 0; i < RowCount(); ++i) Row(i)->Marked = false;
}

void TGenMng::RepaintGrid() const {
  if (grid_ != nullptr) grid_->Repaint();
}

int32_t TGenMng::IndexOfRow(const TGenRec* row) const { return Rows->IndexOf(row); }
