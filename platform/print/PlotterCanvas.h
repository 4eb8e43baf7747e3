// The canvas backend of pen plotters: every primitive becomes pen strokes
// in the plotter's command language, kept in memory until the document
// ends. One device unit is one plotter unit of 0.025 mm (1016 dots per
// inch); the plotter's y axis grows upwards.
//
// Colours choose pens: white is the paper and is never plotted, every other
// colour gets the next pen number in the order of its first appearance (1
// to 8; later colours share pen 8). Fills become hatch lines along the
// plotter's x axis, text the outlines of its glyphs; images are not plotted.
#pragma once

#include <QPointF>
#include <map>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/print/DeviceMode.h"
#include "platform/print/PlotterCommands.h"
#include "platform/print/PlotterModels.h"

class PlotterCanvas : public Canvas {
 public:
  static constexpr int kDotsPerInch = 1016;
  // Distance of two hatch lines: one pen width (0.3 mm).
  static constexpr int kHatchSpacing = 12;
  static constexpr int kMaxPens = 8;
  static constexpr ColorRef kPaper = 0xFFFFFF;

  PlotterCanvas(const TDeviceSettings& settings, int32_t plotterType, int32_t windowsVersion);

  // Device values for the paper of settings: A4 portrait when it names none.
  static DeviceCaps CapsFor(const TDeviceSettings& settings);

  // The plotter point of a device point.
  QPoint ToPlotter(QPointF device) const;

  void NewPage();
  // The whole document with its end commands.
  std::string Finish();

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
  void DoText(const TextRun& run) override;
  void DoStretchImage(const CanvasRect& dest, const QImage& image, const CanvasRect& source, uint32_t rop) override;

 private:
  using DevicePolygon = std::vector<QPointF>;

  // Chooses the pen of color; false for the paper colour.
  bool UsePen(ColorRef color);
  bool OutlinePen() const;
  bool FillBrush(const LogBrush& brush) const;
  // A pen-down line between device points, cut to the clip region.
  void StrokeDevice(QPointF a, QPointF b, const std::optional<QRegion>& clip);
  void StrokeOpen(const DevicePolygon& points);
  void StrokeClosed(const DevicePolygon& points);
  // Hatch lines inside polygons (device points) with the fill mode given.
  void Hatch(const std::vector<DevicePolygon>& polygons, bool winding, ColorRef color);
  void FillAndOutline(const std::vector<DevicePolygon>& polygons, bool winding);
  DevicePolygon DevicePoints(const std::vector<QPoint>& points) const;
  DevicePolygon DeviceBox(const CanvasRect& rect) const;
  // Points along the ellipse in box from angle a0 through span (radians,
  // counter-clockwise on the device), chords within one plotter unit.
  DevicePolygon EllipsePoints(const CanvasRect& box, double a0, double span) const;

  TPlotterCommands commands_;
  double originX_;
  double originY_;
  std::map<ColorRef, int32_t> pens_;
};
