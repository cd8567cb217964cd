// Cost of the validation rules over a large inventory: the listing rules per listing and the
// field rules per staged change, on listings shaped like Seller Hub imports.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "validation/validation.h"

namespace ozlyn {
namespace {

constexpr int kListings = 100'000;

std::vector<Listing> inventory() {
  std::vector<Listing> listings(kListings);
  for (int i = 0; i < kListings; ++i) {
    Listing& listing = listings[static_cast<std::size_t>(i)];
    listing.id = "ls_" + std::to_string(i);
    listing.title =
        "Apple iPhone 13 Pro 128GB Graphite Unlocked - Excellent condition #" + std::to_string(i);
    listing.price = std::to_string(100 + i % 900) + ".99";
    listing.quantity = i % 7;
    listing.shipping.service = i % 50 == 0 ? "" : "USPS Priority Mail";
  }
  return listings;
}

std::vector<Change> stagedPriceChanges(const std::vector<Listing>& listings) {
  std::vector<Change> changes;
  changes.reserve(listings.size());
  for (const Listing& listing : listings) {
    Change change;
    change.listingId = listing.id;
    change.field = "price";
    change.after = JsonValue(std::to_string(90 + listing.quantity) + ".50");
    changes.push_back(std::move(change));
  }
  return changes;
}

void BM_ValidateListing100k(benchmark::State& state) {
  const std::vector<Listing> listings = inventory();
  for (auto _ : state) {
    std::size_t issues = 0;
    for (const Listing& listing : listings) issues += validateListing(listing.id, listing).size();
    benchmark::DoNotOptimize(issues);
  }
  state.SetItemsProcessed(state.iterations() * kListings);
}
BENCHMARK(BM_ValidateListing100k)->Unit(benchmark::kMillisecond);

void BM_ValidateChange100k(benchmark::State& state) {
  const std::vector<Change> changes = stagedPriceChanges(inventory());
  for (auto _ : state) {
    std::size_t errors = 0;
    for (const Change& change : changes)
      errors += validateChange(change).status == VerdictStatus::error;
    benchmark::DoNotOptimize(errors);
  }
  state.SetItemsProcessed(state.iterations() * kListings);
}
BENCHMARK(BM_ValidateChange100k)->Unit(benchmark::kMillisecond);

void BM_ValidateLongTitle(benchmark::State& state) {
  const std::optional<JsonValue> title(JsonValue(std::string(200, 'a') + "\xF0\x9F\x93\xB1"));
  for (auto _ : state) benchmark::DoNotOptimize(validateField("ls_1", "title", title));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ValidateLongTitle);

}  // namespace
}  // namespace ozlyn
