// The inventory screen's queries over 100,000 listings of a generated import, each with a staged
// price (every tenth one refused as zero, so the error filter has rows): the index's first
// build, one search keystroke (count, totals, figures, facets and the first 50 rows), a 50-row
// window of the current query, and a staged edit followed by the next query. Through the store
// as the interface calls them; the repository writes nothing. Run with
// GLIBC_TUNABLES=glibc.malloc.hugetlb=1, as ozlyn runs.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/state/generated_document.h"
#include "editing/editing.h"
#include "state/store/change_actions.h"
#include "state/store/inventory/inventory_query.h"
#include "state/store/store_actions.h"
#include "validation/validation.h"

namespace ozlyn {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kListings = 100000;

class NullRepository final : public StateRepository {
 public:
  explicit NullRepository(StateDocument document) : document_(std::move(document)) {}
  std::string_view id() const noexcept override { return "memory"; }
  std::optional<StateDocument> load() override { return document_; }
  void save(const StateDocument&) override {}

 private:
  StateDocument document_;
};

void stageOnePriceEach(StoreSession& session) {
  Workspace next = activeWorkspace(session.state);
  std::vector<Change> changes;
  changes.reserve(next.listings.size());
  std::size_t row = 0;
  for (const Listing& listing : next.listings) {
    const std::string price = row++ % 10 == 0 ? "0.00" : std::to_string(200 + row % 700) + ".49";
    changes.push_back(makeChange(
        listing.id.view(), "price", JsonValue(price), ChangeSource{},
        [&](std::string_view path) { return getFieldValue(listing, path); },
        [](std::string_view id, std::string_view path, const FieldValue& after) {
          return validateField(id, path, after);
        }));
  }
  next.changes = ImmutableList<Change>(std::move(changes));
  updateActiveWorkspace(session.state, std::move(next));
}

AppStore& inventoryStore() {
  static AppStore* store = [] {
    AppStoreOptions options;
    const StateDocument document = bench::generatedDocument(kListings);
    options.createRepository = [document] { return std::make_unique<NullRepository>(document); };
    options.saveDelay = std::chrono::hours(1);
    auto* made = new AppStore(std::move(options));  // lives for the whole run
    made->run([](StoreSession& s) {
          boot(s);
          stageOnePriceEach(s);
          (void)queryInventory(s, InventoryQuery{});  // the index's first build
        })
        .get();
    return made;
  }();
  return *store;
}

InventoryQuery searchFor(std::string text) {
  InventoryQuery query;
  query.search = std::move(text);
  return query;
}

// Each iteration a different text, so no result of the one before is reused.
void BM_SearchKeystroke(benchmark::State& state) {
  AppStore& store = inventoryStore();
  const std::vector<std::string> texts = {"iphone 13 pro #4", "#12345", "graphite", "ph-iphone13",
                                          "zebra"};
  std::size_t i = 0;
  for (auto _ : state) {
    const InventoryQuery query = searchFor(texts[i++ % texts.size()]);
    const JsonValue result =
        store.run([&](StoreSession& s) { return queryInventory(s, query); }).get();
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime();

// Filters instead of a search: the error rows, by price descending.
void BM_FilteredQuery(benchmark::State& state) {
  AppStore& store = inventoryStore();
  std::size_t i = 0;
  for (auto _ : state) {
    InventoryQuery query;
    query.filters.issues = i++ % 2 == 0 ? "error" : "any";
    query.sortKey = "price";
    const JsonValue result =
        store.run([&](StoreSession& s) { return queryInventory(s, query); }).get();
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_FilteredQuery)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RowWindow(benchmark::State& state) {
  AppStore& store = inventoryStore();
  const InventoryQuery query = searchFor("iphone");
  std::size_t from = 0;
  for (auto _ : state) {
    from = (from + 7919) % (kListings - 50);
    const JsonValue rows =
        store.run([&](StoreSession& s) { return inventoryRows(s, query, from, from + 50); }).get();
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_RowWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// A staged price (not timed: the action is measured elsewhere), then the refresh and the query
// the page sends next.
void BM_QueryAfterStagedEdit(benchmark::State& state) {
  AppStore& store = inventoryStore();
  const InventoryQuery query;
  std::size_t edit = 0;
  for (auto _ : state) {
    const double seconds =
        store
            .run([&](StoreSession& s) {
              const std::string id(
                  activeWorkspace(s.state).listings[edit * 7 % kListings].id.view());
              setManualField(s, id, "price", JsonValue(std::to_string(edit % 500 + 1) + ".25"));
              ++edit;
              const auto start = Clock::now();
              benchmark::DoNotOptimize(queryInventory(s, query));
              return std::chrono::duration<double>(Clock::now() - start).count();
            })
            .get();
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_QueryAfterStagedEdit)->Unit(benchmark::kMillisecond)->UseManualTime();

// The whole index made from nothing: the first query, or after an import or a restore.
void BM_FirstBuild(benchmark::State& state) {
  AppStore& store = inventoryStore();
  const InventoryQuery query;
  for (auto _ : state) {
    const JsonValue result = store
                                 .run([&](StoreSession& s) {
                                   s.inventory.reset();
                                   return queryInventory(s, query);
                                 })
                                 .get();
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_FirstBuild)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace ozlyn

BENCHMARK_MAIN();
