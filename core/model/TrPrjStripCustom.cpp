// Strip customisation: a long input field of a strip divided into markers of
// chosen lengths (whole steps of a pitch), optionally under a header across
// the whole strip, each marker a sub-field with its own generator row; and
// the reset that turns the field back into a plain one.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"
#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/FastArtInfo.h"
#include "core/model/MarkerScript.h"
#include "core/model/TrPrj.h"

namespace {

struct TCustomisation {
  TGenFastArtInfo* settings = nullptr;
  std::vector<TFastArtInfo*> markers;
};

// The settings and the marker items of a customisation list; no settings
// when the list does not start with them or names no strip field.
TCustomisation ReadItems(const TCollection& items) {
  TCustomisation custom;
  if (items.Count() == 0) return custom;
  custom.settings = items.ItemAs<TGenFastArtInfo>(0);
  if (custom.settings != nullptr && custom.settings->Field == nullptr) custom.settings = nullptr;
  for (int32_t i = 1; i < items.Count(); ++i) {
    if (auto* marker = items.ItemAs<TFastArtInfo>(i)) custom.markers.push_back(marker);
  }
  return custom;
}

bool HasRow(const TGenMng& gen, const TBaseField* field) {
  return field != nullptr && field->GenRow >= 0 && field->GenRow < gen.RowCount();
}

// True when field is ancestor or lies below it.
bool IsWithin(const TBaseField* field, const TBaseField* ancestor) {
  for (; field != nullptr; field = field->Parent) {
    if (field == ancestor) return true;
  }
  return false;
}

struct TBorders {
  bool left, top, right, bottom;
};

TBorders MarkerBorders(bool horizontal) { return {false, !horizontal, horizontal, false}; }
TBorders HeaderBorders(bool horizontal) { return {false, false, !horizontal, horizontal}; }
constexpr TBorders kNoBorders{false, false, false, false};

// Sets the four border switches of the sub-field's attribute set through the
// pool's edit, splitting the set from other fields that share it.
void ApplyBorders(TAttrMng* pool, TBaseField* field, const TBorders& borders) {
  if (pool == nullptr) return;
  pool->AddEditField(field);
  TAttrField& scratch = pool->Scratch();
  scratch.BorderLeft = borders.left ? 1 : 0;
  scratch.BorderTop = borders.top ? 1 : 0;
  scratch.BorderRight = borders.right ? 1 : 0;
  scratch.BorderBottom = borders.bottom ? 1 : 0;
  for (TAttrProp p : {apBorderLeft, apBorderTop, apBorderRight, apBorderBottom}) scratch.SetChanged(p, true);
  pool->ApplyEdit();
  pool->ClearEdit();
}

// A new sub-field of the strip field's article and kind, appended to its
// sub-fields.
TBaseField* NewSubField(TBaseField& strip) {
  if (!strip.HasChildren()) strip.SetHasChildren(true);
  auto* sub = new TBaseField(strip.Article, strip.Kind);
  sub->Parent = &strip;
  sub->SetAnchor(strip.Anchor);
  strip.Children->Insert(sub);
  return sub;
}

// The top-level input fields of the strip that holds field, in order.
std::vector<TBaseField*> StripInputFields(const TBaseField& field) {
  std::vector<TBaseField*> inputs;
  const TAnchorPoint* anchor = field.Anchor;
  if (anchor == nullptr || !anchor->Fields) return inputs;
  for (int32_t i = 0; i < anchor->Fields->Count(); ++i) {
    TBaseField* candidate = anchor->StripField(i);
    if (candidate->Kind == fkInput) inputs.push_back(candidate);
  }
  return inputs;
}

// field takes over the sub-fields, text and generator row of from, which is
// left without sub-fields.
void TakeOver(TBaseField& field, TBaseField& from) {
  const bool hasChildren = from.HasChildren();
  std::unique_ptr<TCollection> children = std::move(from.Children);
  from.SetHasChildren(false);
  field.SetHasChildren(false);
  field.Children = std::move(children);
  if (hasChildren) field.SetHasChildren(true);
  field.LinkSubFields();
  field.Text = from.Text;
  field.GenRow = from.GenRow;
}

// The customisation's work on one job.
class TStripCustomiser {
 public:
  TStripCustomiser(TTrPrj& job, const TCustomisation& custom)
      : job_(job), gen_(*job.Generator), settings_(*custom.settings), strip_(*settings_.Field),
        markers_(custom.markers), header_(settings_.HeaderItem.get()) {}

  void Apply(bool keepLastBorder);
  void Reset();

 private:
  void Start();
  void Rebuild() { job_.FieldAccess->Rebuild(); }
  void SplitOutItems();
  void DeleteItemRows();
  void UpdateRow(TBaseField* field) {
    if (HasRow(gen_, field)) gen_.UpdateRowForField(field);
  }
  void NewRowFor(TBaseField* field);
  void GiveOwnRow(TBaseField* sub);
  void RowFromStrip(TBaseField* sub);
  void ForgetFreed(const TBaseField* field);
  void FreeSubField(TBaseField* sub);
  void FreeSubFields();
  void DropHeader();
  void DropRemovedMarkers();
  void PlainStripWithRow();
  void LayOutHeader();
  TBaseField* LayOutMarkers();
  void PlaceMarker(TBaseField& sub, int32_t width, int32_t& pos) const;
  void WriteText(TBaseField& sub, const TFastArtInfo& item);
  TAttrMng* Pool() const { return job_.SharedPool ? job_.SharedPool.get() : nullptr; }

  TTrPrj& job_;
  TGenMng& gen_;
  TGenFastArtInfo& settings_;
  TBaseField& strip_;
  std::vector<TFastArtInfo*> markers_;
  TFastArtInfo* header_;
};

void TStripCustomiser::Start() {
  job_.ClearSelection();
  if (TAttrMng* pool = Pool()) pool->ClearEdit();
  Rebuild();
}

// Each item's sub-field with a row gets a fixed row of its own.
void TStripCustomiser::SplitOutItems() {
  if (header_ != nullptr) UpdateRow(header_->SubField);
  for (TFastArtInfo* marker : markers_) UpdateRow(marker->SubField);
}

// Removes the rows of the items' sub-fields; the items forget their
// sub-fields, which are about to be freed.
void TStripCustomiser::DeleteItemRows() {
  if (header_ != nullptr) {
    if (HasRow(gen_, header_->SubField)) {
      gen_.DeleteRow(header_->SubField->GenRow);
      header_->SubField->GenRow = -1;
    }
    header_->SubField = nullptr;
  }
  for (TFastArtInfo* marker : markers_) {
    if (HasRow(gen_, marker->SubField)) {
      gen_.DeleteRow(marker->SubField->GenRow);
      marker->SubField->GenRow = -1;
    }
    marker->SubField = nullptr;
  }
}

// A field without row gets an empty row after the row of the field before
// it, then the row takes the field's text.
void TStripCustomiser::NewRowFor(TBaseField* field) {
  Rebuild();
  gen_.InsertRowForField(field);
  gen_.UpdateRowForField(field);
}

// The strip field's row (a fixed row of its own once the row is split) goes
// to sub; the strip field, now a parent, keeps none.
void TStripCustomiser::RowFromStrip(TBaseField* sub) {
  if (!HasRow(gen_, &strip_)) return;
  gen_.SplitRowIntoFixedRows(gen_.Row(strip_.GenRow));
  sub->GenRow = strip_.GenRow;
  strip_.GenRow = -1;
}

void TStripCustomiser::GiveOwnRow(TBaseField* sub) {
  Rebuild();
  if (!HasRow(gen_, sub)) gen_.InsertRowForField(sub);
  gen_.UpdateRowForField(sub);
}

// Nothing of the job keeps pointing at a field about to be freed.
void TStripCustomiser::ForgetFreed(const TBaseField* field) {
  if (IsWithin(job_.RangeStart, field)) job_.RangeStart = nullptr;
  if (IsWithin(job_.Focus, field)) job_.Focus = nullptr;
  std::erase_if(job_.Selection, [field](const TBaseField* selected) { return IsWithin(selected, field); });
  job_.ForgetFieldOrder();
  job_.FieldAccess->Clear();
}

void TStripCustomiser::FreeSubField(TBaseField* sub) {
  ForgetFreed(sub);
  strip_.Children->RemoveAndFree(sub);
  Rebuild();
}

void TStripCustomiser::FreeSubFields() {
  for (int32_t i = 0; i < strip_.ChildCount(); ++i) ForgetFreed(strip_.Child(i));
  if (strip_.Children) strip_.Children->FreeAll();
  Rebuild();
}

void TStripCustomiser::DropHeader() {
  if (settings_.Header || header_ == nullptr || !HasRow(gen_, header_->SubField)) return;
  Rebuild();
  gen_.DeleteRow(header_->SubField->GenRow);
  FreeSubField(header_->SubField);
  header_->SubField = nullptr;
}

void TStripCustomiser::DropRemovedMarkers() {
  for (TFastArtInfo* marker : markers_) {
    if (marker->Width != 0 || !HasRow(gen_, marker->SubField)) continue;
    Rebuild();
    gen_.DeleteRow(marker->SubField->GenRow);
    FreeSubField(marker->SubField);
    marker->SubField = nullptr;
  }
}

// A strip field left without sub-fields is a plain field again, with a row.
void TStripCustomiser::PlainStripWithRow() {
  if (!strip_.HasChildren() || strip_.ChildCount() > 0) return;
  strip_.SetHasChildren(false);
  if (!HasRow(gen_, &strip_)) NewRowFor(&strip_);
}

void TStripCustomiser::LayOutHeader() {
  if (!settings_.Header || header_ == nullptr) return;
  if (header_->SubField == nullptr) header_->SubField = NewSubField(strip_);
  TBaseField* sub = header_->SubField;
  if (settings_.Horizontal) {
    sub->X = 0;
    sub->Width = strip_.Width;
    sub->Y = 0;
    sub->Height = strip_.Height / 2;
  } else {
    sub->Y = 0;
    sub->Height = strip_.Height;
    sub->X = 0;
    sub->Width = strip_.Width / 2;
  }
  WriteText(*sub, *header_);
  RowFromStrip(sub);
  GiveOwnRow(sub);
  ApplyBorders(Pool(), sub, HeaderBorders(settings_.Horizontal));
}

// Lays the marker of width pitch steps from pos along the strip; a marker
// reaching past the strip's far edge is cut there, later ones get length 0.
void TStripCustomiser::PlaceMarker(TBaseField& sub, int32_t width, int32_t& pos) const {
  const int64_t wanted = std::max<int64_t>(int64_t{settings_.Pitch} * width, 0);
  const bool withHeader = settings_.Header && header_ != nullptr;
  if (settings_.Horizontal) {
    const int64_t length = std::min<int64_t>(wanted, std::max<int64_t>(int64_t{strip_.Width} - pos, 0));
    sub.X = pos;
    sub.Width = static_cast<int32_t>(length);
    pos += sub.Width;
    sub.Y = withHeader ? strip_.Height / 2 : 0;
    sub.Height = withHeader ? strip_.Height / 2 : strip_.Height;
  } else {
    const int64_t length = std::min<int64_t>(wanted, std::max(pos, 0));
    sub.Height = static_cast<int32_t>(length);
    sub.Y = pos - sub.Height;
    pos = sub.Y;
    sub.X = withHeader ? strip_.Width / 2 : 0;
    sub.Width = withHeader ? strip_.Width / 2 : strip_.Width;
  }
}

// The item's text, with the script it was typed in when the sub-field's own
// cannot hold it; the generator row that follows takes both.
void TStripCustomiser::WriteText(TBaseField& sub, const TFastArtInfo& item) {
  sub.SetText(item.Text);
  TAttrMng* pool = sub.Article != nullptr ? sub.Article->Pool() : nullptr;
  if (item.Charset >= 0 && pool != nullptr) TMarkerScript::TakeScript(*pool, {&sub}, item.Charset);
}

TBaseField* TStripCustomiser::LayOutMarkers() {
  int32_t pos = settings_.Horizontal ? 0 : strip_.Height;
  TBaseField* last = nullptr;
  for (TFastArtInfo* marker : markers_) {
    if (marker->Width == 0) break;
    if (marker->SubField == nullptr) marker->SubField = NewSubField(strip_);
    TBaseField* sub = marker->SubField;
    PlaceMarker(*sub, marker->Width, pos);
    WriteText(*sub, *marker);
    RowFromStrip(sub);
    GiveOwnRow(sub);
    if (HasRow(gen_, sub)) gen_.Row(sub->GenRow)->StripWidth = marker->Width;
    ApplyBorders(Pool(), sub, MarkerBorders(settings_.Horizontal));
    last = sub;
  }
  return last;
}

void TStripCustomiser::Apply(bool keepLastBorder) {
  job_.HasCustomStrips = true;
  job_.Modified = true;
  Start();
  strip_.StripPitch = settings_.Pitch;
  if (settings_.Reset) {
    SplitOutItems();
    DeleteItemRows();
    FreeSubFields();
    if (!HasRow(gen_, &strip_)) NewRowFor(&strip_);
  }
  if (!settings_.Header && header_ != nullptr) UpdateRow(header_->SubField);
  for (TFastArtInfo* marker : markers_) {
    if (marker->Width > 0) UpdateRow(marker->SubField);
  }
  DropHeader();
  DropRemovedMarkers();
  PlainStripWithRow();
  LayOutHeader();
  TBaseField* last = LayOutMarkers();
  if (!keepLastBorder && last != nullptr) ApplyBorders(Pool(), last, kNoBorders);
}

void TStripCustomiser::Reset() {
  // The reset changes the job like any edit: closing it asks to save it.
  job_.Modified = true;
  Start();
  SplitOutItems();
  DeleteItemRows();
  FreeSubFields();
  if (HasRow(gen_, &strip_)) {
    Rebuild();
    gen_.UpdateRowForField(&strip_);
    gen_.DeleteRow(strip_.GenRow);
    strip_.GenRow = -1;
  }
  // The strip's later input fields move up by one; the last one is emptied.
  // When the strip field is the last one, it is the one emptied.
  const std::vector<TBaseField*> inputs = StripInputFields(strip_);
  const auto at = std::find(inputs.begin(), inputs.end(), &strip_);
  TBaseField* last = &strip_;
  if (at != inputs.end()) {
    for (auto it = at; it + 1 != inputs.end(); ++it) TakeOver(**it, **(it + 1));
    last = inputs.back();
  }
  last->SetHasChildren(false);
  last->Text.clear();
  NewRowFor(last);
}

}  // namespace

void TTrPrj::ApplyStripCustomization(TCollection& items, bool keepLastBorder) {
  const TCustomisation custom = ReadItems(items);
  if (custom.settings == nullptr) return;
  TStripCustomiser(*this, custom).Apply(keepLastBorder);
}

void TTrPrj::ResetStripCustomization(TCollection& items) {
  const TCustomisation custom = ReadItems(items);
  if (custom.settings == nullptr) return;
  TStripCustomiser(*this, custom).Reset();
}
