/*
 * Keeps two text lists that stay sorted, letter case ignored, from construction on; MoveItems and
 * MoveAll append the moved texts to the other list and sort that list again.
 */
#include "app/widgets/DualListModel.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/text/AsciiCase.h"

TDualListModel::TDualListModel(TList first, TList second) : first_(std::move(first)), second_(std::move(second)) {
  Sort(first_);
  Sort(second_);
}

void TDualListModel::Sort(TList& list) {
  std::stable_sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
    // Compares upper-cased copies, so "abc" and "ABC" tie, and stable_sort keeps them in the order
    // they had.
    return AsciiUpperCase(a) < AsciiUpperCase(b);
  });
}

void TDualListModel::MoveItems(bool fromFirst, const std::vector<int>& indexes) {
  TList& from = fromFirst ? first_ : second_;
  TList& to = fromFirst ? second_ : first_;
  // The set drops duplicate indexes, and an index out of range matches no i, so it moves nothing;
  // the items left keep their sorted order.
  const std::set<int> chosen(indexes.begin(), indexes.end());
  TList kept;
  for (int i = 0; i < static_cast<int>(from.size()); ++i) {
    (chosen.count(i) != 0 ? to : kept).push_back(from[static_cast<size_t>(i)]);
  }
  from = std::move(kept);
  Sort(to);
}

void TDualListModel::MoveAll(bool fromFirst) {
  TList& from = fromFirst ? first_ : second_;
  TList& to = fromFirst ? second_ : first_;
  to.insert(to.end(), from.begin(), from.end());
  from.clear();
  Sort(to);
}
