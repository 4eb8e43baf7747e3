// The style's standard icons that the main window shows from the start.
//
// With no desktop icon theme in use (the icon theme is Qt's bare fallback,
// "hicolor", which holds application icons, not these), the style draws
// them from Qt's built-in image set. The style's icon would first look each
// name up in the theme, which reads the theme's whole index, and then read
// every size of the image set at once; the icon made here reads only the
// size it is drawn at, when first drawn, and draws the same pixels. With a
// desktop theme, or on a screen that scales pixels, it is the style's icon.
#pragma once

#include <QIcon>
#include <QStyle>

class QWidget;

QIcon StandardIcon(const QWidget& widget, QStyle::StandardPixmap which);
