// The inventory index of one workspace: an entry per listing (listing_entry.h) in stored order,
// the value counts of the filter chips, the status-bar figures and the order for the sort key
// in use. `refresh` brings it up to date from the workspace's lists by finding what differs
// from the lists it last saw, so one staged edit recomputes one entry; it never relies on an
// action saying what it touched. Which rows a query keeps is inventory_query.cpp's business.
//
// Invariants after every refresh (asserted):
//   1. One entry per listing last seen, at its stored position: entries_.size() equals
//      listings_.size(), and entry p is made from listing p and the changes naming its id.
//   2. Without duplicate ids, positions_ maps every listing's id to its position and nothing
//      else; with one, every refresh rebuilds, so the map is never updated in place.
//   3. The order in use (order_) holds every position once, ascending by its sort key (the
//      invariants of sort_order.h); a refresh keeps it by updating each recomputed entry.
//   4. version_ changes whenever an entry does.
// Checked in full after a rebuild, which already costs O(n); an incremental refresh checks the
// entries it recomputed.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "state/records.h"
#include "store/inventory/detail/listing_entry.h"
#include "store/inventory/detail/search_texts.h"
#include "store/inventory/detail/sort_order.h"

namespace ozlyn::inventory_detail {

// How many listings carry each imported value (empty values included).
using ValueCounts = std::map<std::string, std::size_t, std::less<>>;

struct FacetCounts {
  ValueCounts statuses;
  ValueCounts localStatuses;
  ValueCounts conditions;
  ValueCounts categories;
};

// The status bar's figures over every listing of the workspace.
struct WorkspaceFigures {
  std::size_t active = 0;         // imported status "active"
  std::size_t pending = 0;        // dirty listings
  std::size_t needAttention = 0;  // listings with an error issue
  double value = 0;               // parsed effective price × effective quantity, summed
};

class InventoryIndex {
 public:
  // Brings the index up to date with the workspace's listings and staged changes.
  void refresh(const Workspace& workspace);

  [[nodiscard]] std::size_t size() const noexcept { return entries_.size(); }
  [[nodiscard]] const ListingEntry& entry(std::uint32_t position) const {
    assert(position < entries_.size() && "a position past the inventory");
    return entries_[position];
  }
  [[nodiscard]] const FacetCounts& facets() const noexcept { return facets_; }
  [[nodiscard]] WorkspaceFigures figures() const;

  // One flag per stored position: 1 when the listing's search text contains `needle`.
  [[nodiscard]] std::vector<std::uint8_t> searchMatches(std::string_view needle) {
    return searchTexts_.matches(entries_, needle);
  }
  // The given positions, in their order, whose search texts contain `needle`.
  [[nodiscard]] std::vector<std::uint32_t> searchAmong(std::span<const std::uint32_t> positions,
                                                       std::string_view needle) {
    return searchTexts_.narrow(entries_, positions, needle);
  }

  // The order by `sortKey`; made anew when the key differs from the one asked for last.
  [[nodiscard]] const SortOrder& orderBy(std::string_view sortKey);

  // Changes whenever any entry does, so results computed from the index can tell they are old.
  [[nodiscard]] std::uint64_t version() const noexcept { return version_; }

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
      return std::hash<std::string_view>{}(text);
    }
  };
  using PositionsById = std::unordered_map<Text, std::uint32_t, TextHash, std::equal_to<>>;

  void rebuild(const Workspace& workspace);
  // Recomputes the entries at `positions` (each at most once; positions at the end are new).
  void recompute(std::span<const std::uint32_t> positions);
  // The entries' changes for the given listing ids, one pass over the staged changes.
  [[nodiscard]] std::vector<std::vector<const Change*>> ownChanges(
      std::span<const std::uint32_t> positions) const;
  // Adds the entry to the counts, or takes it out of them.
  void count(const ListingEntry& entry, bool add);
  [[nodiscard]] std::optional<std::uint32_t> positionOf(std::string_view listingId) const;
  // Invariants 1 to 3 for the entry at `position` (O(log n)), and their sizes over the whole.
  [[nodiscard]] bool heldAt(std::uint32_t position) const;
  [[nodiscard]] bool sizesAgree() const noexcept;

  bool built_ = false;
  ImmutableList<Listing> listings_;  // the lists last seen; held so their elements stay put
  ImmutableList<Change> changes_;
  std::vector<ListingEntry> entries_;
  PositionsById positions_;    // listing id → stored position
  bool duplicateIds_ = false;  // then every refresh rebuilds (issues come from the first)
  FacetCounts facets_;
  WorkspaceFigures counts_;  // all but the value, kept as entries change
  mutable std::optional<std::pair<std::uint64_t, double>> value_;  // summed at this version
  std::optional<SortOrder> order_;
  SearchTexts searchTexts_;
  std::uint64_t version_ = 0;
};

}  // namespace ozlyn::inventory_detail
