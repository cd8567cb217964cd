// Effective listings for a whole inventory: 100,000 listings with one staged price change each,
// grouped by listing and applied (the work behind every table refresh).
#include <benchmark/benchmark.h>

#include <unordered_map>

#include "editing/editing.h"

namespace ozlyn {
namespace {

void BM_ApplyChangesToInventory(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  std::vector<Listing> listings(count);
  std::vector<Change> changes(count);
  for (std::size_t i = 0; i < count; ++i) {
    listings[i].id = "ls_" + std::to_string(i) + "-0000-4000-8000-000000000000";
    listings[i].title = "Apple iPhone 13 Pro 256GB Graphite Unlocked Excellent Condition";
    listings[i].price = "199.99";
    listings[i].quantity = 3;
    changes[i].id = "chg_" + std::to_string(i);
    changes[i].listingId = listings[i].id;
    changes[i].field = "price";
    changes[i].after = JsonValue("219.99");
    changes[i].createdAt = "2026-03-15T14:30:00.000Z";
  }
  for (auto _ : state) {
    const std::vector<ChangeGroup> groups = groupChangesByListing(changes);
    std::unordered_map<std::string_view, const ChangeGroup*> byListing;
    byListing.reserve(groups.size());
    for (const ChangeGroup& group : groups) byListing.emplace(group.listingId, &group);
    std::size_t dirty = 0;
    for (const Listing& listing : listings) {
      auto found = byListing.find(listing.id);
      if (found == byListing.end()) continue;
      dirty += applyChanges(listing, found->second->changes).isDirty() ? 1 : 0;
    }
    benchmark::DoNotOptimize(dirty);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(count) * state.iterations());
}
BENCHMARK(BM_ApplyChangesToInventory)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ozlyn

BENCHMARK_MAIN();
