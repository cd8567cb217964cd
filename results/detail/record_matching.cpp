// matchRecords (see record_matching.h). A label lookup that is shared by two listings would
// settle whichever was imported later; it is reported instead of guessed.
#include "results/detail/record_matching.h"

#include <optional>

#include "results/detail/key_index.h"

namespace ozlyn::results_detail {
namespace {

constexpr std::size_t kSharedLabel = static_cast<std::size_t>(-2);

}  // namespace

RecordMatches matchRecords(const ImmutableList<Listing>& listings,
                           const std::vector<ListingResult>& records) {
  KeyIndex byItemId, byLabel;
  byItemId.reserve(listings.size());
  byLabel.reserve(listings.size());
  for (std::size_t i = 0; i < listings.size(); ++i) {
    byItemId.assign(listings[i].itemId, i);
    const Text& label = listings[i].sku;
    if (!label.empty() && !byLabel.insert(label, i)) byLabel.assign(label, kSharedLabel);
  }

  RecordMatches matches;
  matches.recordOfListing.assign(listings.size(), kUnmatched);
  for (std::size_t r = 0; r < records.size(); ++r) {
    const ListingResult& record = records[r];
    std::optional<std::size_t> found;
    if (!record.itemId.empty()) found = byItemId.find(record.itemId);
    if (!found && !record.sku.empty()) {
      found = byLabel.find(record.sku);
      if (found == kSharedLabel) {
        matches.ambiguousLabels.push_back(record.sku.str());
        continue;
      }
    }
    if (found && matches.recordOfListing[*found] == kUnmatched) {
      matches.recordOfListing[*found] = r;
    }
  }
  return matches;
}

}  // namespace ozlyn::results_detail
