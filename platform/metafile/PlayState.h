// The drawing state of a metafile being played and the drawing it does on
// the target canvas in device coordinates. Shared by the WMF and EMF players.
#pragma once

#include <QPointF>
#include <QRegion>
#include <QSizeF>
#include <QTransform>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"

class TPlayState {
 public:
  // A graphic object of the metafile's table.
  struct Object {
    enum class Kind { Pen, Brush, Font, Other } kind = Kind::Other;
    LogPen pen;
    LogBrush brush;
    LogFont font;
  };

  // The metafile's device context.
  struct Dc {
    int mapMode = kMmText;
    QPointF windowOrg;
    QSizeF windowExt{1, 1};
    QPointF viewportOrg;
    QSizeF viewportExt{1, 1};
    QTransform world;
    LogPen pen{kPenSolid, 0, 0};
    LogBrush brush{kBrushSolid, 0xFFFFFF, 0};
    std::optional<LogFont> font;
    ColorRef textColor = 0;
    ColorRef bkColor = 0xFFFFFF;
    int bkMode = kOpaque;
    int textAlign = 0;
    int polyFillMode = kAlternate;
    QPointF position;
  };

  // outer maps the metafile's device space onto the canvas's device space;
  // dpiX and dpiY are the metafile device's resolution (for fixed map modes).
  TPlayState(Canvas& canvas, const QTransform& outer, double dpiX, double dpiY);
  ~TPlayState();
  TPlayState(const TPlayState&) = delete;
  TPlayState& operator=(const TPlayState&) = delete;

  Dc& dc() { return dc_; }

  // Mapping.
  void SetMapMode(int mode);
  void SetWindowOrg(QPointF org) { dc_.windowOrg = org; }
  void SetWindowExt(QSizeF ext);
  void SetViewportOrg(QPointF org) { dc_.viewportOrg = org; }
  void SetViewportExt(QSizeF ext);
  void ScaleWindowExt(double xNum, double xDen, double yNum, double yDen);
  void ScaleViewportExt(double xNum, double xDen, double yNum, double yDen);
  QTransform Total() const;
  QPoint ToDevice(QPointF logical) const;
  // The metafile device point (before the outer mapping) to the canvas device.
  QPoint OuterToDevice(QPointF device) const;

  // Object table: slots numbered from 0 (WMF takes the lowest free one).
  int FreeSlot();
  void PutObject(size_t index, const Object& object);
  void SelectObject(size_t index);
  void DeleteObject(size_t index);
  void SelectStockObject(uint32_t number);

  // Saved states of the metafile and the canvas together.
  void SaveDC();
  void RestoreDC(int level);

  // Clipping, in logical coordinates (regions in metafile device units).
  void IntersectClipRect(QPointF a, QPointF b);
  void ExcludeClipRect(QPointF a, QPointF b);
  void ResetClip();
  void CombineClip(const QRegion& metafileDeviceRegion, int mode);

  // Drawing, in logical coordinates.
  void MoveTo(QPointF p) { dc_.position = p; }
  void LineTo(QPointF p);
  void Polyline(const std::vector<QPointF>& points);
  void Polygon(const std::vector<QPointF>& points);
  void PolyPolygon(const std::vector<std::vector<QPointF>>& polygons);
  void Rectangle(QPointF a, QPointF b);
  void Ellipse(QPointF a, QPointF b);
  void Arc(QPointF a, QPointF b, QPointF start, QPointF end);
  // kind 1: chord, 2: pie
  void ClosedArc(QPointF a, QPointF b, QPointF start, QPointF end, int kind);
  void FillRect(QPointF a, QPointF b, const LogBrush& brush);
  void FillRectWithBrush(QPointF a, QPointF b) { FillRect(a, b, dc_.brush); }
  void SetPixel(QPointF p, ColorRef color);
  void Text(QPointF reference, int options, const std::optional<std::pair<QPointF, QPointF>>& rect,
            const std::string* bytes, const QString* unicode, const std::vector<int>& dx);
  // Draws an image into the logical rectangle (a, b); source in image pixels.
  void Image(QPointF a, QPointF b, const QImage& image, const CanvasRect& source);

 private:
  QTransform Mapping() const;
  std::vector<QPoint> ToDevice(const std::vector<QPointF>& points) const;
  bool AxisAligned() const;
  void ApplyLineState();
  void ApplyFillState();
  bool ApplyFont();
  std::vector<QPointF> ArcPoints(QPointF a, QPointF b, QPointF start, QPointF end, bool full) const;

  Canvas& canvas_;
  int baseDepth_ = 0;
  QTransform outer_;
  double dpiX_;
  double dpiY_;
  Dc dc_;
  std::vector<Dc> saved_;
  std::vector<std::optional<Object>> objects_;
  std::optional<QRegion> baseClip_;
  std::vector<std::pair<LogFont, FontHandle>> fonts_;
};
