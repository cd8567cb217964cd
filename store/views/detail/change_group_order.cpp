// The order sorts one key per group: the first bytes of its newest change's time copied in
// (ISO times fit, so most comparisons read no change), and its index in first-change order,
// which makes a plain sort as stable as a stable sort.
#include "store/views/detail/change_group_order.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace ozlyn::views_detail {
namespace {

class TimeKey {
 public:
  TimeKey(std::string_view time, std::uint32_t group) : full_(time), group_(group) {
    std::memcpy(head_.data(), time.data(), std::min(time.size(), head_.size()));
  }
  [[nodiscard]] std::uint32_t group() const noexcept { return group_; }

  // Newest first; equal times in first-change order.
  friend bool operator<(const TimeKey& a, const TimeKey& b) noexcept {
    const int order = newerFirst(a, b);
    return order != 0 ? order < 0 : a.group_ < b.group_;
  }

 private:
  // Negative when `a` is the newer. Heads are zero-padded, so a shorter time that is not a
  // prefix of the other already differs there; equal heads fall back to the whole texts only
  // when those may differ past the head.
  static int newerFirst(const TimeKey& a, const TimeKey& b) noexcept {
    const int head = std::memcmp(a.head_.data(), b.head_.data(), a.head_.size());
    if (head != 0) return -head;
    if (a.full_.size() <= a.head_.size() && b.full_.size() <= b.head_.size()) {
      return a.full_.size() == b.full_.size() ? 0 : (a.full_.size() > b.full_.size() ? -1 : 1);
    }
    return -a.full_.compare(b.full_);
  }

  std::array<char, 24> head_{};  // "2026-01-01T00:00:00.000Z" is 24 characters
  std::string_view full_;
  std::uint32_t group_;
};

}  // namespace

ChangeGroupOrder::ChangeGroupOrder(ImmutableList<Change> changes,
                                   std::shared_ptr<const ListingsById> listings)
    : changes_(std::move(changes)), listings_(std::move(listings)), byListing_(changes_) {
  std::vector<ShownGroup> found;
  found.reserve(byListing_.listingCount());
  std::vector<TimeKey> keys;
  keys.reserve(byListing_.listingCount());
  for (std::size_t group = 0; group < byListing_.listingCount(); ++group) {
    const Listing* listing = listings_->find(byListing_.listingId(group));
    if (listing == nullptr) continue;
    const auto changesOf = byListing_.changesOf(group);
    keys.emplace_back(changesOf.back()->createdAt, static_cast<std::uint32_t>(found.size()));
    found.push_back(ShownGroup{listing, changesOf});
  }
  std::sort(keys.begin(), keys.end());
  groups_.reserve(found.size());
  for (const TimeKey& key : keys) groups_.push_back(found[key.group()]);
}

}  // namespace ozlyn::views_detail
