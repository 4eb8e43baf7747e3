/*
 * Implements a Canvas that turns drawing calls into pen strokes for a plotter through commands_.
 * Every shape ends as straight segments in device coordinates; StrokeDevice clips these to the
 * clip region and maps them to plotter coordinates with ToPlotter. Fills are hatched with
 * horizontal lines that a scan-line crossing test bounds, outlines are stroked as closed polygons,
 * and curves and glyph outlines are flattened to chords. Each colour gets a pen number the first
 * time it is used, and the paper colour is never drawn. NewPage and Finish pass through to the
 * command builder, whose Finish gives the output.
 */
#include "platform/print/PlotterCanvas.h"

#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A4 portrait in tenths of a millimetre.
constexpr int32_t kA4Width = 2100;
constexpr int32_t kA4Height = 2970;
// Plotter units per tenth of a millimetre.
constexpr int32_t kUnitsPerTenthMm = 4;

// Under the default rounding mode nearbyint rounds halves to even, so 2.5 gives 2 and 3.5 gives 4.
// NaN gives 0, and values out of range are clamped before the cast.
int RoundHalfEven(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(std::nearbyint(v), double(INT32_MIN), double(INT32_MAX)));
}

// The parameter range [t0, t1] of the segment a-b inside the box, if any
// (Liang-Barsky).
bool ClipToBox(QPointF a, QPointF b, const QRectF& box, double& t0, double& t1) {
  t0 = 0.0;
  t1 = 1.0;
  const double dx = b.x() - a.x();
  const double dy = b.y() - a.y();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(), box.bottom() - a.y()};
  // p and q pair each box edge with the segment's motion toward it. Example: a=(-10,5), b=(10,5)
  // against a box from x=0 to 20: for the left edge p=-20 and q=-10, so t0 rises to 0.5.
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this edge, so it is either wholly outside it (q < 0) or puts no
    // bound on t.
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  return t0 <= t1;
}

// The parts of a-b inside the region as parameter ranges, joined where they
// meet (the boxes of a region share their edges).
std::vector<std::pair<double, double>> ClipToRegion(QPointF a, QPointF b, const QRegion& region) {
  std::vector<std::pair<double, double>> ranges;
  for (const QRect& r : region) {
    double t0 = 0.0, t1 = 0.0;
    if (ClipToBox(a, b, QRectF(r.x(), r.y(), r.width(), r.height()), t0, t1)) ranges.emplace_back(t0, t1);
  }
  // Sorting by start lets overlapping or touching ranges merge in one pass. kTouch joins ranges
  // that meet on a shared box edge despite rounding, so one continuous stroke is sent for them.
  std::sort(ranges.begin(), ranges.end());
  std::vector<std::pair<double, double>> joined;
  constexpr double kTouch = 1e-9;
  for (const auto& range : ranges) {
    if (!joined.empty() && range.first <= joined.back().second + kTouch) {
      joined.back().second = std::max(joined.back().second, range.second);
    } else {
      joined.push_back(range);
    }
  }
  return joined;
}

// The spans of the scan line y inside the polygons, by the fill mode.
std::vector<std::pair<double, double>> ScanSpans(const std::vector<std::vector<QPointF>>& polygons, double y,
                                                 bool winding) {
  std::vector<std::pair<double, int>> crossings;
  for (const auto& polygon : polygons) {
    for (size_t i = 0; i < polygon.size(); ++i) {
      const QPointF p = polygon[i];
      const QPointF q = polygon[(i + 1) % polygon.size()];
      // Horizontal edges never cross a horizontal scan line.
      if (p.y() == q.y()) continue;
      const double lo = std::min(p.y(), q.y());
      const double hi = std::max(p.y(), q.y());
      // The half-open test [lo, hi) counts a vertex shared by two edges that continue the same way
      // only once.
      if (y < lo || y >= hi) continue;
      const double x = p.x() + (y - p.y()) * (q.x() - p.x()) / (q.y() - p.y());
      // The direction is +1 for an edge running toward larger y and -1 for the reverse; only the
      // winding rule uses it.
      crossings.emplace_back(x, q.y() > p.y() ? 1 : -1);
    }
  }
  std::sort(crossings.begin(), crossings.end());
  std::vector<std::pair<double, double>> spans;
  int count = 0;
  for (size_t i = 0; i + 1 < crossings.size(); ++i) {
    // Even-odd counts every crossing, while winding sums the directions. Either way, the gap after
    // crossing i is inside when the count says so.
    count += winding ? crossings[i].second : 1;
    const bool inside = winding ? count != 0 : (count % 2) != 0;
    // Zero-width spans between crossings at the same x are skipped.
    if (inside && crossings[i + 1].first > crossings[i].first) spans.emplace_back(crossings[i].first, crossings[i + 1].first);
  }
  return spans;
}

}  // namespace

DeviceCaps PlotterCanvas::CapsFor(const TDeviceSettings& settings) {
  // Both paper sizes must be positive to be used; otherwise A4 is used. Example: 2100 x 2970 gives
  // horzRes 8400, vertRes 11880 and a size of 210 x 297 mm, and landscape swaps the two.
  int32_t width = settings.PaperWidth > 0 && settings.PaperHeight > 0 ? settings.PaperWidth : kA4Width;
  int32_t height = settings.PaperWidth > 0 && settings.PaperHeight > 0 ? settings.PaperHeight : kA4Height;
  if (settings.Orientation == 2) std::swap(width, height);
  DeviceCaps caps;
  caps.logPixelsX = kDotsPerInch;
  caps.logPixelsY = kDotsPerInch;
  caps.horzRes = width * kUnitsPerTenthMm;
  caps.vertRes = height * kUnitsPerTenthMm;
  caps.horzSizeMm = width / 10;
  caps.vertSizeMm = height / 10;
  caps.technology = Technology::Plotter;
  return caps;
}

// The device point (0, 0) lies at the plotter point
// ((5200 - kX) / 2.5, (22300 + kY) / 2.5). The plotter centring window turns
// the plotter point its pen stands on into offsets with the inverse of this
// mapping, so a plate plotted with those offsets puts its model point (0, 0)
// exactly where the pen stood.
PlotterCanvas::PlotterCanvas(const TDeviceSettings& settings, int32_t plotterType, int32_t windowsVersion)
    : Canvas(CapsFor(settings)), commands_(PlotterModel(plotterType).Language) {
  const TPlotterConstants k = PlotterConstants(plotterType, windowsVersion);
  originX_ = (5200.0 - k.KX) / 2.5;
  originY_ = (22300.0 + k.KY) / 2.5;
}

QPoint PlotterCanvas::ToPlotter(QPointF device) const {
  // Plotter y grows the other way from device y, so device y is subtracted from the origin.
  return QPoint(RoundHalfEven(originX_ + device.x()), RoundHalfEven(originY_ - device.y()));
}

void PlotterCanvas::NewPage() { commands_.NewPage(); }

std::string PlotterCanvas::Finish() { return commands_.Finish(); }

bool PlotterCanvas::UsePen(ColorRef color) {
  // Only the RGB bits take part, so colours that differ only in the top byte share a pen.
  color &= 0xFFFFFF;
  if (color == kPaper) return false;
  auto it = pens_.find(color);
  if (it == pens_.end()) {
    // Pens are numbered from 1 in first-use order. Once kMaxPens colours are known, every further
    // colour shares pen kMaxPens.
    const int32_t pen = std::min<int32_t>(static_cast<int32_t>(pens_.size()) + 1, kMaxPens);
    it = pens_.emplace(color, pen).first;
  }
  commands_.SelectPen(it->second);
  return true;
}

bool PlotterCanvas::OutlinePen() const { return Pen().style != kPenNull; }

bool PlotterCanvas::FillBrush(const LogBrush& brush) const {
  return brush.style != kBrushNull && (brush.color & 0xFFFFFF) != kPaper;
}

void PlotterCanvas::StrokeDevice(QPointF a, QPointF b, const std::optional<QRegion>& clip) {
  if (!clip) {
    commands_.Stroke(ToPlotter(a), ToPlotter(b));
    return;
  }
  const QPointF d = b - a;
  for (const auto& [t0, t1] : ClipToRegion(a, b, *clip)) commands_.Stroke(ToPlotter(a + d * t0), ToPlotter(a + d * t1));
}

void PlotterCanvas::StrokeOpen(const DevicePolygon& points) {
  for (size_t i = 1; i < points.size(); ++i) StrokeDevice(points[i - 1], points[i], ClipRegion());
}

void PlotterCanvas::StrokeClosed(const DevicePolygon& points) {
  // Fewer than two points draw nothing. Two points draw the same segment there and back.
  if (points.size() < 2) return;
  StrokeOpen(points);
  StrokeDevice(points.back(), points.front(), ClipRegion());
}

void PlotterCanvas::Hatch(const std::vector<DevicePolygon>& polygons, bool winding, ColorRef color) {
  double top = std::numeric_limits<double>::max();
  double bottom = std::numeric_limits<double>::lowest();
  for (const auto& polygon : polygons) {
    for (const QPointF& p : polygon) {
      top = std::min(top, p.y());
      bottom = std::max(bottom, p.y());
    }
  }
  // No points at all leave top above bottom. The paper colour makes UsePen refuse, so neither case
  // draws anything.
  if (top > bottom || !UsePen(color)) return;
  std::vector<double> lines;
  // Lines start half a spacing below the top so the hatch is centred. A shape thinner than the
  // spacing gets one line through its middle.
  for (double y = top + kHatchSpacing / 2.0; y < bottom; y += kHatchSpacing) lines.push_back(y);
  if (lines.empty()) lines.push_back((top + bottom) / 2.0);
  for (double y : lines) {
    for (const auto& [x0, x1] : ScanSpans(polygons, y, winding)) StrokeDevice(QPointF(x0, y), QPointF(x1, y), ClipRegion());
  }
}

void PlotterCanvas::FillAndOutline(const std::vector<DevicePolygon>& polygons, bool winding) {
  if (FillBrush(Brush())) Hatch(polygons, winding, Brush().color);
  if (!OutlinePen() || !UsePen(Pen().color)) return;
  for (const auto& polygon : polygons) StrokeClosed(polygon);
}

PlotterCanvas::DevicePolygon PlotterCanvas::DevicePoints(const std::vector<QPoint>& points) const {
  DevicePolygon out;
  for (const QPoint& p : points) out.push_back(LPtoDPF(QPointF(p)));
  return out;
}

// The corners of a box whose right and bottom edges lie outside it.
PlotterCanvas::DevicePolygon PlotterCanvas::DeviceBox(const CanvasRect& rect) const {
  const QPointF a = LPtoDPF(QPointF(rect.left, rect.top));
  const QPointF b = LPtoDPF(QPointF(rect.right, rect.bottom));
  // Subtracting 1 keeps the right and bottom edges out: a box from 0 to 10 gives corners from 0 to
  // 9. A box less than one unit wide or tall is empty.
  const double l = std::min(a.x(), b.x()), r = std::max(a.x(), b.x()) - 1.0;
  const double t = std::min(a.y(), b.y()), btm = std::max(a.y(), b.y()) - 1.0;
  if (r < l || btm < t) return {};
  return {QPointF(l, t), QPointF(r, t), QPointF(r, btm), QPointF(l, btm)};
}

PlotterCanvas::DevicePolygon PlotterCanvas::EllipsePoints(const CanvasRect& box, double a0, double span) const {
  const DevicePolygon corners = DeviceBox(box);
  if (corners.empty()) return {};
  const QPointF c = (corners[0] + corners[2]) / 2.0;
  const double rx = (corners[2].x() - corners[0].x()) / 2.0;
  const double ry = (corners[2].y() - corners[0].y()) / 2.0;
  // The larger radius sets the step so that no chord strays more than one device unit from the
  // curve: r (1 - cos(s / 2)) = 1. Example: r = 50 gives a step of about 0.40 rad, so a full
  // ellipse takes 16 chords. A radius of 1 or less uses quarter turns.
  const double r = std::max(rx, ry);
  // a chord of angle step s stays within r (1 - cos(s / 2)) of the curve
  const double step = r > 1.0 ? 2.0 * std::acos(1.0 - 1.0 / r) : M_PI / 2.0;
  const int count = std::max(1, static_cast<int>(std::ceil(span / step)));
  DevicePolygon out;
  for (int i = 0; i <= count; ++i) {
    const double a = a0 + span * i / count;
    // Angles run counter-clockwise on the page, so y is subtracted because device y grows
    // downward.
    out.emplace_back(c.x() + rx * std::cos(a), c.y() - ry * std::sin(a));
  }
  return out;
}

void PlotterCanvas::DoLine(QPoint from, QPoint to) {
  // A null pen or a pen in the paper colour draws nothing.
  if (!OutlinePen() || !UsePen(Pen().color)) return;
  StrokeDevice(LPtoDPF(QPointF(from)), LPtoDPF(QPointF(to)), ClipRegion());
}

void PlotterCanvas::DoPolyline(const std::vector<QPoint>& points) {
  if (!OutlinePen() || !UsePen(Pen().color)) return;
  StrokeOpen(DevicePoints(points));
}

void PlotterCanvas::DoPolygon(const std::vector<QPoint>& points) { DoPolyPolygon({points}); }

void PlotterCanvas::DoPolyPolygon(const std::vector<std::vector<QPoint>>& polygons) {
  std::vector<DevicePolygon> device;
  for (const auto& polygon : polygons) {
    // Polygons of fewer than two points are dropped before filling and outlining.
    if (polygon.size() >= 2) device.push_back(DevicePoints(polygon));
  }
  FillAndOutline(device, PolyFillMode() == kWinding);
}

void PlotterCanvas::DoRectangle(const CanvasRect& rect) {
  const DevicePolygon box = DeviceBox(rect);
  // A single box fills the same under either rule, so even-odd is passed.
  if (!box.empty()) FillAndOutline({box}, false);
}

void PlotterCanvas::DoEllipse(const CanvasRect& rect) {
  DevicePolygon points = EllipsePoints(rect, 0.0, 2.0 * M_PI);
  if (points.size() < 2) return;
  points.pop_back();  // the last point is the first again
  FillAndOutline({points}, false);
}

void PlotterCanvas::DoArc(const CanvasRect& box, QPoint start, QPoint end) {
  if (!OutlinePen()) return;
  const DevicePolygon corners = DeviceBox(box);
  if (corners.empty()) return;
  const QPointF c = (corners[0] + corners[2]) / 2.0;
  const QPointF s = LPtoDPF(QPointF(start)) - c;
  const QPointF e = LPtoDPF(QPointF(end)) - c;
  // Both angles are measured with y negated, matching EllipsePoints. The loop puts the span in (0,
  // 2π], so equal start and end points draw the whole ellipse.
  const double a0 = std::atan2(-s.y(), s.x());
  double span = std::atan2(-e.y(), e.x()) - a0;
  while (span <= 0.0) span += 2.0 * M_PI;
  if (!UsePen(Pen().color)) return;
  StrokeOpen(EllipsePoints(box, a0, span));
}

void PlotterCanvas::DoFillRect(const CanvasRect& rect, const LogBrush& brush) {
  const DevicePolygon box = DeviceBox(rect);
  // The brush passed in is used, not the canvas's current brush.
  if (!box.empty() && FillBrush(brush)) Hatch({box}, false, brush.color);
}

void PlotterCanvas::DoSetPixel(QPoint point, ColorRef color) {
  const QPointF p = LPtoDPF(QPointF(point));
  // The clip is tested at the device pixel the point rounds to.
  if (ClipRegion() && !ClipRegion()->contains(QPoint(RoundHalfEven(p.x()), RoundHalfEven(p.y())))) return;
  if (UsePen(color)) commands_.Dot(ToPlotter(p));
}

void PlotterCanvas::DoFillRegion(const QRegion& region, const LogBrush& brush) {
  if (!FillBrush(brush)) return;
  std::vector<DevicePolygon> boxes;
  for (const QRect& r : region) {
    boxes.push_back({QPointF(r.left(), r.top()), QPointF(r.right(), r.top()), QPointF(r.right(), r.bottom()),
                     QPointF(r.left(), r.bottom())});
  }
  // All the region's boxes are hatched in one pass, so each scan line crosses them together.
  Hatch(boxes, true, brush.color);
}

void PlotterCanvas::DoText(const TextRun& run) {
  if (!Font()) return;
  const DeviceTextLayout layout = LayoutText(run);
  if (layout.glyphs.empty() || !UsePen(TextColor())) return;
  std::optional<QRegion> clip = ClipRegion();
  // An empty clipping box gives an empty region, so nothing of the text is drawn.
  if (run.rect && (run.options & kEtoClipped) != 0) {
    const DevicePolygon box = DeviceBox(*run.rect);
    const QRegion rect = box.empty() ? QRegion()
                                     : QRegion(QRectF(box[0], box[2]).toAlignedRect());
    clip = clip ? clip->intersected(rect) : rect;
  }
  const CanvasFont& font = *Font();
  const double xScale = layout.xScale > 0 ? layout.xScale : 1.0;
  const double scale = font.PixelSize() > 0 ? layout.pixelSize / font.PixelSize() : 1.0;
  for (size_t i = 0; i < layout.glyphs.size(); ++i) {
    QTransform t;
    // The steps apply in reverse to glyph points: each point is scaled from the font's pixel size
    // to the layout's, then moved to its position (divided by xScale because the stretch that
    // follows multiplies it back), stretched horizontally, rotated by the negated angle because
    // device y grows downward, and finally placed at the origin.
    t.translate(layout.origin.x(), layout.origin.y());
    t.rotate(-layout.angleDegrees);
    t.scale(xScale, 1.0);
    t.translate(layout.positions[i].x() / xScale, 0.0);
    t.scale(scale, scale);
    for (const QPolygonF& contour : font.GlyphPath(layout.glyphs[i]).toSubpathPolygons(t)) {
      for (qsizetype k = 1; k < contour.size(); ++k) StrokeDevice(contour[k - 1], contour[k], clip);
      // Contours of more than two points are closed back to their start unless they already end
      // there.
      if (contour.size() > 2 && contour.front() != contour.back()) StrokeDevice(contour.back(), contour.front(), clip);
    }
  }
}

void PlotterCanvas::DoStretchImage(const CanvasRect&, const QImage&, const CanvasRect&, uint32_t) {}
