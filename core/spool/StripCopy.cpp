#include "core/spool/StripCopy.h"

#include <algorithm>

#include "core/model/AnchorPoint.h"
#include "core/model/BaseField.h"
#include "core/model/FieldContentCopy.h"
#include "core/model/Piastra.h"

bool HoldsStrip(const TAnchorPoint& slot) { return slot.Article != nullptr; }

bool SlotHoldsStrip(const TPiastra& page, int32_t index) {
  const TAnchorPoint* slot = page.AnchorIfMade(index);
  return slot != nullptr && HoldsStrip(*slot);
}

int32_t StripFieldCount(const TAnchorPoint& slot) { return HoldsStrip(slot) && slot.Fields ? slot.Fields->Count() : 0; }

bool MarkedOrChildMarked(const TBaseField& field) {
  if (field.Selected != 0) return true;
  for (int32_t c = 0; c < field.ChildCount(); ++c) {
    if (field.Child(c)->Selected != 0) return true;
  }
  return false;
}

void CopyField(TBaseField& source, TBaseField& target, bool withMark) {
  if (withMark) {
    CopyFieldContentWithMark(source, target);
  } else {
    CopyFieldContent(source, target);
  }
}

void CopyStrip(const TAnchorPoint& source, TAnchorPoint& target, bool withMark) {
  // A plate laid out unlike the first plate may put another article, or
  // none, on the same slot: only the fields both strips have are copied.
  const int32_t count = std::min(StripFieldCount(source), StripFieldCount(target));
  for (int32_t j = 0; j < count; ++j) CopyField(*source.StripField(j), *target.StripField(j), withMark);
}
