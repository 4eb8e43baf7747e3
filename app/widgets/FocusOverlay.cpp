/*
 * Holds one optional rectangle: DrawRect and Erase change it and ask for a repaint, and paintEvent
 * draws it.
 */
#include "app/widgets/FocusOverlay.h"

#include <QPainter>

#include "app/widgets/ScrollBox.h"

TFocusOverlay::TFocusOverlay(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  TScrollBox::MarkFixed(this);
  setGeometry(parent->rect());
  // Raising here and again in DrawRect keeps the layer above controls made after it.
  raise();
  show();
}

void TFocusOverlay::DrawRect(const TRect& r) {
  raise();
  if (r.IsEmpty()) {
    Erase();
    return;
  }
  shown_ = r;
  update();
}

void TFocusOverlay::Erase() {
  if (!shown_) return;
  shown_.reset();
  update();
}

// A focus rectangle: every other pixel of the outline inverted.
void TFocusOverlay::paintEvent(QPaintEvent*) {
  if (!shown_) return;
  QPainter painter(this);
  // XOR with a dash of 1 on and 1 off inverts every other outline pixel. Width()-1 leaves the
  // right and bottom edges outside, so Left 0 and Width 10 outline columns 0 to 9.
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  QPen pen(Qt::white);
  pen.setWidth(1);
  pen.setDashPattern({1.0, 1.0});
  painter.setPen(pen);
  const TRect& r = *shown_;
  painter.drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
}
