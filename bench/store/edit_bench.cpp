// One manual edit in a large inventory, as the page sees it: 100,000 imported listings with
// 100,000 staged changes in a real AppStore (memory repository), timed from queueing the action
// to the "ozlyn:store-changed" event it raises. Also the undo of such an edit (undoLast).
//   GLIBC_TUNABLES=glibc.malloc.hugetlb=1 edit_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/state/generated_document.h"
#include "store/change_actions.h"
#include "store/store_actions.h"

namespace ozlyn {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kListings = 100000;

double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// A booted store holding the inventory, noting when it last raised "ozlyn:store-changed".
class EditedStore {
 public:
  EditedStore() : store_(options()) {
    Workspace workspace = bench::workspaceWithPriceChanges(kListings);
    store_
        .run([&](StoreSession& s) {
          boot(s);
          s.state.realWorkspace = std::move(workspace);
        })
        .get();
    store_.flush();
  }

  // Seconds from queueing `action` to the event it raised, and of the store thread's CPU time
  // in the action (the machine is shared, so wall time also holds waiting for a core).
  struct Timing {
    double seconds = 0;
    double cpuSeconds = 0;
  };
  template <class Action>
  Timing timeToChanged(Action action) {
    Timing timing;
    const auto start = Clock::now();
    store_
        .run([&](StoreSession& s) {
          const double cpuStart = threadCpuSeconds();
          action(s);
          timing.cpuSeconds = threadCpuSeconds() - cpuStart;
        })
        .get();
    timing.seconds = std::chrono::duration<double>(changedAt_.load() - start).count();
    return timing;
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

  Timing timeToStageEdit(std::size_t round) {
    const std::string listingId = listingIdOf((round * 7919) % kListings);
    const std::string price = std::to_string(10 + round % 900) + ".49";
    return timeToChanged(
        [&](StoreSession& s) { setManualField(s, listingId, "price", FieldValue(price)); });
  }

  Timing timeToUndoLast() {
    return timeToChanged([](StoreSession& s) { undoLast(s); });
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

// Times `step` (one timed action per iteration) and reports the store thread's mean CPU time.
template <class Step>
void runTimed(benchmark::State& state, Step step) {
  double cpuSeconds = 0;
  std::size_t round = 0;
  for (auto _ : state) {
    const EditedStore::Timing timing = step(round++);
    state.SetIterationTime(timing.seconds);
    cpuSeconds += timing.cpuSeconds;
  }
  state.counters["store_cpu_ms"] = cpuSeconds * 1e3 / double(std::max<std::size_t>(round, 1));
}

void BM_SetManualField(benchmark::State& state) {
  EditedStore& store = sharedStore();
  runTimed(state, [&](std::size_t round) {
    const EditedStore::Timing timing = store.timeToStageEdit(round);
    store.undoLastEdit();  // untimed: keeps the inventory at 100,000 changes
    return timing;
  });
}
BENCHMARK(BM_SetManualField)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_UndoLastManualEdit(benchmark::State& state) {
  EditedStore& store = sharedStore();
  runTimed(state, [&](std::size_t round) {
    store.stageEdit(round);  // untimed
    return store.timeToUndoLast();
  });
}
BENCHMARK(BM_UndoLastManualEdit)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ozlyn

BENCHMARK_MAIN();
