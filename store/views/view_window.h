// The part of a long list a view returns: rows `from` (inclusive) to `to` (exclusive), clipped to
// the list. Counts in a view always cover the whole list; only its rows are cut.
#pragma once

#include <cstddef>
#include <limits>

namespace ozlyn {

struct ViewWindow {
  std::size_t from = 0;
  std::size_t to = std::numeric_limits<std::size_t>::max();

  // Whether row `index` of the whole list is in the window.
  [[nodiscard]] bool contains(std::size_t index) const noexcept {
    return index >= from && index < to;
  }
};

}  // namespace ozlyn
