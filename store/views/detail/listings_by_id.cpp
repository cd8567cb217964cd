// Open addressing with at least twice as many slots as listings, so probes stay short.
#include "store/views/detail/listings_by_id.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace ozlyn::views_detail {

ListingsById::ListingsById(ImmutableList<Listing> listings) : listings_(std::move(listings)) {
  slots_.assign(std::bit_ceil(std::max<std::size_t>(listings_.size() * 2, 8)), Slot{});
  for (const Listing& listing : listings_) {
    const std::string_view id = listing.id.view();
    Slot& slot = slots_[slotOf(id)];
    if (slot.listing == nullptr) slot = Slot{id, &listing};  // a repeated id keeps its first
  }
}

std::size_t ListingsById::slotOf(std::string_view listingId) const noexcept {
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = std::hash<std::string_view>{}(listingId)&mask;
  while (slots_[slot].listing != nullptr && slots_[slot].id != listingId) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

const Listing* ListingsById::find(std::string_view listingId) const noexcept {
  return slots_[slotOf(listingId)].listing;
}

}  // namespace ozlyn::views_detail
