// The inventory's order for one sort key, kept sorted as entries change: the stored positions
// of all listings ascending by their sort value, equal values in stored order. Descending walks
// the groups of equal values backwards, each group still in stored order. Which rows pass a
// query is not decided here.
//
// Invariants (asserted):
//   1. `ascending_` holds every stored position 0 … n-1 once, and the values are kept for n
//      positions: rebuild makes it so, append adds position n, update moves one position.
//   2. It ascends strictly by `less` (value, then position). std::sort keeps it only if `less`
//      is a strict weak order, so the whole order is checked after a rebuild (O(n), beside the
//      sort's O(n log n)); update and append check the one position they move (O(log n)).
//   3. A position's stored value is that of the entry last given for it: update must follow
//      every change of an entry, or the order silently goes out of step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/inventory/detail/collation_keys.h"
#include "store/inventory/detail/listing_entry.h"

namespace ozlyn::inventory_detail {

class SortOrder {
 public:
  // Orders `entries` (index = stored position) by `sortKey`.
  void rebuild(std::string_view sortKey, std::span<const ListingEntry> entries);
  [[nodiscard]] const std::string& sortKey() const noexcept { return sortKey_; }
  [[nodiscard]] std::size_t size() const noexcept { return ascending_.size(); }

  // The entry at `position` now holds `entry` (its sort value may have changed).
  void update(std::uint32_t position, const ListingEntry& entry);
  // `entry` was added at `position`, which is the number of entries so far.
  void append(std::uint32_t position, const ListingEntry& entry);

  [[nodiscard]] std::span<const std::uint32_t> ascending() const noexcept { return ascending_; }

  // For assert: `position` sits where its value puts it, between neighbours in order (O(log n));
  // the whole order holds every position once, ascending (O(n)).
  [[nodiscard]] bool holdsInPlace(std::uint32_t position) const;
  [[nodiscard]] bool ascendsOverAll() const;

  // Calls visit(position) for every entry in descending order, equal values in stored order.
  template <class Visit>
  void forEachDescending(Visit&& visit) const {
    std::size_t end = ascending_.size();
    while (end > 0) {
      std::size_t begin = end - 1;
      while (begin > 0 && equalValues(ascending_[begin - 1], ascending_[end - 1])) --begin;
      for (std::size_t i = begin; i < end; ++i) visit(ascending_[i]);
      end = begin;
    }
  }

 private:
  enum class Kind { number, text, none };

  void setValue(std::uint32_t position, const ListingEntry& entry);
  [[nodiscard]] bool less(std::uint32_t a, std::uint32_t b) const noexcept;
  [[nodiscard]] bool equalValues(std::uint32_t a, std::uint32_t b) const noexcept;
  // Where `position` belongs (or is) by its current value: the first element not less than it.
  [[nodiscard]] std::size_t placeOf(std::uint32_t position) const;

  std::string sortKey_;
  Kind kind_ = Kind::none;
  std::vector<double> numbers_;     // by position, for number keys
  std::vector<std::string> texts_;  // by position: collation keys, for text keys
  std::vector<std::uint32_t> ascending_;
  std::unique_ptr<CollationKeys> collation_;  // made for the first text key
};

}  // namespace ozlyn::inventory_detail
