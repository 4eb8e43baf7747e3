// A canvas that keeps every drawing call it receives, with the state it was
// made in, for tests and for code that looks at what was drawn.
#pragma once

#include <QImage>
#include <QRegion>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"

enum class CanvasOp {
  Line,
  Polyline,
  Polygon,
  PolyPolygon,
  Rectangle,
  Ellipse,
  Arc,
  FillRect,
  SetPixel,
  FillRegion,
  FrameRegion,
  Text,
  StretchImage,
  PlayMetafile,
};

struct CanvasCall {
  CanvasOp op = CanvasOp::Line;
  std::vector<QPoint> points;          // logical: line ends, polygon points, arc start and end
  std::vector<QPoint> devicePoints;    // the same points on the device
  std::vector<std::vector<QPoint>> polygons;
  CanvasRect rect;                     // logical: shape box, text rectangle, image destination
  CanvasRect source;                   // image source rectangle
  QRegion region;                      // device coordinates
  int frameWidth = 0;
  int frameHeight = 0;
  LogPen pen;
  LogBrush brush;                      // the selected brush, or the one given to a fill
  ColorRef color = 0;                  // the text colour, or the colour of a pixel
  ColorRef bkColor = 0;
  int bkMode = 0;
  int textAlign = 0;
  FontHandle font;
  TextRun text;
  DeviceTextLayout layout;             // where a text lands on the device
  QImage image;
  uint32_t rop = 0;
  std::optional<QRegion> clip;
};

class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(const DeviceCaps& caps) : Canvas(caps) {}

  const std::vector<CanvasCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

 protected:
  void DoLine(QPoint from, QPoint to) override;
  void DoPolyline(const std::vector<QPoint>& points) override;
  void DoPolygon(const std::vector<QPoint>& points) override;
  void DoPolyPolygon(const std::vector<std::vector<QPoint>>& polygons) override;
  void DoRectangle(const CanvasRect& rect) override;
  void DoEllipse(const CanvasRect& rect) override;
  void DoArc(const CanvasRect& box, QPoint start, QPoint end) override;
  void DoFillRect(const CanvasRect& rect, const LogBrush& brush) override;
  void DoSetPixel(QPoint point, ColorRef color) override;
  void DoFillRegion(const QRegion& region, const LogBrush& brush) override;
  void DoFrameRegion(const QRegion& region, const LogBrush& brush, int width, int height) override;
  void DoText(const TextRun& run) override;
  void DoStretchImage(const CanvasRect& dest, const QImage& image, const CanvasRect& source, uint32_t rop) override;
  void DoPlayMetafile(const CanvasPlayable& metafile, const CanvasRect& bounds) override;

 private:
  CanvasCall& Add(CanvasOp op, std::vector<QPoint> points = {});

  std::vector<CanvasCall> calls_;
};
