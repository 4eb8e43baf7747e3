// A transparent layer over a parent's visible area on which dotted focus
// rectangles are drawn: the drag outline of the sizing handles and the band
// of the layout canvas. It lets every mouse event through, and a scroll box
// keeps it in place when its controls scroll. The rectangle it shows is
// state: drawing again replaces it, erasing removes it.
#pragma once

#include <QWidget>
#include <optional>

#include "core/model/Geometry.h"

class TFocusOverlay : public QWidget {
 public:
  // Lays the overlay over parent's whole client area, on top of its
  // other controls.
  explicit TFocusOverlay(QWidget* parent);

  // Shows r (overlay coordinates, right and bottom outside) as a dotted
  // rectangle in place of the one shown; an empty r shows nothing.
  void DrawRect(const TRect& r);
  void Erase();
  const std::optional<TRect>& Shown() const { return shown_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<TRect> shown_;
};
