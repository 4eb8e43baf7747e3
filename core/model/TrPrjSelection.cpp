// The job's selection of fields: the field order, the selection modes, the
// selection by mouse and by command, the filters and the selection by
// generator rows.
#include <algorithm>

#include "core/generator/GenRec.h"
#include "core/model/AnchorPoint.h"
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "core/model/TrPrj.h"
#include "core/settings/Beep.h"

namespace {

const TBaseField* TopLevel(const TBaseField* field) { return field->Parent != nullptr ? field->Parent : field; }
TBaseField* TopLevel(TBaseField* field) { return field->Parent != nullptr ? field->Parent : field; }

// A top-level input field that has a side, on the left when left is true and on the right
// otherwise.
bool IsSideMarker(const TBaseField& field, bool left) {
  return field.Kind == fkInput && field.Parent == nullptr && field.HasSide != 0 && (field.LeftSide != 0) == left;
}

// The position of child among the sub-fields of parent, or -1 for a null parent or a field that is
// not one of its sub-fields.
int32_t IndexIn(const TBaseField* parent, const TBaseField* child) {
  if (parent == nullptr) return -1;
  for (int32_t i = 0; i < parent->ChildCount(); ++i) {
    if (parent->Child(i) == child) return i;
  }
  return -1;
}

}  // namespace

void TTrPrj::SelectionChanged(bool showField, TBaseField* field) {
  // The listener is optional; with none set, selection changes go unreported.
  if (OnSelectionChange) OnSelectionChange(*this, showField, field);
}

// Basic steps -------------------------------------------------------------------

namespace {

// Visits every field and sub-field of the plates in the field order (each
// field before its sub-fields) until visit returns true.
template <class F>
void VisitFieldsInOrder(const TTrPrj& job, F visit) {
  // Plates go in index order and slots in anchor order; slots not made or without fields are
  // skipped.
  for (int32_t p = 0; p < job.PlateCount(); ++p) {
    const TPiastra& plate = *job.Plate(p);
    for (int32_t a = 0; a < plate.AnchorCount(); ++a) {
      const TAnchorPoint* anchor = plate.AnchorIfMade(a);
      if (anchor == nullptr || !anchor->Fields) continue;
      for (int32_t f = 0; f < anchor->Fields->Count(); ++f) {
        TBaseField* field = anchor->StripField(f);
        // A visit that returns true ends the whole walk at once, not just the current strip.
        if (visit(field)) return;
        for (int32_t c = 0; c < field->ChildCount(); ++c) {
          if (visit(field->Child(c))) return;
        }
      }
    }
  }
}

}  // namespace

// Always rebuilds, while BuildDueFieldOrder rebuilds only when SelectFirstInputField left the
// order due.
void TTrPrj::BuildFieldList() { CollectFieldOrder(); }

void TTrPrj::ForgetFieldOrder() {
  FieldOrder.clear();
  // With the due flag cleared, BuildDueFieldOrder will not refill the emptied order; only
  // BuildFieldList will.
  fieldOrderDue_ = false;
}

void TTrPrj::BuildDueFieldOrder() const {
  if (fieldOrderDue_) CollectFieldOrder();
}

// Being const, this can rewrite FieldOrder and the due flag only because both are mutable members.
void TTrPrj::CollectFieldOrder() const {
  fieldOrderDue_ = false;
  FieldOrder.clear();
  VisitFieldsInOrder(*this, [this](TBaseField* field) {
    FieldOrder.push_back(field);
    return false;
  });
}

int32_t TTrPrj::FieldOrderIndex(const TBaseField* field) const {
  // A linear search that gives -1 for a field missing from the order as last built, e.g. one added
  // since.
  const auto it = std::find(FieldOrder.begin(), FieldOrder.end(), field);
  return it == FieldOrder.end() ? -1 : static_cast<int32_t>(it - FieldOrder.begin());
}

bool TTrPrj::IsSelected(const TBaseField* field) const {
  return std::find(Selection.begin(), Selection.end(), field) != Selection.end();
}

void TTrPrj::SelectField(TBaseField* field) {
  if (field == nullptr) return;
  // Marks the field and adds it only once, but does not report the change; callers report once
  // after a batch.
  field->SetSelected(1);
  if (!IsSelected(field)) Selection.push_back(field);
  RedrawField(field);
}

// Unlike SelectField, this reports the change at once.
void TTrPrj::DeselectField(TBaseField* field) {
  if (field == nullptr) return;
  field->SetSelected(0);
  Selection.erase(std::remove(Selection.begin(), Selection.end(), field), Selection.end());
  RedrawField(field);
  SelectionChanged();
}

void TTrPrj::ClearSelection() {
  // The selection is emptied before the fields are unmarked, so it is already empty while each
  // field is redrawn.
  const std::vector<TBaseField*> selected = std::move(Selection);
  Selection.clear();
  for (TBaseField* field : selected) {
    field->SetSelected(0);
    RedrawField(field);
  }
  SelectionChanged();
}

void TTrPrj::RedrawField(TBaseField* field) {
  const TPiastra* plate = CurrentPlate();
  if (PaintBox == nullptr || field == nullptr || plate == nullptr) return;
  // Only fields on the plate now shown are redrawn; fields elsewhere only change their mark.
  if (field->Anchor == nullptr || field->Anchor->Plate != plate) return;
  PaintBox->RedrawField(*field, CurrentZoom());
}

bool TTrPrj::IsEvenMarker(const TBaseField* field) const {
  // The top-level field's Position decides, and -1 counts as no position, so it is never even.
  // E.g. 0, 2 and 4 are even.
  const int32_t position = TopLevel(field)->Position;
  return position != -1 && position % 2 == 0;
}

bool TTrPrj::CanSelect(const TBaseField* first, const TBaseField* field) const {
  // first is the field the selection grows from, and a null one allows anything. ToggleSelect
  // passes the same field twice, so there mode 1 always passes and mode 2 needs only an input
  // field. Modes above 10 refuse everything.
  if (first == nullptr) return true;
  const bool input = field->Kind == fkInput;
  switch (SelectionMode) {
    case 0: return true;
    case 1: return first->Kind == field->Kind;
    case 2: return first->Kind == fkInput && input;
    case 3: return input && IsEvenMarker(field);
    case 4: return input && !IsEvenMarker(field);
    case 5:
    case 6: return input && field->Parent != nullptr;
    case 7: return field->Kind == fkHeader;
    case 8: return field->Kind == fkReference;
    case 9: return input && field->HasSide != 0 && field->LeftSide != 0;
    case 10: return input && field->HasSide != 0 && field->LeftSide == 0;
    default: return false;
  }
}

bool TTrPrj::HasText(const TBaseField* field) {
  // A colour code field or a field without sub-fields is judged by its own text; any other field
  // only by its sub-fields, searched recursively.
  if (field->ColourCode != 0 || field->ChildCount() == 0) return !field->Text.empty();
  for (int32_t i = 0; i < field->ChildCount(); ++i) {
    if (HasText(field->Child(i))) return true;
  }
  return false;
}

// By mouse --------------------------------------------------------------------

void TTrPrj::ClickSelect(uint16_t shift, int32_t x, int32_t y) {
  if (OnBeforeSelect) OnBeforeSelect(*this);
  TBaseField* field = nullptr;
  TBaseField* subField = nullptr;
  FieldAt(TPoint{x, y}, field, subField);
  // Ctrl or Shift keeps the current selection; a click on empty space clears it only without them.
  const bool extend = (shift & (kCtrlKey | kShiftKey)) != 0;
  if (field == nullptr) {
    if (!extend) ClearSelection();
    return;
  }
  // Any selected special field clears the whole selection first, even when extending.
  ClearIfSpecialSelected();
  // A click on a special field or on a field's body acts on the top-level field itself.
  if (field->Kind == fkSpecial || subField == nullptr) subField = field;
  if (!extend) ClearSelection();
  // Shift needs a range start; without one, even a Shift-click toggles.
  if ((shift & kShiftKey) != 0 && RangeStart != nullptr) {
    SelectRange(field, subField);
  } else {
    ToggleSelect(field, subField, shift);
  }
}

void TTrPrj::ToggleSelect(TBaseField* field, TBaseField* subField, uint16_t shift) {
  const bool ctrl = (shift & kCtrlKey) != 0;
  // A Ctrl-click on a selected entry deselects it and drops RangeStart and Focus, so a following
  // Shift-click toggles rather than selecting a range.
  if (IsSelected(subField) && ctrl) {
    DeselectField(subField);
    RangeStart = nullptr;
    Focus = nullptr;
  } else {
    if (!CanSelect(subField, subField)) {
      MessageBeep(kBeepError);
      return;
    }
    SelectField(subField);
    RangeStart = field;
    Focus = subField;
  }
  // Also runs after DeselectField, which has already reported, so a deselection is reported twice.
  RedrawField(subField);
  SelectionChanged();
}

void TTrPrj::SelectRange(TBaseField* field, TBaseField* subField) {
  BuildFieldList();
  if (Focus == nullptr || subField == nullptr || Focus->Anchor == nullptr || subField->Anchor == nullptr) return;
  if (!CanSelect(Focus, subField)) {
    MessageBeep(kBeepError);
    return;
  }
  // The range covers the field order from the focus to the clicked entry, both ends included,
  // whichever comes first.
  int32_t from = FieldOrderIndex(Focus);
  int32_t to = FieldOrderIndex(subField);
  if (from < 0 || to < 0) return;
  if (from > to) std::swap(from, to);
  const uint8_t kind = RangeStart != nullptr ? RangeStart->Kind : Focus->Kind;
  uint8_t mode = SelectionMode;
  // A colour code focus turns mode 2 into mode 1, so whole fields of the kind are taken instead of
  // matching sub-fields.
  if (Focus->ColourCode != 0 && mode == 2) mode = 1;
  // The focus's place among RangeStart's sub-fields, or -1 when the focus is RangeStart itself. In
  // mode 2 a range begun on, say, sub-field 1 takes only editable sub-field 1 of each marker.
  const int32_t focusPlace = RangeStart != nullptr ? IndexIn(RangeStart, Focus) : -1;
  for (int32_t i = from; i <= to; ++i) {
    TBaseField* c = FieldOrder[static_cast<size_t>(i)];
    const bool input = c->Kind == fkInput;
    bool take = false;
    switch (mode) {
      // A click that acts on a top-level field takes every field in the range; otherwise only
      // fields without sub-fields are taken.
      case 0: take = field == subField || c->ChildCount() == 0; break;
      case 1: take = c->Kind == kind; break;
      case 2:
        take = c->Kind == kind && c->ChildCount() == 0 &&
               (RangeStart == nullptr || RangeStart == Focus ||
                (c->Parent != nullptr && c->Editable != 0 && IndexIn(c->Parent, c) == focusPlace));
        break;
      case 3: take = input && c->Parent == nullptr && IsEvenMarker(c); break;
      case 4: take = input && c->Parent == nullptr && !IsEvenMarker(c); break;
      case 5:
      case 6:
        // Modes 5 and 6 select through SelectSubFieldByParity, which reports each time; take stays
        // false here.
        if (input && c->Parent != nullptr) SelectSubFieldByParity(c, mode == 5);
        break;
      case 7: take = c->Kind == fkHeader; break;
      case 8: take = c->Kind == fkReference; break;
      case 9: take = IsSideMarker(*c, true); break;
      case 10: take = IsSideMarker(*c, false); break;
      default: break;
    }
    if (take) SelectField(c);
  }
  SelectionChanged();
}

void TTrPrj::SelectSubFieldByParity(TBaseField* field, bool even) {
  TBaseField* parent = field->Parent;
  if (parent == nullptr || parent->ChildCount() == 0) return;
  int32_t number = 0;
  // Only editable sub-fields are numbered, from 1. E.g. for editable sub-fields a, b and c, b is
  // number 2 and is taken when even is true.
  for (int32_t i = 0; i < parent->ChildCount(); ++i) {
    TBaseField* child = parent->Child(i);
    if (child->Editable != 0) ++number;
    if (child != field) continue;
    if (child->Editable != 0 && (number % 2 == 0) == even) SelectField(child);
    break;
  }
  SelectionChanged();
}

void TTrPrj::ClearIfSpecialSelected() {
  for (const TBaseField* field : Selection) {
    if (field->Kind == fkSpecial) {
      ClearSelection();
      return;
    }
  }
}

// Commands --------------------------------------------------------------------

TBaseField* TTrPrj::NextFieldOfKind(TBaseField* field) const {
  // A field missing from the order gives -1, so the search starts at the beginning; with no match
  // the same field is returned, and the selection stays on it.
  const int32_t start = FieldOrderIndex(field);
  for (size_t i = static_cast<size_t>(start + 1); i < FieldOrder.size(); ++i) {
    TBaseField* g = FieldOrder[i];
    if (g->Kind != field->Kind) continue;
    if (g->ColourCode != 0) return g;
    // After a colour code field the next top-level field of the kind is taken; otherwise the next
    // editable field without sub-fields. Colour code fields are always taken.
    if (field->ColourCode != 0 ? g->Parent == nullptr : (g->ChildCount() == 0 && g->Editable != 0)) return g;
  }
  return field;
}

void TTrPrj::SelectNextField() {
  BuildFieldList();
  if (Selection.empty()) return;
  // The step goes from the first entry of the selection, not from Focus.
  TBaseField* first = Selection.front();
  ClearSelection();
  TBaseField* next = NextFieldOfKind(first);
  SelectField(next);
  Focus = next;
  RangeStart = TopLevel(next);
  SelectionChanged();
}

namespace {

bool IsFirstInputCandidate(const TBaseField& field) {
  return field.Kind == fkInput && (field.ColourCode != 0 || (field.ChildCount() == 0 && field.Editable != 0));
}

// The first field in the field order that SelectFirstInputField takes, found
// without building the order: usually on the first plate.
TBaseField* FirstInputField(const TTrPrj& job) {
  TBaseField* found = nullptr;
  VisitFieldsInOrder(job, [&found](TBaseField* field) {
    if (IsFirstInputCandidate(*field)) found = field;
    return found != nullptr;
  });
  return found;
}

}  // namespace

// The field order is built when first read rather than here: a job of
// thousands of plates is opened and shown without walking all its fields.
void TTrPrj::SelectFirstInputField() {
  // Marking the order due lets the first BuildDueFieldOrder fill it.
  FieldOrder.clear();
  fieldOrderDue_ = true;
  ClearSelection();
  if (TBaseField* field = FirstInputField(*this)) {
    SelectField(field);
    Focus = field;
    RangeStart = TopLevel(field);
  }
  SelectionChanged();
}

// Selects the fields of FieldOrder that take accepts, in order.
void TTrPrj::SelectWhere(const std::function<bool(const TBaseField&)>& take) {
  // Uses FieldOrder as it stands, so callers build it first.
  for (TBaseField* field : FieldOrder) {
    if (take(*field)) SelectField(field);
  }
}

void TTrPrj::SelectAll() {
  BuildFieldList();
  // Without a range start the kind falls back to input. Only modes 0 and 1 select anything; in any
  // other mode the selection is left empty.
  const uint8_t kind = RangeStart != nullptr ? RangeStart->Kind : static_cast<uint8_t>(fkInput);
  ClearSelection();
  if (SelectionMode == 0) SelectWhere([](const TBaseField&) { return true; });
  if (SelectionMode == 1) SelectWhere([kind](const TBaseField& f) { return f.Kind == kind; });
  SelectionChanged();
}

void TTrPrj::SelectToFirst() {
  if (Selection.empty() || RangeStart == nullptr) return;
  BuildFieldList();
  // A range start missing from the order gives -1, and nothing is selected; otherwise the range
  // start itself is included.
  const int32_t end = FieldOrderIndex(RangeStart);
  const uint8_t kind = RangeStart->Kind;
  ClearSelection();
  for (int32_t i = 0; i <= end; ++i) {
    TBaseField* field = FieldOrder[static_cast<size_t>(i)];
    if (SelectionMode == 0 || (SelectionMode == 1 && field->Kind == kind)) SelectField(field);
  }
  SelectionChanged();
}

void TTrPrj::SelectToLast() {
  if (Selection.empty() || RangeStart == nullptr) return;
  BuildFieldList();
  const int32_t start = FieldOrderIndex(RangeStart);
  const uint8_t kind = RangeStart->Kind;
  ClearSelection();
  if (start >= 0) {
    for (size_t i = static_cast<size_t>(start); i < FieldOrder.size(); ++i) {
      TBaseField* field = FieldOrder[i];
      if (SelectionMode == 0 || (SelectionMode == 1 && field->Kind == kind)) SelectField(field);
    }
  }
  SelectionChanged();
}

void TTrPrj::SelectFilledFields() {
  BuildFieldList();
  ClearSelection();
  SelectWhere([](const TBaseField& f) { return HasText(&f); });
  SelectionChanged();
}

// Filters ---------------------------------------------------------------------

// Removes the entry at index from the selection, clearing the mark of marked
// (the entry itself or its top-level field), and redraws the entry.
void TTrPrj::RemoveFromSelection(size_t index, TBaseField* marked) {
  // marked may be the entry's top-level field rather than the entry, so the mark cleared and the
  // field redrawn can differ.
  TBaseField* field = Selection[index];
  marked->SetSelected(0);
  Selection.erase(Selection.begin() + static_cast<std::ptrdiff_t>(index));
  RedrawField(field);
}

void TTrPrj::SelectMarkersByParity(bool even) {
  // Walking backwards lets an entry be erased without shifting the ones still to visit.
  for (size_t i = Selection.size(); i-- > 0;) {
    TBaseField* field = Selection[i];
    if (field->Kind != fkInput || IsEvenMarker(field) != even) RemoveFromSelection(i, field);
  }
  SelectionChanged();
}

void TTrPrj::SelectMarkersBySide(bool right) {
  for (size_t i = Selection.size(); i-- > 0;) {
    TBaseField* field = Selection[i];
    TBaseField* top = TopLevel(field);
    const bool left = top->LeftSide != 0;
    // An input entry stays only when its top-level field's side is the one asked for. Unlike
    // SelectMarkersAndRefsBySide, fields without a side are not removed for that alone.
    if (field->Kind != fkInput || left == right) RemoveFromSelection(i, top);
  }
  SelectionChanged();
}

void TTrPrj::SelectMarkersAndRefsBySide(bool right) {
  for (size_t i = Selection.size(); i-- > 0;) {
    TBaseField* top = TopLevel(Selection[i]);
    const bool left = top->LeftSide != 0;
    if (top->Kind == fkSpecial || top->HasSide == 0 || left == right) RemoveFromSelection(i, top);
  }
  SelectionChanged();
}

void TTrPrj::SelectStripsByParity(bool even) {
  for (size_t i = Selection.size(); i-- > 0;) {
    TBaseField* field = Selection[i];
    int32_t strip = 0;
    int32_t number = 0;
    StripAndFieldNumber(field, strip, number);
    // A field with no strip number (0) counts as even.
    if ((strip % 2 == 0) != even) RemoveFromSelection(i, field);
  }
  SelectionChanged();
}

// By generator rows -----------------------------------------------------------

std::optional<TTextList> TTrPrj::GroupList() const {
  return Generator ? Generator->GroupList() : std::nullopt;
}

std::optional<TTextList> TTrPrj::Head1List() const {
  return Generator ? Generator->Head1List() : std::nullopt;
}

std::optional<TTextList> TTrPrj::Head2List() const {
  return Generator ? Generator->Head2List() : std::nullopt;
}

void TTrPrj::SelectByGeneratorRows(const TTextList& texts,
                                   const std::function<bool(const TBaseField&, const std::string&)>& match) {
  BuildFieldList();
  ClearSelection();
  // An empty list leaves the selection cleared and the generator's marks untouched.
  if (texts.empty()) return;
  if (Generator) Generator->ClearMarks();
  for (const std::string& text : texts) {
    for (TBaseField* field : FieldOrder) {
      if (!match(*field, text)) continue;
      SelectField(field);
      // Only rows that exist are marked; a field matched by several texts stays selected once.
      if (Generator && field->GenRow >= 0 && field->GenRow < Generator->RowCount()) {
        Generator->Row(field->GenRow)->Marked = true;
      }
    }
  }
  // The generator's grid is repainted once, after all rows are marked.
  if (Generator && Generator->Grid() != nullptr) Generator->Grid()->Repaint();
  SelectionChanged();
}

void TTrPrj::SelectByGroups(const TTextList& texts) {
  // Groups compare the field's own group text, while the head matches below go through the field's
  // row, so a field without a valid row never matches them.
  SelectByGeneratorRows(texts, [](const TBaseField& field, const std::string& text) { return field.GenGroup == text; });
}

void TTrPrj::SelectByHead1(const TTextList& texts) {
  SelectByGeneratorRows(texts, [this](const TBaseField& field, const std::string& text) {
    return Generator && field.GenRow >= 0 && field.GenRow < Generator->RowCount() &&
           Generator->Row(field.GenRow)->Head1 == text;
  });
}

void TTrPrj::SelectByHead2(const TTextList& texts) {
  SelectByGeneratorRows(texts, [this](const TBaseField& field, const std::string& text) {
    return Generator && field.GenRow >= 0 && field.GenRow < Generator->RowCount() &&
           Generator->Row(field.GenRow)->Head2 == text;
  });
}
