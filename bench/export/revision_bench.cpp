// Preparing an eBay update for a large inventory: 100,000 imported listings with one staged
// price change each. The readiness check and the preparation each alone, and both as the export
// screen runs them through the store (including recording the revision and its history entry).
#include <benchmark/benchmark.h>

#include "bench/state/generated_document.h"
#include "export/export.h"
#include "store/revision_actions.h"
#include "store/store_actions.h"

namespace ozlyn {
namespace {

void BM_RevisionReadiness(benchmark::State& state) {
  const Workspace workspace =
      bench::workspaceWithPriceChanges(static_cast<std::size_t>(state.range(0)));
  const std::vector<std::string> excluded;
  for (auto _ : state) {
    const StagedListings staged(workspace);
    const RevisionReadiness readiness = checkRevisionReadiness(staged, excluded);
    benchmark::DoNotOptimize(readiness.exportableChanges);
  }
  state.SetItemsProcessed(state.range(0) * state.iterations());
}
BENCHMARK(BM_RevisionReadiness)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PrepareRevision(benchmark::State& state, std::string_view format) {
  const Workspace workspace =
      bench::workspaceWithPriceChanges(static_cast<std::size_t>(state.range(0)));
  const std::vector<std::string> excluded;
  for (auto _ : state) {
    const StagedListings staged(workspace);
    const PreparedRevision prepared =
        prepareRevision(staged, excluded, format, std::chrono::system_clock::now());
    benchmark::DoNotOptimize(prepared.artifact.content.data());
  }
  state.SetItemsProcessed(state.range(0) * state.iterations());
}
BENCHMARK_CAPTURE(BM_PrepareRevision, SellerHubCsv, kSellerHubFormat)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrepareRevision, DiagnosticJson, kDiagnosticJsonFormat)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// What the export screen waits for: the readiness query, then preparing and recording the
// update in the store. The saves are held off (they run on their own thread after the action).
void BM_ReadinessAndPreparationInTheStore(benchmark::State& state) {
  AppStoreOptions options;
  options.saveDelay = std::chrono::hours(1);
  AppStore store(std::move(options));
  const Workspace workspace =
      bench::workspaceWithPriceChanges(static_cast<std::size_t>(state.range(0)));
  store.run([&](StoreSession& s) { boot(s); }).get();
  for (auto _ : state) {
    state.PauseTiming();
    store.run([&](StoreSession& s) { updateActiveWorkspace(s.state, workspace); }).get();
    state.ResumeTiming();
    const RevisionReadiness readiness =
        store.run([](StoreSession& s) { return checkRevisionReadiness(s); }).get();
    const RevisionPreparation prepared =
        store.run([](StoreSession& s) { return generateRevisionFile(s); }).get();
    benchmark::DoNotOptimize(readiness.exportableChanges);
    benchmark::DoNotOptimize(prepared.artifact.content.data());
  }
  state.SetItemsProcessed(state.range(0) * state.iterations());
}
BENCHMARK(BM_ReadinessAndPreparationInTheStore)
    ->Arg(100000)
    ->UseRealTime()  // the work runs on the store thread
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ozlyn

BENCHMARK_MAIN();
