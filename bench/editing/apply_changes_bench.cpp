// Effective listings for a whole inventory: 100,000 listings with one staged price change each,
// each effective listing built and checked by the listing rules (the work behind every table
// refresh). Two listing shapes: a few fields set, and the full record an import builds.
#include <benchmark/benchmark.h>

#include "bench/state/generated_document.h"
#include "editing/editing.h"
#include "validation/validation.h"

namespace ozlyn {
namespace {

// Each listing gets a distinct id built from its index, and all share the same title, price of
// 199.99 and quantity of 3; every other field keeps its default, which makes this the "few fields
// set" shape.
std::vector<Listing> sparseListings(std::size_t count) {
  std::vector<Listing> listings(count);
  for (std::size_t i = 0; i < count; ++i) {
    listings[i].id = "ls_" + std::to_string(i) + "-0000-4000-8000-000000000000";
    listings[i].title = "Apple iPhone 13 Pro 256GB Graphite Unlocked Excellent Condition";
    listings[i].price = "199.99";
    listings[i].quantity = 3;
  }
  return listings;
}

// The reserve lets the push_back loop run without reallocating; each record comes from
// bench::importedListing with its index and the import id "imp_1".
std::vector<Listing> importedListings(std::size_t count) {
  std::vector<Listing> listings;
  listings.reserve(count);
  for (std::size_t i = 0; i < count; ++i) listings.push_back(bench::importedListing(i, "imp_1"));
  return listings;
}

// Change i targets listings[i].id, so every listing has exactly one staged change. For the sparse
// listings the price goes from 199.99 to 219.99, so each effective listing differs from its
// source.
std::vector<Change> onePriceChangeEach(const std::vector<Listing>& listings) {
  std::vector<Change> changes(listings.size());
  for (std::size_t i = 0; i < listings.size(); ++i) {
    changes[i].id = "chg_" + std::to_string(i) + "-0000-4000-8000-000000000000";
    changes[i].listingId = listings[i].id;
    changes[i].field = "price";
    changes[i].after = JsonValue("219.99");
    changes[i].createdAt = "2026-03-15T14:30:00.000Z";
  }
  return changes;
}

void runEffectiveListings(benchmark::State& state, const std::vector<Listing>& listings) {
  const std::vector<Change> changes = onePriceChangeEach(listings);
  for (auto _ : state) {
    // The index is rebuilt inside the timed loop, so each iteration pays for grouping the changes
    // as well as for applying them.
    const ChangesByListing byListing(changes);
    std::size_t dirty = 0;
    std::size_t issues = 0;
    for (const Listing& listing : listings) {
      const EffectiveListing effective = applyChanges(listing, byListing.changesOf(listing.id));
      dirty += effective.isDirty() ? 1 : 0;
      // Validation runs on the effective listing, the one with the staged price applied, and is
      // keyed by the source id. The dirty and issue counts go to DoNotOptimize so that neither
      // step can be dropped.
      issues += validateListing(listing.id, effective.listing()).size();
    }
    benchmark::DoNotOptimize(dirty);
    benchmark::DoNotOptimize(issues);
  }
  // The item count is listings times iterations, so the report reads as listings per second.
  state.SetItemsProcessed(static_cast<std::int64_t>(listings.size()) * state.iterations());
}

void BM_EffectiveListingsChecked(benchmark::State& state) {
  runEffectiveListings(state, sparseListings(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_EffectiveListingsChecked)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_EffectiveListingsChecked_Imported(benchmark::State& state) {
  runEffectiveListings(state, importedListings(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_EffectiveListingsChecked_Imported)->Arg(100000)->Unit(benchmark::kMillisecond);

// Grouping copies every change into its group (the changes screen's shape).
void BM_GroupChangesByListing(benchmark::State& state) {
  // The listings are temporaries because grouping reads only the changes; each change keeps its
  // listing id as a copied string.
  const std::vector<Change> changes =
      onePriceChangeEach(sparseListings(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) {
    const std::vector<ChangeGroup> groups = groupChangesByListing(changes);
    benchmark::DoNotOptimize(groups.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(changes.size()) * state.iterations());
}
BENCHMARK(BM_GroupChangesByListing)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ozlyn

BENCHMARK_MAIN();
