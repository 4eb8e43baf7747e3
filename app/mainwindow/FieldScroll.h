// Scrolling a field of the plate view into sight, without a screen: the
// field's rectangle on its plate and the scroll steps that bring a device
// rectangle into the client area.
#pragma once

#include <cstdint>

#include "core/model/Geometry.h"

class TBaseField;

// The field's rectangle on its plate in model units: its slot's position
// plus its own and its parents' offsets (a sub-field lies relative to its
// parent), less the article's origin. False for a field not placed on a
// slot.
bool FieldPlateRect(const TBaseField& field, TRect& rect);

// How far to scroll so that rect (client coordinates, device units) shows
// in a client area of the given size: a negative edge scrolls back by that
// amount, else an edge beyond the client scrolls on until it shows, a
// rectangle larger than the client showing from its left (top) edge.
TPoint ScrollIntoClient(const TRect& rect, int32_t clientWidth, int32_t clientHeight);
