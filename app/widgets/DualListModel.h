// The two lists of the dual-list dialog without a screen: texts move from
// one list to the other, singly, by selection or all at once, and each list
// stays sorted (letter case ignored).
#pragma once

#include <string>
#include <vector>

class TDualListModel {
 public:
  using TList = std::vector<std::string>;

  TDualListModel(TList first, TList second);

  const TList& First() const { return first_; }
  const TList& Second() const { return second_; }

  // Moves the items at the given indexes (of the first list when fromFirst,
  // else of the second) to the other list; indexes out of range are ignored.
  void MoveItems(bool fromFirst, const std::vector<int>& indexes);
  void MoveAll(bool fromFirst);

 private:
  static void Sort(TList& list);

  TList first_;
  TList second_;
};
