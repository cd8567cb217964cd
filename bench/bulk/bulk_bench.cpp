// A bulk "+10 %" price edit over 100,000 selected listings of a generated import: the dialog's
// preview, then a press of Apply that stages the operation, both through the store as the
// interface calls them. Measured on a fresh inventory and on one where every listing already
// has a staged price (the preview then reads effective listings). The store's save is kept
// out of the timing (its repository writes nothing). Run it as ozlyn runs, with
// GLIBC_TUNABLES=glibc.malloc.hugetlb=1: on 4 KiB pages the first touch of the memory the new
// changes take costs more than the work itself on this machine.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/state/generated_document.h"
#include "bench/store/null_repository.h"
#include "store/bulk_actions.h"
#include "store/store_actions.h"

namespace ozlyn {
namespace {

std::unique_ptr<AppStore> bootedStore(std::size_t listingCount) {
  AppStoreOptions options;
  const StateDocument document = bench::generatedDocument(listingCount);
  options.createRepository = [document] {
    return std::make_unique<bench::NullRepository>(document);
  };
  options.saveDelay = std::chrono::hours(1);
  auto store = std::make_unique<AppStore>(std::move(options));
  store->run([](StoreSession& s) { boot(s); }).get();
  return store;
}

BulkRequest increaseAllByTenPercent(AppStore& store) {
  BulkRequest request;
  request.kind = BulkKind::price;
  request.controls.priceMode = PriceMode::increasePercent;
  request.controls.percent = 10;
  request.listingIds = store
                           .run([](StoreSession& s) {
                             std::vector<std::string> ids;
                             for (const Listing& listing : activeWorkspace(s.state).listings)
                               ids.push_back(std::string(listing.id.view()));
                             return ids;
                           })
                           .get();
  return request;
}

Workspace current(AppStore& store) {
  return store.run([](StoreSession& s) { return activeWorkspace(s.state); }).get();
}

void restore(AppStore& store, Workspace workspace) {
  store.run([&](StoreSession& s) { updateActiveWorkspace(s.state, std::move(workspace)); }).get();
}

void runPreviewAndApply(benchmark::State& state, bool alreadyStaged) {
  const std::unique_ptr<AppStore> store = bootedStore(static_cast<std::size_t>(state.range(0)));
  const BulkRequest request = increaseAllByTenPercent(*store);
  if (alreadyStaged) {
    store->run([&](StoreSession& s) { return applyBulkEdit(s, request, true); }).get();
  }
  const Workspace start = current(*store);
  for (auto _ : state) {
    const BulkPreview preview =
        store->run([&](StoreSession& s) { return previewBulkEdit(s, request); }).get();
    const BulkApplyOutcome outcome =
        store->run([&](StoreSession& s) { return applyBulkEdit(s, request, true); }).get();
    if (!outcome.bulkOpId || preview.changeCount != request.listingIds.size()) {
      state.SkipWithError("the edit did not change every listing");
      break;
    }
    state.PauseTiming();
    restore(*store, start);  // the next round starts from the same inventory
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(request.listingIds.size()) *
                          state.iterations());
}

void BM_PricePreviewAndApply(benchmark::State& state) {
  runPreviewAndApply(state, false);
}
BENCHMARK(BM_PricePreviewAndApply)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PricePreviewAndApply_AfterAnEarlierEdit(benchmark::State& state) {
  runPreviewAndApply(state, true);
}
BENCHMARK(BM_PricePreviewAndApply_AfterAnEarlierEdit)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The two halves on their own, on a fresh inventory.
void BM_PricePreview(benchmark::State& state) {
  const std::unique_ptr<AppStore> store = bootedStore(static_cast<std::size_t>(state.range(0)));
  const BulkRequest request = increaseAllByTenPercent(*store);
  for (auto _ : state) {
    const BulkPreview preview =
        store->run([&](StoreSession& s) { return previewBulkEdit(s, request); }).get();
    benchmark::DoNotOptimize(preview.changeCount);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(request.listingIds.size()) *
                          state.iterations());
}
BENCHMARK(BM_PricePreview)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PriceApply(benchmark::State& state) {
  const std::unique_ptr<AppStore> store = bootedStore(static_cast<std::size_t>(state.range(0)));
  const BulkRequest request = increaseAllByTenPercent(*store);
  const Workspace start = current(*store);
  for (auto _ : state) {
    const BulkApplyOutcome outcome =
        store->run([&](StoreSession& s) { return applyBulkEdit(s, request, true); }).get();
    benchmark::DoNotOptimize(outcome.bulkOpId);
    state.PauseTiming();
    restore(*store, start);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(request.listingIds.size()) *
                          state.iterations());
}
BENCHMARK(BM_PriceApply)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parts of a press of Apply, without the store: reading the selection, the preview,
// and staging the operation.
struct Selection {
  Workspace workspace;
  std::vector<std::string> ids;
};

Selection selectionOf(std::size_t listingCount) {
  Selection selection{bench::generatedDocument(listingCount).workspace, {}};
  for (const Listing& listing : selection.workspace.listings)
    selection.ids.push_back(std::string(listing.id.view()));
  return selection;
}

void BM_SelectedRows(benchmark::State& state) {
  const Selection selection = selectionOf(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    const std::vector<BulkRow> rows =
        bulkRowsOf(selection.workspace.listings, selection.workspace.changes, selection.ids);
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_SelectedRows)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PreviewRows(benchmark::State& state) {
  const Selection selection = selectionOf(static_cast<std::size_t>(state.range(0)));
  const std::vector<BulkRow> rows =
      bulkRowsOf(selection.workspace.listings, selection.workspace.changes, selection.ids);
  for (auto _ : state) {
    const BulkPreview preview =
        previewBulkPrice(rows, PriceRule{PriceMode::increasePercent, {}, 10});
    benchmark::DoNotOptimize(preview.changeCount);
  }
}
BENCHMARK(BM_PreviewRows)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ApplyItems(benchmark::State& state) {
  const Selection selection = selectionOf(static_cast<std::size_t>(state.range(0)));
  const std::vector<BulkRow> rows =
      bulkRowsOf(selection.workspace.listings, selection.workspace.changes, selection.ids);
  BulkControls controls;
  controls.priceMode = PriceMode::increasePercent;
  for (auto _ : state) {
    const BulkApplyPlan plan = planBulkApply(BulkKind::price, rows, controls, true);
    benchmark::DoNotOptimize(plan.items.data());
  }
}
BENCHMARK(BM_ApplyItems)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_StageOperation(benchmark::State& state) {
  const Selection selection = selectionOf(static_cast<std::size_t>(state.range(0)));
  const std::vector<BulkRow> rows =
      bulkRowsOf(selection.workspace.listings, selection.workspace.changes, selection.ids);
  BulkControls controls;
  controls.priceMode = PriceMode::increasePercent;
  const BulkApplyPlan plan = planBulkApply(BulkKind::price, rows, controls, true);
  for (auto _ : state) {
    std::optional<StagedBulkOperation> staged =
        stageBulkOperation(selection.workspace, plan.items, plan.operation);
    benchmark::DoNotOptimize(staged->bulkOpId);
    state.PauseTiming();
    staged.reset();  // freeing the staged lists is not part of staging
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StageOperation)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ozlyn

BENCHMARK_MAIN();
