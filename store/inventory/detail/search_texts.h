// Every listing's search text in one contiguous buffer, in stored order, so a search streams
// through memory instead of chasing a separate text per listing. Rebuilt from the entries when
// a text changed (imports and result reports; staged edits never change what search sees).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/inventory/detail/listing_entry.h"

namespace ozlyn::inventory_detail {

class SearchTexts {
 public:
  // The texts must be built again from the entries before the next search.
  void invalidate() noexcept { built_ = false; }

  // One flag per stored position: 1 when its text contains `needle` (not empty).
  [[nodiscard]] std::vector<std::uint8_t> matches(std::span<const ListingEntry> entries,
                                                  std::string_view needle);
  // The given positions, in their order, whose texts contain `needle`.
  [[nodiscard]] std::vector<std::uint32_t> narrow(std::span<const ListingEntry> entries,
                                                  std::span<const std::uint32_t> positions,
                                                  std::string_view needle);

 private:
  void buildIfNeeded(std::span<const ListingEntry> entries);
  [[nodiscard]] bool contains(std::size_t position, std::string_view needle) const noexcept {
    return std::string_view(text_)
               .substr(starts_[position], starts_[position + 1] - starts_[position])
               .find(needle) != std::string_view::npos;
  }

  bool built_ = false;
  std::string text_;
  std::vector<std::size_t> starts_;  // text i is [starts_[i], starts_[i + 1])
};

}  // namespace ozlyn::inventory_detail
