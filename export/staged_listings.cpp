// Finding the listings that have staged changes: the common first step of the readiness check
// and of preparing a revision.
#include <string_view>
#include <unordered_map>

#include "export/export.h"

namespace ozlyn {

bool isExportableField(std::string_view fieldPath) noexcept {
  return fieldPath == "price" || fieldPath == "quantity";
}

StagedListings::StagedListings(Workspace workspace)
    : workspace_(std::move(workspace)), changesByListing_(workspace_.changes) {
  const std::size_t groups = changesByListing_.listingCount();
  if (groups == 0) return;
  std::unordered_map<std::string_view, const Listing*> listingsById;
  listingsById.reserve(workspace_.listings.size());
  for (const Listing& listing : workspace_.listings) listingsById.emplace(listing.id, &listing);

  items_.reserve(groups);
  for (std::size_t group = 0; group < groups; ++group) {
    const auto found = listingsById.find(changesByListing_.listingId(group));
    if (found == listingsById.end()) continue;  // the listing is gone; its changes are ignored
    items_.push_back(Item{found->second, changesByListing_.changesOf(group)});
  }
}

}  // namespace ozlyn
