/*
 * Each drawing call the base Canvas passes to a Do method is stored through Add as one CanvasCall,
 * with its logical and device points and a copy of the canvas state at that moment. The Do method
 * then fills in the fields only its shape has; Calls() reads the list in order.
 */
#include "platform/canvas/RecordingCanvas.h"

CanvasCall& RecordingCanvas::Add(CanvasOp op, std::vector<QPoint> points) {
  CanvasCall call;
  call.op = op;
  // Device points are taken with the mapping in force now, so a later change of mapping does not
  // alter calls already recorded.
  for (const auto& p : points) call.devicePoints.push_back(LPtoDP(p));
  call.points = std::move(points);
  call.pen = Pen();
  call.brush = Brush();
  call.color = TextColor();
  call.bkColor = BkColor();
  call.bkMode = BkMode();
  call.textAlign = TextAlign();
  call.font = Font();
  call.clip = ClipRegion();
  calls_.push_back(std::move(call));
  // The reference stays valid only until the next call is added, so callers set their extra fields
  // at once.
  return calls_.back();
}

void RecordingCanvas::DoLine(QPoint from, QPoint to) { Add(CanvasOp::Line, {from, to}); }

void RecordingCanvas::DoPolyline(const std::vector<QPoint>& points) { Add(CanvasOp::Polyline, points); }

void RecordingCanvas::DoPolygon(const std::vector<QPoint>& points) { Add(CanvasOp::Polygon, points); }

void RecordingCanvas::DoPolyPolygon(const std::vector<std::vector<QPoint>>& polygons) {
  std::vector<QPoint> all;
  for (const auto& polygon : polygons) all.insert(all.end(), polygon.begin(), polygon.end());
  // points holds all polygons end to end, e.g. a triangle and a square give 7 points; polygons
  // keeps where each one ends.
  Add(CanvasOp::PolyPolygon, all).polygons = polygons;
}

void RecordingCanvas::DoRectangle(const CanvasRect& rect) {
  Add(CanvasOp::Rectangle, {QPoint(rect.left, rect.top), QPoint(rect.right, rect.bottom)}).rect = rect;
}

void RecordingCanvas::DoEllipse(const CanvasRect& rect) {
  Add(CanvasOp::Ellipse, {QPoint(rect.left, rect.top), QPoint(rect.right, rect.bottom)}).rect = rect;
}

void RecordingCanvas::DoArc(const CanvasRect& box, QPoint start, QPoint end) {
  Add(CanvasOp::Arc, {start, end}).rect = box;
}

void RecordingCanvas::DoFillRect(const CanvasRect& rect, const LogBrush& brush) {
  CanvasCall& call = Add(CanvasOp::FillRect, {QPoint(rect.left, rect.top), QPoint(rect.right, rect.bottom)});
  call.rect = rect;
  // The given brush replaces the selected one that Add stored.
  call.brush = brush;
}

void RecordingCanvas::DoSetPixel(QPoint point, ColorRef color) { Add(CanvasOp::SetPixel, {point}).color = color; }

void RecordingCanvas::DoFillRegion(const QRegion& region, const LogBrush& brush) {
  // No points: the region is already in device coordinates.
  CanvasCall& call = Add(CanvasOp::FillRegion);
  call.region = region;
  call.brush = brush;
}

void RecordingCanvas::DoFrameRegion(const QRegion& region, const LogBrush& brush, int width, int height) {
  CanvasCall& call = Add(CanvasOp::FrameRegion);
  call.region = region;
  call.brush = brush;
  call.frameWidth = width;
  call.frameHeight = height;
}

void RecordingCanvas::DoText(const TextRun& run) {
  CanvasCall& call = Add(CanvasOp::Text, {run.point});
  call.text = run;
  if (run.rect) call.rect = *run.rect;
  call.layout = LayoutText(run);
}

void RecordingCanvas::DoStretchImage(const CanvasRect& dest, const QImage& image, const CanvasRect& source,
                                     uint32_t rop) {
  CanvasCall& call = Add(CanvasOp::StretchImage, {QPoint(dest.left, dest.top), QPoint(dest.right, dest.bottom)});
  call.rect = dest;
  call.source = source;
  call.image = image;
  call.rop = rop;
}

void RecordingCanvas::DoPlayMetafile(const CanvasPlayable& metafile, const CanvasRect& bounds) {
  Add(CanvasOp::PlayMetafile).rect = bounds;
  // Records the metafile's bounds first, then leaves playing it to the base Canvas.
  Canvas::DoPlayMetafile(metafile, bounds);
}
