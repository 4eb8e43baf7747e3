// A light horizontal tab bar for very many tabs (one per plate of a job).
//
// It looks and answers like the platform's tab bar: the style draws each tab,
// a press of the left button or the Left and Right keys or the wheel choose a
// tab, and two arrow buttons at its right end scroll the tabs when they do
// not fit. Adding or removing tabs costs the same whatever the count: a tab
// is measured only when the layout reaches it (when it is painted, made
// visible or scrolled to), and measured tabs keep their place, so appending
// N tabs measures at most the tabs shown plus the N new ones.
#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <vector>

class QFontMetrics;
class QToolButton;
class QStyleOptionTab;

class TTabStrip : public QWidget {
 public:
  explicit TTabStrip(QWidget* parent = nullptr);

  int count() const { return static_cast<int>(tabs_.size()); }
  // Appends a tab; returns its index. The first tab added becomes current.
  int addTab(const QString& text);
  // Removes the tabs from index to the last; the current tab moves to the
  // last one left when it was among them.
  void removeTabsFrom(int index);
  QString tabText(int index) const;
  QVariant tabData(int index) const;
  void setTabData(int index, const QVariant& data);

  int currentIndex() const { return current_; }
  // Makes the tab current and scrolls it into view; the change is reported
  // unless the strip's signals are blocked.
  void setCurrentIndex(int index);
  // Called with the new current index after a reported change.
  void SetOnCurrentChanged(std::function<void(int)> handler) { onCurrentChanged_ = std::move(handler); }

  // The tab's rectangle in the strip, scrolled; empty for a bad index.
  QRect tabRect(int index) const;
  // The tab under the point, -1 for none.
  int tabAt(const QPoint& point) const;
  // The number of tab measurements made (for the tests).
  int MeasuredTabs() const { return measured_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  struct TTab {
    QString text;
    QVariant data;
  };

  void ChooseNext(int step);
  void ScrollLeft();
  void ScrollRight();
  void MakeVisible(int index);
  void ClampOffset();
  // Measures the tabs until one ends beyond x or all are measured.
  void MeasureUpTo(int x) const;
  void MeasureThrough(int index) const;
  int TabLeft(int index) const;
  int TabWidth(int index) const;
  // The widths the style gave the tabs of one measuring pass, by kind.
  struct TMeasurePass;
  // The next unmeasured tab's width, asked of the style once per kind of
  // tab in a pass.
  int NextTabWidth(TMeasurePass& pass) const;
  int CaptionWidth(const QFontMetrics& metrics, const QString& text) const;
  // The advance every digit has, or 0 when the digits differ or are kerned.
  static qreal UniformDigitAdvance(const QFontMetrics& metrics);
  int TabHeight() const;
  // The width of the tear drawn where tabs are scrolled out on the left.
  int TearWidth() const;
  // The width left to the tabs beside the scroll buttons.
  int TabsWidth() const;
  bool NeedsButtons() const;
  void UpdateButtons();
  void ForgetMeasures();
  void InitTabOption(QStyleOptionTab& option, int index) const;
  void SetHovered(int index);

  std::vector<TTab> tabs_;
  // The right edges of the measured tabs, unscrolled: tab i spans
  // [right_[i-1], right_[i]).
  mutable std::vector<int> right_;
  mutable int measured_ = 0;
  mutable int tabHeight_ = -1;
  static constexpr qreal kUnknownAdvance = -1;
  mutable qreal digitAdvance_ = kUnknownAdvance;
  int current_ = -1;
  int hovered_ = -1;
  // How far the tabs are scrolled to the left, in pixels.
  int offset_ = 0;
  QToolButton* leftButton_;
  QToolButton* rightButton_;
  std::function<void(int)> onCurrentChanged_;
};
