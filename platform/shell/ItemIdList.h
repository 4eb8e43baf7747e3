// The address of a place in the browsable name space: a list of components
// from the desktop down. The first component names a virtual folder
// ("computer" or "network"), the second a volume's mount point and each
// further one a folder or file name below it. The empty list is the
// desktop itself.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class TItemIdList {
 public:
  TItemIdList() = default;
  explicit TItemIdList(std::vector<std::string> ids) : ids_(std::move(ids)) {}

  bool IsEmpty() const { return ids_.empty(); }
  size_t Count() const { return ids_.size(); }
  const std::string& Id(size_t index) const { return ids_[index]; }
  const std::vector<std::string>& Ids() const { return ids_; }

  // This list followed by other.
  TItemIdList Concat(const TItemIdList& other) const;
  // Cuts the last component off; nothing for the empty list.
  void StripLastId();

  friend bool operator==(const TItemIdList&, const TItemIdList&) = default;

 private:
  std::vector<std::string> ids_;
};
