// A whole inventory's effective listings, for the passes that look at every listing (the table's
// filters and counts, the invalid-listing check). The work is split into contiguous chunks over
// the machine's cores; each listing is built and visited once.
#pragma once

#include <cstddef>
#include <functional>
#include <span>

#include "editing/editing.h"

namespace ozlyn {

// Calls visit(index, effective) for every listing, with its changes from `changes`. Calls for
// different listings run at the same time on several threads, so `visit` must only write what
// belongs to its index. Returns when every listing has been visited; an exception thrown by
// `visit` is rethrown here.
void forEachEffectiveListing(
    std::span<const Listing> listings, const ChangesByListing& changes,
    const std::function<void(std::size_t, const EffectiveListing&)>& visit);

}  // namespace ozlyn
