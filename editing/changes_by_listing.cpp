// ChangesByListing: the changes of a list grouped by listing id, as pointers, with an
// open-addressing table from listing id to group, and the distinct fields of a listing's
// changes. Applying them is in changes.cpp.
#include <algorithm>
#include <bit>
#include <functional>

#include "editing/editing.h"

namespace ozlyn {

ChangesByListing::ChangesByListing(std::span<const Change> changes) {
  group(changes);
}

ChangesByListing::ChangesByListing(const ImmutableList<Change>& changes) {
  group(changes);
}

template <class Changes>
void ChangesByListing::group(const Changes& changes) {
  // Twice as many slots as changes (at least), a power of two, so probes stay short.
  slots_.assign(std::bit_ceil(std::max<std::size_t>(changes.size() * 2, 8)), 0);
  std::vector<std::size_t> groupOfChange;
  groupOfChange.reserve(changes.size());
  for (const Change& change : changes) {
    std::size_t& slot = slots_[slotOf(change.listingId)];
    if (slot == 0) {
      groups_.push_back(Group{change.listingId});
      slot = groups_.size();
    }
    ++groups_[slot - 1].count;
    groupOfChange.push_back(slot - 1);
  }
  std::size_t next = 0;
  for (Group& group : groups_) {
    group.first = next;
    next += group.count;
    group.count = 0;
  }
  changes_.resize(changes.size());
  std::size_t index = 0;
  for (const Change& change : changes) {
    Group& group = groups_[groupOfChange[index++]];
    changes_[group.first + group.count++] = &change;
  }
}

std::size_t ChangesByListing::slotOf(std::string_view listingId) const noexcept {
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = std::hash<std::string_view>{}(listingId)&mask;
  while (slots_[slot] != 0 && groups_[slots_[slot] - 1].listingId != listingId) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

std::span<const Change* const> ChangesByListing::changesOf(std::string_view listingId) const {
  const std::size_t slot = slots_[slotOf(listingId)];
  return slot == 0 ? std::span<const Change* const>() : changesOf(slot - 1);
}

std::span<const Change* const> ChangesByListing::changesOf(std::size_t group) const {
  const Group& found = groups_[group];
  return std::span<const Change* const>(changes_).subspan(found.first, found.count);
}

std::vector<std::string> distinctChangedFields(std::span<const Change* const> changes) {
  std::vector<std::string> fields;
  for (const Change* change : changes) {
    if (std::find(fields.begin(), fields.end(), change->field) == fields.end()) {
      fields.push_back(change->field);
    }
  }
  return fields;
}

}  // namespace ozlyn
