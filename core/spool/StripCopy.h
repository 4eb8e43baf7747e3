// Small strip helpers of print preparation: which slots hold a strip, which
// fields count as selected, and the copy of a strip's contents by position.
#pragma once

#include <cstdint>

class TAnchorPoint;
class TBaseField;
class TPiastra;

bool HoldsStrip(const TAnchorPoint& slot);
// The same for slot index of page, without making an object for a slot
// kept as its record alone.
bool SlotHoldsStrip(const TPiastra& page, int32_t index);
int32_t StripFieldCount(const TAnchorPoint& slot);
// The field's own selection mark or that of one of its direct sub-fields.
bool MarkedOrChildMarked(const TBaseField& field);
// Field j of source's strip onto field j of target's strip, as far as both
// strips have fields; withMark carries the selection marks along.
void CopyStrip(const TAnchorPoint& source, TAnchorPoint& target, bool withMark = false);
void CopyField(TBaseField& source, TBaseField& target, bool withMark);
