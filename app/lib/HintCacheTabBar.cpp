/*
 * While holds_ is above zero, both hint methods fill and read per-index vectors, and tabInserted
 * and tabRemoved cut them from the changed index on and keep the hidden list in step. The last
 * EndHintCache clears the caches, shows the hidden tabs and lays the bar out again if it was
 * marked stale.
 */
#include "app/lib/HintCacheTabBar.h"

#include <QEvent>
#include <utility>

namespace {

// The kept hint of a tab, or an invalid size when none is kept.
QSize Kept(const std::vector<QSize>& hints, int index) {
  if (index < 0 || static_cast<size_t>(index) >= hints.size()) return {};
  return hints[static_cast<size_t>(index)];
}

void Keep(std::vector<QSize>& hints, int index, const QSize& hint) {
  if (index < 0) return;
  // Growing fills the gap with default QSize values, which are invalid, so skipped indices read as
  // not kept.
  if (static_cast<size_t>(index) >= hints.size()) hints.resize(static_cast<size_t>(index) + 1);
  hints[static_cast<size_t>(index)] = hint;
}

}  // namespace

void THintCacheTabBar::EndHintCache() {
  // An End without a Begin is ignored; only the call that brings holds_ back to zero releases the
  // caches and tabs.
  if (holds_ == 0 || --holds_ > 0) return;
  hints_.clear();
  minimumHints_.clear();
  for (int index : hidden_) setTabVisible(index, true);
  hidden_.clear();
  if (!stale_) return;
  stale_ = false;
  // Lays the tabs out afresh, as a change of font does.
  QEvent relayout(QEvent::FontChange);
  QTabBar::changeEvent(&relayout);
}

QSize THintCacheTabBar::tabSizeHint(int index) const {
  const bool cached = holds_ > 0 && !inMinimum_;
  if (cached) {
    const QSize kept = Kept(hints_, index);
    if (kept.isValid()) return kept;
  }
  ++computed_;
  const QSize hint = QTabBar::tabSizeHint(index);
  if (cached) Keep(hints_, index, hint);
  return hint;
}

QSize THintCacheTabBar::minimumTabSizeHint(int index) const {
  if (holds_ == 0) return QTabBar::minimumTabSizeHint(index);
  const QSize kept = Kept(minimumHints_, index);
  if (kept.isValid()) return kept;
  inMinimum_ = true;
  const QSize hint = QTabBar::minimumTabSizeHint(index);
  inMinimum_ = false;
  Keep(minimumHints_, index, hint);
  return hint;
}

void THintCacheTabBar::DropFrom(int index) {
  // A negative index drops every kept hint.
  const size_t from = index < 0 ? 0 : static_cast<size_t>(index);
  if (hints_.size() > from) hints_.resize(from);
  if (minimumHints_.size() > from) minimumHints_.resize(from);
}

void THintCacheTabBar::HidePrevious(int index) {
  const int previous = index - 1;
  // The current tab and a tab already hidden are left alone, so hidden_ holds each index once.
  if (previous < 0 || previous == currentIndex() || !isTabVisible(previous)) return;
  setTabVisible(previous, false);
  hidden_.push_back(previous);
}

// Keeps the hidden indices on their tabs when a tab is added (by 1) or
// removed (by -1) at index; a removed tab is forgotten.
void THintCacheTabBar::ShiftHidden(int index, int by) {
  std::vector<int> kept;
  kept.reserve(hidden_.size());
  for (int hidden : hidden_) {
    if (by < 0 && hidden == index) continue;
    // E.g. hidden {2, 5}: adding at 3 gives {2, 6}; removing at 2 forgets 2 and gives {4}.
    kept.push_back(hidden >= index ? hidden + by : hidden);
  }
  hidden_ = std::move(kept);
}

void THintCacheTabBar::tabInserted(int index) {
  if (holds_ > 0 && index < count() - 1) stale_ = true;
  DropFrom(index);
  if (holds_ > 0) {
    // Only a tab appended at the end hides its predecessor; a tab inserted earlier just moves the
    // hidden indices up by one.
    if (index < count() - 1) ShiftHidden(index, 1);
    else HidePrevious(index);
  }
  QTabBar::tabInserted(index);
}

void THintCacheTabBar::tabRemoved(int index) {
  if (holds_ > 0 && index < count()) stale_ = true;
  DropFrom(index);
  if (!hidden_.empty()) ShiftHidden(index, -1);
  QTabBar::tabRemoved(index);
}
