// The device values of the screen, for drawing code that measures on the
// screen or asks what the screen can show.
#pragma once

#include "platform/canvas/CanvasTypes.h"

// Resolution, size and colour capability of the primary screen; without a
// screen (no window system, or before the application object exists) a
// 96-dpi true-colour display of 1024 x 768 pixels.
DeviceCaps ScreenCaps();
