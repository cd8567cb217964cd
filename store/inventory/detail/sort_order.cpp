// Sort values: the price parsed as a number (0 when it does not parse) and the quantity are
// numbers; title, SKU, item ID, condition, status, local state and creation time are texts
// compared by collation key; any other key gives every listing the same value.
#include "store/inventory/detail/sort_order.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ozlyn::inventory_detail {
namespace {

using TextMember = Text ListingValues::*;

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

double numberValue(const ListingEntry& entry, std::string_view sortKey) {
  if (sortKey == "price") return entry.effectivePrice.value_or(0);
  return entry.effective.quantity;
}

// Numbers order by value; a value that is not a number (NaN) sorts after all numbers and equal
// to another such value, so the order stays consistent.
int compareNumbers(double a, double b) noexcept {
  const bool aNaN = std::isnan(a);
  const bool bNaN = std::isnan(b);
  if (aNaN || bNaN) return static_cast<int>(aNaN) - static_cast<int>(bNaN);
  return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

void SortOrder::rebuild(std::string_view sortKey, std::span<const ListingEntry> entries) {
  sortKey_ = sortKey;
  kind_ = (sortKey == "price" || sortKey == "quantity") ? Kind::number
          : textMember(sortKey) != nullptr              ? Kind::text
                                                        : Kind::none;
  numbers_.clear();
  texts_.clear();
  if (kind_ == Kind::number) numbers_.resize(entries.size());
  if (kind_ == Kind::text) {
    texts_.resize(entries.size());
    if (!collation_) collation_ = std::make_unique<CollationKeys>();
  }
  for (std::size_t position = 0; position < entries.size(); ++position) {
    setValue(static_cast<std::uint32_t>(position), entries[position]);
  }
  ascending_.resize(entries.size());
  std::iota(ascending_.begin(), ascending_.end(), 0U);
  if (kind_ != Kind::none) {
    std::sort(ascending_.begin(), ascending_.end(),
              [this](std::uint32_t a, std::uint32_t b) { return less(a, b); });
  }
}

void SortOrder::update(std::uint32_t position, const ListingEntry& entry) {
  if (kind_ == Kind::none) return;
  ascending_.erase(placeOf(position));
  setValue(position, entry);
  ascending_.insert(placeOf(position), position);
}

void SortOrder::append(std::uint32_t position, const ListingEntry& entry) {
  if (kind_ == Kind::number) numbers_.emplace_back();
  if (kind_ == Kind::text) texts_.emplace_back();
  setValue(position, entry);
  ascending_.insert(kind_ == Kind::none ? ascending_.end() : placeOf(position), position);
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
  return order != 0 ? order < 0 : a < b;
}

bool SortOrder::equalValues(std::uint32_t a, std::uint32_t b) const noexcept {
  if (kind_ == Kind::number) return compareNumbers(numbers_[a], numbers_[b]) == 0;
  if (kind_ == Kind::text) return texts_[a] == texts_[b];
  return true;
}

// Where `position` belongs (or is) by its current value: the first element not less than it.
std::vector<std::uint32_t>::iterator SortOrder::placeOf(std::uint32_t position) {
  return std::lower_bound(
      ascending_.begin(), ascending_.end(), position,
      [this](std::uint32_t element, std::uint32_t wanted) { return less(element, wanted); });
}

}  // namespace ozlyn::inventory_detail
