// The search buffer: built from the entries when they changed, then scanned slice by slice
// (a slice never runs into the next listing's text).
#include "store/inventory/detail/search_texts.h"

#include <cassert>

namespace ozlyn::inventory_detail {

void SearchTexts::buildIfNeeded(std::span<const ListingEntry> entries) {
  if (built_) {
    // Entries added or changed without invalidate() would be searched in texts not theirs.
    assert(starts_.size() == entries.size() + 1 && "search texts out of step with the entries");
    return;
  }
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
  buildIfNeeded(entries);
  std::vector<std::uint8_t> found(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) found[i] = contains(i, needle) ? 1 : 0;
  return found;
}

std::vector<std::uint32_t> SearchTexts::narrow(std::span<const ListingEntry> entries,
                                               std::span<const std::uint32_t> positions,
                                               std::string_view needle) {
  buildIfNeeded(entries);
  std::vector<std::uint32_t> kept;
  for (const std::uint32_t position : positions) {
    if (contains(position, needle)) kept.push_back(position);
  }
  return kept;
}

}  // namespace ozlyn::inventory_detail
