// The main window's own zoom limits: zoom in and out by a tenth, and the
// percentage typed or chosen in the zoom box.
#pragma once

#include <QString>
#include <optional>

constexpr long double kMainMinZoom = 0.2L;
constexpr long double kMainMaxZoom = 3.0L;

// current x 1.1, at most 3.0.
long double ZoomedIn(long double current);
// current x 0.9, at least 0.2.
long double ZoomedOut(long double current);
// The zoom box's text, trimmed, as a whole number; its absolute value as a
// percentage, limited to 0.2 to 3.0. None when the text is not a number in
// the integer range.
std::optional<long double> ZoomFromBoxText(const QString& text);
