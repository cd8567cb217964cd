// The listings of one list found by id, for views that start from changes. It holds the list, so
// the listings it points at stay put; `builtFrom` tells whether a list is that one.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "state/records.h"

namespace ozlyn::views_detail {

class ListingsById {
 public:
  explicit ListingsById(ImmutableList<Listing> listings);

  [[nodiscard]] bool builtFrom(const ImmutableList<Listing>& listings) const noexcept {
    return listings_.sharesStorageWith(listings);
  }
  // The first listing with the id, or null.
  [[nodiscard]] const Listing* find(std::string_view listingId) const noexcept;

 private:
  [[nodiscard]] std::size_t slotOf(std::string_view listingId) const noexcept;

  // The id is kept beside the listing so a probe reads neither the listing nor its id's record.
  struct Slot {
    std::string_view id;
    const Listing* listing = nullptr;  // null when the slot is free
  };

  ImmutableList<Listing> listings_;
  std::vector<Slot> slots_;  // open addressing
};

}  // namespace ozlyn::views_detail
