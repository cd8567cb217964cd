// The inventory-wide pass visits every listing once, with the same effective listing a single
// applyChanges gives, whether it runs on one thread or several, and passes failures on.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "editing/effective_inventory.h"

namespace ozlyn {
namespace {

std::vector<Listing> listingsOf(std::size_t count) {
  std::vector<Listing> listings(count);
  for (std::size_t i = 0; i < count; ++i) {
    listings[i].id = "ls_" + std::to_string(i);
    listings[i].price = "1.00";
  }
  return listings;
}

// A price change on every third listing.
std::vector<Change> everyThirdRepriced(const std::vector<Listing>& listings) {
  std::vector<Change> changes;
  for (std::size_t i = 0; i < listings.size(); i += 3) {
    Change change;
    change.listingId = listings[i].id.str();
    change.field = "price";
    change.after = JsonValue(std::to_string(i) + ".00");
    change.createdAt = "2026-01-01T00:00:00.000Z";
    changes.push_back(std::move(change));
  }
  return changes;
}

class EffectiveInventoryTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(EffectiveInventoryTest, VisitsEveryListingOnceWithItsChangesApplied) {
  const std::vector<Listing> listings = listingsOf(GetParam());
  const std::vector<Change> changes = everyThirdRepriced(listings);
  const ChangesByListing byListing(changes);
  std::vector<std::atomic<int>> visits(listings.size());
  std::vector<std::string> prices(listings.size());
  std::vector<char> dirty(listings.size());
  forEachEffectiveListing(listings, byListing, [&](std::size_t index, const EffectiveListing& e) {
    ++visits[index];
    prices[index] = e.listing().price.str();
    dirty[index] = e.isDirty();
  });
  for (std::size_t i = 0; i < listings.size(); ++i) {
    ASSERT_EQ(visits[i], 1) << i;
    EXPECT_EQ(prices[i], i % 3 == 0 ? std::to_string(i) + ".00" : "1.00") << i;
    EXPECT_EQ(dirty[i] != 0, i % 3 == 0) << i;
  }
}

// Empty, one thread's worth, and enough for several threads with an uneven last chunk.
INSTANTIATE_TEST_SUITE_P(Sizes, EffectiveInventoryTest, ::testing::Values(0u, 10u, 50001u),
                         [](const auto& info) { return "listings" + std::to_string(info.param); });

TEST(EffectiveInventoryFailureTest, AFailureInAnyChunkReachesTheCaller) {
  const std::vector<Listing> listings = listingsOf(50000);
  const ChangesByListing byListing(std::span<const Change>{});
  EXPECT_THROW(forEachEffectiveListing(listings, byListing,
                                       [](std::size_t index, const EffectiveListing&) {
                                         if (index == 49999) throw std::runtime_error("late");
                                       }),
               std::runtime_error);
}

}  // namespace
}  // namespace ozlyn
