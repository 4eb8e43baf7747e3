// A scroll box as the editors expect it: controls placed in client
// coordinates of its viewport and moved when it scrolls, a range (the
// extent of its controls) and a position per axis.
#pragma once

#include <QAbstractScrollArea>
#include <cstdint>

class TScrollBox : public QAbstractScrollArea {
 public:
  explicit TScrollBox(QWidget* parent = nullptr);

  // The scrollable extent: the right (bottom) edge of the farthest control
  // in content pixels.
  int32_t HorzRange() const { return horzRange_; }
  int32_t VertRange() const { return vertRange_; }
  int32_t HorzPosition() const;
  int32_t VertPosition() const;
  // Positions are kept within 0 and range - client size.
  void SetHorzPosition(int32_t position);
  void SetVertPosition(int32_t position);
  // True while a scroll moves the controls.
  bool Scrolling() const { return scrolling_; }
  // Takes the range again from the controls.
  void UpdateRange();

  // A control that stays over the visible area whatever the scrolling (an
  // overlay): it is not moved by scrolling and does not count for the range.
  static void MarkFixed(QWidget* control);
  static bool IsFixed(const QWidget* control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceFixedControls();

  int32_t horzRange_ = 0;
  int32_t vertRange_ = 0;
  bool updatingRange_ = false;
  bool scrolling_ = false;
};
