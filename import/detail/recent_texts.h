// RecentTexts: the last few distinct values of one listing field while an import builds its
// listings. A value repeated down a column (a category, a location, a shipping service) is then
// stored once and shared by every listing that has it, instead of once per listing.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "state/text.h"

namespace ozlyn::import_detail {

class RecentTexts {
 public:
  // `value` as a Text, shared with an earlier one when it is among the last few seen.
  [[nodiscard]] const Text& text(std::string_view value) {
    for (const Text& seen : seen_) {
      if (seen == value) return seen;
    }
    Text& slot = seen_[next_];
    next_ = (next_ + 1) % seen_.size();
    slot = Text(value);
    return slot;
  }

 private:
  std::array<Text, 8> seen_;  // a few, so values that alternate row by row are found too
  std::size_t next_ = 0;
};

}  // namespace ozlyn::import_detail
