#include "state/store/inventory/detail/search_texts.h"

namespace ozlyn::inventory_detail {

void SearchTexts::build(std::span<const ListingEntry> entries) {
  std::size_t size = 0;
  for (const ListingEntry& entry : entries) size += entry.searchText.size();
  text_.clear();
  text_.reserve(size);
  starts_.clear();
  starts_.reserve(entries.size() + 1);
  for (const ListingEntry& entry : entries) {
    starts_.push_back(text_.size());
    text_.append(entry.searchText);
  }
  starts_.push_back(text_.size());
  built_ = true;
}

std::vector<std::uint8_t> SearchTexts::matches(std::span<const ListingEntry> entries,
                                               std::string_view needle) {
  if (!built_) build(entries);
  std::vector<std::uint8_t> found(entries.size());
  const std::string_view all = text_;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    found[i] =
        all.substr(starts_[i], starts_[i + 1] - starts_[i]).find(needle) != std::string_view::npos;
  }
  return found;
}

}  // namespace ozlyn::inventory_detail
