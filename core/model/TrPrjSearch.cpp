// Searching field texts and describing the selection.
#include <string>

#include "core/model/AnchorPoint.h"
#include "core/model/BaseField.h"
#include "core/model/MarkerCodePage.h"
#include "core/model/Piastra.h"
#include "core/model/TrPrj.h"
#include "core/settings/LangTable.h"

namespace {

constexpr int32_t kTextStrip = 6373;
constexpr int32_t kTextKindInput = 6374;  // then reference, header, special

// Decimal, with leading zeros to at least three digits.
std::string Padded(int32_t value) {
  std::string text = std::to_string(value);
  // Pads with zeros on the left only, e.g. 7 gives "007" and 42 gives "042", while 1234 stays
  // "1234".
  if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
  return text;
}

// Kinds above fkSpecial get an empty text; every other kind picks the language entry at
// kTextKindInput plus the kind's value.
std::string KindText(uint8_t kind) { return kind <= fkSpecial ? LangText(kTextKindInput + kind) : std::string(); }

// The field's characters (in its own script) contain text, in any case of
// any script.
bool ShowsText(const TBaseField& field, const QString& text) {
  return FieldTextCharacters(field).contains(text, Qt::CaseInsensitive);
}

}  // namespace

// A found field becomes the only selected field and the focus.
void TTrPrj::SelectFoundField(TBaseField* field) {
  ClearSelection();
  SelectField(field);
  Focus = field;
  // RangeStart holds the top-level field, so a later Shift-click range can find the focus's place
  // among that field's sub-fields.
  RangeStart = field->Parent != nullptr ? field->Parent : field;
  RedrawField(field);
  // Unlike the other callers, this passes the found field on with showField set.
  SelectionChanged(true, field);
}

bool TTrPrj::FindNext(const QString& text) {
  BuildFieldList();
  const int32_t count = static_cast<int32_t>(FieldOrder.size());
  int32_t first = -1;
  // first is the index of the first input field in the order; a search that reaches the end starts
  // again from there.
  for (int32_t i = 0; i < count && first < 0; ++i) {
    if (FieldOrder[static_cast<size_t>(i)]->Kind == fkInput) first = i;
  }
  int32_t index = first;
  bool wrapped = true;
  // With nothing selected the search starts just after the first input field and is already
  // counted as wrapped, so that field itself is not tested and the end of the order stops the
  // search.
  if (!Selection.empty()) {
    // With a selection the search starts after Focus; it counts as wrapped only when the focus is
    // the first input field. E.g. 10 fields, first input at 2, focus at 5: indices 6 to 9 are
    // tested, then 2 to 9, then it gives up.
    index = FieldOrderIndex(Focus);
    wrapped = index == first;
  }
  // -1 when the order holds no input field or when Focus is not in it; nothing is searched then.
  if (index < 0) return false;
  for (;;) {
    ++index;
    if (index >= count) {
      if (wrapped) return false;
      index = first;
      wrapped = true;
    }
    // Fields of every kind are tested here, not only input fields.
    TBaseField* field = FieldOrder[static_cast<size_t>(index)];
    if (!ShowsText(*field, text)) continue;
    SelectFoundField(field);
    return true;
  }
}

bool TTrPrj::FindPrevious(const QString& text) {
  BuildFieldList();
  const int32_t count = static_cast<int32_t>(FieldOrder.size());
  int32_t last = -1;
  // Mirrors FindNext: last is the last input field, and a search that passes the start of the
  // order goes on from there.
  for (int32_t i = count - 1; i >= 0 && last < 0; --i) {
    if (FieldOrder[static_cast<size_t>(i)]->Kind == fkInput) last = i;
  }
  int32_t index = last;
  bool wrapped = true;
  if (!Selection.empty()) {
    index = FieldOrderIndex(Focus);
    wrapped = index == last;
  }
  if (index < 0) return false;
  for (;;) {
    --index;
    if (index < 0) {
      if (wrapped) return false;
      index = last;
      wrapped = true;
    }
    TBaseField* field = FieldOrder[static_cast<size_t>(index)];
    if (!ShowsText(*field, text)) continue;
    SelectFoundField(field);
    return true;
  }
}

void TTrPrj::StripAndFieldNumber(const TBaseField* field, int32_t& stripNo, int32_t& fieldNo) {
  stripNo = 0;
  fieldNo = 0;
  if (field == nullptr || field->Anchor == nullptr) return;
  const TAnchorPoint* anchor = field->Anchor;
  if (anchor->Plate != nullptr) {
    // Counts the made slots that carry an article, up to and including the field's own slot, so
    // the number starts at 1. E.g. articles on slots 0 and 2 with the field on slot 2 give 2.
    for (int32_t a = 0; a < anchor->Plate->AnchorCount(); ++a) {
      const TAnchorPoint* slot = anchor->Plate->AnchorIfMade(a);
      if (slot != nullptr && slot->Article != nullptr) ++stripNo;
      if (slot == anchor) break;
    }
  }
  // A special field is always field 1 of its strip.
  if (field->Kind == fkSpecial) {
    fieldNo = 1;
    return;
  }
  const TBaseField* top = field->Parent != nullptr ? field->Parent : field;
  if (!anchor->Fields) return;
  // Counts the strip's top-level fields of the top field's kind up to that field, so a sub-field
  // gets its parent's number.
  for (int32_t f = 0; f < anchor->Fields->Count(); ++f) {
    const TBaseField* stripField = anchor->StripField(f);
    if (stripField->Kind == top->Kind) ++fieldNo;
    if (stripField == top) break;
  }
}

void TTrPrj::SelectionCaption(std::string& positionText, std::string& fieldText) const {
  positionText.clear();
  fieldText.clear();
  if (Selection.empty()) return;
  const TBaseField* first = Selection.front();
  const TBaseField* last = first;
  if (Selection.size() > 1) {
    // With several fields selected, first and last are the selected fields lowest and highest in
    // the field order, not the first and last ones added.
    BuildDueFieldOrder();
    int32_t low = -1;
    int32_t high = -1;
    for (const TBaseField* field : Selection) {
      const int32_t index = FieldOrderIndex(field);
      if (index < 0) continue;
      if (low < 0 || index < low) low = index;
      if (high < 0 || index > high) high = index;
    }
    // None of the selected fields is in the field order as last built.
    if (low < 0) return;
    first = FieldOrder[static_cast<size_t>(low)];
    last = FieldOrder[static_cast<size_t>(high)];
  }
  int32_t strip = 0;
  int32_t number = 0;
  StripAndFieldNumber(first, strip, number);
  // The number from the first call is overwritten: fieldText always describes the last field, and
  // positionText gets " -> " and the last strip's number only when more than one field is
  // selected.
  positionText = LangText(kTextStrip) + " " + Padded(strip);
  StripAndFieldNumber(last, strip, number);
  if (Selection.size() > 1) positionText += " -> " + Padded(strip);
  fieldText = KindText(last->Kind) + " " + Padded(number);
}

void TTrPrj::FirstSelectedPosition(int32_t& stripNo, int32_t& fieldNo) const {
  // These defaults stay when no field is marked as selected.
  stripNo = 1;
  fieldNo = 1;
  for (int32_t p = 0; p < PlateCount(); ++p) {
    const TPiastra& plate = *Plate(p);
    for (int32_t a = 0; a < plate.AnchorCount(); ++a) {
      const TAnchorPoint* anchor = plate.AnchorIfMade(a);
      if (anchor == nullptr || !anchor->Fields) continue;
      for (int32_t f = 0; f < anchor->Fields->Count(); ++f) {
        const TBaseField* field = anchor->StripField(f);
        // A strip field counts when it or any of its sub-fields carries the selected mark, so the
        // result follows plate and slot order, not the order of Selection.
        bool selected = field->Selected != 0;
        for (int32_t c = 0; c < field->ChildCount() && !selected; ++c) selected = field->Child(c)->Selected != 0;
        if (selected) {
          StripAndFieldNumber(field, stripNo, fieldNo);
          return;
        }
      }
    }
  }
}
