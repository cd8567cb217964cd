// The inventory screen's queries over 100,000 listings of a generated import, each with a staged
// price (every tenth one refused as zero, so the error filter has rows): the index's first
// build, one search keystroke (count, totals, figures, facets and the first 50 rows), a 50-row
// window of the current query, and a staged edit followed by the next query. Through the store
// as the interface calls them; the repository writes nothing. Times are the store thread's CPU
// time (the wall clock is the "wall_ms" counter). Run with
// GLIBC_TUNABLES=glibc.malloc.hugetlb=1, as ozlyn runs.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>

#include "bench/state/generated_document.h"
#include "bench/store/null_repository.h"
#include "editing/editing.h"
#include "store/change_actions.h"
#include "store/inventory/inventory_query.h"
#include "store/inventory/palette_listings.h"
#include "store/store_actions.h"
#include "validation/validation.h"

namespace ozlyn {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kListings = 100000;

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
    options.createRepository = [document] {
      return std::make_unique<bench::NullRepository>(document);
    };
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

double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Runs `work` on the store thread and records the CPU time that thread spent on it as the
// iteration's time: the machine is shared, and time the thread waited for a core is not the
// query's cost. The wall clock per call is kept as the "wall_ms" counter.
template <class Work>
void timeOnStore(benchmark::State& state, AppStore& store, Work work) {
  double wallSeconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const double cpu = store
                           .run([&](StoreSession& s) {
                             const double before = threadCpuSeconds();
                             benchmark::DoNotOptimize(work(s));
                             return threadCpuSeconds() - before;
                           })
                           .get();
    wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(cpu);
  }
  state.counters["wall_ms"] =
      benchmark::Counter(wallSeconds * 1e3 / static_cast<double>(state.iterations()));
}

// Each iteration a different text, so no result of the one before is reused.
void BM_SearchKeystroke(benchmark::State& state) {
  const std::vector<std::string> texts = {"iphone 13 pro #4", "#12345", "graphite", "ph-iphone13",
                                          "zebra"};
  std::size_t i = 0;
  timeOnStore(state, inventoryStore(), [&](StoreSession& s) {
    return queryInventory(s, searchFor(texts[i++ % texts.size()]));
  });
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond)->UseManualTime();

// The command palette's listing search: texts found early, late, only in item specifics (every
// listing is a candidate the palette must then refuse) and nowhere.
void BM_PaletteListings(benchmark::State& state) {
  const std::vector<std::string> texts = {"iphone", "#99999", "gsm+cdma", "zebra", ""};
  std::size_t i = 0;
  timeOnStore(state, inventoryStore(),
              [&](StoreSession& s) { return paletteListings(s, texts[i++ % texts.size()]); });
}
BENCHMARK(BM_PaletteListings)->Unit(benchmark::kMillisecond)->UseManualTime();

// Typing on: each text adds to the one before, so the rows narrow.
void BM_TypingOn(benchmark::State& state) {
  const std::vector<std::string> texts = {"g", "gr", "gra", "grap", "graph"};
  std::size_t i = 0;
  timeOnStore(state, inventoryStore(), [&](StoreSession& s) {
    return queryInventory(s, searchFor(texts[i++ % texts.size()]));
  });
}
BENCHMARK(BM_TypingOn)->Unit(benchmark::kMillisecond)->UseManualTime();

// Filters instead of a search: the error rows, by price descending, and back.
void BM_FilteredQuery(benchmark::State& state) {
  std::size_t i = 0;
  timeOnStore(state, inventoryStore(), [&](StoreSession& s) {
    InventoryQuery query;
    query.filters.issues = i++ % 2 == 0 ? "error" : "any";
    query.sortKey = "price";
    return queryInventory(s, query);
  });
}
BENCHMARK(BM_FilteredQuery)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_RowWindow(benchmark::State& state) {
  const InventoryQuery query = searchFor("iphone");
  std::size_t from = 0;
  timeOnStore(state, inventoryStore(), [&](StoreSession& s) {
    from = (from + 7919) % (kListings - 50);
    return inventoryRows(s, query, from, from + 50);
  });
}
BENCHMARK(BM_RowWindow)->Unit(benchmark::kMillisecond)->UseManualTime();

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
              const Listing& listing = activeWorkspace(s.state).listings[edit * 7 % kListings];
              const std::string id(listing.id.view());
              setManualField(s, id, "price", JsonValue(std::to_string(edit % 500 + 1) + ".25"));
              ++edit;
              const double before = threadCpuSeconds();
              benchmark::DoNotOptimize(queryInventory(s, query));
              return threadCpuSeconds() - before;
            })
            .get();
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_QueryAfterStagedEdit)->Unit(benchmark::kMillisecond)->UseManualTime();

// The whole index made from nothing: the first query, or after an import or a restore.
void BM_FirstBuild(benchmark::State& state) {
  timeOnStore(state, inventoryStore(), [](StoreSession& s) {
    s.inventory.reset();
    return queryInventory(s, InventoryQuery{});
  });
}
BENCHMARK(BM_FirstBuild)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
}  // namespace ozlyn

BENCHMARK_MAIN();
