// Drawing of a bitmap onto a device through a device-independent copy of
// its pixels, as printers and plotters receive pictures.
#pragma once

#include <QImage>

class Canvas;

// Stretches the whole bitmap into the rectangle (x, y, width, height) of dc.
// The copy has 24 bits per pixel, or, when the screen is a palette device, 8
// bits per pixel with the bitmap's palette of 256 colours. The bitmap is
// left as it was.
void DrawBitmapDIB(Canvas& dc, int x, int y, int width, int height, const QImage& bitmap);
// The same with the screen's palette capability given.
void DrawBitmapDIB(Canvas& dc, int x, int y, int width, int height, const QImage& bitmap, bool screenHasPalette);

// The device-independent copy DrawBitmapDIB hands to the device.
QImage DeviceIndependentCopy(const QImage& bitmap, bool palette);
