// A tab bar that can keep its tabs' size hints while many tabs are added.
//
// The Qt tab bar lays out all its tabs after every tab added and asks each
// tab for its size hint in every layout, so adding N tabs one by one asks
// N*N/2 hints, each a style and font computation. While held, the hints of
// the tabs are computed once and kept; a tab added or removed drops the kept
// hints from its index on. The kept hints are the ones the bar would
// compute, as the style and font do not change while the bar is held.
// While held, the tab before the one just added is also hidden (the current
// tab stays shown), so that the layout after each added tab skips the tabs
// added before; they are shown again when the hold ends.
#pragma once
#include <QSize>
#include <QTabBar>
#include <vector>

class THintCacheTabBar : public QTabBar {
 public:
  explicit THintCacheTabBar(QWidget* parent = nullptr) : QTabBar(parent) {}
  // Keeps the hints until EndHintCache; calls nest.
  void BeginHintCache() { ++holds_; }
  void EndHintCache();
  // The number of size hints computed by the style (for the tests).
  int ComputedHints() const { return computed_; }

 protected:
  QSize tabSizeHint(int index) const override;
  QSize minimumTabSizeHint(int index) const override;
  void tabInserted(int index) override;
  void tabRemoved(int index) override;

 private:
  void DropFrom(int index);
  void HidePrevious(int index);
  void ShiftHidden(int index, int by);

  int holds_ = 0;
  // Set when a tab was added or removed before the last one while held: a
  // layout made meanwhile may have used a hint of the tab that stood there.
  bool stale_ = false;
  // Set while the base class computes a minimum hint: it asks tabSizeHint
  // with the tab's elided text, which must not come from the cache.
  mutable bool inMinimum_ = false;
  mutable int computed_ = 0;
  mutable std::vector<QSize> hints_;
  mutable std::vector<QSize> minimumHints_;
  // The tabs hidden while held, by index.
  std::vector<int> hidden_;
};
