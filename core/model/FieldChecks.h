// Two small checks on fields used when a job is prepared for output.
#pragma once

class TBaseField;

// True when the field is selected; otherwise, for a field without
// sub-fields, when its text is not empty; otherwise when any sub-field has
// content by the same rule.
bool FieldHasContent(const TBaseField& field);

// Shows or hides the field and its direct sub-fields.
void SetFieldVisible(TBaseField& field, bool visible);
