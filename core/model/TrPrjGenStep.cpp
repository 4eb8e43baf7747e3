// Keeping the job's generator rows in step with a manual change of an input
// field's text, so that the next run reproduces what the field now holds.
#include "core/generator/GenMng.h"
#include "core/model/BaseField.h"
#include "core/model/TrPrj.h"

void TTrPrj::KeepGeneratorInStep(TBaseField* field) {
  // Only the input fields a run writes into have rows: a row given to a
  // locked or picture field would hand its text to the next writable field.
  if (field == nullptr || !Generator || !TGenMng::IsWritableInput(*field)) return;
  if (field->GenRow < 0) {
    Generator->AddRowForField(field);
  } else {
    Generator->UpdateRowForField(field);
  }
}
