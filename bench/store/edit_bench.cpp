// One manual edit in a large inventory, as the page sees it: 100,000 imported listings with
// 100,000 staged changes in a real AppStore (memory repository), timed from queueing the action
// to the "ozlyn:store-changed" event it raises. Also the undo of such an edit (undoLast).
//   GLIBC_TUNABLES=glibc.malloc.hugetlb=1 edit_bench
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "bench/state/generated_document.h"
#include "state/store/change_actions.h"
#include "state/store/store_actions.h"

namespace ozlyn {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kListings = 100000;

Workspace inventoryWithOneChangeEach(std::size_t count) {
  std::vector<Listing> listings;
  listings.reserve(count);
  for (std::size_t i = 0; i < count; ++i) listings.push_back(bench::importedListing(i, "imp_1"));
  std::vector<Change> changes(count);
  for (std::size_t i = 0; i < count; ++i) {
    changes[i].id = "chg_" + std::to_string(i) + "-0000-4000-8000-000000000000";
    changes[i].listingId = listings[i].id.str();
    changes[i].field = "price";
    changes[i].before = JsonValue(listings[i].price.str());
    changes[i].after = JsonValue("219.99");
    changes[i].createdAt = "2026-03-15T14:30:00.000Z";
  }
  Workspace workspace;
  workspace.listings = ImmutableList<Listing>(std::move(listings));
  workspace.changes = ImmutableList<Change>(std::move(changes));
  return workspace;
}

// A booted store holding the inventory, noting when it last raised "ozlyn:store-changed".
class EditedStore {
 public:
  EditedStore() : store_(options()) {
    Workspace workspace = inventoryWithOneChangeEach(kListings);
    store_
        .run([&](StoreSession& s) {
          boot(s);
          s.state.realWorkspace = std::move(workspace);
        })
        .get();
    store_.flush();
  }

  // Seconds from queueing `action` to the event it raised.
  template <class Action>
  double secondsToChanged(Action action) {
    const auto start = Clock::now();
    store_.run(std::move(action)).get();
    return std::chrono::duration<double>(changedAt_.load() - start).count();
  }

  // Stages a price edit of a listing spread over the inventory; a different price every time.
  void stageEdit(std::size_t round) {
    const std::string listingId = listingIdOf((round * 7919) % kListings);
    const std::string price = std::to_string(10 + round % 900) + ".49";
    const bool staged = store_
                            .run([&](StoreSession& s) {
                              return setManualField(s, listingId, "price", FieldValue(price));
                            })
                            .get();
    if (!staged) throw std::runtime_error("the edit was not staged");
  }

  double secondsToStageEdit(std::size_t round) {
    const std::string listingId = listingIdOf((round * 7919) % kListings);
    const std::string price = std::to_string(10 + round % 900) + ".49";
    return secondsToChanged(
        [&](StoreSession& s) { return setManualField(s, listingId, "price", FieldValue(price)); });
  }

  double secondsToUndoLast() {
    return secondsToChanged([](StoreSession& s) { undoLast(s); });
  }

  void undoLastEdit() {
    store_.run([](StoreSession& s) { undoLast(s); }).get();
  }

 private:
  AppStoreOptions options() {
    AppStoreOptions options;
    options.events = [this](std::string_view name, const JsonValue&) {
      if (name == "ozlyn:store-changed") changedAt_ = Clock::now();
    };
    return options;
  }

  std::string listingIdOf(std::size_t index) {
    return store_
        .run([index](StoreSession& s) { return s.state.realWorkspace.listings[index].id.str(); })
        .get();
  }

  std::atomic<Clock::time_point> changedAt_{};
  AppStore store_;
};

EditedStore& sharedStore() {
  static EditedStore store;
  return store;
}

void BM_SetManualField(benchmark::State& state) {
  EditedStore& store = sharedStore();
  std::size_t round = 0;
  for (auto _ : state) {
    state.SetIterationTime(store.secondsToStageEdit(round++));
    store.undoLastEdit();  // untimed: keeps the inventory at 100,000 changes
  }
}
BENCHMARK(BM_SetManualField)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_UndoLastManualEdit(benchmark::State& state) {
  EditedStore& store = sharedStore();
  std::size_t round = 0;
  for (auto _ : state) {
    store.stageEdit(round++);  // untimed
    state.SetIterationTime(store.secondsToUndoLast());
  }
}
BENCHMARK(BM_UndoLastManualEdit)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ozlyn

BENCHMARK_MAIN();
