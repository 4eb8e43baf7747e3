/*
 * Implements outlines that give an article's shape as a list of solid rectangles, stored in the
 * article's own coordinates. The base class only streams its reserved field; each of its geometry
 * methods throws, so shapes come from TSolidOutline. There RectsAt shifts each solid by the anchor
 * minus the article's origin. Filling, framing, point tests and overlap tests all work on that
 * list of plate rectangles.
 */
#include "core/model/Outline.h"

#include <QRect>
#include <QRegion>

#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/settings/Units.h"
#include "core/stream/ObjectStream.h"
#include "platform/canvas/Canvas.h"

namespace {

// A plate rectangle on the canvas's device, both corners converted.
CanvasRect ToDevice(const Canvas& canvas, TRect r, long double zoom) {
  // The corners are converted in place on the local copy, then copied into the canvas rectangle.
  ModelToDeviceRect(canvas, r, zoom);
  return CanvasRect{r.Left, r.Top, r.Right, r.Bottom};
}

}  // namespace

void TBaseOutline::Load(TObjectStream& stream) {
  Reserved = stream.ReadI32();
  // The article link is not in the stream, so it is null after loading.
  Article = nullptr;
}

void TBaseOutline::Store(TObjectStream& stream) const { stream.WriteI32(Reserved); }

// The base outline has no shape, so each of its geometry calls throws EAbstractError.
void TBaseOutline::Fill(Canvas&, ColorRef, const TAnchorPoint&, long double) const { throw EAbstractError(); }

void TBaseOutline::Frame(Canvas&, const TAnchorPoint&, long double) const { throw EAbstractError(); }

bool TBaseOutline::ContainsPoint(const TPoint&, const TAnchorPoint&) const { throw EAbstractError(); }

bool TBaseOutline::AnyHit(const TAnchorPoint&, const TBaseOutline&, const TAnchorPoint&) const {
  throw EAbstractError();
}

bool TBaseOutline::IntersectsRect(const TRect&, const TAnchorPoint&) const { throw EAbstractError(); }

std::vector<TRect> TBaseOutline::RectsAt(const TAnchorPoint&) const { throw EAbstractError(); }

void TBaseSolid::Load(TObjectStream& stream) {
  Reserved = stream.ReadI32();
  X = stream.ReadI32();
  Y = stream.ReadI32();
  Width = stream.ReadI32();
  Height = stream.ReadI32();
}

void TBaseSolid::Store(TObjectStream& stream) const {
  stream.WriteI32(Reserved);
  stream.WriteI32(X);
  stream.WriteI32(Y);
  stream.WriteI32(Width);
  stream.WriteI32(Height);
}

void TSolidOutline::Load(TObjectStream& stream) {
  TBaseOutline::Load(stream);
  Reserved2 = stream.ReadI32();
  std::unique_ptr<TCollection> solids = GetListOf<TBaseSolid>(stream);
  // The loaded list replaces the collection made at construction.
  Solids = std::move(solids);
}

void TSolidOutline::Store(TObjectStream& stream) const {
  TBaseOutline::Store(stream);
  stream.WriteI32(Reserved2);
  // Solids is written as one collection, the form Load reads back through GetListOf.
  stream.Put(*Solids);
}

std::vector<TRect> TSolidOutline::RectsAt(const TAnchorPoint& anchor) const {
  // The article's origin lies on the anchor.
  const TPoint origin = Article != nullptr ? Article->OriginPoint() : TPoint{};
  std::vector<TRect> rects;
  rects.reserve(static_cast<size_t>(Solids->Count()));
  for (int32_t i = 0; i < Solids->Count(); ++i) {
    const TBaseSolid& s = *Solid(i);
    // Sums run in 64 bits and are clamped to 32, so a far anchor pins the rectangle at the int32
    // limit instead of wrapping. Example: anchor X 100, solid X 30 and origin X 10 give left 120;
    // a Width of 50 then gives right 170.
    const int32_t left = ClampToI32(int64_t{anchor.X} + s.X - origin.X);
    const int32_t top = ClampToI32(int64_t{anchor.Y} + s.Y - origin.Y);
    rects.push_back(TRect{left, top, ClampToI32(int64_t{left} + s.Width), ClampToI32(int64_t{top} + s.Height)});
  }
  return rects;
}

void TSolidOutline::Fill(Canvas& canvas, ColorRef color, const TAnchorPoint& anchor, long double zoom) const {
  for (const TRect& r : RectsAt(anchor)) canvas.FillRect(ToDevice(canvas, r, zoom), LogBrush{kBrushSolid, color, 0});
}

void TSolidOutline::Frame(Canvas& canvas, const TAnchorPoint& anchor, long double zoom) const {
  QRegion region;
  for (const TRect& r : RectsAt(anchor)) {
    const CanvasRect d = ToDevice(canvas, r, zoom);
    region += QRect(d.left, d.top, d.Width(), d.Height());
  }
  // An outline with no solids, or only empty rectangles, draws no frame.
  if (region.isEmpty()) return;
  canvas.FrameRegion(region, LogBrush{kBrushSolid, MakeColorRef(0, 0, 0), 0}, 2, 2);
  // After framing, the brush is selected again with solid style, keeping its colour.
  LogBrush brush = canvas.Brush();
  brush.style = kBrushSolid;
  canvas.SelectBrush(brush);
}

bool TSolidOutline::ContainsPoint(const TPoint& point, const TAnchorPoint& anchor) const {
  for (const TRect& r : RectsAt(anchor)) {
    if (r.Contains(point)) return true;
  }
  return false;
}

bool TSolidOutline::AnyHit(const TAnchorPoint& anchor, const TBaseOutline& other,
                           const TAnchorPoint& otherAnchor) const {
  for (const TRect& r : RectsAt(anchor)) {
    // The other outline tests its own rectangles against each of ours, so the test works whatever
    // kind of outline the other one is.
    if (other.IntersectsRect(r, otherAnchor)) return true;
  }
  return false;
}

bool TSolidOutline::IntersectsRect(const TRect& rect, const TAnchorPoint& anchor) const {
  for (const TRect& r : RectsAt(anchor)) {
    if (RectsIntersect(rect, r)) return true;
  }
  return false;
}
