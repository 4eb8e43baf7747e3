/*
 * Looks up an attribute set by id and hands the drawing or print check to it; an unknown id draws
 * nothing and answers false for printing.
 */
#include "core/attr/AttrMng.h"

void TAttrMng::DrawText(int32_t id, Canvas& canvas, const std::string& text, const TModelRect& rect, long double zoom,
                        uint8_t deviceMode, uint8_t outputMode, uint16_t flags, int32_t /*x*/, int32_t /*y*/,
                        uint8_t& overflow) {
  TAttrField* set = Find(id);
  if (set == nullptr) return;
  // Draw takes no text argument, so the text reaches the set through DrawingText, and it stays
  // there after the call.
  set->DrawingText = text;
  set->Draw(canvas, rect, zoom, deviceMode, outputMode, flags, overflow);
}

bool TAttrMng::Prints(int32_t id, const std::string& text, uint16_t flags) const {
  const TAttrField* set = Find(id);
  return set != nullptr && set->Prints(text, flags);
}
