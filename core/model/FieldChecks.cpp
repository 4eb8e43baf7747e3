/*
 * A recursive test for content, and a visibility switch that reaches only one level of sub-fields.
 */
#include "core/model/FieldChecks.h"

#include "core/model/BaseField.h"

bool FieldHasContent(const TBaseField& field) {
  // A selected field counts as having content even when its text and every sub-field are empty.
  if (field.Selected != 0) return true;
  if (field.ChildCount() == 0) return !field.Text.empty();
  for (int32_t i = 0; i < field.ChildCount(); ++i) {
    if (FieldHasContent(*field.Child(i))) return true;
  }
  return false;
}

void SetFieldVisible(TBaseField& field, bool visible) {
  field.Visible = visible ? 1 : 0;
  for (int32_t i = 0; i < field.ChildCount(); ++i) field.Child(i)->Visible = visible ? 1 : 0;
}
