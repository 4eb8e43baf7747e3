/*
 * Keeps an ordered vector of field pointers taken from the job's plates; it does not own them.
 * Rebuild empties the vector and passes every plate through AddPlateFields. Field grows the list
 * on demand: the job appends a plate copy and that plate's fields are added. Without a job there
 * are no plates, and the list stays as it is.
 */
#include "core/model/FieldInterface.h"

#include "core/model/AnchorPoint.h"
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "core/model/TrPrj.h"
#include "core/stream/StreamErrors.h"

namespace {

constexpr size_t kReservedEntries = 100;

}  // namespace

TFieldInterface::TFieldInterface(TTrPrj* job) : Job(job) { fields_.reserve(kReservedEntries); }

TBaseField* TFieldInterface::Field(int32_t index) {
  // Only one plate is appended per call, so an index further past the end than one plate's fields
  // still throws.
  if (index >= Count()) {
    TPiastra* plate = AddPlate();
    if (plate != nullptr) AddPlateFields(*plate);
  }
  if (index < 0 || index >= Count()) throw EListError(FormatText("List index out of bounds (%d)", index));
  return fields_[static_cast<size_t>(index)];
}

void TFieldInterface::Rebuild() {
  fields_.clear();
  const TCollection* plates = Plates();
  if (plates == nullptr) return;
  for (int32_t i = 0; i < plates->Count(); ++i) AddPlateFields(*plates->ItemAs<TPiastra>(i));
}

void TFieldInterface::AddPlateFields(const TPiastra& plate) {
  for (int32_t a = 0; a < plate.AnchorCount(); ++a) {
    const TAnchorPoint* made = plate.AnchorIfMade(a);
    // Slots not yet made, or made without a field list, add nothing.
    if (made == nullptr || !made->Fields) continue;
    const TAnchorPoint& anchor = *made;
    for (int32_t f = 0; f < anchor.Fields->Count(); ++f) {
      TBaseField* field = anchor.StripField(f);
      // A field whose colour code is not 0 is listed whole even when it has children; children
      // that are not editable are left out.
      if (field->HasChildren() && field->ColourCode == 0) {
        for (int32_t c = 0; c < field->ChildCount(); ++c) {
          if (field->Child(c)->Editable != 0) fields_.push_back(field->Child(c));
        }
      } else {
        fields_.push_back(field);
      }
    }
  }
}

bool TFieldInterface::Contains(const TBaseField* field) const {
  for (const TBaseField* entry : fields_) {
    if (entry == field) return true;
  }
  return false;
}

// Without a job there is nothing to append, so Field throws for any index at or past Count.
TPiastra* TFieldInterface::AddPlate() { return Job != nullptr ? Job->AppendPlateCopy() : nullptr; }

const TCollection* TFieldInterface::Plates() const { return Job != nullptr ? Job->Plates.get() : nullptr; }
