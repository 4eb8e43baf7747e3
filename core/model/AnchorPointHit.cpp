// The field hit test of a placed strip.
#include "core/model/AnchorPoint.h"
#include "core/model/BaseField.h"

// Top-level fields are tried in list order and the first whose own hit test returns a field wins;
// the special field is tried only when none hits, and subField then stays null.
void TAnchorPoint::FieldAt(const TPoint& point, TBaseField*& field, TBaseField*& subField) const {
  field = nullptr;
  subField = nullptr;
  if (Fields) {
    for (int32_t i = 0; i < Fields->Count(); ++i) {
      if (TBaseField* hit = StripField(i)->FieldAt(TModelPoint{point.X, point.Y})) {
        field = StripField(i);
        subField = hit;
        return;
      }
    }
  }
  if (Special && Special->FieldAt(TModelPoint{point.X, point.Y}) != nullptr) field = Special.get();
}
