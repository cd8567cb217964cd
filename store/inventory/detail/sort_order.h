// The inventory's order for one sort key, kept sorted as entries change: the stored positions
// of all listings ascending by their sort value, equal values in stored order. Descending walks
// the groups of equal values backwards, each group still in stored order. Which rows pass a
// query is not decided here.
#pragma once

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

  // The entry at `position` now holds `entry` (its sort value may have changed).
  void update(std::uint32_t position, const ListingEntry& entry);
  // `entry` was added at `position`, which is the number of entries so far.
  void append(std::uint32_t position, const ListingEntry& entry);

  [[nodiscard]] std::span<const std::uint32_t> ascending() const noexcept { return ascending_; }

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
  [[nodiscard]] std::vector<std::uint32_t>::iterator placeOf(std::uint32_t position);

  std::string sortKey_;
  Kind kind_ = Kind::none;
  std::vector<double> numbers_;     // by position, for number keys
  std::vector<std::string> texts_;  // by position: collation keys, for text keys
  std::vector<std::uint32_t> ascending_;
  std::unique_ptr<CollationKeys> collation_;  // made for the first text key
};

}  // namespace ozlyn::inventory_detail
