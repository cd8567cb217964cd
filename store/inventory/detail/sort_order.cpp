// Sort values: the price parsed as a number (0 when it does not parse) and the quantity are
// numbers; title, SKU, item ID, condition, status, local state and creation time are texts
// compared by collation key; any other key gives every listing the same value.
#include "store/inventory/detail/sort_order.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numeric>

namespace ozlyn::inventory_detail {
namespace {

using TextMember = Text ListingValues::*;

// Maps a text sort key to the ListingValues member it reads, and gives nullptr for every other
// key, which is how rebuild tells text keys from keys that have no value.
TextMember textMember(std::string_view sortKey) {
  if (sortKey == "title") return &ListingValues::title;
  if (sortKey == "sku") return &ListingValues::sku;
  if (sortKey == "itemId") return &ListingValues::itemId;
  if (sortKey == "condition") return &ListingValues::condition;
  if (sortKey == "status") return &ListingValues::status;
  if (sortKey == "localStatus") return &ListingValues::localStatus;
  if (sortKey == "createdAt") return &ListingValues::createdAt;
  return nullptr;
}

// This is only called for number kinds, so any key other than "price" is "quantity" here. A
// listing without an effective price sorts as 0, among listings priced at 0.
double numberValue(const ListingEntry& entry, std::string_view sortKey) {
  if (sortKey == "price") return entry.effectivePrice.value_or(0);
  return entry.effective.quantity;
}

// Numbers order by value; a value that is not a number (NaN) sorts after all numbers and equal
// to another such value, so the order stays consistent.
int compareNumbers(double a, double b) noexcept {
  const bool aNaN = std::isnan(a);
  const bool bNaN = std::isnan(b);
  // Worked cases: NaN against 3 gives 1 - 0 = 1, 3 against NaN gives -1, and two NaNs give 0.
  if (aNaN || bNaN) return static_cast<int>(aNaN) - static_cast<int>(bNaN);
  return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

void SortOrder::rebuild(std::string_view sortKey, std::span<const ListingEntry> entries) {
  sortKey_ = sortKey;
  kind_ = (sortKey == "price" || sortKey == "quantity") ? Kind::number
          : textMember(sortKey) != nullptr              ? Kind::text
                                                        : Kind::none;
  // Both value vectors are emptied so that a key of the previous kind leaves nothing behind.
  // ascendsOverAll compares the current kind's vector size with the order's size.
  numbers_.clear();
  texts_.clear();
  if (kind_ == Kind::number) numbers_.resize(entries.size());
  if (kind_ == Kind::text) {
    texts_.resize(entries.size());
    // The collation object is made once and kept across later rebuilds.
    if (!collation_) collation_ = std::make_unique<CollationKeys>();
  }
  for (std::size_t position = 0; position < entries.size(); ++position) {
    setValue(static_cast<std::uint32_t>(position), entries[position]);
  }
  ascending_.resize(entries.size());
  // This starts from stored order 0, 1, …, n-1. For Kind::none that is already the final order,
  // because less would fall back to comparing positions alone.
  std::iota(ascending_.begin(), ascending_.end(), 0U);
  if (kind_ != Kind::none) {
    std::sort(ascending_.begin(), ascending_.end(),
              [this](std::uint32_t a, std::uint32_t b) { return less(a, b); });
  }
  assert(ascendsOverAll() && "the sort order is not a strict weak order");
}

void SortOrder::update(std::uint32_t position, const ListingEntry& entry) {
  assert(position < ascending_.size() && "updating a position the order does not hold");
  if (kind_ == Kind::none) return;
  // A position out of place here would make the erase below drop another listing's place.
  assert(holdsInPlace(position) && "the order went out of step with its values");
  // The old place must be found before setValue. placeOf searches by the stored value, so once the
  // value changes it would look for the new place instead of the one the position now holds.
  ascending_.erase(ascending_.begin() + static_cast<std::ptrdiff_t>(placeOf(position)));
  setValue(position, entry);
  // The search runs with the position taken out, so lower_bound gives the slot between its new
  // neighbours. For example, prices [1, 4, 9] with the 4 changed to 10 erase index 1, leaving [1,
  // 9], and insert at index 2.
  ascending_.insert(ascending_.begin() + static_cast<std::ptrdiff_t>(placeOf(position)), position);
  assert(holdsInPlace(position));
}

void SortOrder::append(std::uint32_t position, const ListingEntry& entry) {
  assert(position == ascending_.size() && "appending a position other than the next one");
  // The new slot makes index `position` valid in the value vector before setValue writes it.
  if (kind_ == Kind::number) numbers_.emplace_back();
  if (kind_ == Kind::text) texts_.emplace_back();
  setValue(position, entry);
  // With no values, stored order is the order, and the new position, being the largest, goes last.
  const std::size_t place = kind_ == Kind::none ? ascending_.size() : placeOf(position);
  ascending_.insert(ascending_.begin() + static_cast<std::ptrdiff_t>(place), position);
  assert(holdsInPlace(position));
}

void SortOrder::setValue(std::uint32_t position, const ListingEntry& entry) {
  if (kind_ == Kind::number) numbers_[position] = numberValue(entry, sortKey_);
  if (kind_ == Kind::text) {
    texts_[position] = collation_->keyOf((entry.effective.*textMember(sortKey_)).view());
  }
}

bool SortOrder::less(std::uint32_t a, std::uint32_t b) const noexcept {
  int order = 0;
  if (kind_ == Kind::number) order = compareNumbers(numbers_[a], numbers_[b]);
  if (kind_ == Kind::text) order = texts_[a].compare(texts_[b]);
  // Ties break on position, so every pair of distinct positions is ordered. For example, two
  // prices of 5 at positions 2 and 7 put 2 before 7.
  return order != 0 ? order < 0 : a < b;
}

bool SortOrder::equalValues(std::uint32_t a, std::uint32_t b) const noexcept {
  if (kind_ == Kind::number) return compareNumbers(numbers_[a], numbers_[b]) == 0;
  // Unlike less, this ignores position. With Kind::none every pair is equal, so descending walks a
  // single group, in stored order.
  if (kind_ == Kind::text) return texts_[a] == texts_[b];
  return true;
}

std::size_t SortOrder::placeOf(std::uint32_t position) const {
  // Because less orders every distinct pair, a held position is found exactly at its own index. An
  // absent one is found at the index where inserting it keeps the order.
  return static_cast<std::size_t>(
      std::lower_bound(
          ascending_.begin(), ascending_.end(), position,
          [this](std::uint32_t element, std::uint32_t wanted) { return less(element, wanted); }) -
      ascending_.begin());
}

bool SortOrder::holdsInPlace(std::uint32_t position) const {
  const std::size_t place = placeOf(position);
  return place < ascending_.size() && ascending_[place] == position &&
         (place == 0 || less(ascending_[place - 1], position)) &&
         (place + 1 == ascending_.size() || less(position, ascending_[place + 1]));
}

bool SortOrder::ascendsOverAll() const {
  const std::size_t values = kind_ == Kind::number ? numbers_.size()
                             : kind_ == Kind::text ? texts_.size()
                                                   : ascending_.size();
  if (values != ascending_.size()) return false;
  // seen marks each position met, so a duplicate, or a position outside 0 … n-1, fails the check.
  std::vector<bool> seen(ascending_.size());
  for (std::size_t i = 0; i < ascending_.size(); ++i) {
    const std::uint32_t position = ascending_[i];
    if (position >= seen.size() || seen[position]) return false;
    seen[position] = true;
    if (i > 0 && !less(ascending_[i - 1], position)) return false;
  }
  return true;
}

}  // namespace ozlyn::inventory_detail
