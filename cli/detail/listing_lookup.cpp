// Item ID lookup and a listing's changes: scans of the workspace, as one command looks at one
// listing.
#include "cli/detail/listing_lookup.h"

#include <algorithm>
#include <string>

#include "cli/detail/commands.h"

namespace ozlyn::cli {
namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

const Listing& listingWithItemId(const Workspace& workspace, std::string_view itemId) {
  const std::string_view wanted = trimmed(itemId);
  const auto found = std::find_if(
      workspace.listings.begin(), workspace.listings.end(),
      [&](const Listing& listing) { return !wanted.empty() && trimmed(listing.itemId) == wanted; });
  if (found == workspace.listings.end()) {
    throw Error(ErrorCode::not_found, "no listing has item ID \"" + std::string(itemId) + "\"");
  }
  return *found;
}

std::vector<Change> changesOfListing(const Workspace& workspace, std::string_view listingId) {
  std::vector<Change> own;
  for (const Change& change : workspace.changes) {
    if (change.listingId == listingId) own.push_back(change);
  }
  return own;
}

}  // namespace ozlyn::cli
