/*
 * Fills and reads the two-slot header caches used while markers are placed. Slots are numbered
 * from 1 and written in turn through NextSlot, so a third header in one run overwrites slot 1.
 * Changed compares the current slots with the ones SaveAsPrevious kept.
 */
#include "core/spool/HeadCache.h"

#include <algorithm>

#include "core/model/BaseField.h"

namespace {

// With last = 2: 0 and 2 go to 1, and 1 goes to 2.
int32_t NextSlot(int32_t pos, int32_t last) { return pos >= last ? 1 : pos + 1; }

}  // namespace

void THeadCache::Add(const TBaseField& field) {
  // The first header of a new run saves the current slots as the previous ones before writing.
  if (Pos == 0) SaveAsPrevious();
  Pos = NextSlot(Pos, kSlots);
  CurText[Pos - 1] = field.Text;
  CurMarked[Pos - 1] = field.Selected != 0;
  Count = std::max(Count, Pos);
}

void THeadCache::SaveAsPrevious() {
  PrevText = CurText;
  PrevMarked = CurMarked;
}

bool THeadCache::Next(std::string& text, bool& marked) {
  if (Count == 0) {
    text.clear();
    marked = false;
    return false;
  }
  ReadPos = NextSlot(ReadPos, Count);
  text = CurText[ReadPos - 1];
  marked = CurMarked[ReadPos - 1];
  return true;
}

bool THeadCache::Changed() const {
  for (int32_t i = 0; i < kSlots; ++i) {
    if (CurMarked[i] != PrevMarked[i]) return true;
    if (CurMarked[i] && CurText[i] != PrevText[i]) return true;
  }
  return false;
}

void THeadCachePt::Add(TBaseField* field) {
  Pos = NextSlot(Pos, kSlots);
  HeadFields[Pos - 1] = field;
  // A slot given a new field may receive a header text again.
  Used[Pos - 1] = false;
  Count = std::max(Count, Pos);
}
