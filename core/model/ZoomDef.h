// One entry of a plate view's zoom history (never stored).
#pragma once

#include <cstdint>

#include "core/stream/StreamableObject.h"

class TZoomDef : public TStreamableObject {
 public:
  long double Zoom = 1.0L;
  int32_t ScrollX = 0;  // scroll position, hundredths of a millimetre
  int32_t ScrollY = 0;

  TZoomDef() = default;
  TZoomDef(int32_t scrollX, int32_t scrollY, long double zoom) : Zoom(zoom), ScrollX(scrollX), ScrollY(scrollY) {}
};
