// How the newest-first lists of the workspace grow: the new element first, then the old ones, cut
// to the list's cap (imports 50, history 200, bulk operations 100, revisions 50).
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>

#include "state/immutable_list.h"

namespace ozlyn {

// Shares the kept elements with `rest` except those in the block the new element joins.
template <class T>
[[nodiscard]] ImmutableList<T> withFirst(T first, const ImmutableList<T>& rest, std::size_t cap) {
  return rest.withPrepended(std::move(first)).withTruncated(std::max<std::size_t>(cap, 1));
}

}  // namespace ozlyn
