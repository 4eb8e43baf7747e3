/*
 * Keeps a metafile's own device-context state and turns each drawing record into device-coordinate
 * calls on the canvas. The constructor saves the canvas and switches it to MM_TEXT with zero
 * origins, and the destructor restores it, so every call must happen while the object lives. Each
 * logical point goes through Total() (world transform, then the window/viewport mapping, then the
 * outer transform) and is rounded to an int. Pens, brushes and fonts sit in an object table and
 * are copied into dc_ when selected. The Apply methods then push scaled versions to the canvas
 * only when they differ from what it already holds.
 */
#include "platform/metafile/PlayState.h"

#include <algorithm>
#include <cmath>

namespace {

// Object indices at or above this are dropped by PutObject, so one record cannot grow the table
// without bound.
constexpr size_t kMaxObjects = 65536;

// Rounds with std::nearbyint; values outside ±1e9 are clamped rather than overflowing the int
// cast, and NaN (which fails v > 0) becomes -1e9.
int Round(double v) {
  if (!(v > -1e9 && v < 1e9)) return v > 0 ? 1000000000 : -1000000000;
  return static_cast<int>(std::nearbyint(v));
}

// Logical units per inch for the fixed metric and English modes (e.g. MM_LOMETRIC is 0.1 mm, so
// 254); 0 for the others, which SetMapMode then leaves without fixed extents.
int UnitsPerInch(int mapMode) {
  switch (mapMode) {
    case kMmLoMetric: return 254;
    case kMmHiMetric: return 2540;
    case kMmLoEnglish: return 100;
    case kMmHiEnglish: return 1000;
    case kMmTwips: return 1440;
    default: return 0;
  }
}

double Length(QPointF v) { return std::hypot(v.x(), v.y()); }

}  // namespace

// The depth returned here is what the destructor restores to; baseClip_ is read after the reset so
// ResetClip returns to the clip play started with.
TPlayState::TPlayState(Canvas& canvas, const QTransform& outer, double dpiX, double dpiY)
    : canvas_(canvas), outer_(outer), dpiX_(dpiX), dpiY_(dpiY) {
  baseDepth_ = canvas_.SaveDC();
  canvas_.SetMapMode(kMmText);
  canvas_.SetWindowOrg(0, 0);
  canvas_.SetViewportOrg(0, 0);
  baseClip_ = canvas_.ClipRegion();
}

TPlayState::~TPlayState() { canvas_.RestoreDC(baseDepth_); }

// --- mapping ---

void TPlayState::SetMapMode(int mode) {
  // Out-of-range modes are ignored. Fixed modes pair units-per-inch with the device dpi and a
  // negative y so y points up: MM_LOMETRIC at 96 dpi gives sx = 96/254 ≈ 0.378 and sy ≈ -0.378.
  if (mode < kMmText || mode > kMmAnisotropic) return;
  dc_.mapMode = mode;
  if (mode == kMmText) {
    dc_.windowExt = dc_.viewportExt = QSizeF(1, 1);
  } else if (int perInch = UnitsPerInch(mode); perInch > 0) {
    dc_.windowExt = QSizeF(perInch, perInch);
    dc_.viewportExt = QSizeF(dpiX_, -dpiY_);
  }
}

void TPlayState::SetWindowExt(QSizeF ext) {
  // A zero extent would divide by zero in Mapping(), so it is dropped; only the isotropic and
  // anisotropic modes accept new extents.
  if (ext.width() == 0 || ext.height() == 0) return;
  if (dc_.mapMode == kMmIsotropic || dc_.mapMode == kMmAnisotropic) dc_.windowExt = ext;
}

void TPlayState::SetViewportExt(QSizeF ext) {
  if (ext.width() == 0 || ext.height() == 0) return;
  if (dc_.mapMode == kMmIsotropic || dc_.mapMode == kMmAnisotropic) dc_.viewportExt = ext;
}

void TPlayState::ScaleWindowExt(double xNum, double xDen, double yNum, double yDen) {
  // The scaled result still goes through SetWindowExt, so a zero numerator is ignored as well as a
  // zero denominator.
  if (xDen == 0 || yDen == 0) return;
  SetWindowExt(QSizeF(dc_.windowExt.width() * xNum / xDen, dc_.windowExt.height() * yNum / yDen));
}

void TPlayState::ScaleViewportExt(double xNum, double xDen, double yNum, double yDen) {
  if (xDen == 0 || yDen == 0) return;
  SetViewportExt(QSizeF(dc_.viewportExt.width() * xNum / xDen, dc_.viewportExt.height() * yNum / yDen));
}

// Per axis, device = viewportOrg + (logical − windowOrg) × viewportExt / windowExt. Isotropic uses
// the smaller magnitude on both axes but keeps each sign: window 100×100 with viewport 200×-50
// gives 2 and -0.5, then 0.5 and -0.5.
QTransform TPlayState::Mapping() const {
  double sx = dc_.viewportExt.width() / dc_.windowExt.width();
  double sy = dc_.viewportExt.height() / dc_.windowExt.height();
  if (dc_.mapMode == kMmText) sx = sy = 1.0;
  if (dc_.mapMode == kMmIsotropic) {
    double s = std::min(std::fabs(sx), std::fabs(sy));
    sx = std::copysign(s, sx);
    sy = std::copysign(s, sy);
  }
  return QTransform(sx, 0, 0, sy, dc_.viewportOrg.x() - dc_.windowOrg.x() * sx,
                    dc_.viewportOrg.y() - dc_.windowOrg.y() * sy);
}

// QTransform multiplies as row vectors, so the world transform is applied first and outer_ last.
QTransform TPlayState::Total() const { return dc_.world * Mapping() * outer_; }

QPoint TPlayState::ToDevice(QPointF logical) const {
  QPointF d = Total().map(logical);
  return QPoint(Round(d.x()), Round(d.y()));
}

// Only the outer transform, for coordinates that are already in the metafile's device units, such
// as clip-region rectangles.
QPoint TPlayState::OuterToDevice(QPointF device) const {
  QPointF d = outer_.map(device);
  return QPoint(Round(d.x()), Round(d.y()));
}

std::vector<QPoint> TPlayState::ToDevice(const std::vector<QPointF>& points) const {
  QTransform t = Total();
  std::vector<QPoint> out;
  out.reserve(points.size());
  for (const QPointF& p : points) {
    QPointF d = t.map(p);
    out.emplace_back(Round(d.x()), Round(d.y()));
  }
  return out;
}

// Without rotation or shear, rectangles and ellipses stay axis-aligned on the device and can use
// the canvas primitives directly.
bool TPlayState::AxisAligned() const {
  QTransform t = Total();
  return t.m12() == 0 && t.m21() == 0;
}

// --- objects ---

int TPlayState::FreeSlot() {
  // Returns the lowest empty slot, so deleted indices are reused before the table grows.
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (!objects_[i]) return static_cast<int>(i);
  }
  return static_cast<int>(objects_.size());
}

void TPlayState::PutObject(size_t index, const Object& object) {
  if (index >= kMaxObjects) return;
  // Growing fills the gap with empty slots; an existing object at the index is replaced.
  if (index >= objects_.size()) objects_.resize(index + 1);
  objects_[index] = object;
}

void TPlayState::SelectObject(size_t index) {
  // Settings are copied into dc_, so deleting the object afterwards leaves the selection in
  // effect; empty slots and other kinds change nothing.
  if (index >= objects_.size() || !objects_[index]) return;
  const Object& o = *objects_[index];
  switch (o.kind) {
    case Object::Kind::Pen: dc_.pen = o.pen; break;
    case Object::Kind::Brush: dc_.brush = o.brush; break;
    case Object::Kind::Font: dc_.font = o.font; break;
    default: break;
  }
}

void TPlayState::DeleteObject(size_t index) {
  if (index < objects_.size()) objects_[index].reset();
}

void TPlayState::SelectStockObject(uint32_t number) {
  // Stock numbers 0–4 are solid brushes from white to black, 5 the null brush, 6 and 7 white and
  // black pens, 8 the null pen; 10–17 drop the font so ApplyFont uses the canvas default. Other
  // numbers, such as 9, do nothing.
  static const ColorRef kBrushColours[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000};
  if (number <= 4) {
    dc_.brush = LogBrush{kBrushSolid, kBrushColours[number], 0};
  } else if (number == 5) {
    dc_.brush = LogBrush{kBrushNull, 0, 0};
  } else if (number == 6 || number == 7) {
    dc_.pen = LogPen{kPenSolid, 0, number == 6 ? 0xFFFFFFu : 0u};
  } else if (number == 8) {
    dc_.pen = LogPen{kPenNull, 0, 0};
  } else if (number >= 10 && number <= 17) {
    dc_.font.reset();
  }
}

// --- saved states ---

void TPlayState::SaveDC() {
  // Each entry in saved_ is matched by one canvas save, keeping both stacks at the same depth.
  saved_.push_back(dc_);
  canvas_.SaveDC();
}

void TPlayState::RestoreDC(int level) {
  int depth = static_cast<int>(saved_.size());
  // Negative levels count back from the top: with depth 3, level -1 gives target 3 and back 1,
  // while level 1 gives back 3. Both stacks are unwound by the same count; out-of-range levels are
  // ignored.
  int target = level < 0 ? depth + level + 1 : level;
  if (target < 1 || target > depth) return;
  int back = depth - target + 1;
  dc_ = saved_[static_cast<size_t>(target - 1)];
  saved_.resize(static_cast<size_t>(target - 1));
  canvas_.RestoreDC(-back);
}

// --- clipping ---

void TPlayState::IntersectClipRect(QPointF a, QPointF b) {
  QPoint p = ToDevice(a);
  QPoint q = ToDevice(b);
  // Corners are ordered after mapping so a mirrored axis still gives a well-formed rectangle; the
  // canvas is in MM_TEXT, so these are device coordinates.
  canvas_.IntersectClipRect(std::min(p.x(), q.x()), std::min(p.y(), q.y()), std::max(p.x(), q.x()),
                            std::max(p.y(), q.y()));
}

void TPlayState::ExcludeClipRect(QPointF a, QPointF b) {
  QPoint p = ToDevice(a);
  QPoint q = ToDevice(b);
  QRect r(QPoint(std::min(p.x(), q.x()), std::min(p.y(), q.y())),
          QSize(std::abs(q.x() - p.x()), std::abs(q.y() - p.y())));
  const DeviceCaps& caps = canvas_.Caps();
  // With no clip region, the whole device surface (horzRes × vertRes) is used as the region to cut
  // from.
  QRegion base = canvas_.ClipRegion() ? *canvas_.ClipRegion() : QRegion(0, 0, caps.horzRes, caps.vertRes);
  canvas_.SelectClipRegion(base.subtracted(r));
}

void TPlayState::ResetClip() { canvas_.SelectClipRegion(baseClip_); }

void TPlayState::CombineClip(const QRegion& region, int mode) {
  QRegion device;
  for (const QRect& r : region) {
    QPoint p = OuterToDevice(r.topLeft());
    // QRect's right() and bottom() are inclusive, hence +1: a 10×10 rectangle at the origin maps
    // from (0,0) to (10,10).
    QPoint q = OuterToDevice(QPointF(r.right() + 1, r.bottom() + 1));
    device += QRect(QPoint(std::min(p.x(), q.x()), std::min(p.y(), q.y())),
                    QSize(std::abs(q.x() - p.x()), std::abs(q.y() - p.y())));
  }
  const DeviceCaps& caps = canvas_.Caps();
  QRegion current = canvas_.ClipRegion() ? *canvas_.ClipRegion() : QRegion(0, 0, caps.horzRes, caps.vertRes);
  // An unknown mode leaves the clip unchanged.
  switch (mode) {
    case kRgnAnd: canvas_.SelectClipRegion(current.intersected(device)); break;
    case kRgnOr: canvas_.SelectClipRegion(current.united(device)); break;
    case kRgnXor: canvas_.SelectClipRegion(current.xored(device)); break;
    case kRgnDiff: canvas_.SelectClipRegion(current.subtracted(device)); break;
    case kRgnCopy: canvas_.SelectClipRegion(device); break;
    default: break;
  }
}

// --- drawing state on the canvas ---

void TPlayState::ApplyLineState() {
  LogPen pen = dc_.pen;
  // Width 0 stays 0; any other width scales by the length the transform gives the x unit vector
  // and never rounds below 1, e.g. width 10 at scale 0.378 becomes 4.
  if (pen.width > 0) {
    QTransform t = Total();
    double scale = Length(QPointF(t.m11(), t.m12()));
    pen.width = std::max(1, Round(pen.width * scale));
  }
  if (!(canvas_.Pen() == pen)) canvas_.SelectPen(pen);
  if (canvas_.BkMode() != dc_.bkMode) canvas_.SetBkMode(dc_.bkMode);
  if (canvas_.BkColor() != dc_.bkColor) canvas_.SetBkColor(dc_.bkColor);
}

void TPlayState::ApplyFillState() {
  ApplyLineState();
  if (!(canvas_.Brush() == dc_.brush)) canvas_.SelectBrush(dc_.brush);
  if (canvas_.PolyFillMode() != dc_.polyFillMode) canvas_.SetPolyFillMode(dc_.polyFillMode);
}

// The font on the device: heights scale across the baseline and widths
// along it; the baseline angle is the metafile's escapement carried through
// the mapping (so a y axis pointing up turns the angle the other way).
bool TPlayState::ApplyFont() {
  // With no font selected the default is used; false when the canvas ends up with no font, and
  // Text then draws nothing.
  if (!dc_.font) {
    FontHandle def = CanvasFont::Default();
    if (def && canvas_.Font() != def) canvas_.SelectFont(def);
    return static_cast<bool>(canvas_.Font());
  }
  LogFont f = *dc_.font;
  QTransform t = Total();
  // Escapement is in tenths of a degree; the baseline and its normal are mapped through the linear
  // part only, since translation has no effect on lengths.
  double a = f.lfEscapement * M_PI / 1800.0;
  QPointF along = QTransform(t.m11(), t.m12(), t.m21(), t.m22(), 0, 0).map(QPointF(std::cos(a), -std::sin(a)));
  QPointF across = QTransform(t.m11(), t.m12(), t.m21(), t.m22(), 0, 0).map(QPointF(std::sin(a), std::cos(a)));
  f.lfHeight = Round(f.lfHeight * Length(across));
  f.lfWidth = Round(f.lfWidth * Length(along));
  // A tiny nonzero height that rounds to 0 is kept at 1 with its original sign.
  if (dc_.font->lfHeight != 0 && f.lfHeight == 0) f.lfHeight = dc_.font->lfHeight < 0 ? -1 : 1;
  // Example: escapement 900 with sy = -0.378 maps along = (0,-1) to (0, 0.378), giving -900, which
  // the next line turns into 2700.
  double angle = std::atan2(-along.y(), along.x()) * 1800.0 / M_PI;
  int tenths = Round(angle);
  tenths = ((tenths % 3600) + 3600) % 3600;
  f.lfEscapement = f.lfOrientation = tenths;
  // Device fonts are cached by the bytes of their LogFont, null handles included, so a font that
  // failed to create is not retried.
  auto cached = std::find_if(fonts_.begin(), fonts_.end(), [&f](const auto& e) { return e.first.SameBytes(f); });
  FontHandle handle;
  if (cached != fonts_.end()) {
    handle = cached->second;
  } else {
    handle = CanvasFont::Create(f);
    fonts_.emplace_back(f, handle);
  }
  if (!handle) return false;
  if (canvas_.Font() != handle) canvas_.SelectFont(handle);
  return true;
}

// --- drawing ---

void TPlayState::LineTo(QPointF p) {
  ApplyLineState();
  // The current position is stored in logical units and mapped at each call.
  QPoint from = ToDevice(dc_.position);
  QPoint to = ToDevice(p);
  canvas_.MoveTo(from.x(), from.y());
  canvas_.LineTo(to.x(), to.y());
  dc_.position = p;
}

void TPlayState::Polyline(const std::vector<QPointF>& points) {
  // Fewer than two points draw nothing.
  if (points.size() < 2) return;
  ApplyLineState();
  canvas_.Polyline(ToDevice(points));
}

void TPlayState::Polygon(const std::vector<QPointF>& points) {
  if (points.size() < 2) return;
  ApplyFillState();
  canvas_.Polygon(ToDevice(points));
}

void TPlayState::PolyPolygon(const std::vector<std::vector<QPointF>>& polygons) {
  std::vector<std::vector<QPoint>> device;
  for (const auto& poly : polygons) device.push_back(ToDevice(poly));
  if (device.empty()) return;
  ApplyFillState();
  canvas_.PolyPolygon(device);
}

void TPlayState::Rectangle(QPointF a, QPointF b) {
  // Under rotation or shear the four corners go through Polygon so the shape turns with the
  // transform.
  if (!AxisAligned()) {
    Polygon({a, QPointF(b.x(), a.y()), b, QPointF(a.x(), b.y())});
    return;
  }
  ApplyFillState();
  QPoint p = ToDevice(a);
  QPoint q = ToDevice(b);
  canvas_.Rectangle(std::min(p.x(), q.x()), std::min(p.y(), q.y()), std::max(p.x(), q.x()),
                    std::max(p.y(), q.y()));
}

void TPlayState::Ellipse(QPointF a, QPointF b) {
  if (!AxisAligned()) {
    // A full ellipse becomes a 65-point polygon (64 steps).
    Polygon(ArcPoints(a, b, QPointF(), QPointF(), true));
    return;
  }
  ApplyFillState();
  QPoint p = ToDevice(a);
  QPoint q = ToDevice(b);
  canvas_.Ellipse(std::min(p.x(), q.x()), std::min(p.y(), q.y()), std::max(p.x(), q.x()), std::max(p.y(), q.y()));
}

// Points on the ellipse in the box (a, b), counter-clockwise as seen with y
// pointing down, from the ray towards start to the ray towards end.
std::vector<QPointF> TPlayState::ArcPoints(QPointF a, QPointF b, QPointF start, QPointF end, bool full) const {
  QPointF c = (a + b) / 2.0;
  double rx = std::fabs(b.x() - a.x()) / 2.0;
  double ry = std::fabs(b.y() - a.y()) / 2.0;
  // Angles use negated y, so counter-clockwise on a y-down screen is positive. An end at or before
  // the start gains a full turn, so equal rays give a whole ellipse; a quarter arc takes 16 steps,
  // 17 points.
  double a0 = full ? 0.0 : std::atan2(-(start.y() - c.y()), start.x() - c.x());
  double a1 = full ? 2 * M_PI : std::atan2(-(end.y() - c.y()), end.x() - c.x());
  if (!full && a1 <= a0) a1 += 2 * M_PI;
  constexpr int kSteps = 64;
  int steps = std::max(2, static_cast<int>(std::ceil(kSteps * (a1 - a0) / (2 * M_PI))));
  std::vector<QPointF> out;
  for (int i = 0; i <= steps; ++i) {
    double t = a0 + (a1 - a0) * i / steps;
    out.emplace_back(c.x() + rx * std::cos(t), c.y() - ry * std::sin(t));
  }
  return out;
}

void TPlayState::Arc(QPointF a, QPointF b, QPointF start, QPointF end) {
  QTransform t = Total();
  if (!AxisAligned()) {
    Polyline(ArcPoints(a, b, start, end, false));
    return;
  }
  ApplyLineState();
  QPoint p = ToDevice(a);
  QPoint q = ToDevice(b);
  QPoint s = ToDevice(start);
  QPoint e = ToDevice(end);
  // A mirrored axis turns the drawing direction round.
  if (t.m11() * t.m22() < 0) std::swap(s, e);
  canvas_.Arc(std::min(p.x(), q.x()), std::min(p.y(), q.y()), std::max(p.x(), q.x()), std::max(p.y(), q.y()), s, e);
}

void TPlayState::ClosedArc(QPointF a, QPointF b, QPointF start, QPointF end, int kind) {
  std::vector<QPointF> points = ArcPoints(a, b, start, end, false);
  // Kind 2 adds the centre, giving a pie; other kinds close straight back to the start as a chord.
  if (kind == 2) points.push_back((a + b) / 2.0);
  Polygon(points);
}

// Fills with the given brush, not the selected one, and touches no pen or brush state on the
// canvas.
void TPlayState::FillRect(QPointF a, QPointF b, const LogBrush& brush) {
  QPoint p = ToDevice(a);
  QPoint q = ToDevice(b);
  canvas_.FillRect(CanvasRect{std::min(p.x(), q.x()), std::min(p.y(), q.y()), std::max(p.x(), q.x()),
                              std::max(p.y(), q.y())},
                   brush);
}

void TPlayState::SetPixel(QPointF p, ColorRef color) {
  QPoint d = ToDevice(p);
  canvas_.SetPixel(d.x(), d.y(), color);
}

void TPlayState::Text(QPointF reference, int options, const std::optional<std::pair<QPointF, QPointF>>& rect,
                      const std::string* bytes, const QString* unicode, const std::vector<int>& dx) {
  if (!ApplyFont()) return;
  if (canvas_.TextColor() != dc_.textColor) canvas_.SetTextColor(dc_.textColor);
  if (canvas_.BkMode() != dc_.bkMode) canvas_.SetBkMode(dc_.bkMode);
  if (canvas_.BkColor() != dc_.bkColor) canvas_.SetBkColor(dc_.bkColor);
  // The canvas never sees kTaUpdateCp; instead the reference point is taken from dc_.position.
  int align = dc_.textAlign & ~kTaUpdateCp;
  if (canvas_.TextAlign() != align) canvas_.SetTextAlign(align);
  if (dc_.textAlign & kTaUpdateCp) reference = dc_.position;

  QPoint at = ToDevice(reference);
  std::optional<CanvasRect> box;
  if (rect) {
    QPoint p = ToDevice(rect->first);
    QPoint q = ToDevice(rect->second);
    box = CanvasRect{std::min(p.x(), q.x()), std::min(p.y(), q.y()), std::max(p.x(), q.x()), std::max(p.y(), q.y())};
  }
  std::vector<int> deviceDx;
  if (!dx.empty()) {
    // Distances along the baseline: summed in logical units, then mapped, so
    // that rounding does not add up.
    QTransform t = Total();
    // Along the x axis by default, or along the escapement direction when a font is set, matching
    // the width scaling in ApplyFont. With scale 0.36, dx {10,10,10} gives 4, 3, 4, summing to 11
    // instead of 12.
    double scale = Length(QPointF(t.m11(), t.m12()));
    if (dc_.font) {
      double a = dc_.font->lfEscapement * M_PI / 1800.0;
      QTransform linear(t.m11(), t.m12(), t.m21(), t.m22(), 0, 0);
      scale = Length(linear.map(QPointF(std::cos(a), -std::sin(a))));
    }
    double sum = 0;
    int previous = 0;
    for (int d : dx) {
      sum += d;
      int now = Round(sum * scale);
      deviceDx.push_back(now - previous);
      previous = now;
    }
  }
  const CanvasRect* boxPtr = box ? &*box : nullptr;
  const std::vector<int>* dxPtr = deviceDx.empty() ? nullptr : &deviceDx;
  // Unicode text wins when both are given; with neither, nothing is drawn.
  if (unicode) {
    canvas_.ExtTextOutW(at.x(), at.y(), options, boxPtr, *unicode, dxPtr);
  } else if (bytes) {
    canvas_.ExtTextOut(at.x(), at.y(), options, boxPtr, *bytes, dxPtr);
  }
}

void TPlayState::Image(QPointF a, QPointF b, const QImage& image, const CanvasRect& source) {
  if (image.isNull()) return;
  QPoint p = ToDevice(a);
  QPoint q = ToDevice(b);
  // Width and height are passed signed, so a mirrored mapping reaches StretchImage as negative
  // extents; a zero extent draws nothing.
  if (p.x() == q.x() || p.y() == q.y()) return;
  canvas_.StretchImage(p.x(), p.y(), q.x() - p.x(), q.y() - p.y(), image, source);
}
