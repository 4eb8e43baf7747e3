// A ruler along one side of a zoomable drawing: ticks every millimetre or
// every eighth of an inch, labelled whole centimetres or inches, scaled by
// a zoom and shifted by an origin that follows the drawing's scrolling.
// Two markers, dashed lines across the ruler, show positions of the
// drawing.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>

#include "core/model/Geometry.h"

class TRighello : public QWidget {
 public:
  explicit TRighello(QWidget* parent = nullptr);

  bool ShowInCM() const { return showInCm_; }
  void SetShowInCM(bool inCm);
  bool Vertical() const { return vertical_; }
  void SetVertical(bool vertical);
  // Background colour (Windows colour value).
  uint32_t Color() const { return colour_; }
  void SetColor(uint32_t colour);

  void SetZoom(double zoom);
  double Zoom() const { return zoom_; }
  // The model coordinate (0.01 mm) shown at the ruler's start; repaints
  // only when the origin changes.
  void SetOrigin(int32_t modelPos);
  double Origin() const { return origin_; }
  // The pixel of a model point along the ruler's axis.
  void ModelToRuler(const TPoint& point, int32_t& pos) const;
  // Marker index (1 or 2) at a model point; marker 1 hides marker 2.
  void SetMarker(int32_t index, const TPoint& point);
  // Marker 1 at the rectangle's left (top), marker 2 at its right (bottom).
  void SetMarkerRect(const TRect& rect);
  // Computes the pixel of every shown marker again from its model value.
  void UpdateMarkers();

  bool MarkerShown(int32_t index) const { return markers_[Slot(index)].Shown; }
  int32_t MarkerPos(int32_t index) const { return markers_[Slot(index)].Pos; }
  // The repaints the ruler asked for since creation.
  int32_t RepaintCount() const { return repaintCount_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct TMarker {
    bool Shown = false;
    int32_t Pos = 0;
    int32_t Model = 0;
  };
  static size_t Slot(int32_t index) { return index == 2 ? 1 : 0; }
  int32_t Dpi() const;
  double PixelsPerUnit() const;
  int32_t ModelToPixel(int32_t model) const;
  void Repaint();
  void DrawTicks(QPainter& painter);
  void DrawMarker(QPainter& painter, const TMarker& marker);

  bool showInCm_ = true;
  bool vertical_ = false;
  uint32_t colour_;
  double origin_ = 0.0;
  double zoom_ = 1.0;
  std::array<TMarker, 2> markers_{};
  int32_t repaintCount_ = 0;
};
