// The drawing chain of plates: a plate's outline, then each anchor slot with
// its placed article and its strip's fields, for the screen, printers,
// thermal strip printers, pen plotters and the measuring pass.
//
// Positions are model units converted with the canvas's resolution and the
// zoom; the canvas's logical units are device pixels. On screen (device mode
// 0) with a scroll position, field clip regions are given in the device
// coordinates of the scrolling window: the canvas is expected to map the
// plate's paint area to them (viewport origin at minus the scroll position).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/attr/DrawFlags.h"
#include "core/model/Geometry.h"

class Canvas;
class TAnchorPoint;
class TArticolo;
class TBaseField;
class TPiastra;

// Processes the pending events of the user interface while a plate is
// printed (flag dfPrinting), so that the printing window's cancel button can
// set PrintAborted. The printing window is application-modal: nothing else
// can run meanwhile. No pump installed: nothing is processed.
extern std::function<void()> PrintMessagePump;

// Starts a new page of the print document; installed by the printer pass of
// a thermal strip printer, which prints one strip per page (flag
// dfStripsOnly). A strip that prints something leaves a page pending, and
// the next strip that prints starts it; a strip that prints nothing (no
// field content, no header or special text, no frame) is drawn on the
// current page and neither starts nor owes one, so no page stays blank.
// The paging state is cleared by the printer pass before each plate, since
// the print loop itself starts a new page between plates. No hook
// installed: the strips share the page.
extern std::function<void()> StripNewPage;
// The paging state of one strip per page: the strip last drawn printed
// something, and the next strip that prints owes a new page.
extern bool StripDrawn;
extern bool StripPagePending;

// scroll: the scroll position (device pixels) of the view's scroll box, or
// none. deviceMode and outputMode: TDrawDeviceMode (0 screen, 1 printer, 2 plotter).
void DrawPlate(TPiastra& plate, Canvas& canvas, const std::optional<TPoint>& scroll, long double zoom,
               uint8_t deviceMode, uint8_t outputMode, TDrawFlags flags);
void DrawAnchor(TAnchorPoint& anchor, Canvas& canvas, const std::optional<TPoint>& scroll, long double zoom,
                uint8_t deviceMode, uint8_t outputMode, TDrawFlags flags);
void DrawArticle(const TArticolo& article, Canvas& canvas, const TAnchorPoint& anchor, long double zoom, bool fill,
                 TDrawFlags flags);
// useAnchor: the field is placed by its slot (plate coordinates); otherwise
// at (x, y), or at its own position plus (x, y) for a sub-field.
void DrawField(TBaseField& field, Canvas& canvas, const std::optional<TPoint>& scroll, long double zoom,
               uint8_t deviceMode, uint8_t outputMode, bool useAnchor, TDrawFlags flags, int32_t x, int32_t y);

// True while DrawPlate draws plate (it may be waiting in the message pump).
// Whoever frees plates asks first; a plate freed anyway ends its drawing.
bool PlateIsBeingDrawn(const TPiastra* plate);
// Called by a plate as it is freed.
void NotePlateFreed(const TPiastra* plate);
