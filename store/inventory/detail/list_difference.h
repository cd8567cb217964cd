// Where two versions of an immutable list differ: the common prefix and suffix are skipped and
// what is left is the middle region of each. Elements count as the same when they are one
// element (lists that share blocks keep their addresses) or compare equal.
#pragma once

#include <algorithm>
#include <cstddef>

#include "state/immutable_list.h"

namespace ozlyn::inventory_detail {

struct ListDifference {
  std::size_t prefix = 0;     // elements [0, prefix) are the same in both
  std::size_t beforeEnd = 0;  // the middle of `before` is [prefix, beforeEnd)
  std::size_t afterEnd = 0;   // the middle of `after` is [prefix, afterEnd)

  [[nodiscard]] std::size_t beforeCount() const noexcept { return beforeEnd - prefix; }
  [[nodiscard]] std::size_t afterCount() const noexcept { return afterEnd - prefix; }
};

template <class T>
[[nodiscard]] ListDifference differenceOf(const ImmutableList<T>& before,
                                          const ImmutableList<T>& after) {
  const auto same = [](const T& a, const T& b) { return &a == &b || a == b; };
  const std::size_t shorter = std::min(before.size(), after.size());
  ListDifference difference;
  if (before.sharesStorageWith(after)) {
    difference.prefix = difference.beforeEnd = difference.afterEnd = before.size();
    return difference;
  }
  while (difference.prefix < shorter && same(before[difference.prefix], after[difference.prefix])) {
    ++difference.prefix;
  }
  std::size_t suffix = 0;
  while (suffix < shorter - difference.prefix &&
         same(before[before.size() - 1 - suffix], after[after.size() - 1 - suffix])) {
    ++suffix;
  }
  difference.beforeEnd = before.size() - suffix;
  difference.afterEnd = after.size() - suffix;
  return difference;
}

}  // namespace ozlyn::inventory_detail
