// Turning a barcode metafile by a right angle: its records are replayed
// into a new metafile with every coordinate and every font turned.
#pragma once
#include <QPoint>
#include <cstdint>

#include "platform/metafile/WmfMetafile.h"

// The metafile (window extent (width, -height), origin (0, height), y up
// from the bottom-left corner) turned counter-clockwise by angle (900, 1800
// or 2700 tenths of a degree); width and height are swapped for 900 and
// 2700. Records other than those a barcode output writes are dropped. The
// source is left unchanged.
TWmfMetafile RotateMetafile(const TWmfMetafile& metafile, int32_t& width, int32_t& height, int angle);

// A point of a width x height drawing (y up) turned by angle, where width
// and height are those of the turned drawing.
QPoint RotatePoint(QPoint point, int angle, int32_t width, int32_t height);
