// Keeping the generator rows in step with manual edits of input fields, so
// that the next run writes the edited texts where the user put them.
//
// Only the input fields a run writes into count here (editable fields whose
// attribute set is no picture): a run passes the others without using up a
// text, so counting them would shift every later text on the next run.
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/generator/GenRowScript.h"
#include "core/model/BaseField.h"
#include "core/model/FieldInterface.h"
#include "core/model/MarkerCodePage.h"
#include "core/model/MarkerScript.h"
#include "core/stream/ObjectStream.h"

std::unique_ptr<TGenRec> TGenMng::CloneRow(const TGenRec& row) { return DeepCopy(row); }

int32_t TGenMng::FieldIndex(const TBaseField* field) {
  TFieldInterface& fields = Fields();
  for (int32_t i = 0; i < fields.Count(); ++i) {
    if (fields.Field(i) == field) return i;
  }
  return -1;
}

// The field's row index when it names a row, else -1.
int32_t TGenMng::GeneratedRow(int32_t fieldIndex) {
  const int32_t row = Fields().Field(fieldIndex)->GenRow;
  return row >= 0 && row < RowCount() ? row : -1;
}

TGenRec* TGenMng::InsertRowAt(int32_t index, std::unique_ptr<TGenRec> row) {
  TGenRec* inserted = row.get();
  Rows->InsertAt(index, row.release());
  return inserted;
}

// Each part of a cut row names the first field it fills: a part left naming
// a field it no longer fills would read its texts in that field's script,
// and a run would give it to the fields it fills, when that field takes
// another script. The part keeps the script its texts are written in.
void TGenMng::NameFirstField(TGenRec& row, int32_t fieldIndex) {
  const int codePage = RowTextCodePage(*this, &row);
  const TBaseField* marker = RowMarker(*this, &row);
  row.FirstField = fieldIndex;
  if (RowCharset(row) < 0 && marker != nullptr && RowTextCodePage(*this, &row) != codePage) {
    SetRowCharset(row, TMarkerScript::CharsetOf(*marker));
  }
}

void TGenMng::RowsChangedOnGrid() {
  if (grid_ == nullptr) return;
  BindGrid(grid_);
  grid_->Repaint();
}

TBaseField* TGenMng::PrevInputField(int32_t index) {
  TFieldInterface& fields = Fields();
  for (int32_t i = index - 1; i >= 0; --i) {
    TBaseField* field = fields.Field(i);
    if (IsWritableInput(*field)) return field;
  }
  return nullptr;
}

TBaseField* TGenMng::NextGeneratedInputField(int32_t index) {
  TFieldInterface& fields = Fields();
  for (int32_t i = index + 1; i < fields.Count(); ++i) {
    TBaseField* field = fields.Field(i);
    if (IsWritableInput(*field)) return GeneratedRow(i) >= 0 ? field : nullptr;
  }
  return nullptr;
}

void TGenMng::ShiftRowIndexes(int32_t from, int32_t delta) {
  TFieldInterface& fields = Fields();
  for (int32_t i = std::max(from, 0); i < fields.Count(); ++i) {
    TBaseField& field = *fields.Field(i);
    if (field.GenRow >= 0) field.GenRow += delta;
  }
}

// A row of empty texts for the input fields without a row right before the
// field at fieldIndex, so that the next run keeps them empty.
void TGenMng::AddGapRow(int32_t fieldIndex) {
  TFieldInterface& fields = Fields();
  int32_t gaps = 0;
  int32_t gapStart = 0;
  for (int32_t i = fieldIndex - 1; i >= 0; --i) {
    if (!IsWritableInput(*fields.Field(i))) continue;
    if (GeneratedRow(i) >= 0) {
      gapStart = i + 1;
      break;
    }
    ++gaps;
    gapStart = i;
  }
  if (gaps == 0) return;
  auto gap = std::make_unique<TGenRec>();
  gap->Copies = gaps;
  gap->FirstField = gapStart;
  const int32_t index = AddRow(std::move(gap));
  for (int32_t i = gapStart; i < fieldIndex; ++i) {
    TBaseField& field = *fields.Field(i);
    if (IsWritableInput(field)) field.GenRow = index;
  }
}

void TGenMng::AddRowForField(TBaseField* field) {
  const int32_t a = FieldIndex(field);
  if (a < 0) return;
  AddGapRow(a);
  auto row = std::make_unique<TGenRec>();
  row->StartText = field->Text;
  row->EndText = field->Text;
  row->FirstField = a;
  TGenRec* added = row.get();
  field->GenRow = AddRow(std::move(row));
  ParseRow(*added);
}

void TGenMng::InsertRowForField(TBaseField* field) {
  const int32_t a = FieldIndex(field);
  if (a < 0) return;
  AddGapRow(a);
  int32_t p = -1;
  TFieldInterface& fields = Fields();
  for (int32_t i = a - 1; i >= 0 && p < 0; --i) {
    if (IsWritableInput(*fields.Field(i))) p = GeneratedRow(i);
  }
  TGenRec* row = InsertRowAt(p + 1, std::make_unique<TGenRec>());
  if (grid_ != nullptr) {
    grid_->SetRowCount(std::max(RowCount() + 1, 2));
    grid_->SetCurrentLine(p + 2);
  }
  row->FirstField = a;
  field->GenRow = p + 1;
  ShiftRowIndexes(a + 1, 1);
}

void TGenMng::DeleteRow(int32_t index) {
  if (index < 0 || index >= RowCount()) return;
  Rows->FreeAt(index);
  TFieldInterface& fields = Fields();
  for (int32_t i = 0; i < fields.Count(); ++i) {
    TBaseField& field = *fields.Field(i);
    if (field.GenRow > index) --field.GenRow;
  }
  if (grid_ != nullptr) grid_->SetRowCount(std::max(RowCount() + 1, 2));
}

void TGenMng::SplitRowIntoFixedRows(TGenRec* row) {
  const int32_t i = IndexOfRow(row);
  if (i < 0) return;
  std::unique_ptr<TGenRec> owned(row);
  Rows->DeleteAt(i);
  TFieldInterface& fields = Fields();
  int32_t copies = 0;
  int32_t stop = -1;
  for (int32_t f = std::max(owned->FirstField, 0); f < fields.Count(); ++f) {
    TBaseField& field = *fields.Field(f);
    if (!IsWritableInput(field)) continue;
    if (field.GenRow != i) {
      stop = f;
      break;
    }
    std::unique_ptr<TGenRec> copy = CloneRow(*owned);
    copy->StartText = field.Text;
    copy->EndText = field.Text;
    copy->Copies = 1;
    copy->Step = 1.0;
    NameFirstField(*copy, f);
    TGenRec* fixed = InsertRowAt(i + copies, std::move(copy));
    field.GenRow = i + copies;
    ParseRow(*fixed);
    ++copies;
  }
  // The rows after it moved by the copies made less the row removed.
  if (stop >= 0 && copies != 1) ShiftRowIndexes(stop, copies - 1);
}

void TGenMng::UpdateRowForField(TBaseField* field) {
  const int32_t a = FieldIndex(field);
  if (a < 0) return;
  if (GeneratedRow(a) < 0) {
    field->GenRow = -1;
    AddRowForField(field);
    return;
  }
  TGenRec* original = Row(field->GenRow);
  const double step = std::fabs(original->Step);
  if (original->Copies != 1 || step != std::floor(step)) SplitRowIntoFixedRows(original);
  TBaseField* prev = PrevInputField(a);
  TBaseField* next = NextGeneratedInputField(a);
  TGenRec* own = nullptr;
  const int32_t k = field->GenRow;
  if (prev != nullptr && prev->GenRow == k) {
    own = InsertRowAt(k + 1, CloneRow(*Row(k)));
    Row(k)->EndText = prev->Text;
    own->StartText = field->Text;
    ParseRow(*Row(k));
    ShiftRowIndexes(a, 1);
  }
  if (next != nullptr && next->GenRow == field->GenRow) {
    const int32_t present = field->GenRow;
    own = InsertRowAt(present, CloneRow(*Row(present)));
    TGenRec& after = *Row(present + 1);
    after.StartText = next->Text;
    NameFirstField(after, FieldIndex(next));
    ParseRow(after);
    ShiftRowIndexes(a + 1, 1);
  }
  if (own == nullptr) own = Row(field->GenRow);
  // The row's texts follow the script the field's text is written in.
  if (RowTextCodePage(*this, own) != FieldTextCodePage(*field) && !MoveRowToCharset(*this, *own, TMarkerScript::CharsetOf(*field))) {
    SetRowCharset(*own, TMarkerScript::CharsetOf(*field));
  }
  NameFirstField(*own, a);
  own->StartText = field->Text;
  own->EndText = field->Text;
  ParseRow(*own);
  RowsChangedOnGrid();
}
