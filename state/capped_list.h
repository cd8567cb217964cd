// How the newest-first lists of the workspace grow: the new element first, then the old ones, cut
// to the list's cap (imports 50, history 200, bulk operations 100, revisions 50).
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "state/immutable_list.h"

namespace ozlyn {

template <class T>
[[nodiscard]] ImmutableList<T> withFirst(T first, const ImmutableList<T>& rest, std::size_t cap) {
  std::vector<T> items;
  items.reserve(std::min(cap, rest.size() + 1));
  items.push_back(std::move(first));
  for (const T& item : rest) {
    if (items.size() >= cap) break;
    items.push_back(item);
  }
  return ImmutableList<T>(std::move(items));
}

}  // namespace ozlyn
