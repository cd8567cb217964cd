// The Changes screen's groups in screen order: the listings with changes whose listing exists,
// newest last change first, ties in first-change order. Built from one changes list and one
// listings lookup, both held, so the pointers it gives out stay valid as long as it lives.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "editing/editing.h"
#include "store/views/detail/listings_by_id.h"

namespace ozlyn::views_detail {

struct ShownGroup {
  const Listing* listing;
  std::span<const Change* const> changes;  // list order
};

class ChangeGroupOrder {
 public:
  ChangeGroupOrder(ImmutableList<Change> changes, std::shared_ptr<const ListingsById> listings);
  ChangeGroupOrder(const ChangeGroupOrder&) = delete;
  ChangeGroupOrder& operator=(const ChangeGroupOrder&) = delete;

  [[nodiscard]] bool builtFrom(const Workspace& workspace) const noexcept {
    return changes_.sharesStorageWith(workspace.changes) &&
           listings_->builtFrom(workspace.listings);
  }
  [[nodiscard]] std::span<const ShownGroup> groups() const noexcept { return groups_; }
  [[nodiscard]] const std::shared_ptr<const ListingsById>& listings() const noexcept {
    return listings_;
  }

 private:
  ImmutableList<Change> changes_;
  std::shared_ptr<const ListingsById> listings_;
  ChangesByListing byListing_;  // points into changes_
  std::vector<ShownGroup> groups_;
};

}  // namespace ozlyn::views_detail
