/*
 * Builds longer lists by appending another list's components and shortens a list from its end,
 * working only on the held vector.
 */
#include "platform/shell/ItemIdList.h"

TItemIdList TItemIdList::Concat(const TItemIdList& other) const {
  std::vector<std::string> ids = ids_;
  ids.insert(ids.end(), other.ids_.begin(), other.ids_.end());
  return TItemIdList(std::move(ids));
}

void TItemIdList::StripLastId() {
  if (!ids_.empty()) ids_.pop_back();
}
