/*
 * Paints the ruler widget: a background fill, then the ticks and labels TRulerScale computes for
 * the current origin and pixels per unit, then the shown markers. Markers keep their model
 * coordinate beside their pixel, so SetZoom and SetOrigin can recompute pixels through
 * UpdateMarkers before repainting. Scale setters repaint immediately through Repaint, which also
 * counts repaints; colour and marker setters only schedule a paint with update.
 */
#include "app/articleeditor/Righello.h"

#include <QFontMetrics>
#include <QPainter>

#include "app/articleeditor/RulerScale.h"
#include "app/widgets/UiText.h"
#include "platform/canvas/CanvasTypes.h"

TRighello::TRighello(QWidget* parent) : QWidget(parent), colour_(kWindowColour) {
  // paintEvent fills the whole rectangle, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(7);
  setFont(font);
}

void TRighello::SetShowInCM(bool inCm) {
  showInCm_ = inCm;
  Repaint();
}

void TRighello::SetVertical(bool vertical) {
  vertical_ = vertical;
  Repaint();
}

void TRighello::SetColor(uint32_t colour) {
  colour_ = colour;
  update();
}

void TRighello::SetZoom(double zoom) {
  zoom_ = zoom;
  UpdateMarkers();
  Repaint();
}

void TRighello::SetOrigin(int32_t modelPos) {
  const double x = TRulerScale::ModelToUnits(modelPos, showInCm_);
  // The origin is kept in ruler units (centimetres or inches), and only an exact change repaints.
  if (x == origin_) return;
  origin_ = x;
  UpdateMarkers();
  Repaint();
}

void TRighello::Repaint() {
  ++repaintCount_;
  repaint();
}

// A vertical ruler measures along y, so it uses the vertical DPI.
int32_t TRighello::Dpi() const { return vertical_ ? logicalDpiY() : logicalDpiX(); }

double TRighello::PixelsPerUnit() const { return TRulerScale::PixelsPerUnit(Dpi(), zoom_, showInCm_); }

int32_t TRighello::ModelToPixel(int32_t model) const {
  return TRulerScale::ModelToRuler(model, origin_, PixelsPerUnit(), showInCm_);
}

void TRighello::ModelToRuler(const TPoint& point, int32_t& pos) const {
  pos = ModelToPixel(vertical_ ? point.Y : point.X);
}

void TRighello::SetMarker(int32_t index, const TPoint& point) {
  // Any index other than 2 uses slot 0; SetMarker(1, p) shows slot 0 and hides slot 1.
  if (index == 1) markers_[1].Shown = false;
  TMarker& marker = markers_[Slot(index)];
  marker.Model = vertical_ ? point.Y : point.X;
  // Model is kept so UpdateMarkers can recompute Pos after a zoom or origin change.
  marker.Pos = ModelToPixel(marker.Model);
  marker.Shown = true;
  update();
}

void TRighello::SetMarkerRect(const TRect& rect) {
  markers_[0].Model = vertical_ ? rect.Top : rect.Left;
  markers_[1].Model = vertical_ ? rect.Bottom : rect.Right;
  for (TMarker& marker : markers_) {
    marker.Pos = ModelToPixel(marker.Model);
    marker.Shown = true;
  }
  update();
}

void TRighello::UpdateMarkers() {
  for (TMarker& marker : markers_) {
    // A hidden marker keeps its old Pos until it is set again.
    if (marker.Shown) marker.Pos = ModelToPixel(marker.Model);
  }
}

void TRighello::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ColorRefToQColor(colour_));
  DrawTicks(painter);
  for (const TMarker& marker : markers_) {
    if (marker.Shown) DrawMarker(painter, marker);
  }
}

void TRighello::DrawTicks(QPainter& painter) {
  painter.setPen(Qt::black);
  const QFontMetrics metrics(font());
  const int32_t r = width(), b = height();
  const int32_t limit = vertical_ ? b : r;
  for (const TRulerTick& tick : TRulerScale::Ticks(showInCm_, origin_, PixelsPerUnit(), limit)) {
    if (vertical_) {
      // Ticks grow inward from the right or bottom edge; the +1 makes the inclusive line exactly
      // Length pixels, e.g. Length 14 at r = 30 covers x 30 down to 17.
      painter.drawLine(r, tick.Pos, r - tick.Length + 1, tick.Pos);
    } else {
      painter.drawLine(tick.Pos, b, tick.Pos, b - tick.Length + 1);
    }
    if (!tick.Labelled) continue;
    const QString label = QString::fromStdString(tick.Label);
    const int32_t w = metrics.horizontalAdvance(label), h = metrics.height();
    // Vertical labels sit 6 pixels in from the right edge and just above the tick; horizontal
    // labels sit just left of the tick, centred across the ruler.
    const QPoint at = vertical_ ? QPoint(r - w - 6, tick.Pos - h - 2) : QPoint(tick.Pos - w - 2, (b - h) / 2);
    painter.drawText(QRect(at, QSize(w, h)), Qt::AlignLeft | Qt::AlignTop, label);
  }
}

// Dashes of 4 pixels with gaps of 4 across the ruler, in the colour that
// inverting the ruler's colour gives.
void TRighello::DrawMarker(QPainter& painter, const TMarker& marker) {
  const int32_t limit = vertical_ ? height() : width();
  // Markers scrolled outside the ruler's length are not drawn.
  if (marker.Pos < 0 || marker.Pos > limit) return;
  painter.setPen(ColorRefToQColor(TRulerScale::MarkerColour(colour_)));
  const int32_t across = vertical_ ? width() : height();
  for (const auto& [from, to] : TRulerScale::Dashes(1, across - 1)) {
    if (vertical_) {
      // Dashes give past-the-last ends while drawLine includes both ends, hence to - 1.
      painter.drawLine(from, marker.Pos, to - 1, marker.Pos);
    } else {
      painter.drawLine(marker.Pos, from, marker.Pos, to - 1);
    }
  }
}
