// Refreshing aligns the old and new listings and changes lists: a listing replaced in place or
// appended, and the listings named by changes that came or went, get their entries recomputed.
// Anything else (listings inserted or removed before the end, most of the inventory touched, a
// listing id held twice) rebuilds the whole index.
#include "store/inventory/detail/inventory_index.h"

#include <algorithm>
#include <cassert>

#include "store/inventory/detail/list_difference.h"

namespace ozlyn::inventory_detail {
namespace {

// Beyond this share of the listings, recomputing one by one costs more than a rebuild.
bool mostChanged(std::size_t touched, std::size_t total) {
  return touched * 4 > total + 64;
}

void countValue(ValueCounts& counts, std::string_view value, bool add) {
  auto found = counts.find(value);
  if (found == counts.end()) found = counts.emplace(std::string(value), 0).first;
  if (add) {
    ++found->second;
  } else if (--found->second == 0) {
    counts.erase(found);
  }
}

// validationOf looks the listing up by id, so a listing whose id an earlier one holds shows the
// earlier one's issues.
void takeIssuesOf(ListingEntry& entry, const ListingEntry& first) {
  entry.issues = first.issues;
  entry.hasError = first.hasError;
  entry.hasWarning = first.hasWarning;
}

}  // namespace

void InventoryIndex::refresh(const Workspace& workspace) {
  if (built_ && workspace.listings.sharesStorageWith(listings_) &&
      workspace.changes.sharesStorageWith(changes_)) {
    return;
  }
  if (!built_ || duplicateIds_) return rebuild(workspace);

  const ListDifference listings = differenceOf(listings_, workspace.listings);
  const bool inPlace = listings.beforeCount() == listings.afterCount();
  const bool appended = listings.prefix == listings_.size();
  if ((!inPlace && !appended) || mostChanged(listings.afterCount(), workspace.listings.size())) {
    return rebuild(workspace);
  }
  const ListDifference changes = differenceOf(changes_, workspace.changes);
  if (mostChanged(changes.beforeCount() + changes.afterCount(), workspace.listings.size())) {
    return rebuild(workspace);
  }

  // Ids of replaced listings may differ: drop all the old ones before adding the new ones.
  for (std::size_t position = listings.prefix; position < listings.beforeEnd; ++position) {
    const auto found = positions_.find(entries_[position].id.view());
    if (found != positions_.end() && found->second == position) positions_.erase(found);
  }
  std::vector<std::uint32_t> touched;
  for (std::size_t position = listings.prefix; position < listings.afterEnd; ++position) {
    if (!positions_
             .try_emplace(workspace.listings[position].id, static_cast<std::uint32_t>(position))
             .second) {
      return rebuild(workspace);
    }
    touched.push_back(static_cast<std::uint32_t>(position));
  }
  const auto touchListingOf = [&](const Change& change) {
    if (const auto position = positionOf(change.listingId)) touched.push_back(*position);
  };
  for (std::size_t i = changes.prefix; i < changes.beforeEnd; ++i) touchListingOf(changes_[i]);
  for (std::size_t i = changes.prefix; i < changes.afterEnd; ++i) {
    touchListingOf(workspace.changes[i]);
  }
  std::sort(touched.begin(), touched.end());
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());

  listings_ = workspace.listings;
  changes_ = workspace.changes;
  recompute(touched);
}

void InventoryIndex::rebuild(const Workspace& workspace) {
  listings_ = workspace.listings;
  changes_ = workspace.changes;
  const std::size_t total = listings_.size();
  entries_.clear();
  entries_.reserve(total);
  positions_.clear();
  positions_.reserve(total);
  duplicateIds_ = false;
  facets_ = {};
  counts_ = {};
  std::vector<std::uint32_t> firstWithId(total);  // the position of the first listing with its id
  for (std::size_t position = 0; position < total; ++position) {
    const auto [slot, added] =
        positions_.try_emplace(listings_[position].id, static_cast<std::uint32_t>(position));
    firstWithId[position] = slot->second;
    duplicateIds_ = duplicateIds_ || !added;
  }

  // Each listing's changes in list order, grouped under the first listing with their id.
  std::vector<std::uint32_t> start(total + 1, 0);
  std::vector<std::uint32_t> owner(changes_.size());
  for (std::size_t i = 0; i < changes_.size(); ++i) {
    const auto position = positionOf(changes_[i].listingId);
    owner[i] = position ? *position : static_cast<std::uint32_t>(total);
    if (position) ++start[*position + 1];
  }
  for (std::size_t position = 0; position < total; ++position) {
    start[position + 1] += start[position];
  }
  std::vector<const Change*> grouped(start[total]);
  std::vector<std::uint32_t> filled(start.begin(), start.end() - 1);
  for (std::size_t i = 0; i < changes_.size(); ++i) {
    if (owner[i] < total) grouped[filled[owner[i]]++] = &changes_[i];
  }

  for (std::size_t position = 0; position < total; ++position) {
    const Listing& listing = listings_[position];
    const std::uint32_t first = firstWithId[position];
    const std::span<const Change* const> own(grouped.data() + start[first],
                                             start[first + 1] - start[first]);
    entries_.push_back(makeListingEntry(listing, own));
    if (first != position) takeIssuesOf(entries_.back(), entries_[first]);
    count(entries_.back(), true);
  }
  if (order_) order_->rebuild(order_->sortKey(), entries_);
  searchTexts_.invalidate();
  built_ = true;
  ++version_;
  assert(sizesAgree());
}

void InventoryIndex::recompute(std::span<const std::uint32_t> positions) {
  const std::vector<std::vector<const Change*>> own = ownChanges(positions);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const std::uint32_t position = positions[i];
    ListingEntry entry = makeListingEntry(listings_[position], own[i]);
    if (position < entries_.size()) {
      if (entry.searchText != entries_[position].searchText) searchTexts_.invalidate();
      count(entries_[position], false);
      entries_[position] = std::move(entry);
      count(entries_[position], true);
      if (order_) order_->update(position, entries_[position]);
    } else {
      searchTexts_.invalidate();
      entries_.push_back(std::move(entry));
      count(entries_.back(), true);
      if (order_) order_->append(position, entries_.back());
    }
  }
  ++version_;
  assert(sizesAgree());
  assert(std::all_of(positions.begin(), positions.end(),
                     [this](std::uint32_t position) { return heldAt(position); }));
}

std::vector<std::vector<const Change*>> InventoryIndex::ownChanges(
    std::span<const std::uint32_t> positions) const {
  std::vector<std::vector<const Change*>> own(positions.size());
  if (positions.empty()) return own;
  // An edit touches one listing or a few: comparing ids beats hashing every change's id.
  constexpr std::size_t kFew = 8;
  if (positions.size() <= kFew) {
    for (const Change& change : changes_) {
      for (std::size_t i = 0; i < positions.size(); ++i) {
        if (listings_[positions[i]].id == change.listingId) own[i].push_back(&change);
      }
    }
    return own;
  }
  std::unordered_map<std::string_view, std::size_t> slotById;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    slotById.emplace(listings_[positions[i]].id.view(), i);
  }
  for (const Change& change : changes_) {
    const auto found = slotById.find(change.listingId);
    if (found != slotById.end()) own[found->second].push_back(&change);
  }
  return own;
}

void InventoryIndex::count(const ListingEntry& entry, bool add) {
  countValue(facets_.statuses, entry.imported.status.view(), add);
  countValue(facets_.localStatuses, entry.imported.localStatus.view(), add);
  countValue(facets_.conditions, entry.imported.condition.view(), add);
  countValue(facets_.categories, entry.imported.category.view(), add);
  const auto countIf = [add](std::size_t& counter, bool counts) {
    if (counts) add ? ++counter : --counter;
  };
  countIf(counts_.active, entry.imported.status == "active");
  countIf(counts_.pending, entry.isDirty);
  countIf(counts_.needAttention, entry.hasError);
}

std::optional<std::uint32_t> InventoryIndex::positionOf(std::string_view listingId) const {
  const auto found = positions_.find(listingId);
  if (found == positions_.end()) return std::nullopt;
  return found->second;
}

bool InventoryIndex::heldAt(std::uint32_t position) const {
  const ListingEntry& entry = entries_[position];
  return entry.id == listings_[position].id &&
         (duplicateIds_ || positionOf(entry.id.view()) == position) &&
         (!order_ || order_->holdsInPlace(position));
}

bool InventoryIndex::sizesAgree() const noexcept {
  return entries_.size() == listings_.size() &&
         (duplicateIds_ || positions_.size() == entries_.size()) &&
         (!order_ || order_->size() == entries_.size());
}

// The value is summed anew in stored order, not kept up to date by adding and subtracting, so
// it is the same number a fresh index gives.
WorkspaceFigures InventoryIndex::figures() const {
  if (!value_ || value_->first != version_) {
    double value = 0;
    for (const ListingEntry& entry : entries_) {
      if (entry.effectivePrice) value += *entry.effectivePrice * entry.effective.quantity;
    }
    value_.emplace(version_, value);
  }
  WorkspaceFigures figures = counts_;
  figures.value = value_->second;
  return figures;
}

const SortOrder& InventoryIndex::orderBy(std::string_view sortKey) {
  if (!order_) {
    order_.emplace();
    order_->rebuild(sortKey, entries_);
  } else if (order_->sortKey() != sortKey) {
    order_->rebuild(sortKey, entries_);
  }
  return *order_;
}

}  // namespace ozlyn::inventory_detail
