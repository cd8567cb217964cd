// Which listing each result record finds: by item ID first, by custom label only when the
// record has no item ID that finds a listing and exactly one listing carries the label.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "state/records.h"

namespace ozlyn::results_detail {

inline constexpr std::size_t kUnmatched = static_cast<std::size_t>(-1);

struct RecordMatches {
  // Per listing, the index of the first record (in report order) that finds it, or kUnmatched.
  std::vector<std::size_t> recordOfListing;
  // The labels, as written, of records that only a label shared by several listings could place.
  std::vector<std::string> ambiguousLabels;
};

// Keys compare without regard to letter case. Of listings sharing an item ID, the later is
// found. One pass over the listings and one over the records, with hash lookups.
[[nodiscard]] RecordMatches matchRecords(const ImmutableList<Listing>& listings,
                                         const std::vector<ListingResult>& records);

}  // namespace ozlyn::results_detail
