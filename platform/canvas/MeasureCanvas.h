// A canvas that measures and draws nothing: keeps the state and answers
// the font measurements of a device with the given values.
#pragma once

#include "platform/canvas/Canvas.h"

class MeasureCanvas final : public Canvas {
 public:
  explicit MeasureCanvas(const DeviceCaps& caps) : Canvas(caps) {}

 protected:
  void DoLine(QPoint, QPoint) override {}
  void DoPolyline(const std::vector<QPoint>&) override {}
  void DoPolygon(const std::vector<QPoint>&) override {}
  void DoPolyPolygon(const std::vector<std::vector<QPoint>>&) override {}
  void DoRectangle(const CanvasRect&) override {}
  void DoEllipse(const CanvasRect&) override {}
  void DoArc(const CanvasRect&, QPoint, QPoint) override {}
  void DoFillRect(const CanvasRect&, const LogBrush&) override {}
  void DoSetPixel(QPoint, ColorRef) override {}
  void DoFillRegion(const QRegion&, const LogBrush&) override {}
  void DoText(const TextRun&) override {}
  void DoStretchImage(const CanvasRect&, const QImage&, const CanvasRect&, uint32_t) override {}
  void DoPlayMetafile(const CanvasPlayable&, const CanvasRect&) override {}
};
