// The factor that fits one rectangle into another, keeping its proportions.
#pragma once

#include "core/model/Geometry.h"

// The largest factor by which source, scaled equally in both directions, fits
// inside target. Computed in single precision, as the views' zoom is.
// An empty target or source (zero width or height) gives 1.0.
float FitScale(const TRect& target, const TRect& source);
