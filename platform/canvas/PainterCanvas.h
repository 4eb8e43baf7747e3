// The canvas backend that draws with a QPainter: on a widget (inside its
// paint event), on a QImage, or on a printer.
#pragma once

#include <QPaintDevice>
#include <QPainter>
#include <memory>

#include "platform/canvas/Canvas.h"

class PainterCanvas : public Canvas {
 public:
  // Opens a painter of its own on device, closed with the canvas.
  PainterCanvas(QPaintDevice* device, Technology technology);
  // Draws with a painter that is already active; the canvas leaves it
  // active, with its settings as they were.
  PainterCanvas(QPainter& painter, const DeviceCaps& caps);
  ~PainterCanvas() override;

  // The device values of a paint device.
  static DeviceCaps CapsOf(const QPaintDevice& device, Technology technology);

  QPainter& Painter() { return *painter_; }

  // Glyphs of a laid-out text as filled outlines, for a font the platform's
  // font engine cannot load (no application object, or a face of a font
  // collection). The painter's origin is the start of the baseline, its x
  // axis runs along the baseline, stretched by the layout's xScale.
  static void FillGlyphOutlines(QPainter& painter, const CanvasFont& font, const DeviceTextLayout& layout,
                                const QColor& color);

 protected:
  void StateChanged(CanvasState what) override;
  void DoRestoreDC() override;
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
  void DoText(const TextRun& run) override;
  void DoStretchImage(const CanvasRect& dest, const QImage& image, const CanvasRect& source, uint32_t rop) override;

 private:
  void Begin();
  void ApplyClip();
  bool CosmeticPen() const;
  QPen DevicePen() const;
  QBrush DeviceBrush(const LogBrush& brush) const;
  QRect DeviceRect(const CanvasRect& rect) const;
  void DeviceLine(QPoint a, QPoint b);
  void StrokeClosed(const std::vector<QPoint>& devicePoints);
  void FillPath(const QPainterPath& path);
  void DrawGlyphs(const DeviceTextLayout& layout);

  std::unique_ptr<QPainter> ownPainter_;
  QPainter* painter_ = nullptr;
};
