// The field hit test of a plate.
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "core/settings/Units.h"

// Without a view both results stay null; otherwise the point goes to model units and the slots
// that have their objects are asked in order until one yields a field.
void TPiastra::FieldAt(const TPoint& devicePoint, TBaseField*& field, TBaseField*& subField) const {
  field = nullptr;
  subField = nullptr;
  if (View == nullptr) return;
  TPoint p = devicePoint;
  DeviceToModelPoint(View->Device(), p, Zoom);
  for (int32_t i = 0; i < AnchorCount() && field == nullptr; ++i) {
    if (const TAnchorPoint* anchor = AnchorIfMade(i)) anchor->FieldAt(p, field, subField);
  }
}
