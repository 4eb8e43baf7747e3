/*
 * Draws the canvas primitives on a QPainter, either one the canvas opens on a device and ends in
 * its destructor, or a borrowed active painter that it saves on construction and restores on
 * destruction. Every primitive maps its logical points with LPtoDP, so the painter itself is kept
 * without a transform or clip except while text is drawn. Pens that come out at most one device
 * pixel wide are drawn as one-pixel cosmetic lines that leave out their end points, and wider pens
 * as solid lines with round ends. Filled figures are filled first and outlined afterwards. Text is
 * laid out by LayoutText, and its glyphs go out through the platform font engine or as filled
 * outlines.
 */
#include "platform/canvas/PainterCanvas.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/canvas/EmbeddableRawFont.h"
#include "platform/canvas/FontFace.h"

namespace {

// Fonts of the platform's font engine, shared by every painter canvas.
QRawFont RawFontFor(const CanvasFont& font, double pixelSize) {
  // Keyed by file path and pixel size in 1/64 pixel: 12.0 gives 768 and 12.01 gives 769, so sizes
  // less than 1/128 pixel apart share one font.
  static std::map<std::pair<std::string, long>, QRawFont> cache;
  auto key = std::make_pair(font.FilePath(), std::lround(pixelSize * 64));
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // Past 64 entries the whole map is emptied rather than one entry dropped, so it holds at most 65
  // fonts after the insert.
  if (cache.size() > 64) cache.clear();
  // An invalid font (a file Qt cannot load) is stored as well, so the load is not tried again at
  // that size.
  QRawFont raw(QString::fromStdString(font.FilePath()), pixelSize, QFont::PreferNoHinting);
  cache[key] = raw;
  return raw;
}

Qt::BrushStyle HatchOf(int hatch) {
  switch (hatch) {
    case kHatchHorizontal: return Qt::HorPattern;
    case kHatchVertical: return Qt::VerPattern;
    case kHatchFDiagonal: return Qt::FDiagPattern;  // top left to bottom right
    case kHatchBDiagonal: return Qt::BDiagPattern;
    case kHatchCross: return Qt::CrossPattern;
    // Covers kHatchDiagCross and any hatch value not listed above.
    default: return Qt::DiagCrossPattern;
  }
}

QPolygonF ToPolygon(const std::vector<QPoint>& points) {
  QPolygonF polygon;
  for (const auto& p : points) polygon << QPointF(p);
  return polygon;
}

}  // namespace

PainterCanvas::PainterCanvas(QPaintDevice* device, Technology technology)
    : Canvas(CapsOf(*device, technology)), ownPainter_(std::make_unique<QPainter>(device)) {
  painter_ = ownPainter_.get();
  // The hints, transform and clip are reset because every primitive maps its own points to device
  // pixels.
  Begin();
}

PainterCanvas::PainterCanvas(QPainter& painter, const DeviceCaps& caps) : Canvas(caps), painter_(&painter) {
  // Paired with the restore in the destructor, so the borrowed painter gets its settings back.
  painter_->save();
  Begin();
}

PainterCanvas::~PainterCanvas() {
  if (ownPainter_) ownPainter_->end();
  else painter_->restore();
}

void PainterCanvas::Begin() {
  painter_->setRenderHint(QPainter::Antialiasing, false);
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter_->setRenderHint(QPainter::TextAntialiasing, true);
  painter_->resetTransform();
  painter_->setClipping(false);
}

DeviceCaps PainterCanvas::CapsOf(const QPaintDevice& device, Technology technology) {
  DeviceCaps caps;
  // A device that reports no logical resolution is taken as 96 dots per inch.
  caps.logPixelsX = device.logicalDpiX() > 0 ? device.logicalDpiX() : 96;
  caps.logPixelsY = device.logicalDpiY() > 0 ? device.logicalDpiY() : 96;
  caps.horzRes = device.width();
  caps.vertRes = device.height();
  caps.horzSizeMm = device.widthMM();
  caps.vertSizeMm = device.heightMM();
  caps.technology = technology;
  return caps;
}

void PainterCanvas::StateChanged(CanvasState what) {
  // Only the clip region is pushed to the painter here; pen, brush and colours are read again by
  // each primitive.
  if (what == CanvasState::ClipRegion) ApplyClip();
}

// The restored state may carry a different clip region, so the painter's clip is set again.
void PainterCanvas::DoRestoreDC() { ApplyClip(); }

void PainterCanvas::ApplyClip() {
  if (ClipRegion()) painter_->setClipRegion(*ClipRegion());
  else painter_->setClipping(false);
}

// The pen width is scaled by the horizontal scale and rounded: width 3 at scale 0.4 gives 1.2,
// which rounds to 1 and is cosmetic, and width 0 is always cosmetic.
bool PainterCanvas::CosmeticPen() const { return std::lround(Pen().width * std::fabs(ScaleX())) <= 1; }

QPen PainterCanvas::DevicePen() const {
  const LogPen& pen = Pen();
  if (pen.style == kPenNull) return QPen(Qt::NoPen);
  QPen qpen(ColorRefToQColor(pen.color));
  if (CosmeticPen()) {
    qpen.setWidth(1);
    qpen.setCosmetic(true);
    switch (pen.style) {
      case kPenDash: qpen.setStyle(Qt::DashLine); break;
      case kPenDot: qpen.setStyle(Qt::DotLine); break;
      case kPenDashDot: qpen.setStyle(Qt::DashDotLine); break;
      case kPenDashDotDot: qpen.setStyle(Qt::DashDotDotLine); break;
      default: break;
    }
    // Flat ends keep a one-pixel line from covering pixels beyond its end points.
    qpen.setCapStyle(Qt::FlatCap);
  } else {
    // wide pens are solid, with round ends and joins
    qpen.setWidthF(pen.width * std::fabs(ScaleX()));
    qpen.setCapStyle(Qt::RoundCap);
    qpen.setJoinStyle(Qt::RoundJoin);
  }
  return qpen;
}

QBrush PainterCanvas::DeviceBrush(const LogBrush& brush) const {
  switch (brush.style) {
    case kBrushNull: return QBrush(Qt::NoBrush);
    case kBrushHatched: return QBrush(ColorRefToQColor(brush.color), HatchOf(brush.hatch));
    default: return QBrush(ColorRefToQColor(brush.color));
  }
}

QRect PainterCanvas::DeviceRect(const CanvasRect& rect) const {
  QPoint a = LPtoDP(QPoint(rect.left, rect.top));
  QPoint b = LPtoDP(QPoint(rect.right, rect.bottom));
  return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
               QSize(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())));
}

// A line between device points; a thin line leaves out its end point.
void PainterCanvas::DeviceLine(QPoint a, QPoint b) {
  QPen pen = DevicePen();
  if (pen.style() == Qt::NoPen) return;
  painter_->setPen(pen);
  // In opaque mode the gaps of a dashed line are filled with the background colour.
  painter_->setBackgroundMode(BkMode() == kOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
  painter_->setBackground(QBrush(ColorRefToQColor(BkColor())));
  // A wide line is drawn whole, with both ends.
  if (!CosmeticPen()) {
    painter_->drawLine(QPointF(a), QPointF(b));
    return;
  }
  // A thin line of zero length draws nothing.
  if (a == b) return;
  // A one-pixel line with flat ends covers its pixels from the lower to the
  // higher coordinate along its main axis, leaving out the higher end. A
  // line that runs the other way is drawn as the part of the same line one
  // pixel further towards its start, so that it keeps its start and leaves
  // out its end.
  const int dx = b.x() - a.x();
  const int dy = b.y() - a.y();
  const bool alongX = std::abs(dx) >= std::abs(dy);
  // Example: a=(5,0), b=(0,0) gives dx=-5, so steps=5 and back=(1,0); the line drawn runs from
  // (1,0) to (6,0) and covers pixels 1 to 5, keeping the start 5 and leaving out the end 0.
  if (alongX ? dx > 0 : dy > 0) {
    painter_->drawLine(a, b);
    return;
  }
  const int steps = std::max(std::abs(dx), std::abs(dy));
  const QPointF back(-static_cast<double>(dx) / steps, -static_cast<double>(dy) / steps);
  painter_->drawLine(QLineF(QPointF(b) + back, QPointF(a) + back));
}

void PainterCanvas::DoLine(QPoint from, QPoint to) { DeviceLine(LPtoDP(from), LPtoDP(to)); }

void PainterCanvas::DoPolyline(const std::vector<QPoint>& points) {
  if (!CosmeticPen()) {
    painter_->setPen(DevicePen());
    QPolygonF polygon;
    for (const auto& p : points) polygon << LPtoDPF(QPointF(p));
    painter_->drawPolyline(polygon);
    return;
  }
  // Each segment leaves out its end, so a shared vertex is drawn only once, by the next segment.
  for (size_t i = 1; i < points.size(); ++i) DeviceLine(LPtoDP(points[i - 1]), LPtoDP(points[i]));
}

// Outline of a closed figure given in device points: each side leaves out
// its end, which the next side starts with.
void PainterCanvas::StrokeClosed(const std::vector<QPoint>& devicePoints) {
  // A figure of fewer than two points has no outline.
  if (devicePoints.size() < 2) return;
  if (!CosmeticPen()) {
    painter_->setPen(DevicePen());
    painter_->setBrush(Qt::NoBrush);
    painter_->drawPolygon(ToPolygon(devicePoints));
    return;
  }
  // The last side runs from the last point back to the first.
  for (size_t i = 0; i < devicePoints.size(); ++i)
    DeviceLine(devicePoints[i], devicePoints[(i + 1) % devicePoints.size()]);
}

void PainterCanvas::FillPath(const QPainterPath& path) {
  QBrush brush = DeviceBrush(Brush());
  if (brush.style() == Qt::NoBrush) return;
  painter_->setBackgroundMode(BkMode() == kOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
  painter_->setBackground(QBrush(ColorRefToQColor(BkColor())));
  painter_->fillPath(path, brush);
}

void PainterCanvas::DoPolygon(const std::vector<QPoint>& points) { DoPolyPolygon({points}); }

void PainterCanvas::DoPolyPolygon(const std::vector<std::vector<QPoint>>& polygons) {
  QPainterPath path;
  path.setFillRule(PolyFillMode() == kWinding ? Qt::WindingFill : Qt::OddEvenFill);
  std::vector<std::vector<QPoint>> device;
  for (const auto& polygon : polygons) {
    std::vector<QPoint> d;
    for (const auto& p : polygon) d.push_back(LPtoDP(p));
    // Polygons of fewer than two points are left out of the fill but are still kept for the
    // outline pass, which skips them.
    if (d.size() >= 2) {
      path.addPolygon(ToPolygon(d));
      path.closeSubpath();
    }
    device.push_back(std::move(d));
  }
  // The fill goes first so the outline lies on top of it.
  FillPath(path);
  for (const auto& d : device) StrokeClosed(d);
}

void PainterCanvas::DoRectangle(const CanvasRect& rect) {
  QRect r = DeviceRect(rect);
  if (r.width() <= 0 || r.height() <= 0) return;
  QBrush brush = DeviceBrush(Brush());
  if (brush.style() != Qt::NoBrush) painter_->fillRect(r, brush);
  if (CosmeticPen()) {
    // x1 and y1 are the last pixels inside the rectangle, so a thin outline lies on its inner
    // edge.
    int x0 = r.left(), y0 = r.top(), x1 = r.left() + r.width() - 1, y1 = r.top() + r.height() - 1;
    // A rectangle one pixel wide or tall has no inside, so it is filled with the pen colour
    // instead.
    if (x1 == x0 || y1 == y0) {
      QPen pen = DevicePen();
      if (pen.style() != Qt::NoPen) painter_->fillRect(r, pen.color());
      return;
    }
    StrokeClosed({QPoint(x0, y0), QPoint(x1, y0), QPoint(x1, y1), QPoint(x0, y1)});
  } else {
    painter_->setPen(DevicePen());
    painter_->setBrush(Qt::NoBrush);
    painter_->drawRect(QRectF(r));
  }
}

void PainterCanvas::DoEllipse(const CanvasRect& rect) {
  QRect r = DeviceRect(rect);
  if (r.width() <= 0 || r.height() <= 0) return;
  // The box is one pixel smaller than the rectangle, so the ellipse stays within its pixels: a
  // rectangle 10 pixels wide gives a box 9 wide.
  QRectF box(r.left(), r.top(), r.width() - 1, r.height() - 1);
  QPainterPath path;
  path.addEllipse(box);
  FillPath(path);
  painter_->setPen(DevicePen());
  painter_->setBrush(Qt::NoBrush);
  painter_->drawEllipse(box);
}

void PainterCanvas::DoArc(const CanvasRect& box, QPoint start, QPoint end) {
  QRect r = DeviceRect(box);
  if (r.width() <= 0 || r.height() <= 0) return;
  QRectF rect(r.left(), r.top(), r.width() - 1, r.height() - 1);
  QPointF c = rect.center();
  QPointF s = LPtoDPF(QPointF(start)) - c;
  QPointF e = LPtoDPF(QPointF(end)) - c;
  // angles counter-clockwise on the device, y up
  double a0 = std::atan2(-s.y(), s.x()) * 180.0 / M_PI;
  double a1 = std::atan2(-e.y(), e.x()) * 180.0 / M_PI;
  // The span is made positive, so the arc runs counter-clockwise from start to end, and equal
  // start and end angles give a full 360 degrees.
  double span = a1 - a0;
  while (span <= 0) span += 360.0;
  painter_->setPen(DevicePen());
  painter_->setBrush(Qt::NoBrush);
  // Qt takes angles in sixteenths of a degree.
  painter_->drawArc(rect, static_cast<int>(std::lround(a0 * 16)), static_cast<int>(std::lround(span * 16)));
}

void PainterCanvas::DoFillRect(const CanvasRect& rect, const LogBrush& brush) {
  QBrush b = DeviceBrush(brush);
  if (b.style() != Qt::NoBrush) painter_->fillRect(DeviceRect(rect), b);
}

void PainterCanvas::DoSetPixel(QPoint point, ColorRef color) {
  // Exactly one device pixel at the mapped point.
  painter_->fillRect(QRect(LPtoDP(point), QSize(1, 1)), ColorRefToQColor(color));
}

void PainterCanvas::DoFillRegion(const QRegion& region, const LogBrush& brush) {
  QBrush b = DeviceBrush(brush);
  if (b.style() == Qt::NoBrush) return;
  // The region's rectangles are filled as given, without mapping through LPtoDP.
  for (const QRect& r : region) painter_->fillRect(r, b);
}

// Text is drawn in the canvas's background mode and text colour, whatever
// an earlier primitive left on the painter: the opaque cell is filled here,
// and the glyphs go on in the painter's transparent mode (in opaque mode a
// translated or rotated glyph run leaves no pixels at all).
void PainterCanvas::DoText(const TextRun& run) {
  DeviceTextLayout layout = LayoutText(run);
  // Saved so that the transform, clip and brush set for this text do not outlast it.
  painter_->save();
  painter_->setBackgroundMode(Qt::TransparentMode);
  painter_->setBrush(Qt::NoBrush);
  if (run.rect) {
    QRect r = DeviceRect(*run.rect);
    if (run.options & kEtoOpaque) painter_->fillRect(r, ColorRefToQColor(BkColor()));
    // The text clip is intersected with the clip region already on the painter.
    if (run.options & kEtoClipped) painter_->setClipRect(r, Qt::IntersectClip);
  }
  painter_->translate(layout.origin);
  // The angle is counter-clockwise while the device y axis runs down, hence the negative rotation.
  painter_->rotate(-layout.angleDegrees);
  // The background cell runs along the baseline from the ascent above it to the descent below it,
  // as wide as the layout.
  if (BkMode() == kOpaque && !layout.glyphs.empty())
    painter_->fillRect(QRectF(0, -layout.ascent, layout.width, layout.ascent + layout.descent),
                       ColorRefToQColor(BkColor()));
  DrawGlyphs(layout);
  painter_->restore();
}

// Glyphs on the painter, whose origin is the start of the baseline and
// whose x axis runs along it.
void PainterCanvas::DrawGlyphs(const DeviceTextLayout& layout) {
  const CanvasFont& font = *Font();
  const QColor color = ColorRefToQColor(TextColor());
  const double xScale = layout.xScale > 0 ? layout.xScale : 1.0;
  // Positions are divided by xScale so that they land at the layout's positions after the scale:
  // with xScale 2, a position of 20 becomes 10 and is drawn at 20.
  painter_->scale(xScale, 1.0);
  QList<QPointF> positions;
  for (const auto& p : layout.positions) positions << QPointF(p.x() / xScale, p.y());

  // The engine font is used only with a GUI application object, the first face of the file, and a
  // positive size.
  const bool engine = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr &&
                      font.FaceIndex() == 0 && layout.pixelSize > 0;
  QRawFont raw = engine ? RawFontFor(font, layout.pixelSize) : QRawFont();
  if (raw.isValid() && painter_->paintEngine() != nullptr && painter_->paintEngine()->type() == QPaintEngine::Pdf) {
    // A PDF embeds a font it knows the file of and writes the glyphs as text.
    QRawFont embeddable = EmbeddableRawFont(font.FilePath(), raw, layout.pixelSize);
    if (embeddable.isValid()) raw = embeddable;
  }
  if (raw.isValid()) {
    QGlyphRun run;
    run.setRawFont(raw);
    QList<quint32> glyphs(layout.glyphs.begin(), layout.glyphs.end());
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter_->setPen(color);
    painter_->drawGlyphRun(QPointF(0, 0), run);
  } else {
    FillGlyphOutlines(*painter_, font, layout, color);
  }

  const FontFace& face = font.Face();
  // Converts font design units to pixels: pixel size 16 with 2048 units per em gives 0.0078125.
  const double unit = layout.pixelSize / face.UnitsPerEm();
  // Divided because the painter is already stretched by xScale.
  const double width = layout.width / xScale;
  if (font.GetLogFont().lfUnderline) {
    double thickness = std::max(1.0, face.UnderlineThickness() * unit);
    // Font positions are measured with y up, hence the negation; the line is centred on the
    // underline position.
    painter_->fillRect(QRectF(0, -face.UnderlinePosition() * unit - thickness / 2, width, thickness), color);
  }
  if (font.GetLogFont().lfStrikeOut) {
    double thickness = std::max(1.0, face.StrikeoutThickness() * unit);
    painter_->fillRect(QRectF(0, -face.StrikeoutPosition() * unit, width, thickness), color);
  }
}

void PainterCanvas::FillGlyphOutlines(QPainter& painter, const CanvasFont& font, const DeviceTextLayout& layout,
                                      const QColor& color) {
  const double xScale = layout.xScale > 0 ? layout.xScale : 1.0;
  // Glyph paths are scaled by the ratio of the layout's pixel size to the font's own pixel size.
  const double scale = font.PixelSize() > 0 ? layout.pixelSize / font.PixelSize() : 1.0;
  const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
  // Outlines are always antialiased; the painter's earlier setting is put back afterwards.
  painter.setRenderHint(QPainter::Antialiasing, true);
  for (size_t i = 0; i < layout.glyphs.size(); ++i) {
    QTransform t;
    t.translate(layout.positions[i].x() / xScale, 0);
    t.scale(scale, scale);
    painter.fillPath(t.map(font.GlyphPath(layout.glyphs[i])), color);
  }
  painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

void PainterCanvas::DoStretchImage(const CanvasRect& dest, const QImage& image, const CanvasRect& source, uint32_t) {
  QPointF a = LPtoDPF(QPointF(dest.left, dest.top));
  QPointF b = LPtoDPF(QPointF(dest.right, dest.bottom));
  // The source rectangle is normalised first, so a reversed source still copies the right pixels.
  QImage part = image.copy(QRect(QPoint(std::min(source.left, source.right), std::min(source.top, source.bottom)),
                                 QSize(std::abs(source.Width()), std::abs(source.Height()))));
  // a target given right to left or bottom to top shows the image mirrored
  bool mirrorX = (b.x() < a.x()) != (source.Width() < 0);
  bool mirrorY = (b.y() < a.y()) != (source.Height() < 0);
  if (mirrorX || mirrorY) part = part.mirrored(mirrorX, mirrorY);
  QRectF target(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
  painter_->drawImage(target, part);
}
